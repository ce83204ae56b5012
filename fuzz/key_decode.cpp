// What the terminal library hands over, as pairs of a key-code flag and a code.
#include "terminal/key_decode.h"

#include <cstring>

#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kRead = 1 + sizeof(unsigned);
    for (std::size_t at = 0; at + kRead <= size; at += kRead) {
        unsigned code;
        std::memcpy(&code, data + at + 1, sizeof code);
        const KeyEvent event = decodeKey(data[at] & 1, code);
        if (event.kind == KeyEvent::Kind::Key)
            require(!event.key.empty() && event.key.size() <= 4, "a key is one to four bytes");
        else
            require(event.key.empty(), "only a key carries a text");
    }
    return 0;
}
