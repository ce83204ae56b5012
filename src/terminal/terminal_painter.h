#pragma once

#include <array>

#include "console/screen.h"
#include "terminal/terminal_colours.h"
#include "terminal/terminal_glyphs.h"

// Brings the terminal's screen in line with the visible page: centred on a larger terminal with
// the border colour around it, a notice on one that is too small, only changed cells redrawn.
class TerminalPainter {
public:
    static constexpr int kFewestRows = 24;  // row 25 may go: the program never writes there

    TerminalPainter(ColourMode colours, GlyphMode glyphs);

    void paint(const Screen& screen, bool blinkOff);
    // Everything is drawn afresh next time (size changed, terminal taken back).
    void invalidate() { valid_ = false; }

private:
    struct Shown {
        char32_t glyph = 0;
        int foreground = -1;  // as shown, blink applied; -1 when unknown
        int background = -1;
        bool operator==(const Shown&) const = default;
    };

    void paintNotice();
    void fillBorder(int border);
    void drawCell(int y, int x, const Shown& cell);

    ColourMode colours_;
    GlyphMode glyphs_;
    bool valid_ = false;
    bool noticeShown_ = false;
    int border_ = -1;
    std::array<std::array<Shown, kColumns>, kRows> shown_{};
};
