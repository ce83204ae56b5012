#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <set>

#include "data_base/data_base_menu.h"
#include "data_base/testing/data_base_keys.h"
#include "files/testing/power_cut.h"
#include "files/testing/scripted_file_steps.h"
#include "history/date_record.h"
#include "history/history_file.h"
#include "history/testing/counts_bytes.h"
#include "screen_kit/testing/program_fixture.h"
#include "upkeep/change_record.h"

namespace {

using Histories = std::map<HistoryGame, std::string>;

const Histories kOld = {
    {HistoryGame::daily3, "111222333"},
    {HistoryGame::daily4, "12345678"},
    {HistoryGame::cash40, "010203040506"},
    {HistoryGame::lotto54, "010203040506111213141516"},
};

// The dates files beside them: by game, none for a game without one.
const Histories kOldDates = {
    {HistoryGame::daily3, "20240101M20240101E"},  // shorter than its history
    {HistoryGame::daily4, "20240102M20240102E"},
};

// One kind of change made through the menu, and the histories and dates files it leaves.
struct Kind {
    const char* what;
    std::vector<std::string> keys;
    Histories changed;
    Histories changedDates;
};

const std::vector<Kind> kKinds = {
    {"hand entry",
     {"2", "1", "4", "4", "4", "\r", "\r"},
     {{HistoryGame::daily3, "111222333444"}},
     {{HistoryGame::daily3, "20240101M20240101E         20240102M"}}},
    {"removal",
     {"4", "2", "y"},
     {{HistoryGame::daily4, "1234"}},
     {{HistoryGame::daily4, "20240102M"}}},
    {"daily import",
     {"3", "d", "\r", "y"},
     {{HistoryGame::daily3, "001002"}, {HistoryGame::daily4, "00040003"}},
     {{HistoryGame::daily3, "20240101M20240101E"}, {HistoryGame::daily4, "20231231M20240101M"}}},
    // A first dates file, beside a history that had none.
    {"lotto import",
     {"3", "w", "\r", "4", "y"},
     {{HistoryGame::lotto54, "545352515049"}},
     {{HistoryGame::lotto54, "20240101 "}}},
    {"text import", {"3", "t", "\r", "3", "y"}, {{HistoryGame::cash40, "353637383940"}}, {}},
};

// Runs the steps until the scripted crash; true when it came.
template <typename Run>
bool crashes(Run run) {
    try {
        run();
    } catch (const SimulatedCrash&) {
        return true;
    }
    return false;
}

class ChangeRecordTest : public ProgramTest {
protected:
    void setUp() {
        for (HistoryGame game : kHistoryGames)
            writeFile(std::string(gameRecords(game).fileName), kOld.at(game));
        for (HistoryGame game : kHistoryGames)
            std::filesystem::remove(directory / datesFileName(game));
        for (const auto& [game, dates] : kOldDates) writeFile(datesFileName(game), dates);
        writeFile("BATCH.DAT", countsBytes(3, 2, 1, 2));
        writeFile("d",
                  "Draw Date,Midday Daily #,Evening Daily #,Midday Win 4 #\n1/1/2024,1,2,3\n"
                  "12/31/2023,,,4\n");
        writeFile("w", "Draw Date,Winning Numbers\n01/01/2024,54 53 52 51 50 49\n");
        writeFile("t", "35 36 37 38 39 40\n");
        for (const auto& name : {"d", "w", "t"}) ::chmod((directory / name).c_str(), 0444);
    }

    // The dates files as they stand, by game.
    Histories dates() const {
        Histories found;
        for (HistoryGame game : kHistoryGames)
            if (fileExists(datesFileName(game))) found[game] = readFile(datesFileName(game));
        return found;
    }

    // What the analysis of each game reads, as a fresh run of the program would.
    Histories analysed() {
        CountsFile file(files);
        DrawCounts counts;
        loadDrawCounts(counts, file);
        Histories read;
        for (HistoryGame game : kHistoryGames) {
            HistoryFile reader(files, game);
            reader.open(drawCount(counts, game));
            const GameRecords& layout = gameRecords(game);
            // Every record whole on disk must be counted: no more, no fewer.
            EXPECT_EQ(reader.draws(), static_cast<std::int64_t>(readFile(layout.fileName).size() /
                                                                layout.recordLength()));
            std::string records;
            for (std::int64_t r = 1; r <= reader.draws(); ++r)
                for (float value : reader.fieldValues(r)) {
                    const int n = static_cast<int>(value);
                    if (layout.fieldWidth == 2) records += static_cast<char>('0' + n / 10);
                    records += static_cast<char>('0' + n % 10);
                }
            read[game] = records;
        }
        return read;
    }

