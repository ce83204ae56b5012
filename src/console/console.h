#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/device.h"
#include "console/print_screen_key.h"
#include "console/random.h"
#include "console/screen.h"

// Thrown by the exit sequence's last step; main catches it and gives the terminal back.
struct EndProgram {};

// Keys in the console's form.
inline const std::string kKeyF10 = std::string("\0D", 2);  // scan code 68

// The console services the program leans on. Every operation first takes pending input from
// the device, so F10 with the trap armed ends the program wherever it stands.
class Console {
public:
    Console(Device& device, Random& random);

    void setCursor(int row, int column);
    void printText(std::string_view text);
    void printLine(std::string_view text = {});
    void printNumber(float value);
    void printFormatted(std::string_view pattern, const std::vector<float>& values);
    void setColours(std::optional<int> foreground, std::optional<int> background = {},
                    std::optional<int> border = {});
    void clearScreen();
    bool selectScreen(std::optional<int> colourSwitch, std::optional<int> activePage,
                      std::optional<int> visiblePage = {});
    // A terminal has no function-key line, and the keys' texts are only ever made empty.
    void hideKeyLine();
    void setKeyText(int key, std::string_view text);
    // F10 from then on runs the handler, wherever the program is (see runExitSequence).
    void trapExitKey(std::function<void()> handler);
    std::string readKey();
    bool beep();
    // Tones play without holding the program up; finishTones waits out what was asked for,
    // heard or not, so whatever is shown meanwhile stays for the tune's length.
    bool playTone(float hertz, float ticks);
    void finishTones();
    bool printerLine(std::string_view text);
    float secondsSinceMidnight();
    std::string dateText();
    std::string timeText();
    LocalTime localTime();
    float randomUnit();
    void reseed(float seconds);
    [[noreturn]] void endProgram();

    // A step of motion the device may slow down so that it can be seen.
    void pace(Pace what);
    // Work that may take a while is about to start: the screen as it stands is shown first, so
    // that the player sees what they wait for.
    void showScreen();
    // Long work that calls no other operation takes this between its steps, so that F10 and the
    // quit requests still end the program at once.
    void checkInput();

    const Screen& screen() const { return screen_; }

private:
    friend class KeysIgnored;
    friend class LineTyping;

    void takeInput();
    // How F10 (or a request to quit) ends the program from anywhere: every operation takes
    // input first, and the first link of the exit sequence runs there, whatever the program was
    // waiting for or drawing. The chain: runExitSequence, the handler of trapExitKey (exitProgram
    // in screen_kit/exit_sequence.cpp), endProgram, and EndProgram caught in main.
    void runExitSequence();
    void put(char32_t glyph);
    bool enterBeyondALine(const std::string& key) const;
    void changed() { ++screen_.version; }

    Device& device_;
    Random& random_;
    Screen screen_;
    std::vector<std::string> pendingKeys_;
    std::function<void()> exitHandler_;
    bool exitRunning_ = false;
    bool keysIgnored_ = false;
    bool lineTyping_ = false;
    bool keysDropped_ = false;  // since a line began, or since LineTyping last looked
    // As many keys as a PC's keyboard buffer holds: a held key or a stray paste queues up no
    // more work than that, and what comes on top is dropped.
    std::size_t waitingKeys_ = 15;
    float toneTicksOwed_ = 0;
};

// While it lives the keyboard answers nothing: keys waiting and keys arriving are dropped, so
// that none typed while the player watches answers the question that follows. F10, the quit
// requests and the print-screen key still act.
class KeysIgnored {
public:
    explicit KeysIgnored(Console& console);
    ~KeysIgnored();
    KeysIgnored(const KeysIgnored&) = delete;
    KeysIgnored& operator=(const KeysIgnored&) = delete;

private:
    Console& console_;
    bool before_;
};

// While it lives a whole line may wait, Enter included, so that a line pasted into a text field
// arrives whole; the keyboard buffer's limit is back once it ends. A line too long to wait whole
// loses what does not fit, but the Enter after it still waits, so that the field can say so.
class LineTyping {
public:
    LineTyping(Console& console, std::size_t length);
    ~LineTyping();
    LineTyping(const LineTyping&) = delete;
    LineTyping& operator=(const LineTyping&) = delete;

    // Whether keys were lost since the last look.
    bool takeKeysDropped();

private:
    Console& console_;
    std::size_t before_;
};
