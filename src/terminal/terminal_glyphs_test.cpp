/*
 * Checks which character terminalGlyph() picks in each of the three modes: a table of glyphs with
 * their expected fallbacks, then plain ASCII, control characters and glyphs outside the table,
 * then glyphs that are not one column wide. The tests first hold a Utf8Locale, because the Unicode
 * mode asks wcwidth(), whose answer depends on the current locale.
 */
#include "terminal/terminal_glyphs.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

namespace {

// The Unicode mode is only chosen in a UTF-8 locale, where the terminal's column widths are known.
class Utf8Locale {
public:
    // A null locale only asks for the current name; it is copied because a later setlocale() may
    // overwrite the returned string.
    Utf8Locale() : previous_(std::setlocale(LC_CTYPE, nullptr)) {
        std::setlocale(LC_CTYPE, "C.UTF-8");
    }
    ~Utf8Locale() { std::setlocale(LC_CTYPE, previous_.c_str()); }

private:
    std::string previous_;
};

constexpr auto kText = TerminalGlyph::Kind::Text;
constexpr auto kLine = TerminalGlyph::Kind::LineDrawing;

TEST(TerminalGlyphs, EachProgramGlyphHasAFormInEveryMode) {
    const Utf8Locale utf8;
    // No Unicode column: there the glyph is expected back unchanged.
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
        {U'█', {kText, '#'}, {kText, '#'}},
    };
    for (const Case& c : cases) {
        // Shown as a number on failure, 9617 for ░, since C++20 streams refuse char32_t.
        const auto name = static_cast<unsigned>(c.glyph);
        EXPECT_EQ(terminalGlyph(c.glyph, GlyphMode::Unicode), (TerminalGlyph{kText, c.glyph}))
            << name;
        EXPECT_EQ(terminalGlyph(c.glyph, GlyphMode::LineDrawing), c.lineDrawing) << name;
        EXPECT_EQ(terminalGlyph(c.glyph, GlyphMode::Ascii), c.ascii) << name;
    }
}

TEST(TerminalGlyphs, AsciiStaysAndOtherGlyphsShowAsQuestionMarks) {
    const Utf8Locale utf8;
    // ASCII and control characters are settled before the mode is looked at, so the three modes
    // must agree.
    for (GlyphMode mode : {GlyphMode::Unicode, GlyphMode::LineDrawing, GlyphMode::Ascii}) {
        EXPECT_EQ(terminalGlyph(U'A', mode), (TerminalGlyph{kText, U'A'}));
        EXPECT_EQ(terminalGlyph(U'~', mode), (TerminalGlyph{kText, U'~'}));
        EXPECT_EQ(terminalGlyph(U'\x07', mode), (TerminalGlyph{kText, U' '}));  // never sent raw
        EXPECT_EQ(terminalGlyph(U'\x7F', mode), (TerminalGlyph{kText, U' '}));
    }
    EXPECT_EQ(terminalGlyph(U'é', GlyphMode::Unicode), (TerminalGlyph{kText, U'é'}));
    EXPECT_EQ(terminalGlyph(U'é', GlyphMode::LineDrawing), (TerminalGlyph{kText, U'?'}));
    // Its neighbours ░ and █ have fallbacks, but this shade is not in the table.
    EXPECT_EQ(terminalGlyph(U'▓', GlyphMode::Ascii), (TerminalGlyph{kText, U'?'}));
}

TEST(TerminalGlyphs, GlyphsNotOneColumnWideShowAsQuestionMarks) {
    const Utf8Locale utf8;
    // Typed into a text field, say: wide ones, and marks that join the glyph before them.
    for (char32_t glyph : {U'中', U'\U0001F600', U'\uFF21', U'\u0301', U'\u200B'}) {
        // wcwidth() gives two columns for the first three and none for the last two, so each
        // becomes a question mark.
        EXPECT_EQ(terminalGlyph(glyph, GlyphMode::Unicode), (TerminalGlyph{kText, U'?'}))
            << static_cast<unsigned>(glyph);
    }
}

}  // namespace
