// A number template and the values put through it: the template up to the first line feed, then
// the values as single-precision numbers, four bytes each.
#include <algorithm>
#include <cstring>
#include <vector>

#include "console/number_format.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = inputText(data, size);
    const std::size_t end = std::min(input.find('\n'), input.size());
    const std::string_view pattern = input.substr(0, end);
    std::vector<float> values;
    for (std::size_t at = end + 1; at + sizeof(float) <= size; at += sizeof(float)) {
        float value;
        std::memcpy(&value, data + at, sizeof value);
        values.push_back(value);
    }
    // Each value takes the template's places, or its digits whole after "%" when too wide.
    const std::size_t eachAtMost = 2 * pattern.size() + 64;
    require(formattedText(pattern, values).size() <= (values.size() + 1) * eachAtMost,
            "a template's text grows with its values only");
    for (float value : values) {
        require(numberText(value).size() <= 16, "a number prints in at most 16 characters");
        nearestWhole(value);
        floorWhole(value);
    }
    return 0;
}
