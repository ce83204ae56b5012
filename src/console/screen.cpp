/*
 * Encodes code points as UTF-8 and reads runs of page cells back as such text.
 */
#include "console/screen.h"

std::string utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // U+2550, for example, becomes E2 95 90: the top 4 bits, then two groups of 6.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// Stops at column 80, so the result may hold fewer than length glyphs. Row and column start at 1,
// pageNumber at 0.
std::string Screen::text(int row, int column, int length, int pageNumber) const {
    std::string out;
    const Page& p = pages_[pageNumber];
    for (int c = column; c < column + length && c <= kColumns; ++c) out += utf8(p.at(row, c).glyph);
    return out;
}

std::string Screen::rowText(int row, int pageNumber) const {
    return text(row, 1, kColumns, pageNumber);
}
