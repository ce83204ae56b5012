#pragma once

// One-character flags from NDSETUP.DAT; a byte the file lacks reads as 0. Only upper case counts.
struct Settings {
    char colourFlag = 0;       // 'N': monochrome
    char delayFlag = 0;        // 'Y': chute pause
    char analysisFlag = 0;     // 'N': history analysis bypassed
    char soundFlag = 0;        // 'Y': beeps, 'N': no analysis tune
    bool calmBanner = false;   // byte 6 'Y': the game menu's banner changes colour slowly
    bool keepPickBook = true;  // byte 7 'N': no pick book
};

struct ColourScheme {
    int normalColour;
    int backgroundColour;
    int borderColour;
    int highlightColour;
    int accentColour;
};

inline constexpr ColourScheme kColourScheme{11, 1, 0, 14, 30};
inline constexpr ColourScheme kMonochromeScheme{7, 0, 0, 15, 15};

struct Program;

// Reads NDSETUP.DAT and chooses the colour scheme.
void readSettings(Program& program);
