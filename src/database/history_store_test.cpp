/*
 * Runs storeHistory and readStoredHistory against real files, with ScriptedFileSteps recording the
 * file operations taken and able to fail or crash at a chosen one. A table of old and new Daily 3
 * histories feeds most of the tests, and the files are laid down afresh before each change is
 * tried. The crash and failure tests strike step 1, then step 2 and so on, until a run ends
 * without reaching the chosen step. Afterwards the bytes on disk are compared with the old and the
 * new history, and the count is loaded anew from BATCH.DAT.
 */
#include "database/history_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "console/testing/program_fixture.h"
#include "database/testing/scripted_file_steps.h"
#include "history/history_file.h"

namespace {

// Lays the four counts end to end as 4-byte floats, 16 bytes in all: countsBytes(3, 1, 0, 0) has
// the 3 in bytes 0 to 3 and the 1 in bytes 4 to 7.
std::string countsBytes(float d3, float d4, float c40, float l54) {
    std::string bytes;
    for (float value : {d3, d4, c40, l54}) {
        char b[4];
        std::memcpy(b, &value, 4);  // the machines we run on are little-endian, as the file is
        bytes.append(b, 4);
    }
    return bytes;
}

// The history files and BATCH.DAT a change starts from, and the Daily 3 history it makes.
struct Change {
    const char* what;
    std::string oldDraw1;
    float oldCount;
    // Three digits make one record, so the new count needs no field of its own: 12 bytes are 4
    // draws.
    std::string newDraw1;
};

// The cases grow and shrink the history, to and from empty as well, because the direction decides
// the order of the writes. Other tests take kChanges[0] and count on it adding the draw 444 to
// three draws, so new cases belong after it.
const std::vector<Change> kChanges = {
    {"a draw added", "111222333", 3, "111222333444"},
    {"the last draw removed", "111222333", 3, "111222"},
    {"replaced by more", "111222333", 3, "444555666777"},
    {"replaced by fewer", "111222333", 3, "444"},
    {"a first draw", "", 0, "444"},
    {"the only draw removed", "111", 1, ""},
};

class HistoryStoreTest : public ProgramTest {
protected:
    void setUp(const Change& change) {
        // A simulated crash can leave the side file behind, and later checks expect it to be
        // absent.
        std::filesystem::remove(directory / "DRAW1.DAT.new");
        writeFile("DRAW1.DAT", change.oldDraw1);
        writeFile("DRAW2.DAT", "1234");
        // The Daily 4 count of 1 matches the single record in DRAW2.DAT. The four letters at the
        // end stand for bytes past the counts, which a change must leave alone.
        writeFile("BATCH.DAT", countsBytes(change.oldCount, 1, 0, 0) + "tail");
    }

    std::optional<WriteFailure> store(FileSteps& steps, std::string_view records) {
        return storeHistory(steps, program.countsFile, program.counts, HistoryGame::daily3,
                            records);
    }

