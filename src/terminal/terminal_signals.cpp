#include "terminal/terminal_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

namespace {

constexpr std::array kQuitSignals = {SIGTERM, SIGHUP, SIGQUIT, SIGINT};
constexpr std::array kIgnoredSignals = {SIGPIPE, SIGXFSZ};
// Left to their default actions: none of them ends the process.
constexpr std::array kHarmlessSignals = {SIGKILL, SIGSTOP, SIGCHLD, SIGURG, SIGTTIN, SIGTTOU};

volatile sig_atomic_t quitSignal = 0;
volatile sig_atomic_t suspendRequested = 0;
volatile sig_atomic_t resumed = 0;
volatile sig_atomic_t resized = 0;
int wakeRead = -1;
int wakeWrite = -1;

// A plain copy of CrashRestore that a handler may read without touching the heap.
struct CrashData {
    std::array<char, 512> escapes{};
    std::size_t length = 0;
    termios modes{};
    int stderrCopy = -1;
} crash;

std::array<struct sigaction, NSIG> saved;
std::array<bool, NSIG> installed{};
stack_t savedStack;

// Checked first so that a signal arriving now is not cleared unseen.
bool take(volatile sig_atomic_t& flag) {
    if (!flag) return false;
    flag = 0;
    return true;
}

bool isOneOf(int signal, const auto& signals) {
    return std::find(signals.begin(), signals.end(), signal) != signals.end();
}

void wake() {
    const int savedErrno = errno;
    const char byte = 0;
    // A full pipe already holds a wake-up.
    [[maybe_unused]] auto written = write(wakeWrite, &byte, 1);
    errno = savedErrno;
}

void onQuit(int signal) {
    if (quitSignal == 0) quitSignal = signal;
    wake();
}
void onSuspend(int) {
    suspendRequested = 1;
    wake();
}
void onContinue(int) {
    resumed = 1;
    wake();
}
void onResize(int) {
    resized = 1;
    wake();
}

void onFatal(int signal) {
    // Only async-signal-safe calls: the program is in an unknown state.
    if (crash.length > 0) {
        [[maybe_unused]] auto written = write(STDOUT_FILENO, crash.escapes.data(), crash.length);
    }
    tcsetattr(STDOUT_FILENO, TCSANOW, &crash.modes);
    if (crash.stderrCopy >= 0) dup2(crash.stderrCopy, STDERR_FILENO);
    // SA_RESETHAND put the default action back; it runs once this handler returns.
    raise(signal);
}

void install(int signal, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = flags;
    sigemptyset(&action.sa_mask);
    installed[signal] = sigaction(signal, &action, &saved[signal]) == 0;
    // A signal the program was started ignoring (nohup, a background job) stays ignored.
    if (installed[signal] && saved[signal].sa_handler == SIG_IGN) {
        sigaction(signal, &saved[signal], nullptr);
    }
}

}  // namespace

SignalHandlers::SignalHandlers(const CrashRestore& restore) {
    // CAN first: it ends any escape sequence the interrupted program was halfway through.
    const std::string escapes = "\x18" + restore.escapes;
    crash.length = std::min(escapes.size(), crash.escapes.size());
    std::memcpy(crash.escapes.data(), escapes.data(), crash.length);
    crash.modes = restore.modes;
    crash.stderrCopy = restore.stderrCopy;
    quitSignal = 0;
    suspendRequested = 0;
    resumed = 0;
    resized = 0;
    int wakePipe[2];
    if (pipe2(wakePipe, O_CLOEXEC | O_NONBLOCK) == 0) {
        wakeRead = wakePipe[0];
        wakeWrite = wakePipe[1];
    }

    // A stack overflow leaves no stack for the handler; give it one of its own.
    alternateStack_.resize(std::max<std::size_t>(SIGSTKSZ, 64 * 1024));
    stack_t stack{};
    stack.ss_sp = alternateStack_.data();
    stack.ss_size = alternateStack_.size();
    sigaltstack(&stack, &savedStack);

    for (int s : kQuitSignals) install(s, onQuit, SA_RESTART);
    for (int s : kIgnoredSignals) install(s, SIG_IGN, 0);
    install(SIGTSTP, onSuspend, SA_RESTART);
    install(SIGCONT, onContinue, SA_RESTART);
    install(SIGWINCH, onResize, SA_RESTART);
    // Every signal left ends the process by default, the real-time ones included; the C library
    // keeps a few of those for itself and refuses them.
    for (int s = 1; s <= SIGRTMAX && s < NSIG; ++s) {
        if (installed[s] || isOneOf(s, kHarmlessSignals)) continue;
        install(s, onFatal, SA_RESETHAND | SA_ONSTACK);
    }
}

SignalHandlers::~SignalHandlers() {
    for (int s = 1; s < NSIG; ++s) {
        if (installed[s]) sigaction(s, &saved[s], nullptr);
        installed[s] = false;
    }
    sigaltstack(&savedStack, nullptr);
    crash.length = 0;
    crash.stderrCopy = -1;
    if (wakeRead >= 0) {
        close(wakeRead);
        close(wakeWrite);
    }
    wakeRead = wakeWrite = -1;
}

int SignalHandlers::takeQuitRequest() {
    // Checked first so that a signal arriving now is not cleared unseen; a second one while the
    // first waits adds nothing.
    if (quitSignal == 0) return 0;
    const int signal = quitSignal;
    quitSignal = 0;
    return signal;
}

bool SignalHandlers::takeSuspendRequest() { return take(suspendRequested); }

bool SignalHandlers::takeResumed() { return take(resumed); }

bool SignalHandlers::takeResized() { return take(resized); }

int SignalHandlers::wakeDescriptor() const { return wakeRead; }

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
