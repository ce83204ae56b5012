#include "console/print_screen_key.h"

namespace {

// A control code or a broken code point in a cell (a damaged file shown on screen, say) would
// drive the printer instead of printing, and a form feed would even split its page.
bool printable(char32_t glyph) {
    return glyph >= 0x20 && !(glyph >= 0x7F && glyph < 0xA0) &&
           !(glyph >= 0xD800 && glyph < 0xE000) && glyph <= 0x10FFFF;
}

}  // namespace

bool isPrintScreenKey(std::string_view key) { return key.size() == 1 && key[0] == kPrintScreenKey; }

std::string printScreenCopy(const Page& page) {
    std::string copy;
    for (int row = 1; row <= kRows; ++row) {
        std::string line;
        for (const Cell& cell : page.cells[row - 1])
            line += printable(cell.glyph) ? utf8(cell.glyph) : " ";
        line.erase(line.find_last_not_of(' ') + 1);
        copy += line + "\r\n";
    }
    return copy;
}