    std::string at(const std::string& name) const { return directory / name; }

    void startAfresh() {
        for (const auto& entry : std::filesystem::directory_iterator(directory))
            std::filesystem::remove_all(entry);
        setUp();
    }

    // The kind of change made in a program of its own, which no keys left over from an earlier
    // cut reach, with the power cut at the step as lasting says.
    void cutThePower(const Kind& kind, int step, const LastingFiles::Cut& lasting,
                     std::set<int> lyingFlushes, bool& cut, std::size_t& waiting, Outlasts& commit,
                     std::string& where) {
        startAfresh();
        ScriptedFileSteps steps(directory, step, ScriptedFileSteps::Mode::powerCut);
        steps.powerCut = lasting;
        steps.lyingFlushes = std::move(lyingFlushes);
        FakeDevice keyboard;
        for (const std::string& key : kind.keys) keyboard.pressKey(key);
        Console screen(keyboard, random);
        Program fresh(screen, files);
        cut = crashes([&] { run([&] { runDataBaseMenu(fresh, steps); }); });
        waiting = steps.operationsWaitingAtTheCut();
        commit = outlasts(steps, "rename " + std::string(kChangeRecordName));
        where = std::string(kind.what) + ", power cut at step " + std::to_string(step) + " (" +
                (cut ? steps.taken.back() : "none") + "), keeping " +
                std::to_string(lasting.lastingOperations) + " of " + std::to_string(waiting) +
                ", torn at " + std::to_string(lasting.tornAtBlocksOf);
    }

    // Every file as it stands, to tell that nothing was touched.
    std::map<std::string, std::string> everything() const {
        std::map<std::string, std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(directory))
            if (entry.is_regular_file())
                found[entry.path().filename()] = readFile(entry.path().filename());
        return found;
    }

    std::vector<std::string> ourFiles() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(directory)) {
            const std::string name = entry.path().filename();
            if (name.ends_with(".new") || name == kChangeRecordName) found.push_back(name);
        }
        return found;
    }
};

TEST_F(ChangeRecordTest, ACrashAtAnyStepOfAChangeOrOfItsRecoveryLeavesOneWholeState) {
    for (const Kind& kind : kKinds) {
        Histories changed = kOld;
        for (const auto& [game, records] : kind.changed) changed[game] = records;
        Histories changedDates = kOldDates;
        for (const auto& [game, records] : kind.changedDates) changedDates[game] = records;
        for (int step = 1;; ++step) {
            bool changeCrashed = false;
            for (int recoveryStep = 0;; ++recoveryStep) {
                setUp();
                bool committed = false;
                {
                    ScriptedFileSteps steps(directory, step, ScriptedFileSteps::Mode::crash);
                    for (const std::string& key : kind.keys) device.pressKey(key);
                    changeCrashed = crashes([&] { run([&] { runDataBaseMenu(program, steps); }); });
                    const auto rename = std::find(steps.taken.begin(), steps.taken.end(),
                                                  "rename " + std::string(kChangeRecordName));
                    committed = rename != steps.taken.end() &&
                                (!changeCrashed || rename + 1 != steps.taken.end());
                }
                bool recoveryCrashed = false;
                {
                    ScriptedFileSteps steps(directory, recoveryStep,
                                            ScriptedFileSteps::Mode::crash);
                    recoveryCrashed = crashes([&] { recoverChange(steps); });
                }
                FileSteps plain(directory);  // the next start of the program
                const std::string where = std::string(kind.what) + ", crash at step " +
                                          std::to_string(step) + ", then at recovery step " +
                                          std::to_string(recoveryStep);
                ASSERT_EQ(recoverChange(plain), std::nullopt) << where;
                EXPECT_EQ(ourFiles(), std::vector<std::string>{}) << where;
                const Histories expected = committed ? changed : kOld;
                for (HistoryGame game : kHistoryGames)
                    EXPECT_EQ(readFile(std::string(gameRecords(game).fileName)), expected.at(game))
                        << where << ", " << gameRecords(game).name;
                EXPECT_EQ(analysed(), expected) << where;
                EXPECT_EQ(dates(), committed ? changedDates : kOldDates) << where;
                if (!recoveryCrashed) break;
            }
            if (!changeCrashed) break;
        }
    }
}

