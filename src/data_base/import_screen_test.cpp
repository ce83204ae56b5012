/*
 * Drives the import screen through the whole Data Base Menu: each test puts files in a scratch
 * directory, queues key strokes, runs the menu until the keys run out, then checks screen text,
 * colours and file bytes. Stopping the script at a question shows what is on the screen before an
 * answer is given. Every runMenu call starts at the menu again, so a key such as 3 has to be
 * queued anew, while the files carry over from run to run. The later part of a test therefore
 * often builds on what an earlier run wrote. Failures are scripted either in the reading or in the
 * numbered steps of a change.
 */
#include "data_base/import_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <vector>

#include "data_base/testing/data_base_menu_fixture.h"
#include "files/testing/scripted_file_steps.h"
#include "history/testing/counts_bytes.h"

namespace {

using ImportScreenTest = DataBaseMenuTest;

// The rows run from the newest date to the oldest, while the histories are stored oldest first, so
// Daily 3 becomes 001, 678, 012, 345. The field 12 gains its leading zero. The 0x2 makes its line
// count as skipped, yet the good fields of that line are still taken: 001 for Daily 3, and 0001
// and 0002 for Daily 4.
TEST_F(ImportScreenTest, ImportsTheStatesDailyNumbersAfterAYes) {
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
    EXPECT_EQ(trimmed(text(18, 6, 40)), "Lines skipped: 1");
    EXPECT_EQ(trimmed(messageLine()), "Replace the Daily 3 and Daily 4 histories? (Y or N)");
    // The script ended at the question, so the old history must still be there: reading and
    // showing the draws writes nothing.
    EXPECT_EQ(readFile("DRAW1.DAT"), "999");

    keys({"3"});
    type("daily.csv" + kEnter + "Y");
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(trimmed(messageLine()), "History replaced: Daily 3 4 draws, Daily 4 3 draws");
    EXPECT_EQ(readFile("DRAW1.DAT"), "001678012345");
    EXPECT_EQ(readFile("DRAW2.DAT"), "000100026789");
    // Only the two daily counts move, from 1 and 0 to 4 and 3. The CASH 40 count of 3 has to
    // survive an import that does not touch that game.
    EXPECT_EQ(readFile("BATCH.DAT"), countsBytes(4, 3, 3, 0));
    keys({"x"});
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(trimmed(text(8, 5, 74)), "Draws held:   Daily 3 4  Daily 4 3  CASH 40 3  LOTTO 54 0");
}

// A clean run first records the names of the steps a change takes. The same import is then
// repeated with a failure placed at a step found by name, once before the commit point and once
// after it, so the test need not know how many steps come before.
TEST_F(ImportScreenTest, AnImportOfBothDailyGamesChangesBothOrNeither) {
    const std::string csv =
        "Draw Date,Midday Daily #,Evening Daily #,Midday Win 4 #,Evening Win 4 #\n"
        "01/02/2024,12,345,6789,1\n01/01/2024,1,2,3,4\n";
    const std::string draw1 = "9998";  // a trailing piece too, which comes back with the rest
    const std::string batch = countsBytes(1, 1, 3, 0) + "tail";
    // Puts the old state back before each of the three imports, since the dry run really replaces
    // the histories and the counts.
    auto setUp = [&] {
        writeFile("daily.csv", csv);
        writeFile("DRAW1.DAT", draw1);
        writeFile("DRAW2.DAT", "5555");
        writeFile("BATCH.DAT", batch);
    };
    setUp();
    ScriptedFileSteps dryRun{directory};
    keys({"3"});
    type("daily.csv" + kEnter + "y");
    ASSERT_EQ(runMenu(dryRun), Outcome::scriptEnded);
    ASSERT_EQ(readFile("DRAW2.DAT"), "0003000467890001");
    const auto daily4 =
        std::find(dryRun.taken.begin(), dryRun.taken.end(), std::string("create DRAW2.DAT.new"));
    ASSERT_NE(daily4, dryRun.taken.end());
    // Steps are numbered from 1 while the position in the list starts at 0, hence the added one.
    const int step = static_cast<int>(daily4 - dryRun.taken.begin()) + 1;

    setUp();
    // The disk fills up as the new Daily 4 file is created. Daily 3 must then keep its old bytes
    // as well, or the two games would come from different imports.
    ScriptedFileSteps failing(directory, step, ScriptedFileSteps::Mode::fail, ENOSPC);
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
    // From the rename of DRAW2.DAT on, each step fails, so the change can be neither finished nor
    // cleared away in this run. The message then sends the player to the status instead of saying
    // that nothing changed.
    ScriptedFileSteps stuck(directory, static_cast<int>(rename - dryRun.taken.begin()) + 1,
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
    // The import left four Daily 3 draws, 001 002 012 345, and 999 is added behind them, so the
    // count ends at 5. Had the draw been added before the change was finished, it would have
    // followed the old history or been lost.
    type("999" + kEnter + kEscape + "1");
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(trimmed(text(19, 6, 73)), "");
    EXPECT_EQ(readFile("DRAW1.DAT"), "001002012345999");
    EXPECT_EQ(readFile("DRAW2.DAT"), "0003000467890001");
    EXPECT_EQ(readFile("BATCH.DAT"), countsBytes(5, 4, 3, 0) + "tail");
}

TEST_F(ImportScreenTest, LottoDrawsWithoutANumberAbove40SayTheyMayBeCash40s) {
    // One draw a line, all within 1 to 40; the last case has one number above 40.
    const auto lines = [](int draws, const std::string& last) {
        std::string text;
        // The first number cycles through 1 to 35, so it never equals one of the fixed 36 to 40
        // and each line holds six different numbers. The last line comes from the caller, which
        // makes the total exactly the number of draws asked for.
        for (int i = 0; i < draws - 1; ++i)
            text += std::to_string(1 + i % 35) + " 36 37 38 39 40\n";
        return text + last + "\n";
    };
    // The cases sit on both sides of the limit of 20 draws: 20 warn and 19 do not. The 41 stands
    // in the very last draw of 3817, which shows that the whole history is looked through and that
    // one higher number is enough to silence the warning.
    const struct {
        std::string file;
        std::string warning;
    } cases[] = {
        {lines(20, "1 2 3 4 5 6"), "No number above 40 in 20 draws - is this a CASH 40 file?"},
        {lines(3817, "1 2 3 4 5 6"), "No number above 40 in 3817 draws - is this a CASH 40 file?"},
        {lines(19, "1 2 3 4 5 6"), ""},
        {lines(3817, "1 2 3 4 5 41"), ""},
    };
    for (const auto& c : cases) {
        writeFile("lotto.txt", c.file);
        keys({"3"});
        type("lotto.txt" + kEnter);
        keys({"4"});
        ASSERT_EQ(runMenu(), Outcome::scriptEnded);
        EXPECT_EQ(trimmed(text(18, 6, 73)), c.warning);
        if (!c.warning.empty()) {
            EXPECT_EQ(cell(18, 6).foreground, program.colours.highlightColour);
        }
        // The warning only advises; the question is asked all the same, and the player may still
        // import the file.
        EXPECT_EQ(trimmed(messageLine()), "Replace the LOTTO 54 history? (Y or N)");
    }
    // A CASH 40 import of the same file is what it should be.
    writeFile("cash.txt", lines(3817, "1 2 3 4 5 6"));
    keys({"3"});
    type("cash.txt" + kEnter);
    keys({"3"});
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(trimmed(text(18, 6, 73)), "");
}

TEST_F(ImportScreenTest, ImportsOneDrawALineForTheGameThePlayerPicks) {
    // The third line is skipped because 41 is out of range for CASH 40. In the second line the
    // numbers run downwards, and the stored record keeps them in that order.
    writeFile("cash.txt", "1 2 3 4 5 6\n40 39 38 37 36 35\n1 2 3 4 5 41\n");
    keys({"3"});
    type("cash.txt" + kEnter);
    keys({"3"});
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    // Choosing the game takes over the screen, so the import screen is drawn again with the typed
    // path put back in its field.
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

    // A single draw checks that the notice says "1 draw" and not "1 draws".
    writeFile("one.txt", "1 2 3 4 5 6\n");
    keys({"3"});
    type("one.txt" + kEnter + "3y");
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(trimmed(messageLine()), "History replaced: CASH 40 1 draw");
}

TEST_F(ImportScreenTest, AFileThatCannotBeReadOrHoldsNoDrawsChangesNothing) {
    // A known header with no rows below it can be read but yields no draws, which is a different
    // outcome from a file that cannot be read.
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
        // The x answers the wait after the message, and Escape then ends the path line. This shows
        // that a failure leads back to the line rather than out of the screen.
        type(path + kEnter + "x");
        keys({kEscape, kReturnToMainMenu});
        EXPECT_EQ(runMenu(), Outcome::returned) << path;
    }
    // No step of a change may have been taken in any of the cases, not even one that would later
    // be undone.
    EXPECT_EQ(steps.taken, std::vector<std::string>{});
}

TEST_F(ImportScreenTest, APathIsTrimmedAndALeadingTildeIsTheHomeDirectory) {
    program.environment.home = directory.string();
    writeFile("cash.txt", "1 2 3 4 5 6\n");
    // Only a tilde that stands alone or before a slash is the home directory. In ~cash.txt and
    // ./~/cash.txt it is an ordinary character, so those names are looked up as typed and not
    // found.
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
        // The game is asked for only once the file has been opened, so the failing cases must not
        // queue a key for it.
        if (message.starts_with("Replace")) keys({"3"});  // the game
        ASSERT_EQ(runMenu(), Outcome::scriptEnded) << path;
        EXPECT_EQ(trimmed(messageLine()), message) << path;
    }
    // Without a home directory ~ is not taken for a folder named so here.
    program.environment.home.reset();
    // A real folder named ~ is set up with a readable file inside, so taking the tilde literally
    // would succeed and the test would notice.
    std::filesystem::create_directory(directory / "~");
    writeFile("~/cash.txt", "1 2 3 4 5 6\n");
    for (const std::string path : {"~/cash.txt", "~"}) {
        keys({"3"});
        type(path + kEnter);
        ASSERT_EQ(runMenu(), Outcome::scriptEnded) << path;
        EXPECT_EQ(trimmed(messageLine()), "HOME is not set, so ~ names no directory") << path;
    }
}

