#pragma once

#include <string>
#include <vector>

#include "console/screen.h"

// What the program's keyboard produced since the last look: keys already in the console's own
// form ("" never appears; one character, or character 0 and a scan code for an extended key).
struct DeviceInput {
    std::vector<std::string> keys;
    bool quitRequested = false;  // Ctrl-C, SIGTERM, SIGHUP, SIGQUIT: end as F10 does
};

struct LocalTime {
    int year = 1980, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    double secondsSinceMidnight = 0;
};

// What the device slows down so that it stays visible on a fast machine: the ball machine's
// motion, and one clock tick of a tune, whose length is its notice's time on screen.
enum class Pace { BallStep, ChuteCount, ToneTick };

// The only code that touches the outside world. The console calls it; nothing else does.
class Device {
public:
    virtual ~Device() = default;

    // Never blocks.
    virtual DeviceInput takeInput() = 0;
    // Nothing waits and the program is polling: show the screen if a frame is due and block
    // briefly, until input arrives or the next frame is due.
    virtual void idle(const Screen& screen) = 0;
    virtual void pace(Pace what, const Screen& screen) = 0;
    // Show the screen as it stands: the program is about to end or suspend, or to start work
    // that may take a while.
    virtual void flush(const Screen& screen) = 0;

    virtual bool hasPage(int page) const = 0;
    virtual bool beep() = 0;
    virtual bool playTone(double hertz, double ticks) = 0;
    // Bytes for the printer's current page; a form feed among them ends the page.
    virtual bool printerWrite(const std::string& bytes) = 0;
    virtual LocalTime now() = 0;
};