// A power cut loses what was not flushed, so a change whose commit had not yet reached the disk
// for good may come back either way, but always whole; a second cut in the recovery at the next
// start, at any of its steps, changes nothing of that.
TEST_F(ChangeRecordTest, APowerCutAtAnyStepOfAChangeOrOfItsRecoveryLeavesOneWholeState) {
    for (const Kind& kind : kKinds) {
        Histories changed = kOld;
        for (const auto& [game, records] : kind.changed) changed[game] = records;
        Histories changedDates = kOldDates;
        for (const auto& [game, records] : kind.changedDates) changedDates[game] = records;
        bool cut = true;
        for (int step = 1; cut; ++step) {
            tryEveryPowerCut([&](const LastingFiles::Cut& lasting) {
                std::size_t waiting = 0;
                bool recoveryCut = true;
                for (int recoveryStep = 1; recoveryCut; ++recoveryStep) {
                    Outlasts commit = Outlasts::never;
                    std::string where;
                    {
                        cutThePower(kind, step, lasting, {}, cut, waiting, commit, where);
                        ScriptedFileSteps recovery(directory, recoveryStep,
                                                   ScriptedFileSteps::Mode::powerCut);
                        recoveryCut = crashes([&] { recoverChange(recovery); });
                        where += ", then at recovery step " + std::to_string(recoveryStep);
                    }
                    FileSteps plain(directory);  // the next start of the program
                    EXPECT_EQ(recoverChange(plain), std::nullopt) << where;
                    EXPECT_EQ(ourFiles(), std::vector<std::string>{}) << where;
                    const Histories found = analysed();
                    if (!cut || commit == Outlasts::surely)
                        EXPECT_EQ(found, changed) << where;
                    else if (commit == Outlasts::never)
                        EXPECT_EQ(found, kOld) << where;
                    else
                        EXPECT_TRUE(found == kOld || found == changed) << where;
                    for (HistoryGame game : kHistoryGames)
                        EXPECT_EQ(readFile(std::string(gameRecords(game).fileName)), found.at(game))
                            << where << ", " << gameRecords(game).name;
                    EXPECT_EQ(dates(), found == changed ? changedDates : kOldDates) << where;
                    if (!cut) break;
                }
                return waiting;
            });
        }
    }
}

// A disk that lies about one flush, or reorders around it, can leave what no whole change
// explains: a new history's create lost while the commit lasted, a history renamed while the
// record was emptied or damaged, a new history damaged under its temporary name. Recovery then
// finishes the change only where every file proves whole by its content, and otherwise keeps the
// change unfinished with every file as the cut left it.
TEST_F(ChangeRecordTest, AFlushTheDiskLiedAboutLeavesTheChangeWholeOrUnfinishedAndUntouched) {
    struct Lie {
        const char* what;
        std::string flush;  // the step the disk does not do
        // A new file whose data is lost once in place is beyond any recovery, so the cut
        // comes before the first one is renamed.
        bool cutBeforeTheRenames;
        bool datesOnly;  // a lie only a change of a dates file can tell
    };
    const std::vector<Lie> lies = {
        {"the directory flush before the commit", "flushDirectory .", false, false},
        {"the record's flush", "flush HISTORY.CHG.new", false, false},
        {"a new history's flush", "flush DRAW", true, false},
        {"a new dates file's flush", "flush DATE", true, true},
    };
    int finished = 0, untouched = 0;
    for (const Kind& kind : kKinds) {
        Histories changed = kOld;
        for (const auto& [game, records] : kind.changed) changed[game] = records;
        Histories changedDates = kOldDates;
        for (const auto& [game, records] : kind.changedDates) changedDates[game] = records;
        std::vector<std::string> dryRun;
        {
            startAfresh();
            ScriptedFileSteps steps{directory};
            FakeDevice keyboard;
            for (const std::string& key : kind.keys) keyboard.pressKey(key);
            Console screen(keyboard, random);
            Program fresh(screen, files);
            run([&] { runDataBaseMenu(fresh, steps); });
            dryRun = steps.taken;
        }
        for (const Lie& lie : lies) {
            const auto lying = std::find_if(dryRun.begin(), dryRun.end(), [&](const auto& s) {
                return s.starts_with(lie.flush);
            });
            if (lie.datesOnly && kind.changedDates.empty()) continue;
            ASSERT_NE(lying, dryRun.end()) << kind.what << ", " << lie.what;
            const auto renames = std::find_if(lying, dryRun.end(), [](const std::string& s) {
                return s.starts_with("rename DRAW");
            });
            const auto last = lie.cutBeforeTheRenames ? renames : dryRun.end();
            for (auto at = lying + 1; at != last; ++at) {
                const int step = static_cast<int>(at - dryRun.begin()) + 1;
                tryEveryPowerCut([&](const LastingFiles::Cut& lasting) {
                    bool cut = false;
                    std::size_t waiting = 0;
                    Outlasts commit = Outlasts::never;
                    std::string where;
                    cutThePower(kind, step, lasting, {static_cast<int>(lying - dryRun.begin()) + 1},
                                cut, waiting, commit, where);
                    where += ", lying about " + std::string(lie.what);
                    const auto before = everything();
                    FileSteps plain(directory);  // the next start of the program
                    const auto failure = recoverChange(plain);
                    if (failure) {
                        ++untouched;
                        EXPECT_FALSE(failure->restored) << where;
                        EXPECT_TRUE(changeUnfinished(files)) << where;
                        EXPECT_EQ(everything(), before) << where;
                        return waiting;
                    }
                    ++finished;
                    EXPECT_EQ(ourFiles(), std::vector<std::string>{}) << where;
                    const Histories found = analysed();
                    EXPECT_TRUE(found == kOld || found == changed) << where;
                    for (HistoryGame game : kHistoryGames)
                        EXPECT_EQ(readFile(std::string(gameRecords(game).fileName)), found.at(game))
                            << where << ", " << gameRecords(game).name;
                    EXPECT_EQ(dates(), found == changed ? changedDates : kOldDates) << where;
                    return waiting;
                });
            }
        }
    }
    // The lies do leave states no whole change explains, and each of them is kept waiting.
    EXPECT_GT(untouched, 0);
    EXPECT_GT(finished, 0);
}

