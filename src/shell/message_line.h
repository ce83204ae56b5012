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
    daily3Draw,
    daily4Draw,
    cash40Draw,
    lotto54Draw,
};

std::string_view entryErrorText(EntryError member);
void showEntryError(Program& program, EntryError member);
void strikeAnyKey(Program& program);
void showBanner(Program& program);
// Polls until a key comes; with the banner redrawn after every poll where a screen shows it.
enum class Banner { none, shown };
std::string waitForKey(Program& program, Banner banner);
