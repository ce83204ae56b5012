/*
 * Checks the texts of the data base screens by running the menu itself on the fixture of the menu
 * tests. One test answers the question about surplus records both ways, the other makes a write
 * fail and reads the message. Both compare the files afterwards, so a message is tested together
 * with what it claims.
 */
#include "data_base/data_base_texts.h"

#include <gtest/gtest.h>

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
    // The file's 10 bytes are 111, 222, 333 and a lone 4. After a yes, adding keeps 111 and 222
    // and appends 555, giving a count of 3; removing drops 333 and the 4, then takes off 222,
    // giving 1.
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
        {"adding, yes", {"2", "1", "y", "5", "5", "5", kEnter, kEnter}, "111222555", 3},
        {"removing, no", {"4", "1", "N", "x"}, draw1, 2.5f},
        {"removing, yes", {"4", "1", "Y", "y", "x"}, "111", 1},
    };
    for (const Case& c : cases) {
        writeFile("DRAW1.DAT", draw1);
        writeFile("BATCH.DAT", batch);
        // The first run stops at the question for want of an answer, so its text can be read; the
        // second run plays the same keys with the answer.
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
        int step;  // 7 creates DRAW1.DAT.new, 27 writes the counts after the commit point
        ScriptedFileSteps::Mode mode;
        int error;
        std::string message;
        std::string draw1;
    };
    // With its reason the first message comes to 65 characters and is shown whole. The reason for
    // EOVERFLOW is longer, so it is left out and the outcome kept.
    const std::vector<Case> cases = {
        {27, ScriptedFileSteps::Mode::keepFailing, ENOSPC,
         "BATCH.DAT not written (No space left on device); check the status", "111222"},
        {7, ScriptedFileSteps::Mode::fail, EOVERFLOW, "DRAW1.DAT not written; nothing changed",
         "111"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(directory / "HISTORY.CHG");  // the first case leaves it unfinished
        writeFile("DRAW1.DAT", "111");
        writeFile("BATCH.DAT", countsBytes(1, 0, 0, 0));
        // With keepFailing the later steps fail too, so the new draw is in DRAW1.DAT while the
        // counts stay unwritten.
        ScriptedFileSteps failing(directory, c.step, c.mode, c.error);
        keys({"2", "1"});
        type("222" + kEnter);
        ASSERT_EQ(runMenu(failing), Outcome::scriptEnded) << c.message;
        EXPECT_EQ(trimmed(messageLine()), c.message);
        EXPECT_EQ(readFile("DRAW1.DAT"), c.draw1) << c.message;
    }
}

}  // namespace
