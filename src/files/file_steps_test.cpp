#include "files/file_steps.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "console/testing/program_fixture.h"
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
