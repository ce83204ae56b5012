/*
 * Joins a console program to the terminal it runs in. Signals and keystrokes are collected into
 * keys_ and quit_, which takeInput() hands over and empties, while screens pass through show() to
 * the painter. open() probes the terminal and saves its modes before the session changes them. A
 * caller with nothing to do sits in idle(), which takes signals and keys before its wait and again
 * after it.
 */
#include "terminal/terminal_device.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <thread>
#include <utility>

#include "terminal/blink.h"
#include "terminal/key_decode.h"
#include "terminal/local_time.h"

namespace {

// Every console operation looks for input; the terminal itself is asked at most this often.
constexpr auto kReadInterval = std::chrono::milliseconds(1);

}  // namespace

std::unique_ptr<TerminalDevice> TerminalDevice::open(const Environment& environment,
                                                     std::string& problem) {
    const std::optional<TerminalProbe> probe = probeTerminal(problem);
    if (!probe) return nullptr;
    // Read before the session turns on raw mode, so the crash handler restores the modes the
    // terminal came with.
    termios modes{};
    if (tcgetattr(STDOUT_FILENO, &modes) != 0) {
        problem = "cannot read the terminal's modes";
        return nullptr;
    }
    std::unique_ptr<TerminalDevice> device(new TerminalDevice(environment, *probe, modes));
    if (!device->session_.ok()) {
        problem = "cannot set up the terminal";
        return nullptr;
    }
    return device;
}

// The handlers go in before the terminal library starts, so it installs none of its own.
TerminalDevice::TerminalDevice(const Environment& environment, const TerminalProbe& probe,
                               const termios& modes)
    : signals_(CrashRestore{probe.restoreEscapes, modes, silencer_.savedDescriptor()}),
      session_(!environment.noColour),
      painter_(session_.colourMode(), probe.glyphs) {}

void TerminalDevice::requestEnd(int exitStatus) {
    // The first reason wins: after SIGTERM sets 128 + 15 = 143, a later quit key leaves 143 in
    // place, yet quit_ is raised again.
    if (!exitStatus_) exitStatus_ = exitStatus;
    quit_ = true;
}

void TerminalDevice::takeSignals() {
    // As shells and service managers expect of a program that a signal ended.
    if (const int signal = signals_.takeQuitRequest()) requestEnd(128 + signal);
    // Stopping and continuing raises SIGCONT, so suspending ahead of the resumed check lets that
    // flag be taken in this same pass.
    if (signals_.takeSuspendRequest()) suspend();
    if (signals_.takeResumed()) {
        session_.resume();
        redrawWhole();
    }
    if (signals_.takeResized() && session_.takeNewSize()) redrawWhole();
}

void TerminalDevice::readTerminal(SteadyClock::time_point now) {
    nextRead_ = now + kReadInterval;
    bool isKeyCode = false;
    unsigned code = 0;
    while (session_.readKey(isKeyCode, code)) {
        KeyEvent event = decodeKey(isKeyCode, code);
        switch (event.kind) {
            case KeyEvent::Kind::Key:
                keys_.push_back(std::move(event.key));
                break;
            case KeyEvent::Kind::Quit:
                requestEnd(0);
                break;
            case KeyEvent::Kind::Suspend:
                suspend();
                break;
            case KeyEvent::Kind::Resize:
                redrawWhole();
                break;
            case KeyEvent::Kind::None:
                break;
        }
    }
}

DeviceInput TerminalDevice::takeInput() {
    takeSignals();
    const auto now = SteadyClock::now();
    if (now >= nextRead_) readTerminal(now);
    DeviceInput input;
    // Tested before the swap, which moves the waiting keys out.
    if (!keys_.empty()) schedule_.keyTaken();
    input.keys.swap(keys_);
    input.quitRequested = std::exchange(quit_, false);
    return input;
}

void TerminalDevice::show(const Screen& screen, SteadyClock::time_point now) {
    painter_.paint(screen, blinkOffAt(now));
    schedule_.drawn(now, screen.version, hasBlinkingCell(screen.visible()));
}

void TerminalDevice::idle(const Screen& screen) {
    takeSignals();
    auto now = SteadyClock::now();
    readTerminal(now);
    // Input that already waits must reach the caller before any blocking; takeInput() then hands
    // it over.
    if (!keys_.empty() || quit_) return;
    if (schedule_.due(now, screen.version)) show(screen, now);
    // A terminal that went away hung up, whether or not SIGHUP reached us.
    if (!session_.waitForInput(schedule_.idleWait(now, screen.version),
                               signals_.wakeDescriptor())) {
        requestEnd(128 + SIGHUP);
    }
    takeSignals();
    // The wait may have lasted long, so the old time no longer tells which frame or blink phase is
    // due.
    now = SteadyClock::now();
    readTerminal(now);
    // A resize or a blink change shows at once, not one poll later.
    if (schedule_.due(now, screen.version)) show(screen, now);
}

void TerminalDevice::pace(Pace what, const Screen& screen) {
    const auto now = SteadyClock::now();
    const auto until = paceClock_.step(what, now);
    if (!until) return;
    // Drawing comes first so that the screen is current during the pause; since the deadline is
    // absolute, the time spent painting does not lengthen it.
    if (schedule_.due(now, screen.version)) show(screen, now);
    std::this_thread::sleep_until(*until);
}

void TerminalDevice::flush(const Screen& screen) {
    schedule_.force();
    show(screen, SteadyClock::now());
}

void TerminalDevice::suspend() {
    session_.suspend(signals_);
    redrawWhole();
}

void TerminalDevice::redrawWhole() {
    // Both are needed: a forced frame alone would compare equal with the painter's copy and send
    // nothing.
    painter_.invalidate();
    schedule_.force();
}

bool TerminalDevice::playTone(double hertz, double ticks) {
    return tones_.play(hertz, ticks * std::chrono::duration<double>(PaceClock::kToneTick).count());
}

LocalTime TerminalDevice::now() { return localTimeNow(); }
