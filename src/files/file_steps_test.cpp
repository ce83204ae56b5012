#include "files/file_steps.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>

#include "console/testing/program_fixture.h"
#include "files/testing/files_fixture.h"
#include "history/history_file.h"
#include "shell/start_up.h"

namespace {

using FileStepsTest = ProgramTest;

TEST_F(FileStepsTest, StartUpAndTheAnalysisCreateNothingThroughADanglingLink) {
    std::filesystem::create_directory(directory / "elsewhere");
    const std::vector<std::string> names = {"NDSETUP.DAT", "BATCH.DAT", "DRAW1.DAT",
                                            "DRAW2.DAT",   "DRAW3.DAT", "DRAW4.DAT"};
    for (const std::string& name : names)
        ASSERT_EQ(::symlink(("elsewhere/" + name).c_str(), (directory / name).c_str()), 0);
    device.pressKeys({"4"});
    ASSERT_EQ(run([this] { startUp(program); }), Outcome::ended);
    // Unreadable files read as the defaults: the colour scheme and no draws.
    EXPECT_EQ(program.colours.normalColour, kColourScheme.normalColour);
    EXPECT_EQ(program.counts.daily3Draws, 0);
    for (HistoryGame game :
         {HistoryGame::daily3, HistoryGame::daily4, HistoryGame::cash40, HistoryGame::lotto54}) {
        HistoryFile history(files, game);
        history.open(5);
        EXPECT_EQ(history.draws(), 0);
    }
    EXPECT_TRUE(std::filesystem::is_empty(directory / "elsewhere"));
    for (const std::string& name : names)
        EXPECT_TRUE(std::filesystem::is_symlink(directory / name)) << name;
    // A missing file without a link is still left behind empty.
    std::filesystem::remove(directory / "BATCH.DAT");
    const int fd = files.openDataFile("BATCH.DAT");
    EXPECT_GE(fd, 0);
    ::close(fd);
    EXPECT_EQ(readFile("BATCH.DAT"), "");
}

}  // namespace

namespace {

using DataDirectoryTest = FilesTest;

TEST_F(DataDirectoryTest, DataFilesAreNamedWithinTheDirectoryAndTypedPathsFromWhereTheProgramIs) {
    writeFile("DRAW1.DAT", "111");
    FileSteps steps(directory);
    const int stored = steps.openStoredFile("DRAW1.DAT");
    EXPECT_GE(stored, 0);
    steps.close(stored);
    // A typed name is not looked for in the data directory, but a whole path is found anywhere.
    EXPECT_EQ(steps.openToRead("DRAW1.DAT"), -1);
    const int typed = steps.openToRead((directory / "DRAW1.DAT").string());
    EXPECT_GE(typed, 0);
    steps.close(typed);

    const int fd = steps.create("DRAW1.DAT.new", 0644);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(steps.write(fd, "222") && steps.flush(fd) && steps.close(fd));
    EXPECT_TRUE(steps.flushDirectory());
    EXPECT_TRUE(steps.rename("DRAW1.DAT.new", "DRAW1.DAT"));
    EXPECT_EQ(readFile("DRAW1.DAT"), "222");
    struct stat info {};
    EXPECT_TRUE(steps.linkStatus("DRAW1.DAT", info) && steps.status("DRAW1.DAT", info));
    EXPECT_TRUE(steps.mayWrite("."));
    EXPECT_TRUE(steps.remove("DRAW1.DAT"));
    EXPECT_FALSE(fileExists("DRAW1.DAT"));
}

TEST_F(DataDirectoryTest, ADirectoryThatIsNotThereFailsEveryStepOnADataFile) {
    FileSteps steps((directory / "gone").string());
    struct stat info {};
    EXPECT_EQ(steps.openDataFile("BATCH.DAT"), -1);
    EXPECT_EQ(errno, ENOENT);
    EXPECT_EQ(steps.openInPlace("BATCH.DAT"), -1);
    EXPECT_EQ(steps.create("BATCH.DAT", 0644), -1);
    EXPECT_FALSE(steps.linkStatus("BATCH.DAT", info));
    EXPECT_FALSE(steps.flushDirectory());
    EXPECT_EQ(errno, ENOENT);
    EXPECT_FALSE(fileExists("BATCH.DAT"));
    EXPECT_FALSE(fileExists("gone"));
}

}  // namespace
