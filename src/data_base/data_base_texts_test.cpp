#include "data_base/data_base_texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "data_base/testing/data_base_menu_fixture.h"
#include "files/testing/scripted_file_steps.h"
#include "history/testing/counts_bytes.h"

namespace {

using DataBaseTextsTest = DataBaseMenuTest;

TEST_F(DataBaseTextsTest, RecordsBeyondTheCountAreDroppedOnlyAfterAYes) {
    // A count of 2.5 covers two draws of the three whole records and the trailing piece.
    const std::string draw1 = "1112223334";
    const std::string batch = countsBytes(2.5f, 0, 0, 0);
    const std::string question = "1 record beyond the count will be dropped. Go on? (Y or N)";
    struct Case {
        const char* what;
        std::vector<std::string> keys;
        std::string newDraw1;
        float newCount;
    };
    const std::vector<Case> cases = {
        {"adding, no", {"2", "1", "n", "x"}, draw1, 2.5f},
        {"adding, yes", {"2", "1", "y", "5", "5", "5", kEnter, kEnter, kEnter}, "111222555", 3},
        {"removing, no", {"4", "1", "N", "x"}, draw1, 2.5f},
        {"removing, yes", {"4", "1", "Y", "y", "x"}, "111", 1},
    };
    for (const Case& c : cases) {
        writeFile("DRAW1.DAT", draw1);
        writeFile("BATCH.DAT", batch);
        keys({c.keys[0], c.keys[1]});
        ASSERT_EQ(runMenu(), Outcome::scriptEnded) << c.what;
        EXPECT_EQ(trimmed(messageLine()), question) << c.what;
        for (const std::string& key : c.keys) device.pressKey(key);
        keys({kReturnToMainMenu});
        ASSERT_EQ(runMenu(), Outcome::returned) << c.what;
        EXPECT_EQ(readFile("DRAW1.DAT"), c.newDraw1) << c.what;
        EXPECT_EQ(readFile("BATCH.DAT"), countsBytes(c.newCount, 0, 0, 0)) << c.what;
    }
}

TEST_F(DataBaseTextsTest, TheFailureMessageFitsTheMessageLine) {
    struct Case {
        std::string step;  // the step that fails, as a dry run takes it
        ScriptedFileSteps::Mode mode;
        int error;
        std::string message;
        std::string draw1;
    };
    const std::vector<Case> cases = {
        // The counts are written after the commit point.
        {"writeAt BATCH.DAT", ScriptedFileSteps::Mode::keepFailing, ENOSPC,
         "BATCH.DAT not written (No space left on device); check the status", "111222"},
        {"create DRAW1.DAT.new", ScriptedFileSteps::Mode::fail, EOVERFLOW,
         "DRAW1.DAT not written; nothing changed", "111"},
    };
    const auto addADraw = [&](ScriptedFileSteps& steps) {
        std::filesystem::remove(directory / "HISTORY.CHG");  // the first case leaves it unfinished
        writeFile("DRAW1.DAT", "111");
        writeFile("BATCH.DAT", countsBytes(1, 0, 0, 0));
        std::filesystem::remove(directory / "DATE1.DAT");
        keys({"2", "1"});
        type("222" + kEnter + kEnter);
        return runMenu(steps);
    };
    ScriptedFileSteps dryRun{directory};
    ASSERT_EQ(addADraw(dryRun), Outcome::scriptEnded);
    for (const Case& c : cases) {
        const auto at = std::find(dryRun.taken.rbegin(), dryRun.taken.rend(), c.step);
        ASSERT_NE(at, dryRun.taken.rend()) << c.step;
        const int step = static_cast<int>(dryRun.taken.rend() - at);
        ScriptedFileSteps failing(directory, step, c.mode, c.error);
        ASSERT_EQ(addADraw(failing), Outcome::scriptEnded) << c.message;
        EXPECT_EQ(trimmed(messageLine()), c.message);
        EXPECT_EQ(readFile("DRAW1.DAT"), c.draw1) << c.message;
    }
}

}  // namespace
