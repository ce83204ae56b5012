#include "upkeep/history_store.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "files/testing/files_fixture.h"
#include "files/testing/power_cut.h"
#include "files/testing/scripted_file_steps.h"
#include "history/testing/counts_bytes.h"
#include "history/testing/draw_date_printer.h"
#include "upkeep/change_record.h"

namespace {

// Runs the steps until the power cut; true when it came.
template <typename Run>
bool crashesAt(const ScriptedFileSteps& steps, Run run) {
    try {
        run();
    } catch (const SimulatedCrash&) {
    }
    return steps.powerWasCut();
}

using Dates = std::optional<std::string>;  // a dates file, none when there is none

AddedDraws daily3Draws(std::string records, const std::vector<DrawDate>& dates = {}) {
    PackedDates packed;
    for (const DrawDate& date : dates) packed.push_back(date);
    return heldDraws(std::move(records), std::move(packed), 3);
}

// The pieces a source gives, cut again in pieces of these sizes in turn, whatever a record's
// edge; none cuts nothing.
using PieceSizes = std::vector<std::size_t>;

AddedDraws inPieces(AddedDraws draws, const PieceSizes& sizes) {
    if (sizes.empty()) return draws;
    const auto cut = [&sizes](std::function<bool(const PieceSink&)> source) {
        return [source = std::move(source), sizes](const PieceSink& sink) {
            std::string all;
            source([&](std::string_view piece) {
                all += piece;
                return true;
            });
            const std::string_view rest = all;
            for (std::size_t at = 0, i = 0; at < rest.size(); ++i) {
                const std::size_t size = sizes[i % sizes.size()];
                if (!sink(rest.substr(at, size))) return false;
                at += size;
            }
            return true;
        };
    };
    draws.writeRecords = cut(draws.writeRecords);
    draws.writeDates = cut(draws.writeDates);
    return draws;
}

const std::vector<PieceSizes> kPieceSizes = {{}, {1}, {7}, {2, 5, 1}};

// The history files and BATCH.DAT a change starts from, and the Daily 3 history it makes; the
// Daily 3 dates file before and after.
struct Change {
    const char* what;
    std::string oldDraw1;
    float oldCount;
    long kept;
    std::string added;
    std::string newDraw1;
    Dates oldDates1 = std::nullopt;
    std::vector<DrawDate> addedDates = {};
    Dates newDates1 = std::nullopt;
};

const std::vector<Change> kChanges = {
    {"a draw added", "111222333", 3, 3, "444", "111222333444"},
    {"the last draw removed",
     "111222333",
     3,
     2,
     "",
     "111222",
     "20240101M20240101E20240102M",
     {},
     "20240101M20240101E"},
    {"replaced by more", "111222333", 3, 0, "444555666777", "444555666777", "20240101M", {}, ""},
    {"replaced by fewer",
     "111222333",
     3,
     0,
     "444",
     "444",
     std::nullopt,
     {{2024, 6, 13, 'E'}},
     "20240613E"},
    {"a first draw", "", 0, 0, "444", "444"},
    {"the only draw removed", "111", 1, 0, "", "", "20240101 20240102 ", {}, ""},
    {"a dated draw after fewer dates",
     "111222333",
     3,
     3,
     "444",
     "111222333444",
     "20240101M20240101E",
     {{2024, 1, 2, 'M'}},
     "20240101M20240101E         20240102M"},
    {"a draw without a date after dates beyond the history",
     "111222",
     2,
     2,
     "333",
     "111222333",
     "20240101M20240101E20240102M",
     {{}},
     "20240101M20240101E"},
};

class HistoryStoreTest : public FilesTest {
public:
    DrawCounts counts;
    CountsFile countsFile{files};

