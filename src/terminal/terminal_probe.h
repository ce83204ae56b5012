#pragma once

#include <optional>
#include <string>

#include "terminal/terminal_glyphs.h"

// What is known about the terminal before anything is written to it.
struct TerminalProbe {
    GlyphMode glyphs = GlyphMode::Ascii;
    // Undoes what the screen does to the terminal, for a restore from a crash handler.
    std::string restoreEscapes;
};

// Nothing, with the reason in `problem`, when standard input and output are not a terminal or
// TERM names none that can place the cursor. The terminal is left untouched either way.
std::optional<TerminalProbe> probeTerminal(std::string& problem);
