/*
 * Runs the message line: it prints prompts and errors there, waits for keys and turns them into
 * choices. A choice is read in a loop that prints the prompt, polls for a key, and on a wrong one
 * shows an error, waits for any key and asks again. Printing does not wipe the line first, so the
 * order of clearing and printing matters. Colours stay set on the console from one call to the
 * next, and the banner's last colour is kept in the program between polls.
 */
#include "screen_kit/prompts.h"

#include <string>

#include "console/number_format.h"
#include "console/print_line_at.h"
#include "screen_kit/program.h"
#include "screen_kit/shared_texts.h"

std::string_view entryErrorText(EntryError member) {
    switch (member) {
        case EntryError::menuChoice1to3:
            return "Invalid Entry - Enter 1, 2 or 3 only ";
        case EntryError::menuChoice1to4:
        case EntryError::mainMenuChoice:
            return "Invalid Entry - Enter 1, 2, 3, or 4 only";
        case EntryError::acceptReject:
            return "Invalid Entry - Enter A or R only";
        case EntryError::yesNo:
            return "Invalid Entry - Enter Y or N only";
        case EntryError::menuChoice1to5:
            return "Invalid Entry - Enter 1, 2, 3, 4, or 5 only";
        case EntryError::daily3Draw:
            return "Invalid Entry - Enter 3 digits from 0 to 9";
        case EntryError::daily4Draw:
            return "Invalid Entry - Enter 4 digits from 0 to 9";
        case EntryError::cash40Draw:
            return "Invalid Entry - Enter 6 different numbers from 1 to 40";
        case EntryError::lotto54Draw:
            return "Invalid Entry - Enter 6 different numbers from 1 to 54";
    }
    // Reached only by a value outside the enumeration, which gets an empty text.
    return "";
}

void printMessageCaption(Console& con) {
    printLineAt(con, kMessageRow, kCaptionColumn, messageCaption);
}

void printMessage(Console& con, std::string_view text) {
    printLineAt(con, kMessageRow, kMessageColumn, text);
}

void printSecondMessageLine(Console& con, std::string_view text) {
    printLineAt(con, kSecondMessageRow, kMessageColumn, text);
}

// Overwrites columns 14 to 78 with blanks, in the background colour then set.
void clearMessage(Console& con) { printMessage(con, std::string(kMessageWidth, ' ')); }

void clearMessageLines(Console& con) {
    clearMessage(con);
    printSecondMessageLine(con, std::string(kMessageWidth, ' '));
}

void showMessageCaption(Program& program) {
    Console& con = program.console;
    con.setColours(program.colours.highlightColour);
    printMessageCaption(con);
    con.setColours(program.colours.normalColour);
}

void promptForAnyKey(Program& program, std::string_view prompt) {
    showMessageCaption(program);
    printMessage(program.console, prompt);
    waitForKey(program, Banner::none);
    clearMessage(program.console);
}

// Wipes the line before printing, so a short message leaves no end of a longer one behind it. The
// normal colours stay set afterwards.
void showMessage(Program& program, std::string_view text, Beep beep) {
    Console& con = program.console;
    const ColourScheme& c = program.colours;
    con.setColours(c.highlightColour, c.backgroundColour, c.borderColour);
    printMessageCaption(con);
    con.setColours(c.normalColour, c.backgroundColour, c.borderColour);
    clearMessage(con);
    // Anything but an upper-case 'Y' is silent, including the 0 of a flag that was never read.
    if (beep == Beep::yes && program.settings.soundFlag == 'Y') con.beep();
    printMessage(con, text.substr(0, kMessageWidth));
}

void showEntryError(Program& program, EntryError member) {
    if (member != EntryError::mainMenuChoice) {
        showMessage(program, entryErrorText(member), Beep::yes);
        return;
    }
    // The main menu's short form keeps the colours it set and leaves the caption alone.
    Console& con = program.console;
    if (program.settings.soundFlag == 'Y') con.beep();
    printMessage(con, entryErrorText(member));
}

// The message has to be on the first line already: this adds the second line, and the key clears
// both.
void strikeAnyKey(Program& program) {
    printSecondMessageLine(program.console, "Strike any key to continue");
    waitForKey(program, Banner::none);
    clearMessageLines(program.console);
}

