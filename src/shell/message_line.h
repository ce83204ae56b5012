#pragma once

#include <string_view>

struct Program;

// The answers to a wrong key; each is followed at once by strikeAnyKey.
enum class EntryError {
    menuChoice1to3,
    menuChoice1to4,
    mainMenuChoice,
    acceptReject,
    yesNo,
    menuChoice1to5,
    menuChoice1to7,
    daily3Draw,
    daily4Draw,
    cash40Draw,
    lotto54Draw,
};

std::string_view entryErrorText(EntryError member);
// A message at row 20, column 14, with the caption beside it, over whatever stood there; it
// beeps first when asked to and the sound flag allows.
enum class Beep { no, yes };
void showMessage(Program& program, std::string_view text, Beep beep);
void showEntryError(Program& program, EntryError member);
void strikeAnyKey(Program& program);
void showBanner(Program& program);
// Polls until a key comes; with the banner redrawn after every poll where a screen shows it.
enum class Banner { none, shown };
std::string waitForKey(Program& program, Banner banner);
