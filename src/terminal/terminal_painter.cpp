/*
 * Draws the visible page with curses, using shown_ as a record of what each cell last looked like
 * so that only differences are sent. paint() first settles the frame: a notice when the terminal
 * is too small, or a fresh border when the old picture no longer holds; then it walks the cells.
 * Colour pairs are set up by the constructor, so curses and its colours must be started before a
 * painter is made.
 */
#include "terminal/terminal_painter.h"

#include <curses.h>

#include <algorithm>
#include <string>

#include "terminal/blink.h"

namespace {

attr_t attributesOf(const CellLook& look) {
    return (look.bold ? A_BOLD : A_NORMAL) | (look.dim ? A_DIM : A_NORMAL);
}

}  // namespace

TerminalPainter::TerminalPainter(ColourMode colours, GlyphMode glyphs)
    : colours_(colours), glyphs_(glyphs) {
    // Pair 0 is the library's own default, so numbering starts at 1.
    for (int pair = 1; pair <= colourPairCount(colours_); ++pair) {
        const PairColours c = pairColours(pair, colours_);
        init_pair(static_cast<short>(pair), static_cast<short>(c.foreground),
                  static_cast<short>(c.background));
    }
}

void TerminalPainter::paintNotice() {
    bkgdset(' ' | A_NORMAL);
    erase();
    // After a shrink the terminal keeps what it cut, which the library does not know about.
    clearok(curscr, TRUE);
    const std::string lines[] = {
        "Numberdrome needs a terminal",
        "of at least 80 x " + std::to_string(kFewestRows) + ".",
        "Please make this one larger.",
    };
    const int top = std::max(0, (LINES - 3) / 2);
    for (int i = 0; i < 3 && top + i < LINES; ++i) {
        const int width = static_cast<int>(lines[i].size());
        // On 20 columns the first line, 28 characters, starts at column 0 and is cut to 20 instead
        // of wrapping.
        mvaddnstr(top + i, std::max(0, (COLS - width) / 2), lines[i].c_str(), COLS);
    }
    refresh();
}

void TerminalPainter::fillBorder(int border) {
    // The border is blanks; any foreground will do.
    const CellLook look = cellLook(border == 7 ? 0 : 7, border, colours_);
    bkgdset(' ' | COLOR_PAIR(look.pair));
    erase();
    clearok(curscr, TRUE);
    // The erase wiped the page too; marking its cells unknown makes paint() send them again.
    for (auto& row : shown_) row.fill(Shown{});
    border_ = border;
}

void TerminalPainter::drawCell(int y, int x, const Shown& cell) {
    const CellLook look = cellLook(cell.foreground, cell.background, colours_);
    const TerminalGlyph glyph = look.blank ? TerminalGlyph{} : terminalGlyph(cell.glyph, glyphs_);
    if (glyph.kind == TerminalGlyph::Kind::LineDrawing) {
        mvaddch(y, x, NCURSES_ACS(glyph.code) | attributesOf(look) | COLOR_PAIR(look.pair));
        return;
    }
    const wchar_t text[2] = {static_cast<wchar_t>(glyph.code), L'\0'};
    cchar_t c;
    setcchar(&c, text, attributesOf(look), static_cast<short>(look.pair), nullptr);
    mvadd_wch(y, x, &c);
}

void TerminalPainter::paint(const Screen& screen, bool blinkOff) {
    if (LINES < kFewestRows || COLS < kColumns) {
        if (!valid_ || !noticeShown_) paintNotice();
        noticeShown_ = true;
        valid_ = true;
        return;
    }
    if (!valid_ || noticeShown_ || screen.border != border_) fillBorder(screen.border);
    valid_ = true;
    noticeShown_ = false;

    const int rows = std::min(kRows, LINES);
    // One line short of kRows, -1 / 2 gives 0 and the last row is dropped; 10 lines to spare put 5
    // above the page.
    const int top = std::max(0, (LINES - kRows) / 2);
    const int left = (COLS - kColumns) / 2;
    const Page& page = screen.visible();
    bool changed = false;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const Cell& cell = page.cells[r][c];
            // Compared with the blink applied, so a change of phase redraws just the cells whose
            // shown colour changes.
            const Shown now{cell.glyph, shownForeground(cell.foreground, cell.background, blinkOff),
                            cell.background};
            if (shown_[r][c] == now) continue;
            shown_[r][c] = now;
            drawCell(top + r, left + c, now);
            changed = true;
        }
    }
    if (changed) refresh();
}
