/*
 * Drives the data base menu with queued keys over a fake device and real files in the test
 * directory, then compares screen text, file bytes and the steps taken. A run that uses up its
 * keys ends with scriptEnded and leaves the last screen to be read, while one that leaves by item
 * 7 ends with returned; a further run starts at the menu again over the same files. Changes pass
 * through scripted steps, and a dry run lists them by name so that a later run can fail at a
 * chosen one. Ordinary entry, removal and import come first, then failures, links, permissions and
 * the way from start-up.
 */
#include "database/data_base_menu.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "console/testing/program_fixture.h"
#include "database/testing/counts_bytes.h"
#include "files/testing/scripted_file_steps.h"
#include "history/hit_analysis.h"
#include "shell/start_up.h"

namespace {

const std::string kEnter = "\r";
const std::string kEscape = "\x1b";
const std::string kBackspace = "\b";

class DataBaseMenuTest : public ProgramTest {
protected:
    // Sound is on so that the beep of an error reaches the device, where tests count it.
    DataBaseMenuTest() { program.settings.soundFlag = 'Y'; }

    // Each character of the text as one key.
    void type(std::string_view text) {
        for (char c : text) device.pressKey(std::string(1, c));
    }
    void keys(std::initializer_list<std::string> list) { device.pressKeys(list); }

    Outcome runMenu() { return runMenu(steps); }
    Outcome runMenu(FileSteps& through) {
        return run([&] { runDataBaseMenu(program, through); });
    }

    std::string messageLine() const { return text(20, 14, 65); }
    // For a text of blanks alone find_last_not_of gives npos, and npos + 1 wraps to 0, so the
    // whole text is erased and the result is empty.
    std::string trimmed(std::string s) const { return s.erase(s.find_last_not_of(' ') + 1); }

