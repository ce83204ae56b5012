#include "terminal/line_printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>
#include <vector>

#include "files/testing/temp_directory.h"

namespace {

// Stand-ins for the print program, written by the test into a directory of its own. The work
// happens on the printer's worker, so the tests wait for what the stand-ins leave behind.
class LinePrinterTest : public ::testing::Test {
protected:
    // Keeps every job as jobN and its arguments in "arguments", and chatters on both outputs
    // as a print program might. Each run's process id goes to "tries" first.
    std::string recorder(const std::string& name = "recorder") {
        return script(name,
                      "cat > page.$$\n"
                      "n=$(($(cat count 2>/dev/null || echo 0) + 1))\n"
                      "mv page.$$ job$n\n"
                      "echo \"$*\" >> arguments\n"
                      "echo $n > count\n"
                      "echo request id is $n\n"
                      "echo printing >&2\n");
    }

    std::string script(const std::string& name, const std::string& body) {
        dir.write(name, "#!/bin/sh\ncd '" + dir.path().string() + "'\necho $$ >> tries\n" + body);
        std::filesystem::permissions(dir / name, std::filesystem::perms::owner_all);
        return (dir / name).string();
    }

    // A print service out of reach: each job is taken only once the file "go" is there, and
    // kept as job.<its process id>.
    std::string heldUntilGo() {
        return script("printer",
                      "while [ ! -e go ]; do sleep 0.01; done\n"
                      "cat > job.$$\n");
    }

    int jobs() const { return std::atoi(dir.read("count").c_str()); }
    std::string job(int n) const { return dir.read("job" + std::to_string(n)); }

    std::vector<pid_t> tries() const {
        std::istringstream lines(dir.read("tries"));
        std::vector<pid_t> pids;
        for (pid_t pid; lines >> pid;) pids.push_back(pid);
        return pids;
    }

