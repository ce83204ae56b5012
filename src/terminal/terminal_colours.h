#pragma once

// How far the terminal goes with colour.
enum class ColourMode {
    None,     // no colours: plain text, the highlight colours bold
    Eight,    // eight colours: a bright foreground is its base colour in bold
    Sixteen,  // sixteen or more: the bright colours are the terminal's own
};

ColourMode colourModeFor(bool hasColours, int colours, int colourPairs);

// The terminal's colour number (ANSI order) of a PC colour 0-15.
int terminalColour(int pcColour);

// How one cell is drawn: a colour pair from the table below and attributes.
struct CellLook {
    int pair = 0;
    bool bold = false;
    bool dim = false;
    bool blank = false;  // draw a blank instead of the glyph
    bool operator==(const CellLook&) const = default;
};

// `foreground` 0-15 as shown, `background` 0-7.
CellLook cellLook(int foreground, int background, ColourMode mode);

// The colour pairs to set up: numbers 1 to colourPairCount, as terminal colours.
struct PairColours {
    int foreground = 0, background = 0;
    bool operator==(const PairColours&) const = default;
};
int colourPairCount(ColourMode mode);
PairColours pairColours(int pair, ColourMode mode);