    ScriptedFileSteps steps;
};

TEST_F(DataBaseMenuTest, ShowsTheMenuAndTheCountsOnTheTitleFrame) {
    // The 12.5 shows that a count with a fraction is printed as it stands, not rounded.
    writeFile("BATCH.DAT", countsBytes(365, 200, 0, 12.5f));
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(text(3, 31, 21), "N U M B E R D R O M E");
    EXPECT_EQ(text(5, 34, 14), "Data Base Menu");
    EXPECT_EQ(trimmed(text(8, 5, 74)),
              "Draws held:   Daily 3 365  Daily 4 200  CASH 40 0  LOTTO 54 12.5");
    const std::vector<std::string> items = {"Status of the Draw History", "Enter Draws by Hand",
                                            "Import a History File",      "Remove the Last Draw",
                                            "Number Frequency Report",    "Check a Combination",
                                            "Return to Main Menu"};
    for (int i = 0; i < 7; ++i) {
        const int row = 10 + i;
        EXPECT_EQ(text(row, 25, 3), std::to_string(i + 1) + ". ");
        EXPECT_EQ(cell(row, 25).foreground, program.colours.highlightColour);
        EXPECT_EQ(text(row, 30, static_cast<int>(items[i].size())), items[i]);
        EXPECT_EQ(cell(row, 30).foreground, program.colours.normalColour);
    }
    EXPECT_EQ(text(20, 3, 11), "Messages : ");
    EXPECT_EQ(trimmed(messageLine()), "Enter 1, 2, 3, 4, 5, 6 or 7");
    EXPECT_EQ(text(1, 1, 80), std::string(80, ' '));
}

TEST_F(DataBaseMenuTest, AWrongKeyGetsTheEntryErrorAndTheQuestionAgain) {
    // Enter, Escape and a two-character key are refused like a letter. The length 2 is given
    // because a string made from the literal alone would stop at its leading NUL.
    const std::vector<std::string> wrongKeys = {"8",    "0",     "a",
                                                kEnter, kEscape, std::string("\0H", 2)};
    for (const std::string& wrong : wrongKeys) {
        device.beeps = 0;
        keys({wrong});
        ASSERT_EQ(runMenu(), Outcome::scriptEnded);
        EXPECT_EQ(trimmed(messageLine()), "Invalid Entry - Enter 1, 2, 3, 4, 5, 6, or 7 only");
        EXPECT_EQ(trimmed(text(21, 14, 65)), "Strike any key to continue");
        EXPECT_EQ(device.beeps, 1);
        // The key that answers the prompt is no choice.
        keys({wrong, "7"});
        // The 7 was spent on striking a key, so the menu is still waiting and the run does not
        // return.
        EXPECT_EQ(runMenu(), Outcome::scriptEnded);
        EXPECT_EQ(trimmed(messageLine()), "Enter 1, 2, 3, 4, 5, 6 or 7");
        EXPECT_EQ(text(21, 14, 65), std::string(65, ' '));
    }
    keys({"7"});
    EXPECT_EQ(runMenu(), Outcome::returned);
}

TEST_F(DataBaseMenuTest, DrawsTypedByHandAreAddedOneByOne) {
    writeFile("BATCH.DAT", countsBytes(0, 7, 0, 0));
    keys({"2", "1"});
    type("47" + kEnter);
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(text(5, 31, 21), "Enter Draws - Daily 3");
    EXPECT_EQ(trimmed(messageLine()), "Invalid Entry - Enter 3 digits from 0 to 9");
    EXPECT_FALSE(fileExists("DRAW1.DAT"));

    keys({"2", "1"});
    // The x answers the error prompt and does not join the entry, so two backspaces are enough to
    // clear the 47. Blanks between digits are accepted: 9 0 0 is stored as 900.
    type("47" + kEnter + "x");
    // The wrong entry stays to be mended.
    keys({kBackspace, kBackspace});
    type("047" + kEnter + "9 0 0" + kEnter);
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(trimmed(messageLine()), "Draw 2 added: 900");
    EXPECT_EQ(trimmed(text(13, 6, 40)), "Draws in the history: 2");
    EXPECT_EQ(trimmed(text(14, 6, 40)), "Last draw: 900");
    EXPECT_EQ(readFile("DRAW1.DAT"), "047900");
    EXPECT_EQ(readFile("BATCH.DAT"), countsBytes(2, 7, 0, 0));

    keys({"2", "4"});
    // The second entry repeats the 1 and is refused, so one draw is stored. Each lotto number
    // takes two digits, so 3 becomes 03 and a draw is 12 bytes. Escape then leaves the entry and 7
    // the menu.
    type("3 11 17 25 32 54" + kEnter + "1,1,2,3,4,5" + kEnter + "x");
    keys({kEscape, "7"});
    ASSERT_EQ(runMenu(), Outcome::returned);
    EXPECT_EQ(readFile("DRAW4.DAT"), "031117253254");
    EXPECT_EQ(readFile("BATCH.DAT"), countsBytes(2, 7, 0, 1));
    EXPECT_EQ(program.counts.lotto54Draws, 1);
}

// Of the ten bytes 1112223334 a count of 2.5 keeps 111 and 222; 333 is the one whole record beyond
// it, and the lone 4 is not counted in the question. Adding after a yes puts 555 behind 222 for a
// count of 3, and removing after a yes drops 333 and then 222, which leaves 1. A no keeps even the
// odd count and the trailing piece.
TEST_F(DataBaseMenuTest, RecordsBeyondTheCountAreDroppedOnlyAfterAYes) {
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
        {"adding, yes", {"2", "1", "y", "5", "5", "5", kEnter, kEnter}, "111222555", 3},
        {"removing, no", {"4", "1", "N", "x"}, draw1, 2.5f},
        {"removing, yes", {"4", "1", "Y", "y", "x"}, "111", 1},
    };
    for (const Case& c : cases) {
        writeFile("DRAW1.DAT", draw1);
        writeFile("BATCH.DAT", batch);
        // The first run has just the two keys that reach the question and stops there; the second
        // plays the whole list from the menu again.
        keys({c.keys[0], c.keys[1]});
        ASSERT_EQ(runMenu(), Outcome::scriptEnded) << c.what;
        EXPECT_EQ(trimmed(messageLine()), question) << c.what;
        for (const std::string& key : c.keys) device.pressKey(key);
        keys({"7"});
        ASSERT_EQ(runMenu(), Outcome::returned) << c.what;
        EXPECT_EQ(readFile("DRAW1.DAT"), c.newDraw1) << c.what;
        EXPECT_EQ(readFile("BATCH.DAT"), countsBytes(c.newCount, 0, 0, 0)) << c.what;
    }
}

TEST_F(DataBaseMenuTest, RemovesTheLastDrawOnlyWhenThePlayerSaysYes) {
    writeFile("DRAW2.DAT", "12345678");
    writeFile("BATCH.DAT", countsBytes(0, 2, 0, 0));
    keys({"4", "2", "x"});
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(trimmed(text(12, 6, 40)), "Last draw: 5678");
    EXPECT_EQ(trimmed(messageLine()), "Invalid Entry - Enter Y or N only");

    // The x strikes the key the message waits for, after which the menu takes 4 and 2 again. Both
    // cases of the letter count as no.
    keys({"4", "2", "n", "x", "4", "2", "N"});
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(trimmed(messageLine()), "Nothing was changed");
    EXPECT_EQ(readFile("DRAW2.DAT"), "12345678");

    keys({"4", "2", "y"});
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(trimmed(messageLine()), "Draw 2 removed; 1 draw is left");
    EXPECT_EQ(readFile("DRAW2.DAT"), "1234");
    EXPECT_EQ(readFile("BATCH.DAT"), countsBytes(0, 1, 0, 0));

    // Without a draw there is nothing to ask about, and the refusal must not create the file.
    keys({"4", "1"});
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(trimmed(messageLine()), "The Daily 3 history holds no draws");
    EXPECT_FALSE(fileExists("DRAW1.DAT"));
}

