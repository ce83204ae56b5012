#include "terminal/terminal_session.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace {

bool readable(int descriptor) {
    pollfd p{descriptor, POLLIN, 0};
    return poll(&p, 1, 0) == 1;
}

// The session over a pipe that stands for the terminal's input, in a child process so that the
// test's own standard streams stay as they are; the result is the child's exit code, and a wait
// that never ends is ended by the alarm.
int waitsInChild() {
    int terminal[2], wake[2];
    if (pipe(terminal) != 0 || pipe2(wake, O_NONBLOCK) != 0) return 100;
    dup2(terminal[0], STDIN_FILENO);
    dup2(open("/dev/null", O_WRONLY), STDOUT_FILENO);
    setenv("TERM", "xterm", 1);
    alarm(5);
    TerminalSession session(true);
    if (!session.ok()) return 101;
    // A wake-up ends a wait that has no time limit, and is emptied.
    if (write(wake[1], "ab", 2) != 2) return 102;
    if (!session.waitForInput(std::nullopt, wake[0])) return 1;
    if (readable(wake[0])) return 2;
    // Nothing at all: the time limit ends it.
    if (!session.waitForInput(std::chrono::milliseconds(10), wake[0])) return 3;
    // The terminal has gone away: said at once, where a wait would never block again.
    close(terminal[1]);
    if (session.waitForInput(std::nullopt, wake[0])) return 4;
    return 0;
}

TEST(TerminalSession, AWaitEndsForAWakeUpATimeLimitOrATerminalThatWentAway) {
    const pid_t pid = fork();
    if (pid == 0) _exit(waitsInChild());
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
}

}  // namespace