// A record whose fields are odd, each in its own way, with a valid check sum: no change of ours
// writes one, so it is carried out in no part, and nothing it names is removed.
TEST_F(ChangeRecordTest, ARecordWithAnyFieldOddIsLeftAloneAndNothingIsTouched) {
    const ReplacedFile good{"DRAW2.DAT", "DRAW2.DAT.new", 4, contentCheck("9999"), 0, 0, 0644};
    auto withFile = [&](auto change) {
        ChangeRecord record;
        record.counts = countsRecord({3, 1, 1, 2});
        ReplacedFile file = good;
        change(file);
        record.files = {file};
        return encodeChangeRecord(record);
    };
    auto withCounts = [&](DrawCounts counts) {
        ChangeRecord record;
        record.counts = countsRecord(counts);
        record.files = {good};
        return encodeChangeRecord(record);
    };
    const std::string valid = withFile([](ReplacedFile&) {});
    ASSERT_TRUE(decodeChangeRecord(valid));
    // The dates of the largest history are longer than any history may be.
    EXPECT_TRUE(decodeChangeRecord(withFile([](ReplacedFile& f) {
        f.name = datesFileName(HistoryGame::daily3);
        f.temporary = temporaryName(f.name);
        f.length = largestDatesFile(HistoryGame::daily3);
    })));
    EXPECT_EQ(decodeChangeRecord(valid)->files, std::vector<ReplacedFile>{good});
    std::string flipped = valid;
    flipped[20] ^= 1;
    std::string otherVersion = valid;
    otherVersion[8] = 1;
    ChangeRecord tooMany;
    for (int i = 0; i < 9; ++i)
        tooMany.files.push_back({"DRAW" + std::to_string(i) + ".DAT",
                                 "DRAW" + std::to_string(i) + ".DAT.new", 0, 0, 0, 0, 0644});
    ChangeRecord twice;
    twice.files = {good, good};
    const std::vector<std::pair<const char*, std::string>> odd = {
        {"cut short", valid.substr(0, valid.size() / 2)},
        {"a byte changed", flipped},
        {"a byte more", valid + "x"},
        {"empty", ""},
        {"another version", otherVersion},
        {"a negative count", withCounts({-1, 1, 1, 2})},
        {"a count not whole", withCounts({3, 1.5f, 1, 2})},
        {"a count not a number", withCounts({3, 1, std::nanf(""), 2})},
        {"an endless count", withCounts({3, 1, 1, INFINITY})},
        {"a count beyond the cap", withCounts({3e38f, 1, 1, 2})},
        {"a length beyond the cap", withFile([](ReplacedFile& f) { f.length = ~0ull; })},
        {"a history as long as a dates file",
         withFile([](ReplacedFile& f) { f.length = largestDatesFile(HistoryGame::daily4); })},
        {"a dates file beyond its cap", withFile([](ReplacedFile& f) {
             f.name = datesFileName(HistoryGame::daily3);
             f.temporary = temporaryName(f.name);
             f.length = largestDatesFile(HistoryGame::daily3) + 1;
         })},
        {"a name with a path", withFile([](ReplacedFile& f) {
             f.name = "../DRAW2.DAT";
             f.temporary = temporaryName(f.name);
         })},
        {"a name of ours", withFile([](ReplacedFile& f) {
             f.name = kCountsFileName;
             f.temporary = temporaryName(f.name);
         })},
        {"another temporary name", withFile([](ReplacedFile& f) { f.temporary = "DRAW1.DAT"; })},
        {"an odd mode", withFile([](ReplacedFile& f) { f.mode = 04755; })},
        {"no files", encodeChangeRecord(ChangeRecord{})},
        {"too many files", encodeChangeRecord(tooMany)},
        {"one file twice", encodeChangeRecord(twice)},
    };
    for (const auto& [what, bytes] : odd) {
        EXPECT_FALSE(decodeChangeRecord(bytes)) << what;
        setUp();
        writeFile(kChangeRecordName, bytes);
        writeFile("DRAW2.DAT.new", "9999");
        FileSteps steps(directory);
        const auto failure = recoverChange(steps);
        ASSERT_NE(failure, std::nullopt) << what;
        EXPECT_FALSE(failure->restored) << what;
        EXPECT_EQ(readFile(kChangeRecordName), bytes) << what;
        EXPECT_EQ(readFile("DRAW2.DAT.new"), "9999") << what;
        EXPECT_EQ(readFile("DRAW2.DAT"), kOld.at(HistoryGame::daily4)) << what;
        EXPECT_EQ(readFile("BATCH.DAT"), countsBytes(3, 2, 1, 2)) << what;
        const auto left = filesLeftAlone(files);
        ASSERT_EQ(left.size(), 1u) << what;
        EXPECT_EQ(left[0].name, kChangeRecordName);
        EXPECT_EQ(left[0].why, "it is not a change record");
        std::filesystem::remove(directory / kChangeRecordName);
    }
}