// The file runs from the newest date to the oldest, and the history is stored the other way round:
// 001 on 01/01, 678 on 01/02, then 012 and 345 on 01/03. The 12 is padded to 012. Empty fields are
// no draws and are not counted as skipped; 0x2 is not made of digits and is the one entry that is.
TEST_F(DataBaseMenuTest, ImportsTheStatesDailyNumbersAfterAYes) {
    writeFile("DRAW1.DAT", "999");
    writeFile("BATCH.DAT", countsBytes(1, 0, 3, 0));
    writeFile("daily.csv",
              "Draw Date,Midday Daily #,Evening Daily #,Midday Win 4 #,Evening Win 4 #\r\n"
              "01/03/2024,12,345,,6789\r\n01/02/2024,,678,,\r\n01/01/2024,001,0x2,0001,0002\r\n");
    keys({"3"});
    type("daily.csv" + kEnter);
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(trimmed(text(16, 6, 40)), "Daily 3 draws read: 4");
    EXPECT_EQ(trimmed(text(17, 6, 40)), "Daily 4 draws read: 3");
    EXPECT_EQ(trimmed(text(18, 6, 40)), "Entries skipped: 1");
    EXPECT_EQ(trimmed(messageLine()), "Replace the Daily 3 and Daily 4 histories? (Y or N)");
    EXPECT_EQ(readFile("DRAW1.DAT"), "999");

    keys({"3"});
    type("daily.csv" + kEnter + "Y");
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(trimmed(messageLine()), "History replaced: Daily 3 4 draws, Daily 4 3 draws");
    EXPECT_EQ(readFile("DRAW1.DAT"), "001678012345");
    EXPECT_EQ(readFile("DRAW2.DAT"), "000100026789");
    // Both daily counts are replaced, while the 3 of CASH 40 stays.
    EXPECT_EQ(readFile("BATCH.DAT"), countsBytes(4, 3, 3, 0));
    // The x is no menu choice; it uses up the script with the menu and its counts line still on
    // the screen.
    keys({"x"});
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(trimmed(text(8, 5, 74)), "Draws held:   Daily 3 4  Daily 4 3  CASH 40 3  LOTTO 54 0");
}

TEST_F(DataBaseMenuTest, AnImportOfBothDailyGamesChangesBothOrNeither) {
    const std::string csv =
        "Draw Date,Midday Daily #,Evening Daily #,Midday Win 4 #,Evening Win 4 #\n"
        "01/02/2024,12,345,6789,1\n01/01/2024,1,2,3,4\n";
    const std::string draw1 = "9998";  // a trailing piece too, which comes back with the rest
    // The bytes after the counts must survive, whether the change is made or taken back.
    const std::string batch = countsBytes(1, 1, 3, 0) + "tail";
    auto setUp = [&] {
        writeFile("daily.csv", csv);
        writeFile("DRAW1.DAT", draw1);
        writeFile("DRAW2.DAT", "5555");
        writeFile("BATCH.DAT", batch);
    };
    setUp();
    // The dry run records the steps by name, so the failure can be placed at a named step and not
    // at a number that shifts when steps are added. The list counts from 0 and the steps from 1,
    // hence the + 1 below.
    ScriptedFileSteps dryRun;
    keys({"3"});
    type("daily.csv" + kEnter + "y");
    ASSERT_EQ(runMenu(dryRun), Outcome::scriptEnded);
    ASSERT_EQ(readFile("DRAW2.DAT"), "0003000467890001");
    const auto daily4 =
        std::find(dryRun.taken.begin(), dryRun.taken.end(), std::string("create DRAW2.DAT.new"));
    ASSERT_NE(daily4, dryRun.taken.end());
    const int step = static_cast<int>(daily4 - dryRun.taken.begin()) + 1;

    setUp();
    // This failure falls before the commit point, so DRAW1.DAT must keep its old bytes although
    // the import held a new history for it too.
    ScriptedFileSteps failing(step, ScriptedFileSteps::Mode::fail, ENOSPC);
    keys({"3"});
    type("daily.csv" + kEnter + "y");
    ASSERT_EQ(runMenu(failing), Outcome::scriptEnded);
    EXPECT_EQ(trimmed(messageLine()),
              "DRAW2.DAT not written (No space left on device); nothing changed");
    EXPECT_EQ(readFile("DRAW1.DAT"), draw1);
    EXPECT_EQ(readFile("DRAW2.DAT"), "5555");
    EXPECT_EQ(readFile("BATCH.DAT"), batch);
    keys({"x"});
    ASSERT_EQ(runMenu(failing), Outcome::scriptEnded);
    EXPECT_EQ(trimmed(text(8, 5, 74)), "Draws held:   Daily 3 1  Daily 4 1  CASH 40 3  LOTTO 54 0");

    // Stuck after the commit point, the change stays unfinished, and the status says so.
    setUp();
    const auto rename =
        std::find(dryRun.taken.begin(), dryRun.taken.end(), std::string("rename DRAW2.DAT"));
    ASSERT_NE(rename, dryRun.taken.end());
    // The renames of the histories come after the commit point, so the change can no longer be
    // taken back, only finished. The steps go on failing from here, so later runs with them cannot
    // finish it either.
    ScriptedFileSteps stuck(static_cast<int>(rename - dryRun.taken.begin()) + 1,
                            ScriptedFileSteps::Mode::keepFailing, EIO);
    keys({"3"});
    type("daily.csv" + kEnter + "y");
    ASSERT_EQ(runMenu(stuck), Outcome::scriptEnded);
    EXPECT_EQ(trimmed(messageLine()),
              "DRAW2.DAT not written (Input/output error); check the status");
    keys({"1"});
    ASSERT_EQ(runMenu(stuck), Outcome::scriptEnded);
    EXPECT_EQ(trimmed(text(19, 6, 73)),
              "A change was cut off and is unfinished; it is tried again at start-up.");
    EXPECT_EQ(cell(19, 6).foreground, program.colours.highlightColour);
    // Nothing is built on it meanwhile.
    keys({"2", "1"});
    ASSERT_EQ(runMenu(stuck), Outcome::scriptEnded);
    EXPECT_EQ(trimmed(messageLine()), "DRAW1.DAT cannot be written (a change is unfinished)");
    // Where it can be finished, the menu finishes it before it reads anything, so a draw added
    // follows the new history.
    keys({"2", "1"});
    // The import gives 001, 002, 012 and 345, and the new draw follows as 999, so the Daily 3
    // count is 4 + 1 = 5. Escape leaves the entry, and 1 opens the status, where the notice is
    // gone.
    type("999" + kEnter + kEscape + "1");
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(trimmed(text(19, 6, 73)), "");
    EXPECT_EQ(readFile("DRAW1.DAT"), "001002012345999");
    EXPECT_EQ(readFile("DRAW2.DAT"), "0003000467890001");
    EXPECT_EQ(readFile("BATCH.DAT"), countsBytes(5, 4, 3, 0) + "tail");
}

