#include "terminal/line_printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "console/testing/temp_directory.h"

namespace {

// Stand-ins for the print program, written by the test into a directory of its own.
class LinePrinterTest : public ::testing::Test {
  protected:
    // Keeps every job as jobN and its arguments in "arguments", and chatters on both outputs
    // as a print program might.
    std::string recorder(const std::string& name = "recorder") {
        return script(name,
                      "n=$(($(cat count 2>/dev/null || echo 0) + 1))\n"
                      "echo $n > count\n"
                      "echo \"$*\" >> arguments\n"
                      "cat > job$n\n"
                      "echo request id is $n\n"
                      "echo printing >&2\n");
    }

    std::string script(const std::string& name, const std::string& body) {
        dir.write(name, "#!/bin/sh\ncd '" + dir.path().string() + "'\n" + body);
        std::filesystem::permissions(dir / name, std::filesystem::perms::owner_all);
        return (dir / name).string();
    }

    int jobs() const { return std::atoi(dir.read("count").c_str()); }
    std::string job(int n) const { return dir.read("job" + std::to_string(n)); }

    // No child left unreaped, zombie or not.
    static bool noChildren() { return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD; }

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
        EXPECT_EQ(jobs(), 0);  // the page is still open
        EXPECT_TRUE(printer.write("\f\r\n"));
        EXPECT_EQ(jobs(), 1);
        EXPECT_TRUE(printer.write("second\f\r\nthird\r\n\f\r\n"));
    }
    EXPECT_EQ(jobs(), 3);  // the line end after the last form feed is no page
    EXPECT_EQ(job(1), "NUMBERDROME\r\nDaily 3   4 0 7\r\n\f");
    EXPECT_EQ(job(2), "\r\nsecond\f");
    EXPECT_EQ(job(3), "\r\nthird\r\n\f");
    EXPECT_EQ(dir.read("arguments"), "-s\n-s\n-s\n");
    EXPECT_EQ(dir.read("screen"), "");
    EXPECT_TRUE(noChildren());
}

TEST_F(LinePrinterTest, APageOpenAtTheEndIsPrintedThen) {
    {
        LinePrinter printer(recorder());
        EXPECT_TRUE(printer.write("unfinished\r\n"));
        EXPECT_EQ(jobs(), 0);
    }
    EXPECT_EQ(jobs(), 1);
    EXPECT_EQ(job(1), "unfinished\r\n");
    EXPECT_TRUE(noChildren());
}

TEST_F(LinePrinterTest, ABlankPageOpenAtTheEndIsNotSentButAFormFeedAlwaysIs) {
    for (const char* bytes : {"", "\r\n", "   \r\n\r\n  "}) {
        {
            LinePrinter printer(recorder());
            EXPECT_TRUE(printer.write(bytes)) << testing::PrintToString(bytes);
        }
        EXPECT_EQ(jobs(), 0) << testing::PrintToString(bytes);
    }
    {
        LinePrinter printer(recorder());
        EXPECT_TRUE(printer.write("\f\r\n"));
    }
    EXPECT_EQ(jobs(), 1);
    EXPECT_EQ(job(1), "\f");
    { LinePrinter nothingWritten(recorder()); }
    EXPECT_EQ(jobs(), 1);
}

TEST_F(LinePrinterTest, TheDefaultIsLpFoundOnThePath) {
    recorder("lp");
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
    setenv("PATH", (dir.path().string() + ":" + path).c_str(), 1);
    {
        LinePrinter printer;
        EXPECT_TRUE(printer.write("page\f"));
    }
    setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(jobs(), 1);
    EXPECT_EQ(dir.read("arguments"), "-s\n");
}

TEST_F(LinePrinterTest, AFailingPrintProgramFailsTheWriteAndIsReaped) {
    const std::string bigPage(1 << 20, 'x');
    const struct {
        const char* what;
        std::optional<std::string> body;  // none: no such program
        std::string page;
    } cases[] = {
        {"missing", std::nullopt, "page"},
        {"exits 1", "cat > /dev/null\nexit 1\n", "page"},
        {"killed", "cat > /dev/null\nkill -9 $$\n", "page"},
        {"stops reading", "exit 0\n", bigPage},
        {"hangs", "exec sleep 60\n", "page"},
    };
    for (const auto& c : cases) {
        const std::string program =
            c.body ? script("printer", *c.body) : (dir / "no-such-printer").string();
        {
            LinePrinter printer(program);
            EXPECT_TRUE(printer.write(c.page)) << c.what;
            EXPECT_FALSE(printer.write("\f\r\n")) << c.what;
        }
        EXPECT_TRUE(noChildren()) << c.what;
    }
    LinePrinter notOnThePath("numberdrome-no-such-printer");
    EXPECT_FALSE(notOnThePath.write("page\f"));
}

TEST_F(LinePrinterTest, ARecoveredPrinterTakesTheNextPage) {
    const std::string program =
        script("printer", "if [ -e online ]; then cat > page; else exit 1; fi\n");
    LinePrinter printer(program);
    // The failed page is dropped; the next one is a page of its own.
    EXPECT_FALSE(printer.write("lost\f"));
    dir.write("online", "");
    EXPECT_TRUE(printer.write("kept\f"));
    EXPECT_EQ(dir.read("page"), "kept\f");
}