// Files of a change that are not ours are neither carried out nor removed, and never followed.
TEST_F(ChangeRecordTest, LeftoversThatAreNotOursAreLeftAloneAndNamed) {
    const bool root = ::geteuid() == 0;
    struct Case {
        const char* what;
        std::function<void(const char*)> plant;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"a link",
         [this](const char* name) { ASSERT_EQ(::symlink("victim", at(name).c_str()), 0); },
         "it is a link"},
        {"a hard link",
         [this](const char* name) { ASSERT_EQ(::link(at("victim").c_str(), at(name).c_str()), 0); },
         "it has other links"},
        {"writable by others",
         [this](const char* name) {
             writeFile(name, "x");
             ASSERT_EQ(::chmod(at(name).c_str(), 0666), 0);
         },
         "others may write it"},
        {"a directory", [this](const char* name) { ASSERT_EQ(::mkdir(at(name).c_str(), 0700), 0); },
         "it is not a plain file"},
        {"another user's",
         [this, root](const char* name) {
             writeFile(name, "x");
             if (root) {
                 ASSERT_EQ(::chown(at(name).c_str(), 65534, 65534), 0);
             }
         },
         root ? "it belongs to another user" : nullptr},
    };
    for (const Case& c : cases) {
        if (!c.why) continue;  // only root can plant another user's file
        for (const char* name :
             {"DRAW1.DAT.new", "DATE1.DAT.new", "HISTORY.CHG.new", kChangeRecordName}) {
            const std::string where = std::string(c.what) + " as " + name;
            setUp();
            writeFile("victim", "precious");
            ::chmod(at("victim").c_str(), 0600);
            c.plant(name);
            FileSteps steps(directory);
            const auto failure = recoverChange(steps);
            // A record that is not ours keeps every change waiting; the others are only left.
            EXPECT_EQ(failure.has_value(), std::string(name) == kChangeRecordName) << where;
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(directory / name)))
                << where;
            EXPECT_EQ(readFile("victim"), "precious") << where;
            struct stat info {};
            ASSERT_EQ(::stat(at("victim").c_str(), &info), 0);
            EXPECT_EQ(info.st_mode & 0777, 0600u) << where;
            const auto left = filesLeftAlone(files);
            ASSERT_EQ(left.size(), 1u) << where;
            EXPECT_EQ(left[0].name, name) << where;
            EXPECT_EQ(left[0].why, c.why) << where;
            for (HistoryGame game : kHistoryGames)
                EXPECT_EQ(readFile(std::string(gameRecords(game).fileName)), kOld.at(game))
                    << where;
            std::filesystem::remove_all(directory / name);
        }
    }
}