// A file without a header does not say which game it holds, so a 3 follows the path to pick CASH
// 40. Its third line is skipped for the 41, which is above the game's highest number. The second
// line is stored as written, from 40 down to 35, not sorted.
TEST_F(DataBaseMenuTest, ImportsOneDrawALineForTheGameThePlayerPicks) {
    writeFile("cash.txt", "1 2 3 4 5 6\n40 39 38 37 36 35\n1 2 3 4 5 41\n");
    keys({"3"});
    type("cash.txt" + kEnter);
    keys({"3"});
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(trimmed(text(14, 10, 60)), "cash.txt");
    EXPECT_EQ(trimmed(text(16, 6, 40)), "CASH 40 draws read: 2");
    EXPECT_EQ(trimmed(text(17, 6, 40)), "Lines skipped: 1");
    EXPECT_EQ(trimmed(messageLine()), "Replace the CASH 40 history? (Y or N)");

    keys({"3"});
    type("cash.txt" + kEnter + "3n");
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(trimmed(messageLine()), "Nothing was changed");
    EXPECT_FALSE(fileExists("DRAW3.DAT"));

    keys({"3"});
    type("cash.txt" + kEnter + "3y");
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(trimmed(messageLine()), "History replaced: CASH 40 2 draws");
    EXPECT_EQ(readFile("DRAW3.DAT"), "010203040506403938373635");
    EXPECT_EQ(program.counts.cash40Draws, 2);

    writeFile("one.txt", "1 2 3 4 5 6\n");
    keys({"3"});
    type("one.txt" + kEnter + "3y");
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(trimmed(messageLine()), "History replaced: CASH 40 1 draw");
}

// Each path is tried twice: once to stop at the message, and once to strike a key, leave the path
// line by Escape and return from the menu.
TEST_F(DataBaseMenuTest, AFileThatCannotBeReadOrHoldsNoDrawsChangesNothing) {
    writeFile("header.csv", "Draw Date,Midday Daily #,Evening Daily #\n");
    std::filesystem::create_directory(directory / "folder");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"missing.csv", "The file cannot be opened (No such file or directory)"},
        {"folder", "That is not a plain file"},
        {"header.csv", "No draws found in the file; nothing was changed"},
    };
    for (const auto& [path, message] : cases) {
        keys({"3"});
        type(path + kEnter);
        ASSERT_EQ(runMenu(), Outcome::scriptEnded) << path;
        EXPECT_EQ(trimmed(messageLine()), message);
        // The player can try another name, or leave.
        keys({"3"});
        type(path + kEnter + "x");
        keys({kEscape, "7"});
        EXPECT_EQ(runMenu(), Outcome::returned) << path;
    }
    // An empty list shows that no change was begun, not merely that one was undone.
    EXPECT_EQ(steps.taken, std::vector<std::string>{});
}

