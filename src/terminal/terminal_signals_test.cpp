/*
 * Raises signals in forked children that have SignalHandlers installed, and judges each child by
 * its wait status and by the bytes it left on standard output. The tests hand inChild a body,
 * whose return value becomes the child's exit code, so a failed step inside the child reaches the
 * parent as a number. Only the last test installs the handlers in the test process itself; it
 * raises nothing and compares dispositions.
 */
#include "terminal/terminal_signals.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>

namespace {

constexpr const char* kRestoreEscapes = "\033[?1049l\033[?25h";

struct ChildEnd {
    int waitStatus = 0;
    std::string output;  // what it wrote on its standard output
};

// Runs `body` in a child process with the handlers installed and standard output on a pipe, so
// that a signal can end it without ending the test; the body's result is the exit code.
ChildEnd inChild(
    const std::function<int(SignalHandlers&)>& body, const std::function<void()>& before = [] {}) {
    int out[2];
    if (pipe(out) != 0) return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(out[0]);
        dup2(out[1], STDOUT_FILENO);
        // Runs ahead of the SignalHandlers constructor, so that the handlers find whatever
        // dispositions it has set.
        before();
        CrashRestore restore;
        restore.escapes = kRestoreEscapes;
        SignalHandlers handlers(restore);
        // Ends the child without running destructors or the exit work inherited from the test
        // program, so the handlers stay installed to the end.
        _exit(body(handlers));
    }
    // The parent's copy of the write end must go first, or the read loop would never see end of
    // file.
    close(out[1]);
    ChildEnd end;
    char buffer[256];
    // Drained before waitpid: a child that filled the pipe would block in its write and never end.
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) end.output.append(buffer, n);
    close(out[0]);
    waitpid(pid, &end.waitStatus, 0);
    return end;
}

bool readable(int descriptor) {
    pollfd p{descriptor, POLLIN, 0};
    // A zero timeout makes this a look at the present state, not a wait.
    return poll(&p, 1, 0) == 1;
}

TEST(TerminalSignals, SignalsThatWouldEndTheProgramRestoreTheTerminalAndEndIt) {
    const int signals[] = {SIGUSR1,  SIGUSR2, SIGALRM,   SIGVTALRM, SIGPROF, SIGXCPU,
                           SIGTRAP,  SIGSYS,  SIGSTKFLT, SIGPWR,    SIGIO,   SIGRTMIN,
                           SIGRTMAX, SIGSEGV, SIGABRT,   SIGBUS,    SIGFPE,  SIGILL};
    for (int signal : signals) {
        const ChildEnd end = inChild([signal](SignalHandlers&) {
            raise(signal);
            // Reached only if the signal did not end the child; WIFSIGNALED is then false and the
            // expectation fails.
            return 0;
        });
        EXPECT_TRUE(WIFSIGNALED(end.waitStatus) && WTERMSIG(end.waitStatus) == signal)
            << strsignal(signal) << ": wait status " << end.waitStatus;
        // CAN first ends whatever escape sequence the screen was in the middle of.
        EXPECT_EQ(end.output, std::string("\x18") + kRestoreEscapes) << strsignal(signal);
    }
}

TEST(TerminalSignals, QuitSignalsAskToEndAndWakeTheWait) {
    for (int signal : {SIGTERM, SIGHUP, SIGQUIT, SIGINT}) {
        const ChildEnd end = inChild([signal](SignalHandlers& handlers) {
            // Must be quiet beforehand, or the later check would prove nothing. Each step has its
            // own code: a return of 3 shows as wait status 768, which is 3 * 256.
            if (readable(handlers.wakeDescriptor())) return 1;
            raise(signal);
            raise(SIGTERM);  // a second request while the first waits changes nothing
            if (!readable(handlers.wakeDescriptor())) return 2;
            if (handlers.takeQuitRequest() != signal) return 3;
            if (handlers.takeQuitRequest() != 0) return 4;
            return 0;
        });
        EXPECT_TRUE(WIFEXITED(end.waitStatus) && WEXITSTATUS(end.waitStatus) == 0)
            << strsignal(signal) << ": wait status " << end.waitStatus;
        EXPECT_EQ(end.output, "") << strsignal(signal);
    }
}

TEST(TerminalSignals, SuspendContinueAndResizeAreRecordedAndWakeTheWait) {
    const ChildEnd end = inChild([](SignalHandlers& handlers) {
        int failures = 0;
        for (int signal : {SIGTSTP, SIGCONT, SIGWINCH}) {
            char drained[16];
            // Emptied before each raise, so that readability comes from this signal alone. The
            // loop ends only because a read with nothing left fails at once instead of blocking.
            while (read(handlers.wakeDescriptor(), drained, sizeof drained) > 0) {
            }
            raise(signal);
            if (!readable(handlers.wakeDescriptor())) ++failures;
        }
        // Looked at after all three signals have arrived, so each request must survive the others;
        // the second call shows that taking one clears it.
        if (!handlers.takeSuspendRequest() || handlers.takeSuspendRequest()) ++failures;
        if (!handlers.takeResumed() || handlers.takeResumed()) ++failures;
        if (!handlers.takeResized() || handlers.takeResized()) ++failures;
        return failures;
    });
    EXPECT_TRUE(WIFEXITED(end.waitStatus) && WEXITSTATUS(end.waitStatus) == 0)
        << "wait status " << end.waitStatus;
}

TEST(TerminalSignals, PipeAndFileSizeSignalsOnlyFailTheWrite) {
    const ChildEnd end = inChild([](SignalHandlers&) {
        // Under its default action either signal would end the child here.
        raise(SIGPIPE);
        raise(SIGXFSZ);
        int reader[2];
        if (pipe(reader) != 0) return 1;
        // With its only reader gone, the pipe refuses the write with EPIPE.
        close(reader[0]);
        const char byte = 0;
        if (write(reader[1], &byte, 1) != -1 || errno != EPIPE) return 2;
        return 0;
    });
    EXPECT_TRUE(WIFEXITED(end.waitStatus) && WEXITSTATUS(end.waitStatus) == 0)
        << "wait status " << end.waitStatus;
}

TEST(TerminalSignals, ASignalStartedIgnoredStaysIgnored) {
    const ChildEnd end = inChild(
        [](SignalHandlers&) {
            raise(SIGHUP);
            raise(SIGUSR1);
            return 0;
        },
        [] {
            signal(SIGHUP, SIG_IGN);  // as nohup starts a program
            signal(SIGUSR1, SIG_IGN);
        });
    EXPECT_TRUE(WIFEXITED(end.waitStatus) && WEXITSTATUS(end.waitStatus) == 0)
        << "wait status " << end.waitStatus;
}

TEST(TerminalSignals, TheDispositionsFoundComeBack) {
    const int signals[] = {SIGPIPE, SIGUSR1, SIGTERM, SIGWINCH, SIGSEGV};
    struct sigaction before[std::size(signals)];
    // A null new action only queries, so the comparison uses the dispositions really in force
    // instead of assuming defaults.
    for (std::size_t i = 0; i < std::size(signals); ++i) sigaction(signals[i], nullptr, &before[i]);
    {
        CrashRestore restore;
        SignalHandlers handlers(restore);
    }
    for (std::size_t i = 0; i < std::size(signals); ++i) {
        struct sigaction now {};
        sigaction(signals[i], nullptr, &now);
        EXPECT_EQ(now.sa_handler, before[i].sa_handler) << strsignal(signals[i]);
    }
}

}  // namespace
