/*
 * Copies text to the output one UTF-8 character at a time, putting '?' in place of what must not
 * reach the terminal. characterLength decodes and validates the character at the front, isControl
 * judges its code, and the loop in printableText drops what was handled until nothing is left.
 */
#include "terminal/printable_text.h"

namespace {

// The length of the well-formed UTF-8 character at the start of text, 0 when there is none.
std::size_t characterLength(std::string_view text, char32_t& code) {
    // Reads a byte unconditionally, so text must not be empty; the caller's loop condition sees to
    // that.
    const auto first = static_cast<unsigned char>(text[0]);
    // 0x80 to 0xBF can only continue a character, 0xC0 and 0xC1 could only begin overlong forms,
    // and 0xF5 upwards would pass 0x10FFFF.
    const std::size_t length = first < 0x80   ? 1
                               : first < 0xC2 ? 0
                               : first < 0xE0 ? 2
                               : first < 0xF0 ? 3
                               : first < 0xF5 ? 4
                                              : 0;
    if (length == 0 || length > text.size()) return 0;
    // The shift leaves the lead byte's payload bits: for length 2 the mask is 0x1F, so 0xC3 gives
    // 3, and a following 0xA9 makes 0xE9.
    code = length == 1 ? first : first & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return 0;
        code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and numbers past the last character are no characters.
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < least[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
    return length;
}

bool isControl(char32_t code) { return code < 0x20 || (code >= 0x7F && code <= 0x9F); }

}  // namespace

std::string printableText(std::string_view text) {
    std::string out;
    while (!text.empty()) {
        char32_t code = 0;
        const std::size_t length = characterLength(text, code);
        if (length == 0 || isControl(code)) {
            out += '?';
            // A broken sequence loses one byte at a time, so a good character right after it is
            // still found; a control character goes whole and gives a single '?'.
            text.remove_prefix(length == 0 ? 1 : length);
        } else {
            out += text.substr(0, length);
            text.remove_prefix(length);
        }
    }
    return out;
}
