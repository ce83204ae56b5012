/*
 * Tests replaceTypedFile by breaking it off at one step after another and looking at what stands
 * under the target's name. The two sweeps raise the step number until a run gets through without
 * being stopped, so they need not know how many steps there are. The fixture's replace feeds the
 * same three pieces each time, which leaves the old text and kNew as the contents to compare with.
 * The remaining tests put leftovers, links and directories in the way.
 */
#include "files/file_replacement.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "files/testing/files_fixture.h"
#include "files/testing/power_cut.h"

namespace {

const std::string kTarget = "LIST.TXT";
const std::string kFresh = kTarget + ".new";
const std::string kOld = "the old list\n";
const std::vector<std::string> kPieces = {"the new list, its first piece\n", "the second\n",
                                          "and the last\n"};
// Depends on kPieces standing above it: constants in one file are initialised in the order they
// are written.
const std::string kNew = kPieces[0] + kPieces[1] + kPieces[2];

class FileReplacementTest : public FilesTest {
protected:
    // The new list written through the steps, a piece at a time.
    int replace(FileSteps& steps) {
        // Starts again at 0 for each call, so one test can replace the file many times.
        std::size_t next = 0;
        return replaceTypedFile(steps, kTarget, [&](std::string& piece) {
            if (next == kPieces.size()) return false;
            piece = kPieces[next++];
            return true;
        });
    }
    // Clears both names first, as the run before may have left either behind.
    void setUp(bool existed) {
        std::filesystem::remove(directory / kTarget);
        std::filesystem::remove(directory / kFresh);
        if (existed) writeFile(kTarget, kOld);
    }
    // The target as it stands: the old file or the new one, whole.
    void expectOldOrNew(bool existed) {
        // No file is acceptable only where there was none to begin with.
        if (!fileExists(kTarget)) {
            EXPECT_FALSE(existed) << "the old file was lost";
            return;
        }
        const std::string now = readFile(kTarget);
        // A file holding just the first piece, or nothing, matches neither text and fails here.
        EXPECT_TRUE(now == kNew || (existed && now == kOld)) << now;
    }
};

TEST_F(FileReplacementTest, FailingOrCrashingAtAnyStepLeavesTheOldFileOrTheNewOneWhole) {
    for (bool existed : {true, false}) {
        for (auto mode : {ScriptedFileSteps::Mode::fail, ScriptedFileSteps::Mode::crash}) {
            for (int step = 1;; ++step) {
                SCOPED_TRACE(testing::Message()
                             << (existed ? "over a file, " : "a new file, ")
                             << (mode == ScriptedFileSteps::Mode::fail ? "fail " : "crash ")
                             << step);
                setUp(existed);
                int result = -1;
                {
                    // The inner block ends the life of these steps before the checks and the next
                    // replacement.
                    ScriptedFileSteps steps(directory, step, mode, ENOSPC);
                    try {
                        result = replace(steps);
                    } catch (const SimulatedCrash&) {
                    }
                    // Fewer steps taken than step means the script was never reached: a
                    // replacement of n steps ends the loop at n + 1, as a plain success.
                    if (static_cast<int>(steps.taken.size()) < step) {
                        EXPECT_EQ(result, 0);
                        EXPECT_EQ(readFile(kTarget), kNew);
                        break;
                    }
                }
                expectOldOrNew(existed);
                // A failed flush of the directory after the rename still gives 0, so a failing
                // step alone does not call for the old text.
                if (result == 0) {
                    EXPECT_EQ(readFile(kTarget), kNew);
                }
                if (mode == ScriptedFileSteps::Mode::fail && result != 0) {
                    EXPECT_EQ(result, ENOSPC);
                    // With no old file the target is expected to read as empty text.
                    EXPECT_EQ(readFile(kTarget), existed ? kOld : "");
                    EXPECT_FALSE(fileExists(kFresh));
                }
                // Whatever a crash left under the new file's name is no hindrance to the next.
                EXPECT_EQ(replace(files), 0);
                EXPECT_EQ(readFile(kTarget), kNew);
                EXPECT_FALSE(fileExists(kFresh));
            }
        }
    }
}

TEST_F(FileReplacementTest, APowerCutAtAnyStepLeavesTheOldFileOrTheNewOneWholeAndAWrittenOneLasts) {
    for (bool existed : {true, false}) {
        for (int step = 1;; ++step) {
            bool finished = false;
            tryEveryPowerCut([&](const LastingFiles::Cut& cut) {
                SCOPED_TRACE(testing::Message()
                             << (existed ? "over a file, " : "a new file, ") << "cut at " << step
                             << " keeping " << cut.lastingOperations << ", torn at "
                             << cut.tornAtBlocksOf);
                setUp(existed);
                ScriptedFileSteps steps(directory, step, ScriptedFileSteps::Mode::powerCut);
                steps.powerCut = cut;
                int result = -1;
                try {
                    // Assigned before the read below, so a cut at that read still counts as a
                    // finished replacement.
                    result = replace(steps);
                    // The next step of the program, where the power may go once the file is
                    // written.
                    steps.openToRead(kTarget);
                } catch (const SimulatedCrash&) {
                }
                if (!steps.powerWasCut()) {
                    // Set from inside the callback, since only a run that meets no cut shows that
                    // step lies past the last one.
                    finished = true;
                    return std::size_t{0};
                }
                expectOldOrNew(existed);
                // A cut can come after the rename while result is still -1, so the second
                // condition asks for the new text wherever the rename is sure to last.
                if (result == 0 || outlasts(steps, "renameTyped " + kTarget) == Outlasts::surely) {
                    EXPECT_EQ(readFile(kTarget), kNew);
                }
                return steps.operationsWaitingAtTheCut();
            });
            if (finished) break;
        }
    }
}

TEST_F(FileReplacementTest, WhatStandsUnderTheNewFilesNameIsRemovedFirst) {
    // A write cut off before it was renamed.
    writeFile(kTarget, kOld);
    writeFile(kFresh, "the first piece of a list cut off");
    EXPECT_EQ(replace(files), 0);
    EXPECT_EQ(readFile(kTarget), kNew);
    EXPECT_FALSE(fileExists(kFresh));

    // A link there goes; what it points at is not written.
    writeFile("elsewhere", "someone else's");
    std::filesystem::create_symlink("elsewhere", directory / kFresh);
    EXPECT_EQ(replace(files), 0);
    EXPECT_EQ(readFile(kTarget), kNew);
    EXPECT_EQ(readFile("elsewhere"), "someone else's");
    EXPECT_FALSE(std::filesystem::is_symlink(directory / kFresh));

    // A directory there cannot be removed: nothing is written and the old file stays.
    writeFile(kTarget, kOld);
    std::filesystem::create_directory(directory / kFresh);
    // The error number for unlinking a directory differs between systems, so any nonzero result
    // will do.
    EXPECT_NE(replace(files), 0);
    EXPECT_EQ(readFile(kTarget), kOld);
    EXPECT_TRUE(std::filesystem::is_directory(directory / kFresh));
}

TEST_F(FileReplacementTest, ALinkOrAnythingButAPlainFileInThePathsPlaceIsRefused) {
    writeFile("elsewhere", kOld);
    std::filesystem::create_symlink("elsewhere", directory / kTarget);
    // The refusal comes from the status of the name itself, before a new file is made.
    EXPECT_EQ(replace(files), ELOOP);
    EXPECT_EQ(readFile("elsewhere"), kOld);
    EXPECT_TRUE(std::filesystem::is_symlink(directory / kTarget));
    std::filesystem::remove(directory / kTarget);
    std::filesystem::create_directory(directory / kTarget);
    EXPECT_EQ(replace(files), EINVAL);
    EXPECT_FALSE(fileExists(kFresh));
}

}  // namespace
