#include "terminal/terminal_glyphs.h"

#include <array>
#include <cwchar>

namespace {

struct Fallback {
    char32_t glyph;
    char lineDrawing;  // VT100 letter, or 0 where the set has no such glyph
    char ascii;
};

// Double lines have no line-drawing form of their own; the single ones keep a frame a frame.
constexpr std::array<Fallback, 19> kFallbacks = {{
    {U'\u2591', 'a', '#'},  // ░
    {U'\u2550', 'q', '='},  // ═
    {U'\u2551', 'x', '|'},  // ║
    {U'\u2554', 'l', '+'},  // ╔
    {U'\u2557', 'k', '+'},  // ╗
    {U'\u255A', 'm', '+'},  // ╚
    {U'\u255D', 'j', '+'},  // ╝
    {U'\u2561', 'u', '+'},  // ╡
    {U'\u255E', 't', '+'},  // ╞
    {U'\u2500', 'q', '-'},  // ─
    {U'\u2502', 'x', '|'},  // │
    {U'\u250C', 'l', '+'},  // ┌
    {U'\u2510', 'k', '+'},  // ┐
    {U'\u2514', 'm', '+'},  // └
    {U'\u2518', 'j', '+'},  // ┘
    {U'\u2524', 'u', '+'},  // ┤
    {U'\u251C', 't', '+'},  // ├
    {U'\u263A', 0, 'o'},    // ☺
    {U'\u2588', 0, '#'},    // █
}};

bool isControl(char32_t c) { return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0); }

}  // namespace

TerminalGlyph terminalGlyph(char32_t glyph, GlyphMode mode) {
    if (isControl(glyph)) return {};
    if (glyph < 0x80) return {TerminalGlyph::Kind::Text, glyph};
    if (mode == GlyphMode::Unicode) {
        // A cell is one column: a glyph the terminal gives two, or none, would shift its row.
        const bool oneColumn = wcwidth(static_cast<wchar_t>(glyph)) == 1;
        return {TerminalGlyph::Kind::Text, oneColumn ? glyph : U'?'};
    }
    for (const Fallback& f : kFallbacks) {
        if (f.glyph != glyph) continue;
        if (mode == GlyphMode::LineDrawing && f.lineDrawing)
            return {TerminalGlyph::Kind::LineDrawing, static_cast<char32_t>(f.lineDrawing)};
        return {TerminalGlyph::Kind::Text, static_cast<char32_t>(f.ascii)};
    }
    return {TerminalGlyph::Kind::Text, U'?'};
}
