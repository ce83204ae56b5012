/*
 * Runs the data base menu on scripted keys and files in a test directory, then checks the screen
 * and the bytes left on disk. A test writes the history and count files, queues keys and calls
 * runMenu, which gives scriptEnded when the menu still wants a key after the last one, and
 * returned when the player has left it. Stopping on scriptEnded keeps the last message on the
 * screen to be read. The first tests cover the menu's look and wrong keys; the later ones obstruct
 * a change through memory, links or file modes and check that the files hold one whole state.
 */
#include "data_base/data_base_menu.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "data_base/testing/data_base_menu_fixture.h"
#include "files/testing/scripted_file_steps.h"
#include "history/testing/counts_bytes.h"

namespace {

TEST_F(DataBaseMenuTest, ShowsTheMenuAndTheCountsOnTheTitleFrame) {
    // The fractional count shows both forms on the counts line: 365 comes out without a point,
    // 12.5 keeps its fraction.
    writeFile("BATCH.DAT", countsBytes(365, 200, 0, 12.5f));
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(text(3, 31, 21), "N U M B E R D R O M E");
    EXPECT_EQ(text(5, 34, 14), "Data Base Menu");
    EXPECT_EQ(trimmed(text(8, 5, 74)),
              "Draws held:   Daily 3 365  Daily 4 200  CASH 40 0  LOTTO 54 12.5");
    const std::vector<std::string> items = {"Status of the Draw History",
                                            "Enter Draws by Hand",
                                            "Import a History File",
                                            "Remove the Last Draw",
                                            "Number Frequency Report",
                                            "Check a Combination",
                                            "My Picks",
                                            "Settings",
                                            "Return to Main Menu"};
    // The number and the text of an item are checked apart because they differ in colour: the
    // number starts at column 25, the text at column 30.
    for (int i = 0; i < 9; ++i) {
        const int row = 10 + i;
        EXPECT_EQ(text(row, 25, 3), std::to_string(i + 1) + ". ");
        EXPECT_EQ(cell(row, 25).foreground, program.colours.highlightColour);
        EXPECT_EQ(text(row, 30, static_cast<int>(items[i].size())), items[i]);
        EXPECT_EQ(cell(row, 30).foreground, program.colours.normalColour);
    }
    EXPECT_EQ(text(20, 3, 11), "Messages : ");
    EXPECT_EQ(trimmed(messageLine()), "Enter 1, 2, 3, 4, 5, 6, 7, 8 or 9");
    EXPECT_EQ(text(1, 1, 80), std::string(80, ' '));
}

TEST_F(DataBaseMenuTest, AWrongKeyGetsTheEntryErrorAndTheQuestionAgain) {
    // The characters ":" and "0" are the neighbours of "9" and "1", so they catch a range check
    // that is off by one. The last entry needs its explicit length of 2: it starts with a zero
    // byte, and without the length the string would be empty.
    const std::vector<std::string> wrongKeys = {":",    "0",     "a",
                                                kEnter, kEscape, std::string("\0H", 2)};
    for (const std::string& wrong : wrongKeys) {
        // Both runs below may beep, so the count starts again for each wrong key.
        device.beeps = 0;
        keys({wrong});
        ASSERT_EQ(runMenu(), Outcome::scriptEnded);
        EXPECT_EQ(trimmed(messageLine()),
                  "Invalid Entry - Enter 1, 2, 3, 4, 5, 6, 7, 8, or 9 only");
        EXPECT_EQ(trimmed(text(21, 14, 65)), "Strike any key to continue");
        EXPECT_EQ(device.beeps, 1);
        // The key that answers the prompt is no choice.
        keys({wrong, kReturnToMainMenu});
        // The 9 is used up by the strike-any-key prompt, so the menu asks again and the script
        // runs dry. Had the 9 counted as a choice, the outcome would be returned.
        EXPECT_EQ(runMenu(), Outcome::scriptEnded);
        EXPECT_EQ(trimmed(messageLine()), "Enter 1, 2, 3, 4, 5, 6, 7, 8 or 9");
        EXPECT_EQ(text(21, 14, 65), std::string(65, ' '));
    }
    // As the first key, the same 9 does leave the menu, which shows that the runs above ended for
    // want of a key and not because 9 fails.
    keys({kReturnToMainMenu});
    EXPECT_EQ(runMenu(), Outcome::returned);
}

TEST_F(DataBaseMenuTest, MemoryRunningOutMidwayGivesAMessageAndOneWholeState) {
    struct Case {
        std::string step;
        std::string message, draw1;
    };
    const std::vector<Case> cases = {
        {"create DRAW1.DAT.new", "Not enough memory; nothing changed", "111"},
        {"rename HISTORY.CHG", "Not enough memory; nothing changed", "111"},
        {"rename DRAW1.DAT", "Not enough memory; the change was made all the same", "111222"},
    };
    // An undisturbed run records the names of the steps in order, so the cases can name a step
    // instead of relying on its number.
    ScriptedFileSteps dryRun{directory};
    writeFile("DRAW1.DAT", "111");
    writeFile("BATCH.DAT", countsBytes(1, 0, 0, 0));
    keys({"2", "1"});
    type("222" + kEnter);
    ASSERT_EQ(runMenu(dryRun), Outcome::scriptEnded);
    for (const Case& c : cases) {
        // Each case starts from the same files as the dry run; otherwise the steps could differ
        // and the number found there would point at another step.
        writeFile("DRAW1.DAT", "111");
        writeFile("BATCH.DAT", countsBytes(1, 0, 0, 0));
        // The first step of that name is taken. Its index counts from 0 while the failing step
        // counts from 1, hence the 1 added below: index 6 becomes step 7.
        const auto at = std::find(dryRun.taken.begin(), dryRun.taken.end(), c.step);
        ASSERT_NE(at, dryRun.taken.end()) << c.step;
        ScriptedFileSteps failing(directory, static_cast<int>(at - dryRun.taken.begin()) + 1,
                                  ScriptedFileSteps::Mode::outOfMemory);
        keys({"2", "1"});
        type("222" + kEnter);
        ASSERT_EQ(runMenu(failing), Outcome::scriptEnded) << c.step;
        EXPECT_EQ(trimmed(messageLine()), c.message) << c.step;
        EXPECT_EQ(readFile("DRAW1.DAT"), c.draw1) << c.step;
        // The count has to match the history that survived: "111" is 3 bytes and gives 1 draw,
        // "111222" is 6 bytes and gives 2.
        EXPECT_EQ(readFile("BATCH.DAT"), countsBytes(c.draw1.size() / 3.0f, 0, 0, 0)) << c.step;
        // Neither the new copy nor the change record may stay behind, whichever way the change
        // ended.
        EXPECT_FALSE(fileExists("DRAW1.DAT.new")) << c.step;
        EXPECT_FALSE(fileExists("HISTORY.CHG")) << c.step;
    }
}

// Puts a link to a file named victim in the place of one file at a time, then tries to add and to
// import. Both must be refused by name, and the victim must keep its bytes, mode and, where root
// could set it, its owner.
TEST_F(DataBaseMenuTest, NothingIsWrittenThroughALink) {
    const bool root = ::geteuid() == 0;
    struct Case {
        const char* link;
        bool hard;  // another name for the file rather than a symbolic link
        std::string message;
    };
    // A link where a change would write its own files is not ours either: it is left standing
    // and the change does not happen.
    const std::vector<Case> cases = {
        {"DRAW1.DAT.new", false, "DRAW1.DAT.new cannot be written (it is a link)"},
        {"HISTORY.CHG.new", false, "HISTORY.CHG.new cannot be written (it is a link)"},
        {"DRAW1.DAT", false, "DRAW1.DAT cannot be written (it is a link)"},
        {"BATCH.DAT", false, "BATCH.DAT cannot be written (it is a link)"},
        {"DRAW1.DAT", true, "DRAW1.DAT cannot be written (it is a link)"},
        {"BATCH.DAT", true, "BATCH.DAT cannot be written (it is a link)"},
    };
    for (const Case& c : cases) {
        const std::string where = std::string(c.link) + (c.hard ? " (hard)" : "");
        // Cleared before the files are written, so that writeFile cannot go through a link left
        // under this name.
        std::filesystem::remove(directory / c.link);
        writeFile("DRAW1.DAT", "111");
        writeFile("BATCH.DAT", countsBytes(1, 0, 0, 0));
        // The victim holds the same bytes as the file its link stands in for, so the history still
        // reads as one draw and the link alone is the reason for the refusal.
        const std::string target =
            std::string(c.link) == "BATCH.DAT" ? countsBytes(1, 0, 0, 0) : std::string("111");
        writeFile("victim", target);
        // A mode and an owner set on purpose let the checks below notice a change of either made
        // through the link. Giving a file to another user takes root, so the owner is set and
        // checked for root alone.
        ASSERT_EQ(::chmod((directory / "victim").c_str(), 0640), 0);
        if (root) {
            ASSERT_EQ(::chown((directory / "victim").c_str(), 65534, 65534), 0);
        }
        // For DRAW1.DAT and BATCH.DAT the real file written above still has this name, and neither
        // link nor symlink replaces an existing name.
        std::filesystem::remove(directory / c.link);
        // The symbolic link holds the bare name "victim", which is resolved from the directory the
        // link is in, not from the working directory of the test.
        ASSERT_EQ(c.hard ? ::link((directory / "victim").c_str(), (directory / c.link).c_str())
                         : ::symlink("victim", (directory / c.link).c_str()),
                  0);
        // No draw is typed: the refusal comes as soon as the game is chosen, before the player has
        // entered anything.
        keys({"2", "1"});
        ASSERT_EQ(runMenu(), Outcome::scriptEnded) << where;
        EXPECT_EQ(trimmed(messageLine()), c.message);
        // A symbolic link must still be one, so it was neither removed nor replaced by a regular
        // file; a hard link never reads as symbolic.
        EXPECT_EQ(std::filesystem::is_symlink(directory / c.link), !c.hard) << where;
        keys({"3"});
        type("three.txt" + kEnter + "1y");
        // The import file may be written after the keys are queued, as nothing reads it before
        // runMenu.
        writeFile("three.txt", "333\n");
        ASSERT_EQ(runMenu(), Outcome::scriptEnded) << where;
        EXPECT_EQ(trimmed(messageLine()), c.message);
        EXPECT_EQ(readFile("victim"), target) << where;
        struct stat info {};
        ASSERT_EQ(::stat((directory / "victim").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, 0640u) << where;
        if (root) {
            EXPECT_EQ(info.st_uid, 65534u) << where;
        }
        std::filesystem::remove(directory / "victim");
        std::filesystem::remove(directory / c.link);
    }
}

// The system lets root write a file of mode 0444, so a refusal here has to come from the program
// looking at the mode itself. Adding, importing and removing are each tried with one of the two
// files read-only.
TEST_F(DataBaseMenuTest, AFileWithoutWritePermissionIsLeftAloneByRootToo) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "runs only as root, who may write any file: run the tests as root";
    for (const char* name : {"DRAW1.DAT", "BATCH.DAT"}) {
        writeFile("DRAW1.DAT", "111");
        writeFile("BATCH.DAT", countsBytes(1, 0, 0, 0));
        writeFile("three.txt", "333\n");
        ::chmod((directory / "DRAW1.DAT").c_str(), 0666);
        ::chmod((directory / "BATCH.DAT").c_str(), 0666);
        // Both files were just set to 0666, since the round before left one of them read-only; now
        // the named file alone is closed, and the message must name that one.
        ASSERT_EQ(::chmod((directory / name).c_str(), 0444), 0);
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
        // An empty list means that no step of a change was even begun, which is stronger than
        // finding the files unchanged.
        EXPECT_EQ(steps.taken, std::vector<std::string>{}) << name;
    }
}

// Runs the check as a user who may not write here: root writes anywhere.
template <typename Check>
void asUnprivilegedUser(Check check) {
    // Without root the file modes already bind this process, so the check runs in place and its
    // failures are recorded directly.
    if (::geteuid() != 0) {
        check();
        return;
    }
    // Root is given up in a child because setuid cannot be undone there, and the parent still
    // needs its rights to restore and remove the files.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first: once the user is no longer root, setgid would be refused.
        const bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
        // Failures recorded in the child do not reach the parent's test result, so the exit status
        // carries them: 0 for a clean check, 1 for a failure or for rights that could not be
        // dropped. Leaving by _exit skips the clean-up that the parent will do itself.
        if (dropped) check();
        ::_exit(dropped && !::testing::Test::HasFailure() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "see the child's failures";
}

// Takes write permission from the directory, the counts or one history in turn and checks that
// adding, importing and removing leave each file as it was, with no extra file beside them.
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
        // The case before may have left the directory at 0555, where files could not be created
        // for this one.
        fs::permissions(directory, fs::perms::owner_all);
        writeFile("DRAW1.DAT", "111");
        writeFile("DRAW3.DAT", "010203040506");
        writeFile("BATCH.DAT", countsBytes(1, 0, 1, 0));
        writeFile("cash.txt", "7 8 9 10 11 12\n");
        fs::permissions(directory / "DRAW1.DAT", fs::perms(0666));
        fs::permissions(directory / "BATCH.DAT", c.countsMode);
        fs::permissions(directory / "DRAW3.DAT", c.cash40Mode);
        // The directory is closed last, because the files above have to be created in it first.
        fs::permissions(directory, c.directoryMode);
        asUnprivilegedUser([&] {
            // The case with DRAW3.DAT read-only has to work on game 3 to meet that file; the other
            // two use game 1.
            const bool cash40 = c.cash40Mode == fs::perms(0444);
            // Adding, importing and removing all refuse before anything is written.
            keys({"2", cash40 ? "3" : "1"});
            ASSERT_EQ(runMenu(), Outcome::scriptEnded) << c.what;
            EXPECT_EQ(trimmed(messageLine()), c.message) << c.what;
            keys({"3"});
            type("cash.txt" + kEnter + "3y");
            ASSERT_EQ(runMenu(), Outcome::scriptEnded) << c.what;
            // The import goes into game 3 in every case. With a read-only directory the expected
            // message names DRAW1.DAT, which this import does not touch, so the text is compared
            // only for the other two cases.
            if (cash40 || c.countsMode == fs::perms(0444)) {
                EXPECT_EQ(trimmed(messageLine()), c.message) << c.what;
            }
            keys({"4", cash40 ? "3" : "1"});
            ASSERT_EQ(runMenu(), Outcome::scriptEnded) << c.what;
            EXPECT_EQ(trimmed(messageLine()), c.message) << c.what;
            // Looked at inside the check, since steps recorded in a forked child are not seen by
            // the parent.
            EXPECT_EQ(steps.taken, std::vector<std::string>{}) << c.what;
        });
        // Opened again so that the parent can list the directory and the next case can write.
        fs::permissions(directory, fs::perms::owner_all);
        EXPECT_EQ(readFile("DRAW1.DAT"), "111") << c.what;
        EXPECT_EQ(readFile("DRAW3.DAT"), "010203040506") << c.what;
        EXPECT_EQ(readFile("BATCH.DAT"), countsBytes(1, 0, 1, 0)) << c.what;
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(directory))
            names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        // The exact list shows that no working file, such as DRAW1.DAT.new or HISTORY.CHG, was
        // left behind.
        EXPECT_EQ(names,
                  (std::vector<std::string>{"BATCH.DAT", "DRAW1.DAT", "DRAW3.DAT", "cash.txt"}))
            << c.what;
    }
}

}  // namespace
