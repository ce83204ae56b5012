/*
 * Checks the status screen through the data base menu: each test writes history and count files
 * into the test directory, queues the key 1 and compares the text at fixed rows and columns. The
 * keys run out while the screen waits to be left, so the run ends with scriptEnded and the screen
 * still stands to be read. A further run starts at the menu again over the same files. Two tests
 * go on to hand entry and removal, to show that a history which is no plain file or is too large
 * is not replaced.
 */
#include "data_base/status_screen.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "data_base/testing/data_base_menu_fixture.h"
#include "history/testing/counts_bytes.h"

namespace {

using StatusScreenTest = DataBaseMenuTest;

// The long path has 13 + 70 + 8 = 91 characters. After a label of 16 and three dots, its last 53
// fill a row of 72 from column 6 to column 77, so column 78 must stay blank.
TEST_F(StatusScreenTest, TheStatusNamesTheDataDirectoryAndTheEndOfALongOne) {
    const std::string longPath = "/home/player/" + std::string(70, 'x') + "/numbers";
    const struct {
        std::string directory, shown;
    } cases[] = {
        {"/home/player/.numberdrome", "Data directory: /home/player/.numberdrome"},
        {longPath, "Data directory: ..." + longPath.substr(longPath.size() - 53)},
    };
    for (const auto& c : cases) {
        program.dataDirectory = c.directory;
        keys({"1"});
        ASSERT_EQ(runMenu(), Outcome::scriptEnded);
        EXPECT_EQ(trimmed(text(7, 6, 72)), c.shown);
        EXPECT_EQ(text(7, 78, 1), " ");  // clear of the frame
    }
}

// Whole records decide: 9 bytes make three Daily 3 draws, while 7 bytes make one Daily 4 draw and
// a piece that is not counted, short of the 2 in BATCH.DAT. An empty file holds 0 records and is
// told apart from a missing one, which agrees with a count of 0 and so gets no star.
TEST_F(StatusScreenTest, TheStatusMarksCountsThatDifferFromTheFiles) {
    writeFile("DRAW1.DAT", "111222333");
    writeFile("DRAW2.DAT", "1234567");
    writeFile("DRAW3.DAT", "");
    writeFile("BATCH.DAT", countsBytes(3, 2, 5, 0));
    keys({"1"});
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(text(5, 28, 26), "Status of the Draw History");
    EXPECT_EQ(trimmed(text(10, 6, 70)),
              "Daily 3   DRAW1.DAT                    3                     3");
    EXPECT_EQ(trimmed(text(12, 6, 70)),
              "Daily 4   DRAW2.DAT                    2                     1  *");
    EXPECT_EQ(trimmed(text(14, 6, 70)),
              "CASH 40   DRAW3.DAT                    5                     0  *");
    EXPECT_EQ(trimmed(text(16, 6, 70)),
              "LOTTO 54  DRAW4.DAT                    0               no file");
    EXPECT_EQ(trimmed(text(18, 6, 70)),
              "* They differ: the analysis reads the smaller number of draws.");
    EXPECT_EQ(trimmed(text(21, 14, 65)), "Strike any key to continue");
    // Looking at the status must not create the missing file.
    EXPECT_FALSE(fileExists("DRAW4.DAT"));
}

TEST_F(StatusScreenTest, EachHistoryWithDatesGetsItsFirstAndLatestDateAndHowOldItIs) {
    device.clock = LocalTime{2024, 12, 25, 9, 30, 0, 34200};
    // Four draws of three digits, to go with a count of 4. A date record takes nine characters,
    // eight for YYYYMMDD and one for M, E or a blank, so the fifth record in DATE1.DAT lies past
    // the count.
    writeFile("DRAW1.DAT", "111222333444");
    // Out of the order of the draws, one without a date, and a date left over past the count.
    writeFile("DATE1.DAT", std::string("20240613M") + "20240612E" + std::string(9, ' ') +
                               "20240613E" + "20250101E");
    writeFile("DRAW2.DAT", "12345678");
    writeFile("DRAW3.DAT", std::string(24, '1'));
    writeFile("DATE3.DAT", "20241225 20241226 ");
    writeFile("DRAW4.DAT", std::string(24, '1'));
    writeFile("DATE4.DAT", std::string(18, ' '));
    writeFile("BATCH.DAT", countsBytes(4, 2, 2, 2));
    keys({"1"});
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(trimmed(text(10, 6, 70)),
              "Daily 3   DRAW1.DAT                    4                     4");
    // Too long for the frame with the first draw's time, which is the one left out.
    EXPECT_EQ(trimmed(text(11, 8, 71)),
              "first 06/12/2024, latest 06/13/2024 Evening, 195 days ago, 1 undated");
    EXPECT_EQ(trimmed(text(13, 8, 71)), "");
    EXPECT_EQ(trimmed(text(15, 8, 71)), "first 12/25/2024, latest 12/26/2024, 1 day from now");
    EXPECT_EQ(trimmed(text(17, 8, 71)), "");
    EXPECT_FALSE(fileExists("DATE2.DAT"));

    device.clock = LocalTime{2024, 12, 26};
    keys({"1"});
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(trimmed(text(15, 8, 71)), "first 12/25/2024, latest 12/26/2024, today");
}

// Someone else's file where a change would write a game's history or dates goes before that
// game's dates; the other games keep theirs.
TEST_F(StatusScreenTest, AFileLeftAloneIsNamedInPlaceOfItsGamesDates) {
    device.clock = LocalTime{2024, 12, 25, 9, 30, 0, 34200};
    for (const char* planted : {"DATE1.DAT.new", "DRAW1.DAT.new"}) {
        writeFile("DRAW1.DAT", "111");
        writeFile("DATE1.DAT", "20240613E");
        writeFile("DRAW2.DAT", "1234");
        writeFile("DATE2.DAT", "20240613E");
        writeFile("BATCH.DAT", countsBytes(1, 1, 0, 0));
        writeFile(planted, "x");
        // Set by chmod, since the umask could take the write bits for group and others away from a
        // mode given at creation.
        ASSERT_EQ(::chmod((directory / planted).c_str(), 0666), 0);
        keys({"1"});
        ASSERT_EQ(runMenu(), Outcome::scriptEnded);
        EXPECT_EQ(trimmed(text(11, 8, 71)),
                  std::string(planted) + " left alone (others may write it)");
        EXPECT_EQ(cell(11, 8).foreground, program.colours.highlightColour) << planted;
        EXPECT_EQ(trimmed(text(13, 8, 71)),
                  "first 06/13/2024 Evening, latest 06/13/2024 Evening, 195 days ago")
            << planted;
        // Removed so that the next round finds only its own planted file.
        std::filesystem::remove(directory / planted);
    }
}

TEST_F(StatusScreenTest, HistoriesThatAreNoPlainFilesAreNeitherReadNorReplaced) {
    std::filesystem::create_directory(directory / "DRAW1.DAT");
    // A plain open of a fifo for reading waits for a writer, so treating it as a history could
    // hang the program.
    ASSERT_EQ(::mkfifo((directory / "DRAW2.DAT").c_str(), 0644), 0);
    writeFile("BATCH.DAT", countsBytes(1, 1, 0, 0));
    keys({"1"});
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(trimmed(text(10, 6, 70)),
              "Daily 3   DRAW1.DAT                    1        cannot be read  *");
    EXPECT_EQ(trimmed(text(12, 6, 70)),
              "Daily 4   DRAW2.DAT                    1        cannot be read  *");
    // The refusal comes as soon as the game is picked, before any digit is typed.
    keys({"2", "1"});
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(trimmed(messageLine()), "DRAW1.DAT cannot be written (Is a directory)");
    keys({"4", "2"});
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(trimmed(messageLine()), "DRAW2.DAT cannot be written (Invalid argument)");
    EXPECT_TRUE(std::filesystem::is_fifo(directory / "DRAW2.DAT"));
    EXPECT_EQ(readFile("BATCH.DAT"), countsBytes(1, 1, 0, 0));
}

TEST_F(StatusScreenTest, AHistoryOverTheSizeCapIsCountedAsTheAnalysisReadsItButNeverReplaced) {
    // One record past the cap: 67108864 / 3 gives 22369621, and one more makes 22369622 records or
    // 67108866 bytes, 2 over 64 MiB.
    const long records = (64l << 20) / 3 + 1;  // sparse, so it costs no disk
    writeFile("DRAW1.DAT", "");
    std::filesystem::resize_file(directory / "DRAW1.DAT", records * 3);
    writeFile("BATCH.DAT", countsBytes(1, 0, 0, 0));
    keys({"1"});
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(trimmed(text(10, 6, 70)), "Daily 3   DRAW1.DAT                    1              " +
                                            std::to_string(records) + "  *");
    for (const char* choice : {"2", "4"}) {  // hand entry, removal
        keys({choice, "1"});
        ASSERT_EQ(runMenu(), Outcome::scriptEnded) << choice;
        EXPECT_EQ(trimmed(messageLine()), "DRAW1.DAT cannot be written (File too large)");
    }
    EXPECT_EQ(std::filesystem::file_size(directory / "DRAW1.DAT"), records * 3u);
}

TEST_F(StatusScreenTest, AHistoryThatCannotBeLookedAtCannotBeRead) {
    writeFile("DRAW1.DAT", "111");
    writeFile("BATCH.DAT", countsBytes(1, 0, 0, 0));
    // The failure is put at the look at the file's status, so the good 111 inside is not counted
    // and the count of 1 is marked as differing.
    files.failEvery("status", "DRAW1.DAT", EIO);
    keys({"1"});
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(trimmed(text(10, 6, 70)),
              "Daily 3   DRAW1.DAT                    1        cannot be read  *");
}

}  // namespace
