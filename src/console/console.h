#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/device.h"
#include "console/random.h"
#include "console/screen.h"

// Unwinds from the exit sequence to main, which gives the terminal back.
struct EndProgram {};

// Keys in the console's form.
inline const std::string kKeyF10 = std::string("\0D", 2);  // scan code 68
inline constexpr char kPrintScreenKey = '\x10';            // Ctrl+P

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
    float randomUnit();
    void reseed(float seconds);
    [[noreturn]] void endProgram();

    // A step of motion the device may slow down so that it can be seen.
    void pace(Pace what);

    const Screen& screen() const { return screen_; }

private:
    void takeInput();
    void put(char32_t glyph);
    void changed() { ++screen_.version; }

    Device& device_;
    Random& random_;
    Screen screen_;
    std::vector<std::string> pendingKeys_;
    std::function<void()> exitHandler_;
    bool exitRunning_ = false;
    float toneTicksOwed_ = 0;
};
