#include "data_base/hand_entry.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "data_base/testing/data_base_menu_fixture.h"
#include "files/testing/scripted_file_steps.h"
#include "history/date_record.h"
#include "history/date_text.h"
#include "history/testing/counts_bytes.h"

namespace {

using HandEntryTest = DataBaseMenuTest;

TEST_F(HandEntryTest, DrawsTypedByHandAreAddedOneByOne) {
    writeFile("BATCH.DAT", countsBytes(0, 7, 0, 0));
    keys({"2", "1"});
    type("47" + kEnter);
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(text(5, 31, 21), "Enter Draws - Daily 3");
    EXPECT_EQ(trimmed(messageLine()), "Invalid Entry - Enter 3 digits from 0 to 9");
    EXPECT_FALSE(fileExists("DRAW1.DAT"));

    keys({"2", "1"});
    type("47" + kEnter + "x");
    // The field starts afresh, and Up brings the wrong entry back to be mended.
    keys({std::string("\0H", 2), kBackspace, kBackspace});
    type("047" + kEnter + kEnter + "9 0 0" + kEnter + kEnter);
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    // The first draw takes today, the next one the day after.
    EXPECT_EQ(trimmed(messageLine()), "Draw 2 added: 900, 01/02/1980");
    EXPECT_EQ(trimmed(text(13, 6, 40)), "Draws in the history: 2");
    EXPECT_EQ(trimmed(text(14, 6, 40)), "Last draw: 900, 01/02/1980");
    EXPECT_EQ(readFile("DATE1.DAT"), "19800101 19800102 ");
    EXPECT_EQ(readFile("DRAW1.DAT"), "047900");
    EXPECT_EQ(readFile("BATCH.DAT"), countsBytes(2, 7, 0, 0));

    keys({"2", "4"});
    type("3 11 17 25 32 54" + kEnter + kEnter + "1,1,2,3,4,5" + kEnter + "x");
    keys({kEscape, kReturnToMainMenu});
    ASSERT_EQ(runMenu(), Outcome::returned);
    EXPECT_EQ(readFile("DRAW4.DAT"), "031117253254");
    EXPECT_EQ(readFile("BATCH.DAT"), countsBytes(2, 7, 0, 1));
    EXPECT_EQ(program.counts.lotto54Draws, 1);
}

TEST_F(HandEntryTest, AFailedWriteSaysSoAndChangesNothing) {
    // A full disk, and a file size limit (the terminal ignores SIGXFSZ, so the write fails).
    for (const auto& [error, reason] :
         {std::pair{ENOSPC, "No space left on device"}, std::pair{EFBIG, "File too large"}}) {
        writeFile("DRAW1.DAT", "111");
        writeFile("BATCH.DAT", countsBytes(1, 0, 0, 0));
        device.beeps = 0;
        ScriptedFileSteps failing(directory, 10, ScriptedFileSteps::Mode::fail,
                                  error);  // write DRAW1.DAT.new
        keys({"2", "1"});
        type("222" + kEnter + kEnter);
        ASSERT_EQ(runMenu(failing), Outcome::scriptEnded);
        ASSERT_EQ(failing.taken.at(9), "write DRAW1.DAT.new");
        EXPECT_EQ(trimmed(messageLine()),
                  "DRAW1.DAT not written (" + std::string(reason) + "); nothing changed");
        EXPECT_EQ(device.beeps, 1);
        EXPECT_EQ(readFile("DRAW1.DAT"), "111");
        EXPECT_EQ(readFile("BATCH.DAT"), countsBytes(1, 0, 0, 0));
        EXPECT_FALSE(fileExists("DRAW1.DAT.new"));
    }
}

TEST_F(HandEntryTest, EachDrawsDateIsProposedAfterTheLatestDatedDraw) {
    device.clock = LocalTime{2024, 12, 25, 20, 0, 0, 72000};
    const struct {
        HistoryGame game;
        std::string draw, typed, latest, proposed;
    } cases[] = {
        {HistoryGame::daily3, "111", "222", "20240613M", "06/13/2024 Evening"},
        {HistoryGame::daily3, "111", "222", "20240131E", "02/01/2024 Midday"},
        {HistoryGame::daily4, "1111", "2222", "20231231E", "01/01/2024 Midday"},
        {HistoryGame::daily4, "1111", "2222", "20240228E", "02/29/2024 Midday"},
        {HistoryGame::daily3, "111", "222", "20240228 ", "02/29/2024"},
        {HistoryGame::lotto54, "010203040506", "1 2 3 4 5 7", "20240101 ", "12/25/2024"},
        {HistoryGame::cash40, "010203040506", "1 2 3 4 5 7", std::string(9, ' '), "12/25/2024"},
    };
    for (const auto& c : cases) {
        const GameRecords& records = gameRecords(c.game);
        const std::string datesName = datesFileName(c.game);
        writeFile(std::string(records.fileName), c.draw);
        writeFile(datesName, c.latest);
        DrawCounts counts;
        drawCount(counts, c.game) = 1;
        writeFile("BATCH.DAT", countsBytes(counts.daily3Draws, counts.daily4Draws,
                                           counts.cash40Draws, counts.lotto54Draws));
        keys({"2", std::to_string(static_cast<int>(c.game) + 1)});
        type(c.typed + kEnter);
        ASSERT_EQ(runMenu(), Outcome::scriptEnded);
        EXPECT_EQ(trimmed(text(18, 6, 40)), "Date: " + c.proposed + "_") << c.latest;
        keys({"2", std::to_string(static_cast<int>(c.game) + 1)});
        type(c.typed + kEnter + kEnter);
        ASSERT_EQ(runMenu(), Outcome::scriptEnded);
        const DrawDate proposed = *drawDateFromText(c.proposed);
        EXPECT_EQ(readFile(datesName), c.latest + dateRecord(proposed)) << c.latest;
        EXPECT_TRUE(trimmed(messageLine()).ends_with(", " + c.proposed)) << messageLine();
        EXPECT_EQ(trimmed(text(18, 6, 40)), "Date:");
    }
}

TEST_F(HandEntryTest, ATypedDateIsCheckedAndAnEarlierOneAskedAbout) {
    device.clock = LocalTime{2024, 6, 14};
    writeFile("DRAW1.DAT", "111");
    writeFile("BATCH.DAT", countsBytes(1, 0, 0, 0));
    keys({"2", "1"});
    // Without a dates file the draws before stay undated; the new one takes today.
    type("222" + kEnter + kEnter);
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(readFile("DATE1.DAT"), std::string(9, ' ') + "20240614 ");

    keys({"2", "1"});
    type("333" + kEnter);
    keys({kBackspace, kBackspace, kBackspace, kBackspace});
    type("2/30/2024" + kEnter);
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(trimmed(messageLine()), "Invalid Entry - Enter a date as MM/DD/YYYY, then M or E");

    // The wrong date stays to be mended; an earlier one needs a yes.
    keys({"2", "1"});
    type("333" + kEnter);
    for (int i = 0; i < 10; ++i) keys({kBackspace});
    type("2/30/2024" + kEnter + "x");
    for (int i = 0; i < 7; ++i) keys({kBackspace});
    type("13/2024 midday" + kEnter);
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(trimmed(messageLine()), "This date is earlier than the last draw. Keep it? (Y or N)");
    type("n");
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(readFile("DRAW1.DAT"), "111222");

    keys({"2", "1"});
    type("333" + kEnter);
    for (int i = 0; i < 10; ++i) keys({kBackspace});
    type("2024-06-13 E" + kEnter + "y");
    // An emptied date field gives a draw without a date; Escape adds nothing.
    type("444" + kEnter);
    for (int i = 0; i < 18; ++i) keys({kBackspace});
    type(kEnter + "555" + kEnter + kEscape);
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(trimmed(messageLine()), "The draw was not added");
    EXPECT_EQ(readFile("DRAW1.DAT"), "111222333444");
    // A dates file shorter than its history leaves the last draws without dates.
    EXPECT_EQ(readFile("DATE1.DAT"), std::string(9, ' ') + "20240614 " + "20240613E");
    EXPECT_EQ(readFile("BATCH.DAT"), countsBytes(4, 0, 0, 0));

    // Removing the last draw takes its date with it.
    keys({"4", "1", "y", "x", "4", "1", "y", "x", "4", "1", "y"});
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(readFile("DRAW1.DAT"), "111");
    EXPECT_EQ(readFile("DATE1.DAT"), std::string(9, ' '));
}

TEST_F(HandEntryTest, AReadOnlyFileSystemIsRefusedBeforeADrawIsTyped) {
    writeFile("DRAW1.DAT", "111");
    writeFile("BATCH.DAT", countsBytes(1, 0, 0, 0));
    files.failEvery("mayWrite", ".", EROFS);
    keys({"2", "1"});
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(trimmed(messageLine()), "DRAW1.DAT cannot be written (Read-only file system)");
    EXPECT_EQ(readFile("DRAW1.DAT"), "111");
    EXPECT_EQ(steps.taken, std::vector<std::string>{});
}

}  // namespace