TEST_F(ImportScreenTest, AfterAFailedImportTheLineStartsEmptyAndUpBringsThePathBack) {
    writeFile("daily.csv", "Draw Date,Midday Daily #\n01/01/2024,123\n");
    // The arrow key arrives as two bytes, the first of them zero. The length is given because a
    // plain C string would end at that zero and be empty.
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
    // Eight backspaces cut the nine characters of dialy.csv down to its d, and typing aily.csv
    // completes the right name.
    keys({up, kBackspace, kBackspace, kBackspace, kBackspace, kBackspace, kBackspace, kBackspace,
          kBackspace});
    type("aily.csv" + kEnter);
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(trimmed(messageLine()), "Replace the Daily 3 history? (Y or N)");
}

TEST_F(ImportScreenTest, AFileWhoseReadingFailsSaysSoAndChangesNothing) {
    writeFile("DRAW1.DAT", "111");
    writeFile("BATCH.DAT", countsBytes(1, 0, 0, 0));
    writeFile("three.txt", "333\n");
    // The very first look at the file, for its header, already fails, so no game is asked for and
    // the script queues no key for one.
    files.failEvery("read", "three.txt", EIO);
    keys({"3"});
    type("three.txt" + kEnter);
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(trimmed(messageLine()), "The file cannot be read (Input/output error)");
    EXPECT_EQ(readFile("DRAW1.DAT"), "111");
    EXPECT_EQ(steps.taken, std::vector<std::string>{});
}

}  // namespace