    void setUp(const Change& change) {
        writeFile("DRAW1.DAT", change.oldDraw1);
        writeFile("DRAW2.DAT", "1234");
        writeFile("BATCH.DAT", countsBytes(change.oldCount, 1, 0, 0) + "tail");
        std::filesystem::remove(directory / "DATE1.DAT");
        if (change.oldDates1) writeFile("DATE1.DAT", *change.oldDates1);
    }

    // The change as the player asks for it, having been shown the history as it stands, its
    // added draws given in pieces of these sizes.
    std::optional<WriteFailure> store(FileSteps& steps, const Change& change,
                                      const PieceSizes& pieces = {}) {
        return changeHistories(
            {files, countsFile, counts}, steps,
            {{HistoryGame::daily3, change.kept,
              inPieces(daily3Draws(change.added, change.addedDates), pieces), shown()}});
    }

    Dates dates1() const {
        if (!std::filesystem::exists(std::filesystem::symlink_status(directory / "DATE1.DAT")))
            return std::nullopt;
        return readFile("DATE1.DAT");
    }

    // The files a change leaves, with a dates file or without.
    static std::vector<std::string> filesWith(const Dates& dates1) {
        if (dates1) return {"BATCH.DAT", "DATE1.DAT", "DRAW1.DAT", "DRAW2.DAT"};
        return {"BATCH.DAT", "DRAW1.DAT", "DRAW2.DAT"};
    }
    ShownHistory shown(HistoryGame game = HistoryGame::daily3) {
        loadDrawCounts(counts, countsFile);
        return readStoredHistory(files, counts, game).shown();
    }

    // The files but the lock file, which stays once made.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(directory))
            if (entry.path().filename() != kLockFileName) found.push_back(entry.path().filename());
        std::sort(found.begin(), found.end());
        return found;
    }
};

TEST_F(HistoryStoreTest, CommitsByRenamingTheChangeRecordBeforeAnyHistoryIsReplaced) {
    setUp(kChanges[0]);
    ScriptedFileSteps steps{directory};
    ASSERT_EQ(store(steps, kChanges[0]), std::nullopt);
    // Under the lock: the record of an earlier change looked for, what the change builds on
    // (the counts, the history and its dates file, here none) read through one descriptor each, the
    // new history written and its name flushed, then the commit, and the history found whole by its
    // content before it is renamed.
    const std::vector<std::string> expected = {
        "lock NUMBERDROME.LCK",      "openToCheck HISTORY.CHG", "openInPlace BATCH.DAT",
        "readAt BATCH.DAT",          "close BATCH.DAT",         "openToCheck DRAW1.DAT",
        "openToCheck DATE1.DAT",     "create DRAW1.DAT.new",    "readAt DRAW1.DAT",
        "write DRAW1.DAT.new",       "write DRAW1.DAT.new",     "flush DRAW1.DAT.new",
        "close DRAW1.DAT.new",       "close DRAW1.DAT",         "create HISTORY.CHG.new",
        "write HISTORY.CHG.new",     "flush HISTORY.CHG.new",   "close HISTORY.CHG.new",
        "flushDirectory .",          "rename HISTORY.CHG",      "flushDirectory .",
        "openToCheck DRAW1.DAT.new", "readAt DRAW1.DAT.new",    "rename DRAW1.DAT",
        "flushDirectory .",          "close DRAW1.DAT.new",     "openInPlace BATCH.DAT",
        "writeAt BATCH.DAT",         "flush BATCH.DAT",         "close BATCH.DAT",
        "remove HISTORY.CHG",        "flushDirectory .",
    };
    EXPECT_EQ(steps.taken, expected);
    EXPECT_TRUE(fileExists(kLockFileName));
    EXPECT_EQ(readFile("DRAW1.DAT"), "111222333444");
    // The other counts and the bytes after the record are kept as they were.
    EXPECT_EQ(readFile("BATCH.DAT"), countsBytes(4, 1, 0, 0) + "tail");
    EXPECT_EQ(counts.daily3Draws, 4);
    EXPECT_EQ(names(), (std::vector<std::string>{"BATCH.DAT", "DRAW1.DAT", "DRAW2.DAT"}));

    // The dates file is written before the commit and renamed after it, as its history is.
    setUp(kChanges[6]);
    ScriptedFileSteps dated{directory};
    ASSERT_EQ(store(dated, kChanges[6]), std::nullopt);
    const auto at = [&](const std::string& step) {
        const auto found = std::find(dated.taken.begin(), dated.taken.end(), step);
        EXPECT_NE(found, dated.taken.end()) << step;
        return found - dated.taken.begin();
    };
    EXPECT_LT(at("close DRAW1.DAT.new"), at("create DATE1.DAT.new"));
    EXPECT_LT(at("flush DATE1.DAT.new"), at("flushDirectory ."));
    EXPECT_LT(at("rename HISTORY.CHG"), at("openToCheck DATE1.DAT.new"));
    EXPECT_LT(at("rename DRAW1.DAT"), at("rename DATE1.DAT"));
    EXPECT_LT(at("rename DATE1.DAT"), at("writeAt BATCH.DAT"));
    EXPECT_EQ(dates1(), kChanges[6].newDates1);
}