// The daily import cut off just after its commit point: the record stands, and both new
// histories wait under their temporary names.
class CommittedChangeTest : public ChangeRecordTest {
protected:
    void commitDailyImport() {
        startAfresh();
        int steps = 0;
        {
            ScriptedFileSteps dryRun{directory};
            for (const std::string& key : kKinds[2].keys) device.pressKey(key);
            run([&] { runDataBaseMenu(program, dryRun); });
            const auto rename = std::find(dryRun.taken.begin(), dryRun.taken.end(),
                                          "rename " + std::string(kChangeRecordName));
            steps = static_cast<int>(rename - dryRun.taken.begin()) + 2;
        }
        setUp();
        ScriptedFileSteps crash(directory, steps, ScriptedFileSteps::Mode::crash);
        for (const std::string& key : kKinds[2].keys) device.pressKey(key);
        ASSERT_TRUE(crashes([&] { run([&] { runDataBaseMenu(program, crash); }); }));
        ASSERT_TRUE(changeUnfinished(files));
        ASSERT_TRUE(fileExists("DRAW1.DAT.new") && fileExists("DRAW2.DAT.new"));
    }
};

// States a disk that reorders or lies about flushes could leave: recovery tells by content
// whether a history was renamed, checks every game before renaming any, and where it cannot
// tell, it keeps the change unfinished and removes nothing.
TEST_F(CommittedChangeTest, AStateNoWholeChangeExplainsIsLeftUnfinishedAndUntouched) {
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    const std::vector<Case> cases = {
        {"DRAW1.DAT.new lost, the old DRAW1.DAT of the new length",
         [this] {
             std::filesystem::remove(directory / "DRAW1.DAT.new");
             writeFile("DRAW1.DAT", "999888");
         }},
        {"DRAW1.DAT renamed, DRAW2.DAT.new lost",
         [this] {
             ASSERT_EQ(::rename(at("DRAW1.DAT.new").c_str(), at("DRAW1.DAT").c_str()), 0);
             ASSERT_EQ(::unlink(at("DRAW2.DAT.new").c_str()), 0);
         }},
        {"DRAW1.DAT.new damaged", [this] { writeFile("DRAW1.DAT.new", "001003"); }},
        {"the record emptied after DRAW1.DAT was renamed",
         [this] {
             ASSERT_EQ(::rename(at("DRAW1.DAT.new").c_str(), at("DRAW1.DAT").c_str()), 0);
             writeFile(kChangeRecordName, "");
         }},
        {"the record damaged after both were renamed",
         [this] {
             ASSERT_EQ(::rename(at("DRAW1.DAT.new").c_str(), at("DRAW1.DAT").c_str()), 0);
             ASSERT_EQ(::rename(at("DRAW2.DAT.new").c_str(), at("DRAW2.DAT").c_str()), 0);
             std::string record = readFile(kChangeRecordName);
             record[record.size() / 2] ^= 1;
             writeFile(kChangeRecordName, record);
         }},
    };
    for (const Case& c : cases) {
        commitDailyImport();
        c.make();
        const auto before = everything();
        FileSteps steps(directory);
        const auto failure = recoverChange(steps);
        ASSERT_NE(failure, std::nullopt) << c.what;
        EXPECT_FALSE(failure->restored) << c.what;
        EXPECT_EQ(everything(), before) << c.what;
        // The status says a change is unfinished, or names the record it cannot use.
        device.pressKeys({"1"});
        ASSERT_EQ(run([&] { runDataBaseMenu(program, steps); }), Outcome::scriptEnded);
        EXPECT_TRUE(text(19, 6, 74).starts_with("A change was cut off and is unfinished") ||
                    text(19, 6, 74).starts_with(
                        "HISTORY.CHG left alone (it is not a change record); changes must wait"))
            << c.what << ": " << text(19, 6, 74);
        EXPECT_EQ(everything(), before) << c.what;
    }
}

