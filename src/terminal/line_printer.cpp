#include "terminal/line_printer.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

#include "terminal/worker_thread.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// How often a job under way is looked at: its end is seen soon enough, and the program sleeps.
constexpr auto kJobLook = std::chrono::milliseconds(50);
// Pages waiting behind a print service that takes its time; more are dropped.
constexpr std::size_t kMostWaitingPages = 8;
// A screen copy takes a few kilobytes; a page that never ends stops growing here.
constexpr std::size_t kLongestPage = 1 << 20;

// A page left open at the end with nothing on it would only waste a sheet. The line end that
// follows a form feed opens such a page.
bool blank(const std::string& page) { return page.find_first_not_of(" \r\n") == std::string::npos; }

// The page in a file of its own with no name: the print program has all of it the moment it
// starts, however slowly it reads, and whether or not this program is still there.
int pageFile(const std::string& page) {
    const int fd = memfd_create("numberdrome-page", MFD_CLOEXEC);
    if (fd < 0) return -1;
    std::size_t done = 0;
    while (done < page.size()) {
        const ssize_t n = ::write(fd, page.data() + done, page.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    if (done < page.size() || lseek(fd, 0, SEEK_SET) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

class SpawnSettings {
public:
    explicit SpawnSettings(int input) {
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
        // Its messages would land on the program's screen.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
        // Whatever else is open here (the terminal, the sound library's devices) is not its.
        posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
        posix_spawnattr_init(&attributes);
        // It starts as any program would, whatever this one blocks or ignores.
        sigset_t none, usual;
        sigemptyset(&none);
        sigemptyset(&usual);
        for (int signal : {SIGPIPE, SIGXFSZ, SIGINT, SIGQUIT, SIGTERM, SIGHUP})
            sigaddset(&usual, signal);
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

// The print program's process, with the whole page handed over; none when it could not start.
std::optional<pid_t> startJob(const std::string& program, const std::string& page) {
    const int input = pageFile(page);
    if (input < 0) return std::nullopt;
    std::string name = program;
    std::string silent = "-s";
    char* arguments[] = {name.data(), silent.data(), nullptr};
    pid_t pid = 0;
    int spawned;
    {
        SpawnSettings settings(input);
        spawned = posix_spawnp(&pid, name.c_str(), &settings.actions, &settings.attributes,
                               arguments, environ);
    }
    close(input);
    if (spawned != 0) return std::nullopt;
    return pid;
}

}  // namespace

struct LinePrinter::Jobs {
    Jobs(std::string program, std::chrono::milliseconds deadline)
        : program(std::move(program)), deadline(deadline) {}

    const std::string program;
    const std::chrono::milliseconds deadline;
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::string> waiting;
    bool stopping = false;

    void run() {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [&] { return stopping || !waiting.empty(); });
            if (stopping) return;
            const std::string page = std::move(waiting.front());
            waiting.pop_front();
            lock.unlock();
            const std::optional<pid_t> job = startJob(program, page);
            lock.lock();
            if (job) awaitJob(*job, lock);
        }
    }

    // Until the job ends, well or not: a failed page is simply lost. One past the deadline is
    // killed; one still running when the printer goes away is left to finish on its own.
    void awaitJob(pid_t job, std::unique_lock<std::mutex>& lock) {
        const auto end = Clock::now() + deadline;
        for (;;) {
            const pid_t ended = waitpid(job, nullptr, WNOHANG);
            if (ended == job || (ended < 0 && errno != EINTR) || stopping) return;
            if (Clock::now() >= end) break;
            changed.wait_for(lock, kJobLook);
        }
        lock.unlock();
        kill(job, SIGKILL);
        while (waitpid(job, nullptr, 0) < 0 && errno == EINTR) {
        }
        lock.lock();
    }
};

LinePrinter::LinePrinter(std::string program, std::chrono::milliseconds jobDeadline)
    : jobs_(std::make_unique<Jobs>(std::move(program), jobDeadline)) {
    worker_ = startWorkerThread([jobs = jobs_.get()] { jobs->run(); });
}

LinePrinter::~LinePrinter() {
    std::deque<std::string> left;
    {
        std::lock_guard lock(jobs_->mutex);
        jobs_->stopping = true;
        left.swap(jobs_->waiting);
    }
    jobs_->changed.notify_all();
    if (worker_.joinable()) worker_.join();
    if (!blank(page_)) left.push_back(std::move(page_));
    for (const std::string& page : left) startJob(jobs_->program, page);
}

bool LinePrinter::write(const std::string& bytes) {
    bool taken = true;
    for (char byte : bytes) {
        if (byte == '\f') {
            // The form feed is asked for to eject the sheet, so it goes out even on its own.
            page_ += byte;
            taken = endPage() && taken;
        } else if (page_.size() < kLongestPage) {
            page_ += byte;
        } else {
            taken = false;
        }
    }
    return taken;
}

bool LinePrinter::endPage() {
    std::string page;
    page.swap(page_);
    if (!worker_.joinable()) return false;
    {
        std::lock_guard lock(jobs_->mutex);
        if (jobs_->waiting.size() >= kMostWaitingPages) return false;
        jobs_->waiting.push_back(std::move(page));
    }
    jobs_->changed.notify_all();
    return true;
}
