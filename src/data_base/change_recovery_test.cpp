#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <map>

#include "data_base/data_base_menu.h"
#include "files/testing/power_cut.h"
#include "files/testing/scripted_file_steps.h"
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

// One kind of change made through the menu, and the histories it leaves.
struct Kind {
    const char* what;
    std::vector<std::string> keys;
    Histories changed;
};

const std::vector<Kind> kKinds = {
    {"hand entry", {"2", "1", "4", "4", "4", "\r"}, {{HistoryGame::daily3, "111222333444"}}},
    {"removal", {"4", "2", "y"}, {{HistoryGame::daily4, "1234"}}},
    {"daily import",
     {"3", "d", "\r", "y"},
     {{HistoryGame::daily3, "001002"}, {HistoryGame::daily4, "00040003"}}},
    {"lotto import", {"3", "w", "\r", "4", "y"}, {{HistoryGame::lotto54, "545352515049"}}},
    {"text import", {"3", "t", "\r", "3", "y"}, {{HistoryGame::cash40, "353637383940"}}},
};

class ChangeRecordTest : public ProgramTest {
protected:
    void setUp() {
        for (HistoryGame game : kHistoryGames)
            writeFile(std::string(gameRecords(game).fileName), kOld.at(game));
        writeFile("BATCH.DAT", countsBytes(3, 2, 1, 2));
        writeFile("d",
                  "Draw Date,Midday Daily #,Evening Daily #,Midday Win 4 #\n1/1/2024,1,2,3\n"
                  "12/31/2023,,,4\n");
        writeFile("w", "Draw Date,Winning Numbers\n01/01/2024,54 53 52 51 50 49\n");
        writeFile("t", "35 36 37 38 39 40\n");
        for (const auto& name : {"d", "w", "t"}) ::chmod((directory / name).c_str(), 0444);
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

    std::vector<std::string> ourFiles() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(directory)) {
            const std::string name = entry.path().filename();
            if (name.ends_with(".new") || name == kChangeRecordName) found.push_back(name);
        }
        return found;
    }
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

TEST_F(ChangeRecordTest, ACrashAtAnyStepOfAChangeOrOfItsRecoveryLeavesOneWholeState) {
    for (const Kind& kind : kKinds) {
        Histories changed = kOld;
        for (const auto& [game, records] : kind.changed) changed[game] = records;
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
                if (!recoveryCrashed) break;
            }
            if (!changeCrashed) break;
        }
    }
}

// A power cut loses what was not flushed, so a change whose commit had not yet reached the disk
// for good may come back either way, but always whole.
TEST_F(ChangeRecordTest, APowerCutAtAnyStepOfAChangeLeavesOneWholeState) {
    for (const Kind& kind : kKinds) {
        Histories changed = kOld;
        for (const auto& [game, records] : kind.changed) changed[game] = records;
        bool cut = true;
        for (int step = 1; cut; ++step) {
            tryEveryPowerCut([&](const LastingFiles::Cut& lasting) {
                for (const auto& entry : std::filesystem::directory_iterator(directory))
                    std::filesystem::remove(entry);
                setUp();
                ScriptedFileSteps steps(directory, step, ScriptedFileSteps::Mode::powerCut);
                steps.powerCut = lasting;
                // A program of its own, which no keys left over from the last cut reach.
                FakeDevice keyboard;
                for (const std::string& key : kind.keys) keyboard.pressKey(key);
                Console screen(keyboard, random);
                Program fresh(screen, files);
                cut = crashes([&] { run([&] { runDataBaseMenu(fresh, steps); }); });
                const Outlasts commit = outlasts(steps, "rename " + std::string(kChangeRecordName));
                const std::string where = std::string(kind.what) + ", power cut at step " +
                                          std::to_string(step) + " (" +
                                          (cut ? steps.taken.back() : "none") + "), keeping " +
                                          std::to_string(lasting.lastingOperations) + " of " +
                                          std::to_string(steps.operationsWaitingAtTheCut()) +
                                          ", torn at " + std::to_string(lasting.tornAtBlocksOf);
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
                return steps.operationsWaitingAtTheCut();
            });
        }
    }
}

TEST_F(ChangeRecordTest, ARecordThatIsNotWholeOrNotOursIsRemovedWithTheTemporaryFiles) {
    ChangeRecord record;
    record.counts[0] = 'x';
    record.newLengths[1] = 8;
    const std::string bytes = encodeChangeRecord(record);
    ASSERT_TRUE(decodeChangeRecord(bytes));
    EXPECT_EQ(decodeChangeRecord(bytes)->newLengths, record.newLengths);
    std::string flipped = bytes;
    flipped[20] ^= 1;
    for (const std::string& damaged :
         {bytes.substr(0, bytes.size() / 2), flipped, bytes + "x", std::string()}) {
        EXPECT_FALSE(decodeChangeRecord(damaged));
        setUp();
        writeFile(kChangeRecordName, damaged);
        writeFile("DRAW2.DAT.new", "99999999");
        FileSteps steps(directory);
        EXPECT_EQ(recoverChange(steps), std::nullopt);
        EXPECT_EQ(ourFiles(), std::vector<std::string>{});
        EXPECT_EQ(readFile("DRAW2.DAT"), kOld.at(HistoryGame::daily4));
    }
}

TEST_F(ChangeRecordTest, RecoveryRemovesLinksButNeverWhatTheyPointAt) {
    setUp();
    writeFile("victim", "precious");
    ::chmod((directory / "victim").c_str(), 0600);
    for (const char* name : {"DRAW1.DAT.new", "HISTORY.CHG.new", kChangeRecordName})
        ASSERT_EQ(::symlink("victim", (directory / name).c_str()), 0);
    FileSteps steps(directory);
    EXPECT_EQ(recoverChange(steps), std::nullopt);
    EXPECT_EQ(ourFiles(), std::vector<std::string>{});
    EXPECT_EQ(readFile("victim"), "precious");
    struct stat info {};
    ASSERT_EQ(::stat((directory / "victim").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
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
    for (int failing : {1, 4}) {
        ScriptedFileSteps readOnly(directory, failing, ScriptedFileSteps::Mode::keepFailing,
                                   EACCES);
        const auto failure = recoverChange(readOnly);
        ASSERT_NE(failure, std::nullopt) << failing;
        EXPECT_EQ(failure->error, EACCES);
        EXPECT_FALSE(failure->restored);
        EXPECT_TRUE(changeUnfinished(files));
        EXPECT_EQ(readOnly.taken.back(),
                  failing == 1 ? "openStoredFile HISTORY.CHG" : "rename DRAW1.DAT");
    }
    FileSteps writable(directory);
    EXPECT_EQ(recoverChange(writable), std::nullopt);
    EXPECT_FALSE(changeUnfinished(files));
    EXPECT_EQ(readFile("DRAW2.DAT"), "00040003");
}

}  // namespace