// A new history that matches what the record says is taken as renamed already, the same
// length or not, and the change is finished.
TEST_F(CommittedChangeTest, AHistoryRenamedAlreadyIsToldByItsContent) {
    commitDailyImport();
    ASSERT_EQ(::rename(at("DRAW1.DAT.new").c_str(), at("DRAW1.DAT").c_str()), 0);
    FileSteps steps(directory);
    EXPECT_EQ(recoverChange(steps), std::nullopt);
    EXPECT_EQ(readFile("DRAW1.DAT"), "001002");
    EXPECT_EQ(readFile("DRAW2.DAT"), "00040003");
    EXPECT_EQ(readFile("BATCH.DAT"), countsBytes(2, 2, 1, 2));
    EXPECT_FALSE(changeUnfinished(files));
}

// Recovery never waits on another copy and never touches a change it has in hand.
TEST_F(CommittedChangeTest, RecoveryWhileAnotherCopyHoldsTheLockIsSkipped) {
    commitDailyImport();
    const auto before = everything();
    const int other = ::open(at(kLockFileName).c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    FileSteps steps(directory);
    const auto failure = recoverChange(steps);
    ASSERT_NE(failure, std::nullopt);
    EXPECT_EQ(failure->message, kLockTakenText);
    device.pressKeys({kReturnToMainMenu});
    EXPECT_EQ(run([&] { runDataBaseMenu(program, steps); }), Outcome::returned);
    EXPECT_EQ(everything(), before);
    // Nor does a change go ahead meanwhile.
    const auto refused = changeHistories(
        program.dataBase(), steps,
        {{HistoryGame::cash40, 0,
          heldDraws("111111111111", {}, gameRecords(HistoryGame::cash40).recordLength()),
          readStoredHistory(files, program.counts, HistoryGame::cash40).shown()}});
    ASSERT_NE(refused, std::nullopt);
    EXPECT_EQ(refused->message, kLockTakenText);
    EXPECT_EQ(everything(), before);
    // Once the other copy is done, the next recovery finishes the change.
    ::close(other);
    EXPECT_EQ(recoverChange(steps), std::nullopt);
    EXPECT_EQ(readFile("DRAW1.DAT"), "001002");
    EXPECT_FALSE(changeUnfinished(files));
}

TEST_F(ChangeRecordTest, AChangeThatCannotBeFinishedStaysForTheNextStart) {
    setUp();
    // The change is committed, then the directory turns read-only before it is carried out.
    int steps = 0;
    {
        ScriptedFileSteps dryRun{directory};
        for (const std::string& key : kKinds[2].keys) device.pressKey(key);
        run([&] { runDataBaseMenu(program, dryRun); });
        const auto rename = std::find(dryRun.taken.begin(), dryRun.taken.end(),
                                      "rename " + std::string(kChangeRecordName));
        steps = static_cast<int>(rename - dryRun.taken.begin()) + 2;
    }
    setUp();
    {
        ScriptedFileSteps crash(directory, steps, ScriptedFileSteps::Mode::crash);
        for (const std::string& key : kKinds[2].keys) device.pressKey(key);
        ASSERT_TRUE(crashes([&] { run([&] { runDataBaseMenu(program, crash); }); }));
    }
    // Neither a record that cannot be read nor a history that cannot be renamed loses it.
    for (int failing : {2, 13}) {
        ScriptedFileSteps readOnly(directory, failing, ScriptedFileSteps::Mode::keepFailing,
                                   EACCES);
        const auto failure = recoverChange(readOnly);
        ASSERT_NE(failure, std::nullopt) << failing;
        EXPECT_EQ(failure->error, EACCES);
        EXPECT_FALSE(failure->restored);
        EXPECT_TRUE(changeUnfinished(files));
        EXPECT_EQ(readOnly.taken.at(failing - 1),
                  failing == 2 ? "openToCheck HISTORY.CHG" : "rename DRAW1.DAT");
    }
    FileSteps writable(directory);
    EXPECT_EQ(recoverChange(writable), std::nullopt);
    EXPECT_FALSE(changeUnfinished(files));
    EXPECT_EQ(readFile("DRAW2.DAT"), "00040003");
}

}  // namespace