TEST_F(HistoryStoreTest, KeepsTheHistoryFilesOwnerAndPermissions) {
    // The usual umask would narrow a mode the player widened.
    const mode_t umask = ::umask(022);
    const bool root = ::geteuid() == 0;
    const Change& dated = kChanges[6];
    ASSERT_TRUE(dated.oldDates1 && dated.newDates1);
    for (mode_t mode : {0640, 0666, 0664}) {
        setUp(dated);
        for (const char* name : {"DRAW1.DAT", "DATE1.DAT"}) {
            ASSERT_EQ(::chmod((directory / name).c_str(), mode), 0);
            // Root changing someone's files must leave them theirs to change.
            if (root) {
                ASSERT_EQ(::chown((directory / name).c_str(), 65534, 65534), 0);
            }
        }
        ScriptedFileSteps steps{directory};
        ASSERT_EQ(store(steps, dated), std::nullopt);
        EXPECT_EQ(dates1(), dated.newDates1);
        for (const char* name : {"DRAW1.DAT", "DATE1.DAT"}) {
            struct stat info;
            ASSERT_EQ(::stat((directory / name).c_str(), &info), 0);
            EXPECT_EQ(info.st_mode & 0777, mode) << name;
            if (root) {
                EXPECT_EQ(info.st_uid, 65534u) << name;
                EXPECT_EQ(info.st_gid, 65534u) << name;
            }
        }
    }
    // A first dates file is made as any new file is.
    setUp(kChanges[3]);
    ScriptedFileSteps steps{directory};
    ASSERT_EQ(store(steps, kChanges[3]), std::nullopt);
    struct stat info;
    ASSERT_EQ(::stat((directory / "DATE1.DAT").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
    EXPECT_EQ(info.st_uid, ::geteuid());
    ::umask(umask);
}

// A step that fails before the commit point changes nothing; one after it leaves the change
// to be finished, and the next attempt finishes it.
// The added draws are given whole and in pieces, so that a write fails part-way through them.
TEST_F(HistoryStoreTest, AFailingStepChangesNothingOrLeavesTheChangeToFinish) {
    for (const Change& change : kChanges) {
        for (const auto& [pieces, error] : std::vector<std::pair<PieceSizes, int>>{
                 {{}, ENOSPC}, {{}, EFBIG}, {{}, EIO}, {{1}, ENOSPC}, {{2, 5, 1}, EIO}}) {
            for (int step = 1;; ++step) {
                setUp(change);
                const std::string batch = readFile("BATCH.DAT");
                ScriptedFileSteps steps(directory, step, ScriptedFileSteps::Mode::fail, error);
                const auto failure = store(steps, change, pieces);
                if (static_cast<int>(steps.taken.size()) < step) break;  // every step went through
                const std::string failed = steps.taken[step - 1];
                const auto commit = std::find(steps.taken.begin(), steps.taken.end(),
                                              std::string("rename HISTORY.CHG"));
                const bool committed = commit - steps.taken.begin() < step - 1;
                const std::string where = std::string(change.what) + " in " +
                                          std::to_string(pieces.size()) + " piece sizes, failing " +
                                          failed + " at step " + std::to_string(step) + " with " +
                                          std::strerror(error);
                if (!failure) {
                    // Only flushes whose loss a power cut alone could show may fail unnoticed,
                    // and the look for an earlier change's record where none stands.
                    EXPECT_TRUE(failed.starts_with("flushDirectory") ||
                                failed.starts_with("close") || failed == "openToCheck HISTORY.CHG")
                        << where;
                    EXPECT_EQ(readFile("DRAW1.DAT"), change.newDraw1) << where;
                    EXPECT_EQ(dates1(), change.newDates1) << where;
                    EXPECT_FALSE(changeUnfinished(files)) << where;
                    continue;
                }
                EXPECT_EQ(failure->error, error) << where;
                EXPECT_TRUE(failure->attempted) << where;
                EXPECT_EQ(failure->restored, !committed) << where;
                if (!committed) {
                    EXPECT_EQ(readFile("DRAW1.DAT"), change.oldDraw1) << where;
                    EXPECT_EQ(readFile("BATCH.DAT"), batch) << where;
                    EXPECT_EQ(counts.daily3Draws, change.oldCount) << where;
                    EXPECT_EQ(dates1(), change.oldDates1) << where;
                    EXPECT_EQ(names(), filesWith(change.oldDates1)) << where;
                    continue;
                }
                EXPECT_TRUE(changeUnfinished(files)) << where;
                FileSteps plain(directory);
                EXPECT_EQ(recoverChange(plain), std::nullopt) << where;
                EXPECT_EQ(readFile("DRAW1.DAT"), change.newDraw1) << where;
                EXPECT_EQ(dates1(), change.newDates1) << where;
                EXPECT_EQ(names(), filesWith(change.newDates1)) << where;
                EXPECT_EQ(
                    readFile("BATCH.DAT"),
                    countsBytes(static_cast<float>(change.newDraw1.size() / 3), 1, 0, 0) + "tail")
                    << where;
            }
        }
    }
}

// What was not flushed is lost at a power cut, in the change and again in the recovery at the
// next start; whatever is lost, the next start that runs to its end leaves the old files or the
// new ones, whole.
TEST_F(HistoryStoreTest, APowerCutInTheChangeOrItsRecoveryLeavesTheOldFilesOrTheNew) {
    for (const Change& change : kChanges) {
        const std::string oldBatch = countsBytes(change.oldCount, 1, 0, 0) + "tail";
        const std::string newBatch =
            countsBytes(static_cast<float>(change.newDraw1.size() / 3), 1, 0, 0) + "tail";
        bool cut = true;
        for (int step = 1; cut; ++step) {
            tryEveryPowerCut([&](const LastingFiles::Cut& lasting) {
                std::size_t waiting = 0;
                bool recoveryCut = true;
                for (int recoveryStep = 1; recoveryCut; ++recoveryStep) {
                    for (const auto& entry : std::filesystem::directory_iterator(directory))
                        std::filesystem::remove(entry);
                    setUp(change);
                    ScriptedFileSteps steps(directory, step, ScriptedFileSteps::Mode::powerCut);
                    steps.powerCut = lasting;
                    cut = crashesAt(steps, [&] { store(steps, change); });
                    waiting = steps.operationsWaitingAtTheCut();
                    const Outlasts commit = outlasts(steps, "rename HISTORY.CHG");
                    ScriptedFileSteps recovery(directory, recoveryStep,
                                               ScriptedFileSteps::Mode::powerCut);
                    recoveryCut = crashesAt(recovery, [&] { recoverChange(recovery); });
                    const std::string where =
                        std::string(change.what) + ", power cut at step " + std::to_string(step) +
                        " (" + (cut ? steps.taken.back() : "none") + ") keeping " +
                        std::to_string(lasting.lastingOperations) + " of " +
                        std::to_string(waiting) + ", torn at " +
                        std::to_string(lasting.tornAtBlocksOf) + ", then at recovery step " +
                        std::to_string(recoveryStep);
                    FileSteps plain(directory);
                    EXPECT_EQ(recoverChange(plain), std::nullopt) << where;
                    const std::string draw1 = readFile("DRAW1.DAT");
                    if (!cut || commit == Outlasts::surely)
                        EXPECT_EQ(draw1, change.newDraw1) << where;
                    else if (commit == Outlasts::never)
                        EXPECT_EQ(draw1, change.oldDraw1) << where;
                    else
                        EXPECT_TRUE(draw1 == change.oldDraw1 || draw1 == change.newDraw1) << where;
                    EXPECT_EQ(readFile("BATCH.DAT"), draw1 == change.newDraw1 ? newBatch : oldBatch)
                        << where;
                    EXPECT_EQ(readFile("DRAW2.DAT"), "1234") << where;
                    const Dates dates =
                        draw1 == change.newDraw1 ? change.newDates1 : change.oldDates1;
                    EXPECT_EQ(dates1(), dates) << where;
                    EXPECT_EQ(names(), filesWith(dates)) << where;
                    if (!cut) break;
                }
                return waiting;
            });
        }
    }
}

// Pieces of any size, cut inside a record or across several, make the same files and the same
// change record, which names their lengths and checks, as the draws given whole.
TEST_F(HistoryStoreTest, AddedDrawsInPiecesMakeTheSameChangeAsGivenWhole) {
    for (const Change& change : kChanges) {
        std::optional<std::string> wholeRecord;
        for (const PieceSizes& pieces : kPieceSizes) {
            const std::string where =
                std::string(change.what) + " in " + std::to_string(pieces.size()) + " piece sizes";
            setUp(change);
            ScriptedFileSteps dryRun{directory};
            ASSERT_EQ(store(dryRun, change, pieces), std::nullopt) << where;
            const auto rename = std::find(dryRun.taken.begin(), dryRun.taken.end(),
                                          std::string("rename HISTORY.CHG"));
            ASSERT_NE(rename, dryRun.taken.end()) << where;
            setUp(change);
            ScriptedFileSteps steps{directory};
            std::string record;
            steps.beforeStep(static_cast<int>(rename - dryRun.taken.begin()) + 2,
                             [&] { record = readFile(kChangeRecordName); });
            ASSERT_EQ(store(steps, change, pieces), std::nullopt) << where;
            if (!wholeRecord) wholeRecord = record;
            EXPECT_EQ(record, *wholeRecord) << where;
            EXPECT_EQ(readFile("DRAW1.DAT"), change.newDraw1) << where;
            EXPECT_EQ(dates1(), change.newDates1) << where;
            EXPECT_EQ(readFile("BATCH.DAT"),
                      countsBytes(static_cast<float>(change.newDraw1.size() / 3), 1, 0, 0) + "tail")
                << where;
        }
    }
}

// A source that gives other bytes than its draws make is refused before the commit, since the
// change record would misstate the file.
TEST_F(HistoryStoreTest, AddedDrawsOfAnotherLengthChangeNothing) {
    const auto giving = [](std::string bytes) {
        return [bytes](const PieceSink& sink) { return sink(bytes); };
    };
    struct Case {
        const char* what;
        std::function<bool(const PieceSink&)> records, dates;
    };
    const std::vector<Case> cases = {
        {"records short", giving("444"), giving("20240102M20240103M")},
        {"records over", giving("444555666"), giving("20240102M20240103M")},
        {"dates short", giving("444555"), giving("20240102M")},
        {"dates over", giving("444555"), giving("20240102M20240103M20240104M")},
    };
    for (const Case& c : cases) {
        setUp(kChanges[6]);
        AddedDraws added;
        added.draws = 2;
        added.anyDated = true;
        added.writeRecords = c.records;
        added.writeDates = c.dates;
        ScriptedFileSteps steps{directory};
        const auto failure =
            changeHistories({files, countsFile, counts}, steps,
                            {{HistoryGame::daily3, kChanges[6].kept, added, shown()}});
        ASSERT_NE(failure, std::nullopt) << c.what;
        EXPECT_EQ(failure->error, EINVAL) << c.what;
        EXPECT_TRUE(failure->restored) << c.what;
        EXPECT_EQ(readFile("DRAW1.DAT"), kChanges[6].oldDraw1) << c.what;
        EXPECT_EQ(dates1(), kChanges[6].oldDates1) << c.what;
        EXPECT_EQ(names(), filesWith(kChanges[6].oldDates1)) << c.what;
    }
}

TEST_F(HistoryStoreTest, AShortBatchDatKeepsItsLengthWhenTheChangeFails) {
    const std::string full = countsBytes(3, 1, 0, 0);
    for (const std::string& batch : {std::string(), full.substr(0, 8), full.substr(0, 15)}) {
        setUp(kChanges[0]);
        writeFile("BATCH.DAT", batch);
        ScriptedFileSteps dryRun{directory};
        ASSERT_EQ(store(dryRun, kChanges[0]), std::nullopt);
        const auto commit = std::find(dryRun.taken.begin(), dryRun.taken.end(),
                                      std::string("create HISTORY.CHG.new"));
        setUp(kChanges[0]);
        writeFile("BATCH.DAT", batch);
        ScriptedFileSteps failing(directory, static_cast<int>(commit - dryRun.taken.begin()) + 1,
                                  ScriptedFileSteps::Mode::fail, ENOSPC);
        const auto failure = store(failing, kChanges[0]);
        ASSERT_NE(failure, std::nullopt);
        EXPECT_TRUE(failure->restored);
        // Padded to a whole record for the change, cut back when it does not happen.
        EXPECT_EQ(readFile("BATCH.DAT"), batch) << batch.size();
    }
}

TEST_F(HistoryStoreTest, RootKeepsItsNewFilesWhereOthersMayWriteTheDirectory) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    // In a directory like /tmp another user's DRAW1.DAT may be one planted for root to copy.
    for (mode_t directoryMode : {01777, 0775}) {
        setUp(kChanges[0]);
        ASSERT_EQ(::chown((directory / "DRAW1.DAT").c_str(), 65534, 65534), 0);
        ASSERT_EQ(::chmod(directory.c_str(), directoryMode), 0);
        ScriptedFileSteps steps{directory};
        ASSERT_EQ(store(steps, kChanges[0]), std::nullopt);
        struct stat info {};
        ASSERT_EQ(::stat((directory / "DRAW1.DAT").c_str(), &info), 0);
        EXPECT_EQ(info.st_uid, 0u) << std::oct << directoryMode;
        EXPECT_EQ(info.st_gid, ::getegid()) << std::oct << directoryMode;
        EXPECT_EQ(readFile("DRAW1.DAT"), kChanges[0].newDraw1);
    }
    ::chmod(directory.c_str(), 0700);
}

// Another user swaps the history or its dates file for a link to a file only the player may
// read, between any two steps of the change: the change reads the file it checked or none, and
// no copy of the secret is made anywhere.
TEST_F(HistoryStoreTest, AHistorySwappedForALinkAtAnyStepIsNeverCopied) {
    const std::string secret = "SECRETSECRETSECRETSECRETSECRET";
    struct Case {
        const Change& change;
        std::string swapped;  // the file swapped for the link
        std::string made;     // what the change makes of it
    };
    const std::vector<Case> cases = {
        {kChanges[0], "DRAW1.DAT", kChanges[0].newDraw1},
        {kChanges[1], "DRAW1.DAT", kChanges[1].newDraw1},
        {kChanges[1], "DATE1.DAT", *kChanges[1].newDates1},
        {kChanges[6], "DATE1.DAT", *kChanges[6].newDates1},
    };
    for (const Case& c : cases) {
        for (int step = 1;; ++step) {
            setUp(c.change);
            writeFile("secret", secret);
            ASSERT_EQ(::chmod((directory / "secret").c_str(), 0600), 0);
            const ShownHistory before = shown();
            ScriptedFileSteps steps{directory};
            steps.beforeStep(step, [&] {
                const auto swap = directory / (c.swapped + ".swap");
                ::symlink("secret", swap.c_str());
                ::rename(swap.c_str(), (directory / c.swapped).c_str());
            });
            const auto failure =
                changeHistories({files, countsFile, counts}, steps,
                                {{HistoryGame::daily3, c.change.kept,
                                  daily3Draws(c.change.added, c.change.addedDates), before}});
            const bool swapped = static_cast<int>(steps.taken.size()) >= step;
            const std::string where = std::string(c.change.what) + ", " + c.swapped +
                                      " swapped before step " + std::to_string(step) + " " +
                                      (swapped ? steps.taken[step - 1] : "(none)");
            for (const auto& entry : std::filesystem::directory_iterator(directory)) {
                if (entry.path().filename() == "secret" || entry.is_symlink()) continue;
                EXPECT_EQ(readFile(entry.path().filename()).find("SECRET"), std::string::npos)
                    << where << ": " << entry.path().filename();
            }
            struct stat info {};
            ASSERT_EQ(::stat((directory / "secret").c_str(), &info), 0);
            EXPECT_EQ(info.st_mode & 0777, 0600u) << where;
            EXPECT_EQ(readFile("secret"), secret) << where;
            // Whatever happened is one whole state, and no change is left unfinished.
            EXPECT_FALSE(changeUnfinished(files)) << where;
            if (!failure) {
                EXPECT_EQ(std::filesystem::is_symlink(directory / c.swapped) ? c.made
                                                                             : readFile(c.swapped),
                          c.made)
                    << where;
            }
            std::filesystem::remove(directory / c.swapped);
            if (!swapped) break;
        }
    }
}

// Two copies of the program change the histories at once: the second comes between any two
// steps of the first. The one that comes second is refused, with a message and no change;
// the first is made whole, and nothing it did is lost.
TEST_F(HistoryStoreTest, OfTwoChangesAtOnceTheSecondIsRefusedAndTheFirstIsWhole) {
    const std::string daily4 = "55556666";
    struct Contender {
        const char* what;
        std::vector<HistoryReplacement> (*ask)(HistoryStoreTest&);
        std::string draw1, draw2, dates1;  // what it leaves
    };
    const std::vector<Contender> contenders = {
        {"a draw added by hand",
         [](HistoryStoreTest& t) {
             return std::vector<HistoryReplacement>{{HistoryGame::daily3, 3,
                                                     daily3Draws("444", {{2024, 1, 2, 'M'}}),
                                                     t.shown(HistoryGame::daily3)}};
         },
         "111222333444", "1234", "20240101M20240101E20240101 20240102M"},
        {"a daily import",
         [](HistoryStoreTest& t) {
             return std::vector<HistoryReplacement>{
                 {HistoryGame::daily3, 0,
                  daily3Draws("777888", {{2024, 2, 1, 'M'}, {2024, 2, 1, 'E'}}),
                  t.shown(HistoryGame::daily3)},
                 {HistoryGame::daily4, 0, heldDraws("55556666", {}, 4),
                  t.shown(HistoryGame::daily4)}};
         },
         "777888", "55556666", "20240201M20240201E"},
    };
    for (const Contender& first : contenders) {
        for (const Contender& second : contenders) {
            for (int step = 1;; ++step) {
                setUp(kChanges[0]);
                writeFile("DATE1.DAT", "20240101M20240101E20240101 ");
                const auto firstAsked = first.ask(*this);
                const auto secondAsked = second.ask(*this);
                // The other copy, with files and counts of its own.
                FileSteps otherSteps{directory};
                CountsFile otherCountsFile{otherSteps};
                DrawCounts otherCounts;
                std::optional<WriteFailure> secondFailure;
                bool secondRan = false;
                ScriptedFileSteps steps{directory};
                steps.beforeStep(step, [&] {
                    secondRan = true;
                    secondFailure = changeHistories({otherSteps, otherCountsFile, otherCounts},
                                                    otherSteps, secondAsked);
                });
                const auto firstFailure =
                    changeHistories({files, countsFile, counts}, steps, firstAsked);
                if (!secondRan) break;
                const std::string where = std::string(first.what) + " then " + second.what +
                                          " before step " + std::to_string(step) + " " +
                                          steps.taken[step - 1];
                // Exactly one of them is made; the other is refused and says why.
                ASSERT_NE(firstFailure.has_value(), secondFailure.has_value()) << where;
                const Contender& made = firstFailure ? second : first;
                const WriteFailure& refusal = firstFailure ? *firstFailure : *secondFailure;
                EXPECT_TRUE(refusal.restored) << where;
                EXPECT_TRUE(refusal.message == kLockTakenText ||
                            refusal.message.ends_with("was changed meanwhile; nothing changed"))
                    << where << ": " << refusal.message;
                EXPECT_EQ(readFile("DRAW1.DAT"), made.draw1) << where;
                EXPECT_EQ(readFile("DRAW2.DAT"), made.draw2) << where;
                EXPECT_EQ(readFile("DATE1.DAT"), made.dates1) << where;
                EXPECT_EQ(readFile("BATCH.DAT"),
                          countsBytes(static_cast<float>(made.draw1.size() / 3),
                                      static_cast<float>(made.draw2.size() / 4), 0, 0) +
                              "tail")
                    << where;
                EXPECT_EQ(names(), filesWith(made.dates1)) << where;
            }
        }
    }
}

TEST_F(HistoryStoreTest, ReadsWhatTheAnalysisWouldRead) {
    struct Case {
        std::string draw1;
        float count;
        long wholeRecords, draws;
        std::string lastDraw;
    };
    const std::vector<Case> cases = {
        {"111222333", 3, 3, 3, "333"},    {"111222333", 2, 3, 2, "222"},
        {"111222", 5, 2, 2, "222"},       {"1112223", 3, 2, 2, "222"},
        {"111222", 1.5f, 2, 1, "111"},    {"111222", -1, 2, 0, ""},
        {"111222", 0.5f, 2, 0, ""},       {"", 50, 0, 0, ""},
        {"111", std::nanf(""), 1, 0, ""},
    };
    for (const Case& c : cases) {
        writeFile("DRAW1.DAT", c.draw1);
        DrawCounts counts;
        counts.daily3Draws = c.count;
        const StoredHistory history = readStoredHistory(files, counts, HistoryGame::daily3);
        EXPECT_TRUE(history.readable);
        EXPECT_EQ(history.wholeRecords, c.wholeRecords) << c.draw1 << " " << c.count;
        EXPECT_EQ(history.draws, c.draws) << c.draw1 << " " << c.count;
        EXPECT_EQ(history.lastDraw, c.lastDraw) << c.draw1 << " " << c.count;
    }
    std::filesystem::remove(directory / "DRAW1.DAT");
    const StoredHistory missing = readStoredHistory(files, DrawCounts{}, HistoryGame::daily3);
    EXPECT_FALSE(missing.fileExists);
    EXPECT_TRUE(missing.readable);
    EXPECT_FALSE(fileExists("DRAW1.DAT"));  // looking does not create it
}

}  // namespace