// HOME points at the test directory, so ~/cash.txt names the same file as cash.txt, and a lone ~
// names the directory itself, which is no plain file. The tilde counts only at the start and
// before a slash or the end: ~cash.txt and ./~/cash.txt are looked up as written and not found.
TEST_F(DataBaseMenuTest, APathIsTrimmedAndALeadingTildeIsTheHomeDirectory) {
    const char* home = std::getenv("HOME");
    // The old value is copied, since setenv may invalidate the pointer that getenv returned.
    const std::string savedHome = home ? home : "";
    ::setenv("HOME", directory.c_str(), 1);
    writeFile("cash.txt", "1 2 3 4 5 6\n");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"  cash.txt \t", "Replace the CASH 40 history? (Y or N)"},
        {"~/cash.txt", "Replace the CASH 40 history? (Y or N)"},
        {" ~ ", "That is not a plain file"},
        {"~cash.txt", "The file cannot be opened (No such file or directory)"},
        {"./~/cash.txt", "The file cannot be opened (No such file or directory)"},
    };
    for (const auto& [path, message] : cases) {
        keys({"3"});
        type(path + kEnter);
        if (message.starts_with("Replace")) keys({"3"});  // the game
        ASSERT_EQ(runMenu(), Outcome::scriptEnded) << path;
        EXPECT_EQ(trimmed(messageLine()), message) << path;
    }
    ::setenv("HOME", savedHome.c_str(), 1);
}

TEST_F(DataBaseMenuTest, AfterAFailedImportTheLineStartsEmptyAndUpBringsThePathBack) {
    writeFile("daily.csv", "Draw Date,Midday Daily #\n01/01/2024,123\n");
    const std::string up("\0H", 2);
    keys({"3"});
    type("dialy.csv" + kEnter + "x");
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(trimmed(text(14, 10, 60)), "_");
    EXPECT_EQ(trimmed(messageLine()), "");
    keys({"3"});
    type("dialy.csv" + kEnter + "x");
    keys({up});
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(trimmed(text(14, 10, 60)), "dialy.csv_");
    // Mended, it is read.
    keys({"3"});
    type("dialy.csv" + kEnter + "x");
    // Eight backspaces leave the d of the nine characters in dialy.csv, and aily.csv then makes it
    // daily.csv.
    keys({up, kBackspace, kBackspace, kBackspace, kBackspace, kBackspace, kBackspace, kBackspace,
          kBackspace});
    type("aily.csv" + kEnter);
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(trimmed(messageLine()), "Replace the Daily 3 history? (Y or N)");
}

TEST_F(DataBaseMenuTest, TheStatusMarksCountsThatDifferFromTheFiles) {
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
    EXPECT_FALSE(fileExists("DRAW4.DAT"));
}

TEST_F(DataBaseMenuTest, HistoriesThatAreNoPlainFilesAreNeitherReadNorReplaced) {
    std::filesystem::create_directory(directory / "DRAW1.DAT");
    ASSERT_EQ(::mkfifo((directory / "DRAW2.DAT").c_str(), 0644), 0);
    writeFile("BATCH.DAT", countsBytes(1, 1, 0, 0));
    keys({"1"});
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(trimmed(text(10, 6, 70)),
              "Daily 3   DRAW1.DAT                    1        cannot be read  *");
    EXPECT_EQ(trimmed(text(12, 6, 70)),
              "Daily 4   DRAW2.DAT                    1        cannot be read  *");
    // Entry and removal refuse as soon as the game is picked, and each message carries its own
    // reason: a directory is named as one, while a fifo is reported as an invalid argument.
    keys({"2", "1"});
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(trimmed(messageLine()), "DRAW1.DAT cannot be written (Is a directory)");
    keys({"4", "2"});
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(trimmed(messageLine()), "DRAW2.DAT cannot be written (Invalid argument)");
    EXPECT_TRUE(std::filesystem::is_fifo(directory / "DRAW2.DAT"));
    EXPECT_EQ(readFile("BATCH.DAT"), countsBytes(1, 1, 0, 0));
}

TEST_F(DataBaseMenuTest, AFailedWriteSaysSoAndChangesNothing) {
    // A full disk, and a file size limit (the terminal ignores SIGXFSZ, so the write fails).
    for (const auto& [error, reason] :
         {std::pair{ENOSPC, "No space left on device"}, std::pair{EFBIG, "File too large"}}) {
        writeFile("DRAW1.DAT", "111");
        writeFile("BATCH.DAT", countsBytes(1, 0, 0, 0));
        device.beeps = 0;
        // Steps are numbered from 1 and the list of steps from 0, so step 9 is taken.at(8). The
        // check of its name below makes the test fail if the order of steps moves, where otherwise
        // another step would be failed unnoticed.
        ScriptedFileSteps failing(9, ScriptedFileSteps::Mode::fail, error);  // write DRAW1.DAT.new
        keys({"2", "1"});
        type("222" + kEnter);
        ASSERT_EQ(runMenu(failing), Outcome::scriptEnded);
        ASSERT_EQ(failing.taken.at(8), "write DRAW1.DAT.new");
        EXPECT_EQ(trimmed(messageLine()),
                  "DRAW1.DAT not written (" + std::string(reason) + "); nothing changed");
        EXPECT_EQ(device.beeps, 1);
        EXPECT_EQ(readFile("DRAW1.DAT"), "111");
        EXPECT_EQ(readFile("BATCH.DAT"), countsBytes(1, 0, 0, 0));
        EXPECT_FALSE(fileExists("DRAW1.DAT.new"));
    }
}

