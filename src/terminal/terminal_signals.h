#pragma once

#include <termios.h>

#include <string>
#include <vector>

// What a crash must undo: set before the handlers go in, read only by the crash handler.
struct CrashRestore {
    std::string escapes;  // normal screen, cursor shown, colours and modes reset
    termios modes{};      // the terminal's modes as the program found them
    int stderrCopy = -1;  // the real standard error while fd 2 points at /dev/null
};

// The process's signal handlers while the screen is up. SIGTERM, SIGHUP, SIGQUIT and SIGINT ask
// the program to end as F10 does; SIGPIPE and SIGXFSZ are ignored, so the write that caused them
// fails and the caller's failure path runs; every other signal that would end the process gives
// the terminal back first and then ends it as it would have. A handler can reach nothing but
// static data, so the requests it records and the crash restore live in the source file and
// nowhere else; one instance at a time.
class SignalHandlers {
public:
    explicit SignalHandlers(const CrashRestore& restore);
    ~SignalHandlers();  // the dispositions found are put back
    SignalHandlers(const SignalHandlers&) = delete;
    SignalHandlers& operator=(const SignalHandlers&) = delete;

    // The first of SIGTERM, SIGHUP, SIGQUIT or SIGINT that arrived since the last look; 0 if none.
    int takeQuitRequest();
    // Someone sent SIGTSTP.
    bool takeSuspendRequest();
    // The process was stopped and continued since the last look.
    bool takeResumed();
    // The terminal changed size.
    bool takeResized();
    // Becomes readable when any of the above arrives, whichever thread the signal reached, so
    // that a wait for input includes it; whoever waits empties it before looking at the requests.
    int wakeDescriptor() const;
    // Stops the process group as the terminal's suspend key would; returns when continued.
    void stopProcess();

private:
    std::vector<char> alternateStack_;
};