    // Until the condition holds, for long enough to outlast a print program the printer
    // gives up on.
    static bool eventually(const std::function<bool()>& condition) {
        for (int i = 0; i < 2000; ++i) {
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return condition();
    }

    // Every run the stand-ins logged has ended and been reaped: no such process, not even a
    // zombie.
    bool allReaped() const {
        const auto pids = tries();
        return std::none_of(pids.begin(), pids.end(), [](pid_t pid) {
            return std::filesystem::exists("/proc/" + std::to_string(pid));
        });
    }

    // No child left unreaped, zombie or not.
    static bool noChildren() { return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD; }

    // The jobs the printer left to finish on their own, waited for here; how many, and
    // whether each ended well.
    static int leftJobsEndingWell() {
        int count = 0, status = 0;
        for (pid_t pid; (pid = waitpid(-1, &status, 0)) > 0 || errno == EINTR;)
            if (pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) ++count;
        return count;
    }

    TempDirectory dir;
};

// What the program itself writes to its standard output and error meanwhile.
class OutputCatcher {
public:
    explicit OutputCatcher(const std::filesystem::path& file) {
        std::fflush(nullptr);
        const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        for (int i : {1, 2}) {
            saved_[i - 1] = dup(i);
            dup2(fd, i);
        }
        close(fd);
    }
    ~OutputCatcher() {
        std::fflush(nullptr);
        for (int i : {1, 2}) {
            dup2(saved_[i - 1], i);
            close(saved_[i - 1]);
        }
    }

private:
    int saved_[2];
};

}  // namespace

TEST_F(LinePrinterTest, EachFormFeedEndsOneJob) {
    {
        OutputCatcher catcher(dir / "screen");
        LinePrinter printer(recorder());
        EXPECT_TRUE(printer.write("NUMBERDROME\r\n"));
        EXPECT_TRUE(printer.write("Daily 3   4 0 7\r\n"));
        EXPECT_TRUE(printer.write("\f\r\n"));
        ASSERT_TRUE(eventually([&] { return jobs() == 1; }));
        EXPECT_TRUE(printer.write("second\f\r\nthird\r\n\f\r\n"));
        ASSERT_TRUE(eventually([&] { return jobs() == 3 && allReaped(); }));
    }
    EXPECT_EQ(jobs(), 3);  // the line end after the last form feed is no page
    EXPECT_EQ(job(1), "NUMBERDROME\r\nDaily 3   4 0 7\r\n\f");
    EXPECT_EQ(job(2), "\r\nsecond\f");
    EXPECT_EQ(job(3), "\r\nthird\r\n\f");
    EXPECT_EQ(dir.read("arguments"), "-s\n-s\n-s\n");
    EXPECT_EQ(dir.read("screen"), "");
    EXPECT_TRUE(noChildren());
}

TEST_F(LinePrinterTest, APageOpenAtTheEndIsHandedOverThen) {
    {
        LinePrinter printer(recorder());
        EXPECT_TRUE(printer.write("unfinished\r\n"));
        EXPECT_TRUE(tries().empty());
    }
    EXPECT_EQ(leftJobsEndingWell(), 1);
    EXPECT_EQ(jobs(), 1);
    EXPECT_EQ(job(1), "unfinished\r\n");
}

TEST_F(LinePrinterTest, ABlankPageOpenAtTheEndIsNotSentButAFormFeedAlwaysIs) {
    for (const char* bytes : {"", "\r\n", "   \r\n\r\n  "}) {
        {
            LinePrinter printer(recorder());
            EXPECT_TRUE(printer.write(bytes)) << testing::PrintToString(bytes);
        }
        EXPECT_TRUE(noChildren()) << testing::PrintToString(bytes);
        EXPECT_EQ(jobs(), 0) << testing::PrintToString(bytes);
    }
    {
        LinePrinter printer(recorder());
        EXPECT_TRUE(printer.write("\f\r\n"));
        ASSERT_TRUE(eventually([&] { return jobs() == 1 && allReaped(); }));
    }
    EXPECT_TRUE(noChildren());
    EXPECT_EQ(job(1), "\f");
    { LinePrinter nothingWritten(recorder()); }
    EXPECT_TRUE(noChildren());
    EXPECT_EQ(jobs(), 1);
}

TEST_F(LinePrinterTest, TheDefaultIsLpFoundOnThePath) {
    recorder("lp");
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
    setenv("PATH", (dir.path().string() + ":" + path).c_str(), 1);
    {
        LinePrinter printer;
        EXPECT_TRUE(printer.write("page\f"));
        EXPECT_TRUE(eventually([&] { return jobs() == 1 && allReaped(); }));
    }
    setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(jobs(), 1);
    EXPECT_EQ(dir.read("arguments"), "-s\n");
}

// A print program that fails, or never returns, loses its page and nothing else: it is reaped
// (killed first if it hangs), and the next page goes to the print program as usual.
TEST_F(LinePrinterTest, AFailingPrintProgramCostsOnlyItsPage) {
    const std::string bigPage(1 << 20, 'x');
    const struct {
        const char* what;
        const char* body;
        std::string page;
    } cases[] = {
        {"exits 1", "cat > /dev/null\nexit 1\n", "page"},
        {"killed", "cat > /dev/null\nkill -9 $$\n", "page"},
        {"leaves its page unread", "exit 0\n", bigPage},
        {"hangs", "exec sleep 60\n", "page"},
    };
    for (const auto& c : cases) {
        for (const char* file : {"tries", "online", "page"}) std::filesystem::remove(dir / file);
        const std::string program = script(
            "printer", std::string("if [ -e online ]; then cat > page; exit 0; fi\n") + c.body);
        {
            OutputCatcher catcher(dir / "screen");
            // Short, so that the one that hangs is not waited for as long as a real one is.
            LinePrinter printer(program, std::chrono::seconds(1));
            EXPECT_TRUE(printer.write(c.page)) << c.what;
            EXPECT_TRUE(printer.write("\f\r\n")) << c.what;
            ASSERT_TRUE(eventually([&] { return tries().size() == 1 && allReaped(); })) << c.what;
            dir.write("online", "");
            EXPECT_TRUE(printer.write("kept\f")) << c.what;
            ASSERT_TRUE(eventually([&] { return tries().size() == 2 && allReaped(); })) << c.what;
        }
        EXPECT_EQ(dir.read("page"), "\r\nkept\f") << c.what;
        EXPECT_EQ(dir.read("screen"), "") << c.what;
        EXPECT_TRUE(noChildren()) << c.what;
    }
}

TEST_F(LinePrinterTest, APrintProgramThatCannotStartCostsOnlyThePage) {
    for (const std::string& program :
         {(dir / "no-such-printer").string(), std::string("numberdrome-no-such-printer")}) {
        {
            LinePrinter printer(program);
            EXPECT_TRUE(printer.write("page\f")) << program;
            EXPECT_TRUE(printer.write("open page")) << program;
        }
        EXPECT_TRUE(noChildren()) << program;
    }
}

// A print service out of reach: the pages are taken at once and queued, go one after another,
// and those still waiting at the end are handed over without waiting for the one under way.
TEST_F(LinePrinterTest, ASlowPrintProgramHoldsUpNothing) {
    {
        LinePrinter printer(heldUntilGo());
        EXPECT_TRUE(printer.write("first\f"));
        ASSERT_TRUE(eventually([&] { return tries().size() == 1; }));
        EXPECT_TRUE(printer.write("second\f"));
        EXPECT_TRUE(printer.write("open page\r\n"));
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(tries().size(), 1u);  // the second page waits its turn
    }
    // Gone while the first job is still held: the rest were handed over all the same.
    ASSERT_TRUE(eventually([&] { return tries().size() == 3; }));
    dir.write("go", "");
    EXPECT_EQ(leftJobsEndingWell(), 3);
    std::vector<std::string> printed;
    for (pid_t pid : tries()) printed.push_back(dir.read("job." + std::to_string(pid)));
    ASSERT_EQ(printed.size(), 3u);
    EXPECT_EQ(printed[0], "first\f");
    // The two handed over at the end started together; either may have logged first.
    std::sort(printed.begin() + 1, printed.end());
    EXPECT_EQ(printed[1], "open page\r\n");
    EXPECT_EQ(printed[2], "second\f");
}

TEST_F(LinePrinterTest, PagesBeyondWhatAPrinterCanHoldAreDropped) {
    {
        LinePrinter printer(heldUntilGo());
        EXPECT_TRUE(printer.write("held\f"));
        ASSERT_TRUE(eventually([&] { return tries().size() == 1; }));
        int taken = 0;
        for (int page = 0; page < 100; ++page) taken += printer.write("waiting\f") ? 1 : 0;
        EXPECT_GE(taken, 1);
        EXPECT_LT(taken, 100);
        // A page that never ends stops growing: most of these bytes are dropped.
        const std::string screenful(4000, 'x');
        bool everyByteTaken = true;
        for (int copy = 0; copy < 1000; ++copy) everyByteTaken &= printer.write(screenful);
        EXPECT_FALSE(everyByteTaken);
        dir.write("go", "");
    }
    EXPECT_GE(leftJobsEndingWell(), 1);
}

TEST_F(LinePrinterTest, ThePrintProgramGetsOnlyItsStandardStreams) {
    // A descriptor any part of the program might have left open to its children.
    const int stray = open("/dev/null", O_RDONLY);
    ASSERT_GE(stray, 0);
    const std::string program = script("printer", "cat > page\nexec sleep 60\n");
    std::vector<std::string> inherited;
    {
        LinePrinter printer(program);
        EXPECT_TRUE(printer.write("page\f"));
        ASSERT_TRUE(eventually([&] { return tries().size() == 1; }));
        const std::string process = "/proc/" + std::to_string(tries()[0]);
        ASSERT_TRUE(eventually([&] { return dir.read("page") == "page\f"; }));
        // Once it is the sleep, the shell's own descriptors are gone and only inherited ones
        // are left.
        ASSERT_TRUE(eventually([&] {
            std::ifstream comm(process + "/comm");
            std::string name;
            return std::getline(comm, name) && name == "sleep";
        }));
        for (const auto& entry : std::filesystem::directory_iterator(process + "/fd"))
            inherited.push_back(entry.path().filename().string() + " " +
                                std::filesystem::read_symlink(entry.path()).string());
        kill(tries()[0], SIGKILL);
        ASSERT_TRUE(eventually([&] { return allReaped(); }));
    }
    close(stray);
    std::sort(inherited.begin(), inherited.end());
    ASSERT_EQ(inherited.size(), 3u) << testing::PrintToString(inherited);
    EXPECT_NE(inherited[0].find("0 /memfd:"), std::string::npos) << inherited[0];  // the page
    EXPECT_EQ(inherited[1], "1 /dev/null");
    EXPECT_EQ(inherited[2], "2 /dev/null");
}