TEST_F(DataBaseMenuTest, MemoryRunningOutMidwayGivesAMessageAndOneWholeState) {
    struct Case {
        std::string step;
        std::string message, draw1;
    };
    // The rename of HISTORY.CHG is the commit point. Memory running out before it or at it leaves
    // the old history; at the rename that follows, the change is finished and only the message
    // tells of the trouble.
    const std::vector<Case> cases = {
        {"create DRAW1.DAT.new", "Not enough memory; nothing changed", "111"},
        {"rename HISTORY.CHG", "Not enough memory; nothing changed", "111"},
        {"rename DRAW1.DAT", "Not enough memory; the change was made all the same", "111222"},
    };
    ScriptedFileSteps dryRun;
    writeFile("DRAW1.DAT", "111");
    writeFile("BATCH.DAT", countsBytes(1, 0, 0, 0));
    keys({"2", "1"});
    type("222" + kEnter);
    ASSERT_EQ(runMenu(dryRun), Outcome::scriptEnded);
    for (const Case& c : cases) {
        writeFile("DRAW1.DAT", "111");
        writeFile("BATCH.DAT", countsBytes(1, 0, 0, 0));
        const auto at = std::find(dryRun.taken.begin(), dryRun.taken.end(), c.step);
        ASSERT_NE(at, dryRun.taken.end()) << c.step;
        ScriptedFileSteps failing(static_cast<int>(at - dryRun.taken.begin()) + 1,
                                  ScriptedFileSteps::Mode::outOfMemory);
        keys({"2", "1"});
        type("222" + kEnter);
        ASSERT_EQ(runMenu(failing), Outcome::scriptEnded) << c.step;
        EXPECT_EQ(trimmed(messageLine()), c.message) << c.step;
        EXPECT_EQ(readFile("DRAW1.DAT"), c.draw1) << c.step;
        // The expected size gives the expected count: 3 bytes are one draw, 6 are two.
        EXPECT_EQ(readFile("BATCH.DAT"), countsBytes(c.draw1.size() / 3.0f, 0, 0, 0)) << c.step;
        EXPECT_FALSE(fileExists("DRAW1.DAT.new")) << c.step;
        EXPECT_FALSE(fileExists("HISTORY.CHG")) << c.step;
    }
}

