#include "terminal/terminal_colours.h"

#include <array>

namespace {

// PC colours count blue as 1 and red as 4; terminals the other way round.
constexpr std::array<int, 8> kTerminalOf = {0, 4, 2, 6, 1, 5, 3, 7};

// Eight colours leave 63 usable pairs for 64 combinations. Black on black is the one given up:
// its glyph cannot be seen anyway, and dark grey on black becomes a dim white.
constexpr int kWhiteOnBlack = 7;

}  // namespace

ColourMode colourModeFor(bool hasColours, int colours, int colourPairs) {
    if (hasColours && colours >= 16 && colourPairs > colourPairCount(ColourMode::Sixteen))
        return ColourMode::Sixteen;
    if (hasColours && colours >= 8 && colourPairs > colourPairCount(ColourMode::Eight))
        return ColourMode::Eight;
    return ColourMode::None;
}

int terminalColour(int pcColour) { return kTerminalOf[pcColour & 7] + (pcColour & 8); }

CellLook cellLook(int foreground, int background, ColourMode mode) {
    foreground &= 15;
    background &= 7;
    switch (mode) {
        case ColourMode::Sixteen:
            return {1 + background * 16 + foreground};
        case ColourMode::Eight: {
            const bool bright = foreground >= 8;
            const int base = foreground & 7;
            if (base == 0 && background == 0) {
                return bright ? CellLook{kWhiteOnBlack, false, true}
                              : CellLook{kWhiteOnBlack, false, false, true};
            }
            return {background * 8 + base, bright};
        }
        case ColourMode::None:
            break;
    }
    // Both schemes highlight in 14 or 15; every other bright colour is ordinary text there.
    return {0, foreground == 14 || foreground == 15, false, foreground == background};
}

int colourPairCount(ColourMode mode) {
    switch (mode) {
        case ColourMode::Sixteen:
            return 8 * 16;
        case ColourMode::Eight:
            return 8 * 8 - 1;
        case ColourMode::None:
            break;
    }
    return 0;
}

PairColours pairColours(int pair, ColourMode mode) {
    if (mode == ColourMode::Sixteen) {
        return {terminalColour((pair - 1) % 16), terminalColour((pair - 1) / 16)};
    }
    return {terminalColour(pair % 8), terminalColour(pair / 8)};
}
