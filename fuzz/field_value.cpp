// The characters of one history field, as the analysis turns them into a number.
#include "history/field_value.h"

#include <algorithm>

#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view field = inputText(data, size);
    const float value = fieldValue(field);
    const bool hasDigit =
        std::any_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!hasDigit) require(value == 0, "a field without a digit is 0");
    return 0;
}
