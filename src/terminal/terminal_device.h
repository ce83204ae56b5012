#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "console/device.h"
#include "console/environment.h"
#include "terminal/frame_schedule.h"
#include "terminal/line_printer.h"
#include "terminal/pace_clock.h"
#include "terminal/stderr_silencer.h"
#include "terminal/terminal_painter.h"
#include "terminal/terminal_probe.h"
#include "terminal/terminal_session.h"
#include "terminal/terminal_signals.h"
#include "terminal/tone_player.h"

// The device of the real program: the terminal it was started in, the sound card and the
// printer. Destroying it gives the terminal back as it was found.
class TerminalDevice : public Device {
public:
    // Nothing, with the reason in `problem`, when this is no terminal the program can use.
    static std::unique_ptr<TerminalDevice> open(const Environment& environment,
                                                std::string& problem);
    ~TerminalDevice() override = default;

    DeviceInput takeInput() override;
    void idle(const Screen& screen) override;
    void pace(Pace what, const Screen& screen) override;
    void flush(const Screen& screen) override;
    bool hasPage(int page) const override { return page >= 0 && page < kPageCount; }
    bool beep() override { return session_.beep(); }
    bool playTone(double hertz, double ticks) override;
    bool printerWrite(const std::string& bytes) override { return printer_.write(bytes); }
    LocalTime now() override;

    // 0, or 128 + the signal that asked the program to end.
    int exitStatus() const { return exitStatus_.value_or(0); }

private:
    TerminalDevice(const Environment& environment, const TerminalProbe& probe,
                   const termios& modes);

    void requestEnd(int exitStatus);
    void readTerminal(SteadyClock::time_point now);
    void takeSignals();
    void show(const Screen& screen, SteadyClock::time_point now);
    void suspend();
    // The terminal's picture is not what was drawn (a resize, a return from the shell): every
    // cell is drawn again at the next chance.
    void redrawWhole();

    // Declared in the order they are set up; torn down the other way round. The terminal is
    // given back before the sound and printer workers are stopped, so that a stalled device or
    // a slow print service cannot hold it.
    StderrSilencer silencer_;
    SignalHandlers signals_;
    TonePlayer tones_;
    LinePrinter printer_;
    TerminalSession session_;
    TerminalPainter painter_;
    FrameSchedule schedule_;
    PaceClock paceClock_;

    std::vector<std::string> keys_;
    bool quit_ = false;              // until the console is told
    std::optional<int> exitStatus_;  // of the first request to end
    SteadyClock::time_point nextRead_{};
};