namespace {

// A calm banner changes colour at most this often: slower than any flash counts.
constexpr float kCalmBannerSeconds = 0.5f;

// A colour drawn at each poll, as the banner always had; a calm banner, and one shown without
// colours (where the background colour would blank it), never takes the background's, and a
// calm one keeps its colour until its time is up.
int bannerColour(Program& program) {
    Console& con = program.console;
    // A unit figure of 0.5 gives 7.5 and so colour 7. It is drawn before the settings are looked
    // at, so a poll takes one random number whatever they say.
    int colour = static_cast<int>(floorWhole(con.randomUnit() * 15));
    const bool calm = program.settings.calmBanner;
    if (!calm && !program.environment.noColour) return colour;
    const int background = program.colours.backgroundColour;
    // Moves on to the next colour, with 14 going round to 0; on background 1, a drawn 1 becomes 2.
    if (colour == background) colour = (colour + 1) % 15;
    if (!calm) return colour;
    BannerLook& banner = program.banner;
    const float now = con.secondsSinceMidnight();
    // Past midnight the clock starts again from 0.
    const bool due =
        banner.colour < 0 || now < banner.changedAt || now - banner.changedAt >= kCalmBannerSeconds;
    // If the time is up but the same colour was drawn, the time is not renewed, so the next poll
    // may change it at once. The first call finds -1 and so always stores a colour.
    if (due && colour != banner.colour) banner = {colour, now};
    return banner.colour;
}

}  // namespace

// Leaves the banner's colour set and the cursor moved, so whatever is printed next has to set its
// own.
void showBanner(Program& program) {
    Console& con = program.console;
    const int colour = bannerColour(program);
    con.setColours(colour, program.colours.backgroundColour);
    con.setCursor(1, 1);
    con.printLine("   Numberdrome       Version 2.1");
}

// An empty key means that none has come yet. The banner is drawn before the key is looked at, so
// it is also redrawn on the poll that ends the wait.
std::string waitForKey(Program& program, Banner banner) {
    for (;;) {
        std::string key = program.console.readKey();
        if (banner == Banner::shown) showBanner(program);
        if (!key.empty()) return key;
    }
}

namespace {

template <typename WrongKey>
int readChoiceThen(Program& program, std::string_view prompt, int choices, WrongKey wrongKey) {
    for (;;) {
        // Set again on each round, since the wrong-key routine may have changed the colours.
        program.console.setColours(program.colours.normalColour);
        printMessage(program.console, prompt);
        const std::string key = waitForKey(program, Banner::none);
        // With 4 choices, '1' to '4' pass. Keys of more than one byte are refused by their size,
        // and as one digit is read, choices can be 9 at most.
        if (key.size() == 1 && key[0] >= '1' && key[0] < '1' + choices) return key[0] - '0';
        wrongKey();
        strikeAnyKey(program);
    }
}

}  // namespace

int readChoice(Program& program, std::string_view prompt, int choices, EntryError wrongKey) {
    return readChoiceThen(program, prompt, choices, [&] { showEntryError(program, wrongKey); });
}

// For 3 choices numbers is "1, 2, ", which gives the prompt "Enter 1, 2 or 3" and the error "Enter
// 1, 2, or 3 only". For 2, both say "1 or 2". For 1 the list is empty, and the test on choices
// keeps the size from going below zero when the last comma is cut.
int readMenuChoice(Program& program, int choices) {
    std::string numbers;
    for (int n = 1; n < choices; ++n) numbers += std::to_string(n) + ", ";
    const std::string last = std::to_string(choices);
    // Only a list of three or more takes a comma before its "or".
    const std::string before = choices > 1 ? numbers.substr(0, numbers.size() - 2) + " or " : "";
    const std::string prompt = "Enter " + before + last;
    const std::string wrong =
        "Invalid Entry - Enter " + (choices > 2 ? numbers + "or " : before) + last + " only";
    return readChoiceThen(program, prompt, choices,
                          [&] { showMessage(program, wrong, Beep::yes); });
}
