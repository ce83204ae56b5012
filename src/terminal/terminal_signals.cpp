#include "terminal/terminal_signals.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr std::array kQuitSignals = {SIGTERM, SIGHUP, SIGQUIT, SIGINT};
constexpr std::array kCrashSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

volatile sig_atomic_t quitRequested = 0;
volatile sig_atomic_t suspendRequested = 0;
volatile sig_atomic_t resumed = 0;

// A plain copy of CrashRestore that a handler may read without touching the heap.
struct CrashData {
    std::array<char, 512> escapes{};
    std::size_t length = 0;
    termios modes{};
    int stderrCopy = -1;
} crash;

struct Saved {
    int signal;
    struct sigaction action;
};
std::array<Saved, kQuitSignals.size() + kCrashSignals.size() + 2> saved;
stack_t savedStack;

void onQuit(int) { quitRequested = 1; }
void onSuspend(int) { suspendRequested = 1; }
void onContinue(int) { resumed = 1; }

void onCrash(int signal) {
    // Only async-signal-safe calls: the program is in an unknown state.
    if (crash.length > 0) {
        [[maybe_unused]] auto written = write(STDOUT_FILENO, crash.escapes.data(), crash.length);
    }
    tcsetattr(STDOUT_FILENO, TCSANOW, &crash.modes);
    if (crash.stderrCopy >= 0) dup2(crash.stderrCopy, STDERR_FILENO);
    // SA_RESETHAND put the default action back; it runs once this handler returns.
    raise(signal);
}

void install(std::size_t slot, int signal, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    saved[slot].signal = signal;
    sigaction(signal, &action, &saved[slot].action);
}

}  // namespace

SignalHandlers::SignalHandlers(const CrashRestore& restore) {
    crash.length = std::min(restore.escapes.size(), crash.escapes.size());
    std::memcpy(crash.escapes.data(), restore.escapes.data(), crash.length);
    crash.modes = restore.modes;
    crash.stderrCopy = restore.stderrCopy;
    quitRequested = 0;
    suspendRequested = 0;
    resumed = 0;

    // A stack overflow leaves no stack for the handler; give it one of its own.
    alternateStack_.resize(std::max<std::size_t>(SIGSTKSZ, 64 * 1024));
    stack_t stack{};
    stack.ss_sp = alternateStack_.data();
    stack.ss_size = alternateStack_.size();
    sigaltstack(&stack, &savedStack);

    std::size_t slot = 0;
    for (int s : kQuitSignals) {
        install(slot, s, onQuit, SA_RESTART);
        // A signal the program was started ignoring (nohup, a background job) stays ignored.
        if (saved[slot].action.sa_handler == SIG_IGN) sigaction(s, &saved[slot].action, nullptr);
        ++slot;
    }
    for (int s : kCrashSignals) install(slot++, s, onCrash, SA_RESETHAND | SA_ONSTACK);
    install(slot++, SIGTSTP, onSuspend, SA_RESTART);
    install(slot++, SIGCONT, onContinue, SA_RESTART);
}

SignalHandlers::~SignalHandlers() {
    for (const Saved& s : saved) sigaction(s.signal, &s.action, nullptr);
    sigaltstack(&savedStack, nullptr);
    crash.length = 0;
    crash.stderrCopy = -1;
}

bool SignalHandlers::takeQuitRequest() {
    if (!quitRequested) return false;
    quitRequested = 0;
    return true;
}

bool SignalHandlers::takeSuspendRequest() {
    if (!suspendRequested) return false;
    suspendRequested = 0;
    return true;
}

bool SignalHandlers::takeResumed() {
    if (!resumed) return false;
    resumed = 0;
    return true;
}

void SignalHandlers::stopProcess() {
    struct sigaction ours {};
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    sigaction(SIGTSTP, &standard, &ours);
    // The whole group, as the suspend key does, so a script that started us stops too. An
    // orphaned group (no shell to continue it) is not stopped, and the program just goes on.
    kill(0, SIGTSTP);
    sigaction(SIGTSTP, &ours, nullptr);
}
