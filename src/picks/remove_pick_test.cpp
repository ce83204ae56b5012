/*
 * These tests remove a line from a real pick book on disk and compare the whole file afterwards.
 * entryOf() reads the book to find where a line stands, and removePick() takes that entry and
 * writes the book again without it. The first tests cover contents, mode, owner and refusals. The
 * last two run the removal through ScriptedFileSteps, which breaks it off at a chosen step, and
 * move that step on until a run ends before reaching it.
 */
#include "picks/remove_pick.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/testing/files_fixture.h"
#include "files/testing/power_cut.h"

namespace {

const std::string kHeader = "Picked,Game,Numbers\r\n";
const std::string kGame1 = "2024-05-01 09:04:03,Daily 3,0 7 0";
const std::string kGame2 = "2024-05-01 21:00:00,LOTTO 54,1 2 3 4 5 6";
const std::string kGame3 = "2024-05-02 10:30:00,CASH 40,40 1 17 3 22 9";

class RemovePickTest : public FilesTest {
protected:
    // The entry whose text is the line, as the book reads now.
    PickEntry entryOf(const std::string& line) {
        // An entry holds the line's place in the file, so it has to be taken after the last write
        // to the book. Should the text occur twice, the later line is the one returned.
        PickBookReader book(files);
        EXPECT_EQ(book.open(), 0);
        PickEntry found;
        book.forEach([&](const PickEntry& e) {
            if (e.text == line) found = e;
        });
        EXPECT_FALSE(found.text.empty()) << line;
        return found;
    }
};

// The book's whole content before and after, so a change anywhere else in it would show.
struct Removal {
    const char* what;
    std::string before;
    std::string line;
    std::string after;
};

// The line goes together with its own line end, CRLF or LF, and the other lines keep theirs. The
// cases include a line that is no game, a last line without an end, and a first line at offset 0,
// where no line end stands before it.
TEST_F(RemovePickTest, TheBookIsWrittenAgainWithoutTheLineAndNothingElseChanges) {
    const std::string damaged = "rubbish, \"quoted";
    const std::vector<Removal> cases = {
        {"the oldest", kHeader + kGame1 + "\r\n" + kGame2 + "\r\n", kGame1,
         kHeader + kGame2 + "\r\n"},
        {"the newest", kHeader + kGame1 + "\r\n" + kGame2 + "\r\n", kGame2,
         kHeader + kGame1 + "\r\n"},
        {"in between, LF", kHeader + kGame1 + "\n" + kGame2 + "\n" + kGame3 + "\n", kGame2,
         kHeader + kGame1 + "\n" + kGame3 + "\n"},
        {"a damaged line", kHeader + kGame1 + "\r\n" + damaged + "\r\n", damaged,
         kHeader + kGame1 + "\r\n"},
        {"a line cut off", kHeader + kGame1 + "\r\n" + kGame2, kGame2, kHeader + kGame1 + "\r\n"},
        {"the first line, no header", kGame1 + "\r\n" + kGame2 + "\r\n", kGame1, kGame2 + "\r\n"},
    };
    for (const Removal& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(kPickBookName, c.before);
        const PickRemoval removal = removePick(files, entryOf(c.line));
        EXPECT_TRUE(removal.removed);
        EXPECT_EQ(removal.error, 0);
        EXPECT_EQ(readFile(kPickBookName), c.after);
        // The rename has used up the temporary file.
        EXPECT_FALSE(fileExists(std::string(kPickBookName) + ".new"));
    }
}

TEST_F(RemovePickTest, TheNewBookKeepsTheOldOnesMode) {
    writeFile(kPickBookName, kHeader + kGame1 + "\r\n" + kGame2 + "\r\n");
    ASSERT_EQ(::chmod((directory / kPickBookName).c_str(), 0640), 0);
    ASSERT_TRUE(removePick(files, entryOf(kGame1)).removed);
    struct stat info {};
    ASSERT_EQ(::stat((directory / kPickBookName).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// The book belongs to a user other than root in each case. Where others may write the directory,
// by 01777 or 0775, the new book stays root's; only under 0700 does it go back to its owner.
TEST_F(RemovePickTest, RootGivesTheNewBookBackToItsOwnerOnlyWhereOthersMayNotWriteTheDirectory) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    // In a directory like /tmp another user's PICKS.CSV may be one planted for root to rewrite.
    const struct {
        mode_t directoryMode;
        uid_t owner;
    } cases[] = {{01777, 0}, {0775, 0}, {0700, 65534}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.directoryMode);
        writeFile(kPickBookName, kHeader + kGame1 + "\r\n" + kGame2 + "\r\n");
        ASSERT_EQ(::chown((directory / kPickBookName).c_str(), 65534, 65534), 0);
        ASSERT_EQ(::chmod(directory.c_str(), c.directoryMode), 0);
        ASSERT_TRUE(removePick(files, entryOf(kGame1)).removed);
        struct stat info {};
        ASSERT_EQ(::stat((directory / kPickBookName).c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, c.owner);
    }
    ::chmod(directory.c_str(), 0700);
}

TEST_F(RemovePickTest, ABookThatChangedOrMayNotBeWrittenIsLeftAsItIs) {
    const std::string book = kHeader + kGame1 + "\r\n" + kGame2 + "\r\n";
    writeFile(kPickBookName, book);
    // This entry is used for the rest of the test while the book changes beneath it.
    const PickEntry entry = entryOf(kGame2);

    // Another game now begins at the entry's place. That is no error but a line that is gone,
    // hence removed false with error 0.
    writeFile(kPickBookName, kHeader + kGame1 + "\r\n" + kGame3 + "\r\n");
    PickRemoval removal = removePick(files, entry);
    EXPECT_FALSE(removal.removed);
    EXPECT_EQ(removal.error, 0);
    // Now the book ends before the entry does, which gives the same answer.
    writeFile(kPickBookName, kHeader + kGame1 + "\r\n");
    EXPECT_EQ(removePick(files, entry).error, 0);

    // removePick looks at the mode bits itself, so a book without any write bit is refused even to
    // root.
    writeFile(kPickBookName, book);
    ASSERT_EQ(::chmod((directory / kPickBookName).c_str(), 0444), 0);
    EXPECT_EQ(removePick(files, entry).error, EACCES);
    EXPECT_EQ(readFile(kPickBookName), book);
    // The name has to be free for the link made below.
    std::filesystem::remove(directory / kPickBookName);

    writeFile("elsewhere.csv", book);
    std::filesystem::create_symlink("elsewhere.csv", directory / kPickBookName);
    // The refusal must leave both the link and the file it points to as they were.
    EXPECT_EQ(removePick(files, entry).error, ELOOP);
    EXPECT_EQ(readFile("elsewhere.csv"), book);
    EXPECT_TRUE(std::filesystem::is_symlink(directory / kPickBookName));
}

// In fail mode the chosen step returns ENOSPC and removePick goes on to clean up; in crash mode an
// exception leaves it at once, with no cleaning up. Either way the book must be whole.
TEST_F(RemovePickTest, CutOffAtAnyStepTheBookIsTheOldOneOrTheNewOneWhole) {
    const std::string before = kHeader + kGame1 + "\r\n" + kGame2 + "\r\n" + kGame3 + "\r\n";
    const std::string after = kHeader + kGame1 + "\r\n" + kGame3 + "\r\n";
    for (auto mode : {ScriptedFileSteps::Mode::fail, ScriptedFileSteps::Mode::crash}) {
        for (int step = 1;; ++step) {
            SCOPED_TRACE(testing::Message()
                         << (mode == ScriptedFileSteps::Mode::fail ? "fail " : "crash ") << step);
            writeFile(kPickBookName, before);
            const PickEntry entry = entryOf(kGame2);
            // Stands outside the block so that it can be read after a crash, when it still says
            // that nothing was removed.
            PickRemoval removal;
            {
                ScriptedFileSteps steps(directory, step, mode, ENOSPC);
                try {
                    const PickRemoval done = removePick(steps, entry);
                    removal = done;
                } catch (const SimulatedCrash&) {
                }
                // The run took fewer steps than the one to break, so every step has had its turn
                // in this mode.
                if (static_cast<int>(steps.taken.size()) < step) break;
            }
            const std::string now = readFile(kPickBookName);
            EXPECT_TRUE(now == before || now == after) << now;
            if (removal.removed) {
                EXPECT_EQ(now, after);
            }
            // After a plain failure the caller must get an error and find no temporary file. A
            // crash may leave one behind.
            if (mode == ScriptedFileSteps::Mode::fail && !removal.removed) {
                EXPECT_EQ(now, before);
                EXPECT_NE(removal.error, 0);
                EXPECT_FALSE(fileExists(std::string(kPickBookName) + ".new"));
            }
            // A removal cut off leaves nothing in the way of the next.
            if (now == before) {
                // This runs with any leftover temporary file still in place, which removePick
                // deletes before it creates its own.
                EXPECT_TRUE(removePick(files, entryOf(kGame2)).removed);
                EXPECT_EQ(readFile(kPickBookName), after);
            }
            std::filesystem::remove(directory / (std::string(kPickBookName) + ".new"));
        }
    }
}

// A power cut can also lose or tear writes that were made but not yet flushed. For each step the
// test goes through the cuts it is handed, each with a different part of the waiting operations
// kept. A removal that was reported must be there after the cut.
TEST_F(RemovePickTest, APowerCutAtAnyStepLeavesTheOldBookOrTheNewOneWholeAndARemovalLasts) {
    const std::string before = kHeader + kGame1 + "\r\n" + kGame2 + "\r\n" + kGame3 + "\r\n";
    const std::string after = kHeader + kGame1 + "\r\n" + kGame3 + "\r\n";
    for (int step = 1;; ++step) {
        bool finished = false;
        tryEveryPowerCut([&](const LastingFiles::Cut& cut) {
            SCOPED_TRACE(testing::Message()
                         << "cut at " << step << " keeping " << cut.lastingOperations
                         << ", torn at " << cut.tornAtBlocksOf);
            // An earlier cut may have left this file, and each try has to start from the same
            // directory.
            std::filesystem::remove(directory / (std::string(kPickBookName) + ".new"));
            writeFile(kPickBookName, before);
            const PickEntry entry = entryOf(kGame2);
            ScriptedFileSteps steps(directory, step, ScriptedFileSteps::Mode::powerCut);
            steps.powerCut = cut;
            PickRemoval removal;
            try {
                removal = removePick(steps, entry);
                // The program's next step, where the power may go once the game is removed.
                steps.openStoredFile(kPickBookName);
            } catch (const SimulatedCrash&) {
            }
            // The run ended before the chosen step, so there is nothing to vary and the outer loop
            // can stop.
            if (!steps.powerWasCut()) {
                finished = true;
                return std::size_t{0};
            }
            const std::string now = readFile(kPickBookName);
            EXPECT_TRUE(now == before || now == after) << now;
            // The new book is demanded in two cases: removePick had returned success, or its
            // rename is sure to have lasted. Otherwise the old book is just as good.
            if (removal.removed ||
                outlasts(steps, std::string("rename ") + kPickBookName) == Outlasts::surely) {
                EXPECT_EQ(now, after);
            }
            // The count of operations still waiting tells the caller which further cuts there are
            // to try at this step.
            return steps.operationsWaitingAtTheCut();
        });
        if (finished) break;
    }
}

}  // namespace