    // What a fresh run of the program would read.
    float storedCount(HistoryGame game) {
        // New objects rather than the fixture's program.countsFile and program.counts, so that a
        // count changed only in memory is not taken for a stored one.
        CountsFile file;
        DrawCounts counts;
        loadDrawCounts(counts, file);
        return drawCount(counts, game);
    }
};

TEST_F(HistoryStoreTest, WritesAGrowingCountAfterTheHistoryAndAShrinkingOneBefore) {
    // The new bytes are flushed and closed under another name before the rename, so DRAW1.DAT is
    // at no moment half written. Flushing the directory then makes the rename itself last.
    const std::vector<std::string> history = {"create DRAW1.DAT.new", "write DRAW1.DAT.new",
                                              "flush DRAW1.DAT.new",  "close DRAW1.DAT.new",
                                              "rename DRAW1.DAT",     "flushDirectory ."};
    const std::vector<std::string> counts = {"writeAt BATCH.DAT", "flush BATCH.DAT"};
    // Both orders open BATCH.DAT before anything else, so a counts file that cannot be opened is
    // found while the history is still untouched.
    std::vector<std::string> historyFirst = {"openInPlace BATCH.DAT"};
    historyFirst.insert(historyFirst.end(), history.begin(), history.end());
    historyFirst.insert(historyFirst.end(), counts.begin(), counts.end());
    historyFirst.push_back("close BATCH.DAT");
    std::vector<std::string> countFirst = {"openInPlace BATCH.DAT"};
    countFirst.insert(countFirst.end(), counts.begin(), counts.end());
    countFirst.insert(countFirst.end(), history.begin(), history.end());
    countFirst.push_back("close BATCH.DAT");
    for (const Change& change : kChanges) {
        setUp(change);
        ScriptedFileSteps steps;
        EXPECT_EQ(store(steps, change.newDraw1), std::nullopt) << change.what;
        // Byte lengths can stand in for counts because all records here are 3 bytes: 9 bytes to 6
        // shrinks, 9 to 12 grows.
        const bool shrinking = change.newDraw1.size() < change.oldDraw1.size();
        EXPECT_EQ(steps.taken, shrinking ? countFirst : historyFirst) << change.what;
        EXPECT_EQ(readFile("DRAW1.DAT"), change.newDraw1) << change.what;
        const float count = static_cast<float>(change.newDraw1.size() / 3);
        // The other counts and the bytes after the record are kept as they were.
        EXPECT_EQ(readFile("BATCH.DAT"), countsBytes(count, 1, 0, 0) + "tail") << change.what;
        EXPECT_EQ(program.counts.daily3Draws, count) << change.what;
        EXPECT_EQ(readFile("DRAW2.DAT"), "1234");
        EXPECT_FALSE(fileExists("DRAW1.DAT.new")) << change.what;
    }
}

// The rename puts a newly created file in the old one's place, so the old mode and owner survive
// only if they are carried over to it.
TEST_F(HistoryStoreTest, KeepsTheHistoryFilesOwnerAndPermissions) {
    // The usual umask would narrow a mode the player widened.
    const mode_t umask = ::umask(022);
    // Only root may give a file to another user, so the owner is checked only when the tests run
    // as root.
    const bool root = ::geteuid() == 0;
    // With the umask of 022 a file created with 0666 would end up 0644, and 0664 would become 0644
    // too, so these two modes show whether the mode is set explicitly; 0640 passes the umask
    // unchanged.
    for (mode_t mode : {0640, 0666, 0664}) {
        setUp(kChanges[0]);
        ASSERT_EQ(::chmod("DRAW1.DAT", mode), 0);
        // Root changing someone's files must leave them theirs to change.
        if (root) {
            ASSERT_EQ(::chown("DRAW1.DAT", 65534, 65534), 0);
        }
        ScriptedFileSteps steps;
        ASSERT_EQ(store(steps, "111222333444"), std::nullopt);
        struct stat info;
        ASSERT_EQ(::stat("DRAW1.DAT", &info), 0);
        EXPECT_EQ(info.st_mode & 0777, mode);
        if (root) {
            EXPECT_EQ(info.st_uid, 65534u);
            EXPECT_EQ(info.st_gid, 65534u);
        }
    }
    ::umask(umask);
}

TEST_F(HistoryStoreTest, ACrashAtAnyStepLeavesTheHistoryReadable) {
    for (const Change& change : kChanges) {
        // No upper bound is needed: the first step number past the last step taken gives a run
        // that does not crash, and that run ends the loop.
        for (int step = 1;; ++step) {
            setUp(change);
            bool crashed = false;
            {
                // The block destroys the steps object before the files are looked at, as the end
                // of the process would.
                ScriptedFileSteps steps(step, ScriptedFileSteps::Mode::crash);
                try {
                    store(steps, change.newDraw1);
                } catch (const SimulatedCrash&) {
                    crashed = true;
                }
            }
            const std::string where =
                std::string(change.what) + ", crash at step " + std::to_string(step);
            const std::string draw1 = readFile("DRAW1.DAT");
            const float count = storedCount(HistoryGame::daily3);
            // Every draw the analysis reads is whole and belongs to the old or the new history.
            ASSERT_EQ(draw1.size() % 3, 0u) << where;
            // A count past the end of the history is what the write order prevents. Were the count
            // raised to 4 while the file still had 9 bytes, 12 would exceed 9 here.
            ASSERT_LE(count * 3, static_cast<float>(draw1.size())) << where;
            // Only the counted draws matter, as the file may hold more. In the case of being
            // replaced by more, a crash between the two writes leaves 444555666777 with the old
            // count of 3, so 444555666 is read, which begins the new history.
            const std::string read = draw1.substr(0, static_cast<std::size_t>(count) * 3);
            EXPECT_TRUE(change.oldDraw1.starts_with(read) || change.newDraw1.starts_with(read))
                << where << ": " << read;
            // The same files are also read through HistoryFile, which must agree with the plain
            // byte arithmetic above. Its records are numbered from 1, so record 2 starts at byte
            // (2 - 1) * 3 = 3.
            HistoryFile reader(HistoryGame::daily3);
            reader.open(count);
            ASSERT_EQ(reader.draws(), static_cast<std::int64_t>(count)) << where;
            for (std::int64_t r = 1; r <= reader.draws(); ++r) {
                const auto values = reader.fieldValues(r);
                ASSERT_EQ(values.size(), 3u) << where;
                for (int i = 0; i < 3; ++i)
                    EXPECT_EQ(values[i], read[(r - 1) * 3 + i] - '0') << where << " record " << r;
            }
            EXPECT_TRUE(draw1 == change.oldDraw1 || draw1 == change.newDraw1) << where;
            EXPECT_EQ(storedCount(HistoryGame::daily4), 1) << where;
            EXPECT_EQ(readFile("DRAW2.DAT"), "1234") << where;
            // The next run of the program can make the change after all.
            {
                ScriptedFileSteps steps;
                // This starts from whatever the crash left on disk, so a left-over side file or a
                // count that does not match the history must not stop it.
                EXPECT_EQ(store(steps, change.newDraw1), std::nullopt) << where;
            }
            EXPECT_EQ(readFile("DRAW1.DAT"), change.newDraw1) << where;
            EXPECT_EQ(storedCount(HistoryGame::daily3), change.newDraw1.size() / 3) << where;
            // Tested last, so that the run without a crash goes through all the checks too.
            if (!crashed) break;
        }
    }
}

TEST_F(HistoryStoreTest, AFailingStepChangesNothing) {
    for (const Change& change : kChanges) {
        for (int step = 1;; ++step) {
            setUp(change);
            const std::string draw1 = readFile("DRAW1.DAT");
            const std::string batch = readFile("BATCH.DAT");
            ScriptedFileSteps steps(step, ScriptedFileSteps::Mode::fail, ENOSPC);
            const auto failure = store(steps, change.newDraw1);
            // The failing step is itself recorded, and undoing the change may add more steps after
            // it. Fewer entries than the step number therefore means that the failure was never
            // reached.
            if (static_cast<int>(steps.taken.size()) < step) break;  // every step went through
            // Steps are numbered from 1 and the vector from 0.
            const std::string failed = steps.taken[step - 1];
            const std::string where = std::string(change.what) + ", failing " + failed +
                                      " at step " + std::to_string(step);
            // The new version is in place by then, or every byte has been flushed.
            if (failed == "flushDirectory ." || failed == "close BATCH.DAT") {
                // A failure this late must be reported as success, since the change has already
                // been made.
                EXPECT_EQ(failure, std::nullopt) << where;
                EXPECT_EQ(readFile("DRAW1.DAT"), change.newDraw1) << where;
                continue;
            }
            ASSERT_NE(failure, std::nullopt) << where;
            EXPECT_EQ(failure->error, ENOSPC) << where;
            EXPECT_TRUE(failure->restored) << where;
            // The entry is the operation, a space and the file. The player is told of the history
            // itself, so "write DRAW1.DAT.new" must be reported as DRAW1.DAT.
            std::string file = failed.substr(failed.find(' ') + 1);
            if (file.ends_with(".new")) file.erase(file.size() - 4);
            EXPECT_EQ(failure->fileName, file) << where;
            EXPECT_EQ(readFile("DRAW1.DAT"), draw1) << where;
            EXPECT_EQ(readFile("BATCH.DAT"), batch) << where;
            EXPECT_FALSE(fileExists("DRAW1.DAT.new")) << where;
            // The count in memory must match the restored files, or the running program would go
            // on with a wrong number of draws.
            EXPECT_EQ(program.counts.daily3Draws, change.oldCount) << where;
        }
    }
}

TEST_F(HistoryStoreTest, AFailedCountWriteIsUndoneWhateverBatchDatHeld) {
    const std::string full = countsBytes(3, 1, 0, 0) + "tail";
    // Lengths of 0, 8 and 20 bytes: an empty file, one that stops after the two daily counts, and
    // a full one.
    for (const std::string& batch : {std::string(), full.substr(0, 8), full}) {
        for (auto mode : {ScriptedFileSteps::Mode::fail, ScriptedFileSteps::Mode::keepFailing}) {
            setUp(kChanges[0]);  // a draw added: the history first, the count after
            writeFile("BATCH.DAT", batch);
            // A run without failures finds where the count write comes for this very BATCH.DAT,
            // instead of fixing a step number in the test. The files are then set up again,
            // because this run has changed them.
            ScriptedFileSteps dryRun;
            ASSERT_EQ(store(dryRun, "111222333444"), std::nullopt);
            const auto countWrite = std::find(dryRun.taken.begin(), dryRun.taken.end(),
                                              std::string("writeAt BATCH.DAT"));
            ASSERT_NE(countWrite, dryRun.taken.end());
            setUp(kChanges[0]);
            writeFile("BATCH.DAT", batch);

            // The index is turned into a step number. In the order for a growing count, one open
            // and six history steps come first, so index 7 is step 8.
            ScriptedFileSteps steps(static_cast<int>(countWrite - dryRun.taken.begin()) + 1, mode,
                                    ENOSPC);
            const auto failure = store(steps, "111222333444");
            const std::string where = std::to_string(batch.size()) + " bytes of BATCH.DAT" +
                                      (mode == ScriptedFileSteps::Mode::fail ? "" : ", kept full");
            ASSERT_NE(failure, std::nullopt) << where;
            EXPECT_EQ(failure->fileName, "BATCH.DAT") << where;
            // The history goes back even when the counts could not be written back.
            EXPECT_EQ(readFile("DRAW1.DAT"), "111222333") << where;
            // A short file is not padded out to a whole record: that too needs space.
            EXPECT_EQ(readFile("BATCH.DAT"), batch) << where;
            // When the failures go on, the test asks nothing of the restored flag, only that the
            // files are right.
            if (mode == ScriptedFileSteps::Mode::fail) {
                EXPECT_TRUE(failure->restored) << where;
            }
        }
    }
}

TEST_F(HistoryStoreTest, ReadsWhatTheAnalysisWouldRead) {
    struct Case {
        std::string draw1;
        float count;
        long wholeRecords, draws;
    };
    // The draws are the smaller of the whole records and the count, cut to a whole number and not
    // below 0. Seven bytes with a count of 3 hold 2 whole records, so 2 draws; a count of 1.5
    // gives 1. The case that is not a number must give 0, as converting it to an integer is
    // undefined.
    const std::vector<Case> cases = {
        {"111222333", 3, 3, 3}, {"111222333", 2, 3, 2}, {"111222", 5, 2, 2},
        {"1112223", 3, 2, 2},   {"111222", 1.5f, 2, 1}, {"111222", -1, 2, 0},
        {"111222", 0.5f, 2, 0}, {"", 50, 0, 0},         {"111", std::nanf(""), 1, 0},
    };
    for (const Case& c : cases) {
        writeFile("DRAW1.DAT", c.draw1);
        DrawCounts counts;
        counts.daily3Draws = c.count;
        const StoredHistory history = readStoredHistory(counts, HistoryGame::daily3);
        EXPECT_TRUE(history.readable);
        EXPECT_EQ(history.wholeRecords, c.wholeRecords) << c.draw1 << " " << c.count;
        EXPECT_EQ(history.draws, c.draws) << c.draw1 << " " << c.count;
        // For 1112223 this is 111222: the odd byte at the end belongs to no record and is left
        // out.
        EXPECT_EQ(history.drawBytes(), c.draw1.substr(0, c.draws * 3));
    }
    std::filesystem::remove(directory / "DRAW1.DAT");
    const StoredHistory missing = readStoredHistory(DrawCounts{}, HistoryGame::daily3);
    EXPECT_FALSE(missing.fileExists);
    // A missing file reads as an empty history, so a first draw can still be stored; only a file
    // that is there but cannot be read blocks a change.
    EXPECT_TRUE(missing.readable);
    EXPECT_FALSE(fileExists("DRAW1.DAT"));  // looking does not create it
}

}  // namespace
