#pragma once

#include <chrono>
#include <optional>

#include "terminal/terminal_colours.h"
#include "terminal/terminal_signals.h"

struct screen;
struct _win_st;

// The terminal library's screen, from raw mode in to the normal screen back out.
class TerminalSession {
public:
    // Without colours the terminal is used as one that has none.
    explicit TerminalSession(bool colours);
    ~TerminalSession();
    TerminalSession(const TerminalSession&) = delete;
    TerminalSession& operator=(const TerminalSession&) = delete;

    bool ok() const { return screen_ != nullptr; }
    ColourMode colourMode() const { return colourMode_; }

    // One key or character that waits, without blocking; false when none.
    bool readKey(bool& isKeyCode, unsigned& code);
    // Blocks until input arrives, `wakeDescriptor` becomes readable (it is emptied then), or
    // the time is up; without a time, as long as it takes. False when the terminal has gone
    // away, so that waiting would never block again.
    bool waitForInput(std::optional<std::chrono::nanoseconds> longest, int wakeDescriptor);
    // Follows the terminal's size as the system reports it; true when it changed.
    bool takeNewSize();
    bool beep();
    // Gives the terminal back, stops the process and takes the terminal again when continued.
    void suspend(SignalHandlers& signals);
    // After a stop the program did not ask for, the shell has put its own modes back.
    void resume();

private:
    screen* screen_ = nullptr;
    _win_st* input_ = nullptr;  // a pad: reading keys from it never redraws the screen
    ColourMode colourMode_ = ColourMode::None;
};
