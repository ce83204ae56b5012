#include "terminal/line_printer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// A print service that has not taken the page by then is not going to; the program goes on.
constexpr auto kJobDeadline = std::chrono::seconds(5);

// A page left open at the end with nothing on it would only waste a sheet. The line end that
// follows a form feed opens such a page.
bool blank(const std::string& page) { return page.find_first_not_of(" \r\n") == std::string::npos; }

int millisecondsLeft(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// A print program that goes away before reading the page must not take this program with it:
// SIGPIPE is held back while writing, and one it raised is taken off again.
class PipeSignalHeld {
  public:
    PipeSignalHeld() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe_, &previous_);
        sigset_t pending;
        sigpending(&pending);
        pendingBefore_ = sigismember(&pending, SIGPIPE) == 1;
    }
    ~PipeSignalHeld() {
        if (!pendingBefore_) {
            const timespec none{};
            while (sigtimedwait(&pipe_, nullptr, &none) == SIGPIPE) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
    }
    PipeSignalHeld(const PipeSignalHeld&) = delete;
    PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;

  private:
    sigset_t pipe_, previous_;
    bool pendingBefore_ = false;
};

bool writeAll(int fd, const std::string& bytes, Clock::time_point deadline) {
    PipeSignalHeld held;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EAGAIN) {
            pollfd ready{fd, POLLOUT, 0};
            const int left = millisecondsLeft(deadline);
            if (left == 0 || (poll(&ready, 1, left) < 0 && errno != EINTR)) return false;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            return false;  // EPIPE: the print program stopped reading
        }
    }
    return true;
}

// Whether it ended well; a program past the deadline is killed, and reaped all the same.
bool endedWell(pid_t pid, Clock::time_point deadline) {
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (done < 0 && errno != EINTR) return false;
        if (Clock::now() >= deadline) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    kill(pid, SIGKILL);
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return false;
}

class SpawnSettings {
  public:
    explicit SpawnSettings(int input) {
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
        // Its messages would land on the program's screen.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        posix_spawnattr_init(&attributes);
        // It starts as any program would, whatever this one blocks or ignores.
        sigset_t none, usual;
        sigemptyset(&none);
        sigemptyset(&usual);
        for (int signal : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP}) sigaddset(&usual, signal);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setsigdefault(&attributes, &usual);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnSettings() {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
};

bool printJob(const std::string& program, const std::string& page) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return false;
    std::string name = program;
    std::string silent = "-s";
    char* arguments[] = {name.data(), silent.data(), nullptr};
    pid_t pid = 0;
    int spawned;
    {
        SpawnSettings settings(ends[0]);
        spawned = posix_spawnp(&pid, name.c_str(), &settings.actions, &settings.attributes,
                               arguments, environ);
    }
    close(ends[0]);
    if (spawned != 0) {
        close(ends[1]);
        return false;
    }
    const auto deadline = Clock::now() + kJobDeadline;
    fcntl(ends[1], F_SETFL, fcntl(ends[1], F_GETFL) | O_NONBLOCK);
    const bool handed = writeAll(ends[1], page, deadline);
    close(ends[1]);
    return endedWell(pid, deadline) && handed;
}

}  // namespace

LinePrinter::LinePrinter(std::string program) : program_(std::move(program)) {}

LinePrinter::~LinePrinter() {
    if (!blank(page_)) endPage();
}

bool LinePrinter::write(const std::string& bytes) {
    bool printed = true;
    for (char byte : bytes) {
        if (byte == '\f') {
            // The form feed is asked for to eject the sheet, so it goes out even on its own.
            page_ += byte;
            printed = endPage() && printed;
        } else {
            page_ += byte;
        }
    }
    return printed;
}

bool LinePrinter::endPage() {
    std::string page;
    page.swap(page_);
    return printJob(program_, page);
}
