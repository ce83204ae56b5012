#pragma once

#include <cstddef>
#include <string_view>

class Console;
struct Program;

// The message line: its caption at row 20, column 3, what it says from column 14 on, and a
// second line below for what takes two.
inline constexpr int kMessageRow = 20;
inline constexpr int kSecondMessageRow = 21;
inline constexpr int kCaptionColumn = 3;
inline constexpr int kMessageColumn = 14;
// What fits from kMessageColumn to the frame; a longer message is cut there.
inline constexpr std::size_t kMessageWidth = 65;

// In the colours already set; a message goes over what stood there without wiping it first.
void printMessageCaption(Console& con);
void printMessage(Console& con, std::string_view text);
void printSecondMessageLine(Console& con, std::string_view text);
void clearMessage(Console& con);
void clearMessageLines(Console& con);
// The caption in the highlight colour, then the normal colour again for what follows it.
void showMessageCaption(Program& program);
// A prompt under the caption that any key answers; it goes with the key.
void promptForAnyKey(Program& program, std::string_view prompt);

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
// Asks with the prompt on the message line until a key from "1" to the number of choices comes;
// a wrong key gets the entry error and the strike-any-key prompt. The choice from 1.
int readChoice(Program& program, std::string_view prompt, int choices, EntryError wrongKey);
// The same for a menu that numbers its items itself: the prompt "Enter 1, 2 or 3" and the entry
// error "Invalid Entry - Enter 1, 2, or 3 only" for its number of choices.
int readMenuChoice(Program& program, int choices);
