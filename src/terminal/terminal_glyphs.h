#pragma once

// What the terminal can draw beyond plain ASCII.
enum class GlyphMode {
    Unicode,      // a UTF-8 locale: every glyph as itself
    LineDrawing,  // the terminal's line-drawing set for the box glyphs, ASCII for the rest
    Ascii,
};

struct TerminalGlyph {
    enum class Kind { Text, LineDrawing };
    Kind kind = Kind::Text;
    // A code point to draw as text, or the VT100 letter of a line-drawing glyph.
    char32_t code = U' ';
    bool operator==(const TerminalGlyph&) const = default;
};

TerminalGlyph terminalGlyph(char32_t glyph, GlyphMode mode);
