/*
 * Checks what is sent for a glyph in three terminal modes: Unicode keeps the glyph, line drawing
 * turns box pieces into letters of the terminal's line-drawing set, and ASCII uses plain
 * look-alikes. A table covers the mapped glyphs; the second test covers plain ASCII, control codes
 * and glyphs without a mapping.
 */
#include "console/terminal_glyphs.h"

#include <gtest/gtest.h>

namespace {

constexpr auto kText = TerminalGlyph::Kind::Text;
constexpr auto kLine = TerminalGlyph::Kind::LineDrawing;

// Double and single lines share a line-drawing letter, so ═ and ─ both give q, while ASCII keeps
// them apart as = and -. The face has no such letter and is the text o in both fallback modes.
TEST(TerminalGlyphs, EachProgramGlyphHasAFormInEveryMode) {
    struct Case {
        char32_t glyph;
        TerminalGlyph lineDrawing, ascii;
    } const cases[] = {
        {U'░', {kLine, 'a'}, {kText, '#'}}, {U'═', {kLine, 'q'}, {kText, '='}},
        {U'║', {kLine, 'x'}, {kText, '|'}}, {U'╔', {kLine, 'l'}, {kText, '+'}},
        {U'╗', {kLine, 'k'}, {kText, '+'}}, {U'╚', {kLine, 'm'}, {kText, '+'}},
        {U'╝', {kLine, 'j'}, {kText, '+'}}, {U'╡', {kLine, 'u'}, {kText, '+'}},
        {U'╞', {kLine, 't'}, {kText, '+'}}, {U'─', {kLine, 'q'}, {kText, '-'}},
        {U'│', {kLine, 'x'}, {kText, '|'}}, {U'┌', {kLine, 'l'}, {kText, '+'}},
        {U'┐', {kLine, 'k'}, {kText, '+'}}, {U'└', {kLine, 'm'}, {kText, '+'}},
        {U'┘', {kLine, 'j'}, {kText, '+'}}, {U'┤', {kLine, 'u'}, {kText, '+'}},
        {U'├', {kLine, 't'}, {kText, '+'}}, {U'☺', {kText, 'o'}, {kText, 'o'}},
    };
    for (const Case& c : cases) {
        // C++20 streams refuse a char32_t, so a failure names the glyph by its number, 9552 for ═.
        const auto name = static_cast<unsigned>(c.glyph);
        EXPECT_EQ(terminalGlyph(c.glyph, GlyphMode::Unicode), (TerminalGlyph{kText, c.glyph}))
            << name;
        EXPECT_EQ(terminalGlyph(c.glyph, GlyphMode::LineDrawing), c.lineDrawing) << name;
        EXPECT_EQ(terminalGlyph(c.glyph, GlyphMode::Ascii), c.ascii) << name;
    }
}

TEST(TerminalGlyphs, AsciiStaysAndOtherGlyphsShowAsQuestionMarks) {
    for (GlyphMode mode : {GlyphMode::Unicode, GlyphMode::LineDrawing, GlyphMode::Ascii}) {
        EXPECT_EQ(terminalGlyph(U'A', mode), (TerminalGlyph{kText, U'A'}));
        EXPECT_EQ(terminalGlyph(U'~', mode), (TerminalGlyph{kText, U'~'}));
        EXPECT_EQ(terminalGlyph(U'\x07', mode), (TerminalGlyph{kText, U' '}));  // never sent raw
        EXPECT_EQ(terminalGlyph(U'\x7F', mode), (TerminalGlyph{kText, U' '}));
    }
    EXPECT_EQ(terminalGlyph(U'é', GlyphMode::Unicode), (TerminalGlyph{kText, U'é'}));
    EXPECT_EQ(terminalGlyph(U'é', GlyphMode::LineDrawing), (TerminalGlyph{kText, U'?'}));
    // ░ has the look-alike #, but this darker shade has no mapping and falls to the question mark.
    EXPECT_EQ(terminalGlyph(U'▓', GlyphMode::Ascii), (TerminalGlyph{kText, U'?'}));
}

}  // namespace
