/*
 * Drives hand entry through the data base menu with scripted keys, then compares the messages and
 * the exact bytes of the history and count files. Besides the normal path it covers a write that
 * fails midway and a file system that refuses writing from the start; in both the stored draws
 * must stay as they were.
 */
#include "data_base/hand_entry.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "data_base/testing/data_base_menu_fixture.h"
#include "files/testing/scripted_file_steps.h"
#include "history/testing/counts_bytes.h"

namespace {

using HandEntryTest = DataBaseMenuTest;

TEST_F(HandEntryTest, DrawsTypedByHandAreAddedOneByOne) {
    writeFile("BATCH.DAT", countsBytes(0, 7, 0, 0));
    keys({"2", "1"});
    // Two digits are one short for this game. The script ends on the error, and no history file
    // may have been made by then.
    type("47" + kEnter);
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(text(5, 31, 21), "Enter Draws - Daily 3");
    EXPECT_EQ(trimmed(messageLine()), "Invalid Entry - Enter 3 digits from 0 to 9");
    EXPECT_FALSE(fileExists("DRAW1.DAT"));

    keys({"2", "1"});
    // The x only dismisses the error. The Up key is two bytes beginning with a zero byte, so its
    // string needs an explicit length.
    type("47" + kEnter + "x");
    // The field starts afresh, and Up brings the wrong entry back to be mended.
    keys({std::string("\0H", 2), kBackspace, kBackspace});
    type("047" + kEnter + "9 0 0" + kEnter);
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(trimmed(messageLine()), "Draw 2 added: 900");
    EXPECT_EQ(trimmed(text(13, 6, 40)), "Draws in the history: 2");
    EXPECT_EQ(trimmed(text(14, 6, 40)), "Last draw: 900");
    EXPECT_EQ(readFile("DRAW1.DAT"), "047900");
    EXPECT_EQ(readFile("BATCH.DAT"), countsBytes(2, 7, 0, 0));

    keys({"2", "4"});
    // The second line repeats the 1 and is refused, so one draw is stored, each number padded to
    // two digits. The counts of the other games must not change.
    type("3 11 17 25 32 54" + kEnter + "1,1,2,3,4,5" + kEnter + "x");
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
        // The count of beeps carries over between rounds, so it is cleared to check for exactly
        // one per failure.
        device.beeps = 0;
        ScriptedFileSteps failing(directory, 9, ScriptedFileSteps::Mode::fail,
                                  error);  // write DRAW1.DAT.new
        keys({"2", "1"});
        type("222" + kEnter);
        ASSERT_EQ(runMenu(failing), Outcome::scriptEnded);
        // The ninth step is index 8. Checking its name makes the test stop if the sequence of
        // steps changes, rather than fail some other step unnoticed.
        ASSERT_EQ(failing.taken.at(8), "write DRAW1.DAT.new");
        EXPECT_EQ(trimmed(messageLine()),
                  "DRAW1.DAT not written (" + std::string(reason) + "); nothing changed");
        EXPECT_EQ(device.beeps, 1);
        EXPECT_EQ(readFile("DRAW1.DAT"), "111");
        EXPECT_EQ(readFile("BATCH.DAT"), countsBytes(1, 0, 0, 0));
        // The new contents go to a file of their own first, so the old history is intact after the
        // failure, and the unfinished file must be gone.
        EXPECT_FALSE(fileExists("DRAW1.DAT.new"));
    }
}

TEST_F(HandEntryTest, AReadOnlyFileSystemIsRefusedBeforeADrawIsTyped) {
    writeFile("DRAW1.DAT", "111");
    writeFile("BATCH.DAT", countsBytes(1, 0, 0, 0));
    files.failEvery("mayWrite", ".", EROFS);
    // No draw is among the keys: the refusal has to come right after the game is picked, before
    // any file step is taken.
    keys({"2", "1"});
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(trimmed(messageLine()), "DRAW1.DAT cannot be written (Read-only file system)");
    EXPECT_EQ(readFile("DRAW1.DAT"), "111");
    EXPECT_EQ(steps.taken, std::vector<std::string>{});
}

}  // namespace