TEST_F(DataBaseMenuTest, NothingIsWrittenThroughALink) {
    const bool root = ::geteuid() == 0;
    struct Case {
        const char* link;
        std::string message;  // none when the change goes ahead beside the link
    };
    // A link under a temporary name is cleared away and the change goes ahead; a link in place of
    // the history or the counts stops it.
    const std::vector<Case> cases = {
        {"DRAW1.DAT.new", ""},
        {"HISTORY.CHG.new", ""},
        {"DRAW1.DAT", "DRAW1.DAT cannot be written (it is a link)"},
        {"BATCH.DAT", "BATCH.DAT cannot be written (it is a link)"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(directory / c.link);
        writeFile("DRAW1.DAT", "111");
        writeFile("BATCH.DAT", countsBytes(1, 0, 0, 0));
        // The file behind the link holds what the linked name would hold, so the refusal cannot
        // come from contents that do not fit.
        const std::string target =
            std::string(c.link) == "BATCH.DAT" ? countsBytes(1, 0, 0, 0) : std::string("111");
        writeFile("victim", target);
        ASSERT_EQ(::chmod("victim", 0640), 0);
        if (root) {
            // Given to another user, so that a change of owner would show as well; this takes
            // root.
            ASSERT_EQ(::chown("victim", 65534, 65534), 0);
        }
        // symlink fails when the name is taken, so the file written above makes way first.
        std::filesystem::remove(directory / c.link);
        ASSERT_EQ(::symlink("victim", c.link), 0);
        keys({"2", "1"});
        if (!c.message.empty()) {
            ASSERT_EQ(runMenu(), Outcome::scriptEnded) << c.link;
            EXPECT_EQ(trimmed(messageLine()), c.message);
            EXPECT_TRUE(std::filesystem::is_symlink(directory / c.link)) << c.link;
        } else {
            type("222" + kEnter + kEscape + "7");
            ASSERT_EQ(runMenu(), Outcome::returned) << c.link;
            EXPECT_EQ(readFile("DRAW1.DAT"), "111222") << c.link;
            EXPECT_FALSE(fileExists(c.link)) << c.link;
        }
        EXPECT_EQ(readFile("victim"), target) << c.link;
        struct stat info {};
        ASSERT_EQ(::stat("victim", &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0640u) << c.link;
        if (root) {
            EXPECT_EQ(info.st_uid, 65534u) << c.link;
        }
    }
}

// Root passes the kernel's permission checks, so the refusal has to come from the program's own
// look at the file. For other users the kernel would refuse by itself and the test would show
// nothing new, so it is skipped.
TEST_F(DataBaseMenuTest, AFileWithoutWritePermissionIsLeftAloneByRootToo) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "runs only as root, who may write any file: run the tests as root";
    for (const char* name : {"DRAW1.DAT", "BATCH.DAT"}) {
        writeFile("DRAW1.DAT", "111");
        writeFile("BATCH.DAT", countsBytes(1, 0, 0, 0));
        writeFile("three.txt", "333\n");
        ::chmod("DRAW1.DAT", 0666);
        ::chmod("BATCH.DAT", 0666);
        ASSERT_EQ(::chmod(name, 0444), 0);
        const std::string message = std::string(name) + " cannot be written (Permission denied)";
        keys({"2", "1"});
        ASSERT_EQ(runMenu(), Outcome::scriptEnded) << name;
        EXPECT_EQ(trimmed(messageLine()), message);
        keys({"3"});
        type("three.txt" + kEnter + "1y");
        ASSERT_EQ(runMenu(), Outcome::scriptEnded) << name;
        EXPECT_EQ(trimmed(messageLine()), message);
        keys({"4", "1"});
        ASSERT_EQ(runMenu(), Outcome::scriptEnded) << name;
        EXPECT_EQ(trimmed(messageLine()), message);
        EXPECT_EQ(readFile("DRAW1.DAT"), "111") << name;
        EXPECT_EQ(readFile("BATCH.DAT"), countsBytes(1, 0, 0, 0)) << name;
        EXPECT_EQ(steps.taken, std::vector<std::string>{}) << name;
    }
}

TEST_F(DataBaseMenuTest, TheFailureMessageFitsTheMessageLine) {
    struct Case {
        int step;  // 4 creates DRAW1.DAT.new, 21 writes the counts after the commit point
        ScriptedFileSteps::Mode mode;
        int error;
        std::string message;
        std::string draw1;
    };
    // The message line has 65 columns, and the BATCH.DAT message with its reason and advice takes
    // exactly 65. With the reason for EOVERFLOW, 37 characters in glibc's wording, the other would
    // come to 78, so the reason is left out together with its brackets.
    const std::vector<Case> cases = {
        {21, ScriptedFileSteps::Mode::keepFailing, ENOSPC,
         "BATCH.DAT not written (No space left on device); check the status", "111222"},
        {4, ScriptedFileSteps::Mode::fail, EOVERFLOW, "DRAW1.DAT not written; nothing changed",
         "111"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(directory / "HISTORY.CHG");  // the first case leaves it unfinished
        writeFile("DRAW1.DAT", "111");
        writeFile("BATCH.DAT", countsBytes(1, 0, 0, 0));
        ScriptedFileSteps failing(c.step, c.mode, c.error);
        keys({"2", "1"});
        type("222" + kEnter);
        ASSERT_EQ(runMenu(failing), Outcome::scriptEnded) << c.message;
        EXPECT_EQ(trimmed(messageLine()), c.message);
        EXPECT_EQ(readFile("DRAW1.DAT"), c.draw1) << c.message;
    }
}

TEST_F(DataBaseMenuTest, TheAnalysisCountsTheDrawsEnteredAndRemovedAfterTheRestart) {
    keys({"2", "2", "1"});
    // Three Daily 3 draws go in and the last, 407, is removed again, which leaves 047 and 900. The
    // digit 0 then has 3 hits in 2 draws, one in 047 and two in 900, and 7 has 1. In LOTTO 54 the
    // number 4 has none: the 4 within 54 must not count.
    type("047" + kEnter + "900" + kEnter + "407" + kEnter + kEnter);
    keys({"4", "1", "y", "x", "2", "4"});
    type("3 11 17 25 32 54" + kEnter + kEscape + "7");
    ASSERT_EQ(run([this] { startUp(program); }), Outcome::scriptEnded);
    EXPECT_EQ(text(5, 36, 10), "Main  Menu");

    struct Case {
        HistoryGame game;
        float value, draws, hits;
    };
    for (const Case& c :
         {Case{HistoryGame::daily3, 7, 2, 1}, Case{HistoryGame::daily3, 0, 2, 3},
          Case{HistoryGame::lotto54, 54, 1, 1}, Case{HistoryGame::lotto54, 4, 1, 0}}) {
        // One key for the analysis, which returns after it.
        keys({"A"});
        ASSERT_EQ(run([&] { analyseDraw(program, c.game, c.value); }), Outcome::returned);
        EXPECT_EQ(program.hit.draws, c.draws) << c.value;
        EXPECT_EQ(program.hit.hits, c.hits) << c.value;
    }
}

TEST_F(DataBaseMenuTest, F10EndsTheProgramWhileADrawIsTyped) {
    writeFile("DRAW1.DAT", "111");
    writeFile("BATCH.DAT", countsBytes(1, 0, 0, 0));
    // The first 2 opens the data base menu from the main menu. F10 arrives with 04 typed and no
    // Enter, so the unfinished draw is dropped and the files stay as they were.
    keys({"2", "2", "1", "0", "4", kKeyF10});
    ASSERT_EQ(run([this] { startUp(program); }), Outcome::ended);
    EXPECT_EQ(readFile("DRAW1.DAT"), "111");
    EXPECT_EQ(readFile("BATCH.DAT"), countsBytes(1, 0, 0, 0));
}

// Runs the check as a user who may not write here: root writes anywhere.
template <typename Check>
void asUnprivilegedUser(Check check) {
    if (::geteuid() != 0) {
        check();
        return;
    }
    // A child process takes on the lesser user, because a process that gives up root by setuid
    // cannot take it back. The parent keeps root to restore permissions and look at the files;
    // what the check changes in memory stays in the child.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first: after setuid the process has no right left to change it.
        const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
        if (dropped) check();
        ::_exit(dropped && !::testing::Test::HasFailure() ? 0 : 1);
    }
    // A failed check in the child is not seen by this process, so the exit status carries it over.
    // _exit ends the child without running the exit handlers it copied from the parent.
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "see the child's failures";
}

TEST_F(DataBaseMenuTest, FilesThatMayNotBeWrittenAreLeftAsTheyWere) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        fs::perms directoryMode, countsMode, cash40Mode;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"a read-only directory", fs::perms(0555), fs::perms(0666), fs::perms(0666),
         "DRAW1.DAT cannot be written (Permission denied)"},
        {"a read-only BATCH.DAT", fs::perms(0777), fs::perms(0444), fs::perms(0666),
         "BATCH.DAT cannot be written (Permission denied)"},
        {"a read-only history file", fs::perms(0777), fs::perms(0666), fs::perms(0444),
         "DRAW3.DAT cannot be written (Permission denied)"},
    };
    for (const Case& c : cases) {
        fs::permissions(directory, fs::perms::owner_all);
        writeFile("DRAW1.DAT", "111");
        writeFile("DRAW3.DAT", "010203040506");
        writeFile("BATCH.DAT", countsBytes(1, 0, 1, 0));
        writeFile("cash.txt", "7 8 9 10 11 12\n");
        // Under root the files belong to root, so the write bits for others are what let the
        // lesser user write them where a case allows it.
        fs::permissions(directory / "DRAW1.DAT", fs::perms(0666));
        fs::permissions(directory / "BATCH.DAT", c.countsMode);
        fs::permissions(directory / "DRAW3.DAT", c.cash40Mode);
        fs::permissions(directory, c.directoryMode);
        asUnprivilegedUser([&] {
            // In the third case just DRAW3.DAT is read-only, so entry and removal pick CASH 40
            // there; in the other cases they pick Daily 3.
            const bool cash40 = c.cash40Mode == fs::perms(0444);
            // Adding, importing and removing all refuse before anything is written.
            keys({"2", cash40 ? "3" : "1"});
            ASSERT_EQ(runMenu(), Outcome::scriptEnded) << c.what;
            EXPECT_EQ(trimmed(messageLine()), c.message) << c.what;
            keys({"3"});
            type("cash.txt" + kEnter + "3y");
            ASSERT_EQ(runMenu(), Outcome::scriptEnded) << c.what;
            // The import goes to CASH 40, while the message of the read-only directory case names
            // DRAW1.DAT, so the text is not compared in that case.
            if (cash40 || c.countsMode == fs::perms(0444)) {
                EXPECT_EQ(trimmed(messageLine()), c.message) << c.what;
            }
            keys({"4", cash40 ? "3" : "1"});
            ASSERT_EQ(runMenu(), Outcome::scriptEnded) << c.what;
            EXPECT_EQ(trimmed(messageLine()), c.message) << c.what;
            // Tested in here, as the child's list of steps is a copy that the parent does not see.
            EXPECT_EQ(steps.taken, std::vector<std::string>{}) << c.what;
        });
        // Without its write permission back, the directory would refuse an ordinary user the files
        // of the next case.
        fs::permissions(directory, fs::perms::owner_all);
        EXPECT_EQ(readFile("DRAW1.DAT"), "111") << c.what;
        EXPECT_EQ(readFile("DRAW3.DAT"), "010203040506") << c.what;
        EXPECT_EQ(readFile("BATCH.DAT"), countsBytes(1, 0, 1, 0)) << c.what;
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(directory))
            names.push_back(entry.path().filename());
        // directory_iterator gives the names in no fixed order. The sorted list shows that no
        // temporary file or change record was left behind.
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names,
                  (std::vector<std::string>{"BATCH.DAT", "DRAW1.DAT", "DRAW3.DAT", "cash.txt"}))
            << c.what;
    }
}

}  // namespace
