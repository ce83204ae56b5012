/*
 * Runs analyseDraw against small history files and a scripted keyboard, then compares the message
 * rows, the stored result, the verdict, the sounds and the files on disk. A script without an
 * answer stops at the accept or reject prompt with Outcome::scriptEnded, which keeps the result
 * line on the screen; an answered analysis clears it and gives Outcome::returned. Tests that need
 * to see the screen during the notice hook the device, or build their own console and program on a
 * derived one. The game's draw count must not be zero, or analyseDraw returns at once.
 */
#include "number_selection/hit_analysis.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "history/draw_counts.h"
#include "history/history_file.h"
#include "screen_kit/shared_texts.h"
#include "screen_kit/testing/program_fixture.h"

namespace {

constexpr HistoryGame kGames[] = {HistoryGame::daily3, HistoryGame::daily4, HistoryGame::cash40,
                                  HistoryGame::lotto54};

const std::string kPrompt = "[A]ccept [R]eject";
// The parts start at columns 14, 28 and 42, so this line is 41 characters wide and ends at column
// 54.
const std::string kNoHistoryLine = "Draws =    0  Hits  =    0  for   0.0000%";

// Reads Linux's /proc/self/fd. The descriptor held by the directory listing itself is counted too,
// so the number only means something when compared with another call.
int openDescriptors() {
    int n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++n;
    return n;
}

class HitAnalysisTest : public ProgramTest {
protected:
    // Any count but zero lets the analysis run; where a file holds fewer whole records than 5, the
    // file sets the number of draws shown.
    HitAnalysisTest() { program.counts = {5, 5, 5, 5}; }

    Outcome analyse(HistoryGame game, float value) {
        return run([&] { analyseDraw(program, game, value); });
    }
    std::string historyName(HistoryGame game) const { return gameRecords(game).fileName; }
    std::string resultLine() const { return text(20, 14, 41); }
    // What the title frame leaves around the message area.
    void drawFrame() {
        // The caption fills columns 3 to 13, with its colon at column 12; the borders stand just
        // past the 65 message columns, 14 to 78.
        console.setCursor(20, 3);
        console.printText(messageCaption);
        for (int row : {20, 21}) {
            console.setCursor(row, 79);
            console.printText("|");
        }
    }
};

}  // namespace

TEST_F(HitAnalysisTest, ResultLineShowsDrawsHitsAndPercent) {
    using G = HistoryGame;
    // Daily records are three or four characters, a digit to a field; the lotto ones are twelve,
    // in six two-character fields. 771072345 is thus 771, 072 and 345, with 7 found 2 + 1 + 0
    // times: 3 hits in 3 draws, 100 percent. In 07 7177 4040 the fields 07, blank 7 and 7 blank
    // count as 7, but 17 does not. Percent is hits per hundred draws, not per hundred fields, so
    // it can pass 100.
    const struct {
        G game;
        std::string history;
        float count, value;
        std::string line;
        float hits, percent;
    } cases[] = {
        {G::daily3, "771072345", 3, 7, "Draws =    3  Hits  =    3  for 100.0000%", 3, 100},
        {G::daily3, "001905", 2, 0, "Draws =    2  Hits  =    3  for 150.0000%", 3, 150},
        {G::daily4, "00129990", 2, 0, "Draws =    2  Hits  =    3  for 150.0000%", 3, 150},
        {G::daily3, "555555", 2, 5, "Draws =    2  Hits  =    6  for 300.0000%", 6, 300},
        {G::daily4, "55555555", 2, 5, "Draws =    2  Hits  =    8  for 400.0000%", 8, 400},
        {G::daily3, "123456789", 3, 1, "Draws =    3  Hits  =    1  for  33.3333%", 1, 100.0f / 3},
        {G::daily3, "123415678", 3, 1, "Draws =    3  Hits  =    2  for  66.6667%", 2, 200.0f / 3},
        {G::daily3, "123", 1, 9, "Draws =    1  Hits  =    0  for   0.0000%", 0, 0},
        // A blank field reads as 0, the same as the digit.
        {G::daily3, " 0 ", 1, 0, "Draws =    1  Hits  =    3  for 300.0000%", 3, 300},
        {G::cash40,
         "07 7177 4040"
         "  0102030405",
         2, 7, "Draws =    2  Hits  =    3  for 150.0000%", 3, 150},
        {G::lotto54,
         "54 1 2 3 4 5"
         "545454545454",
         2, 54, "Draws =    2  Hits  =    7  for 350.0000%", 7, 350},
        // More records than the count, fewer records than the count, a trailing piece.
        {G::daily3, "777777777", 2, 7, "Draws =    2  Hits  =    6  for 300.0000%", 6, 300},
        {G::daily3, "77712", 100, 7, "Draws =    1  Hits  =    3  for 300.0000%", 3, 300},
        {G::daily4, "777777777", 2.7f, 7, "Draws =    2  Hits  =    8  for 400.0000%", 8, 400},
        {G::cash40, "07", 5, 7, kNoHistoryLine, 0, 0},
    };
    for (const auto& c : cases) {
        const std::string name = historyName(c.game);
        writeFile(name, c.history);
        program.counts = {c.count, c.count, c.count, c.count};
        ASSERT_EQ(analyse(c.game, c.value), Outcome::scriptEnded);
        EXPECT_EQ(resultLine(), c.line) << name << " " << c.history;
        EXPECT_EQ(program.hit.hits, c.hits);
        EXPECT_FLOAT_EQ(program.hit.percent, c.percent);
        EXPECT_EQ(text(21, 14, 17), kPrompt);
        EXPECT_EQ(text(15, 25, 20), blanks20);
        EXPECT_EQ(text(16, 25, 20), blanks20);
        EXPECT_EQ(readFile(name), c.history);
        std::filesystem::remove(directory / name);
    }
}

TEST_F(HitAnalysisTest, PromptLettersAreHighlighted) {
    writeFile("DRAW2.DAT", "1234");
    ASSERT_EQ(analyse(HistoryGame::daily4, 1), Outcome::scriptEnded);
    const ColourScheme& c = program.colours;
    // [A]ccept fills columns 14 to 21 and [R]eject 23 to 30, so these are the brackets and the
    // last letter of both words.
    for (int column : {14, 16, 21, 23, 25, 30})
        EXPECT_EQ(cell(21, column).foreground, c.normalColour);
    for (int column : {15, 24}) EXPECT_EQ(cell(21, column).foreground, c.highlightColour);
    EXPECT_EQ(cell(20, 14).foreground, c.normalColour);
    EXPECT_EQ(console.screen().foreground, c.normalColour);
}

TEST_F(HitAnalysisTest, TenThousandDrawsAndMoreShowAllTheirDigits) {
    std::string history;
    // Each 102 holds one 1 and one 0, so draws and hits come out equal. The count of 10000 stops
    // the reading before the 12000 records end.
    for (int r = 0; r < 12000; ++r) history += "102";
    writeFile("DRAW1.DAT", history);
    program.counts.daily3Draws = 10000;
    ASSERT_EQ(analyse(HistoryGame::daily3, 1), Outcome::scriptEnded);
    // Five digits do not fit the #### field, so the number is printed whole after a percent sign.
    // "Draws = %10000" is then 14 characters, from column 14 to 27, and ends right before Hits at
    // column 28.
    EXPECT_EQ(text(20, 14, 41), "Draws = %10000Hits  = %10000for 100.0000%");
    EXPECT_EQ(program.hit.draws, 10000);

    // Now the count is far beyond the file, and the draws shown are the 12000 records really read.
    program.counts.daily3Draws = 1e9f;
    ASSERT_EQ(analyse(HistoryGame::daily3, 0), Outcome::scriptEnded);
    EXPECT_EQ(text(20, 14, 41), "Draws = %12000Hits  = %12000for 100.0000%");
}

TEST_F(HitAnalysisTest, NoHistoryToReadShowsNoDraws) {
    const struct {
        const char* what;
        void (*make)(const std::filesystem::path&);
    } cases[] = {
        {"missing", [](const auto&) {}},
        {"empty", [](const auto& p) { std::ofstream{p}; }},
        {"directory", [](const auto& p) { std::filesystem::create_directory(p); }},
        {"symlink loop", [](const auto& p) { std::filesystem::create_symlink(p, p); }},
    };
    for (const auto& c : cases) {
        const auto path = directory / "DRAW3.DAT";
        std::filesystem::remove_all(path);
        c.make(path);
        ASSERT_EQ(analyse(HistoryGame::cash40, 7), Outcome::scriptEnded) << c.what;
        EXPECT_EQ(resultLine(), kNoHistoryLine) << c.what;
        EXPECT_EQ(text(21, 14, 17), kPrompt) << c.what;
    }
    // A missing history is created empty by the reading, and the file stays after the analysis has
    // returned.
    std::filesystem::remove_all(directory / "DRAW3.DAT");
    device.pressKeys({"A"});
    ASSERT_EQ(analyse(HistoryGame::cash40, 7), Outcome::returned);
    ASSERT_TRUE(fileExists("DRAW3.DAT"));
    EXPECT_EQ(std::filesystem::file_size(directory / "DRAW3.DAT"), 0u);
    EXPECT_EQ(program.pick.verdict, "A");
}

TEST_F(HitAnalysisTest, AnswerDecidesTheVerdictInEveryGame) {
    const struct {
        const char* key;
        const char* verdict;
    } answers[] = {{"A", "A"}, {"a", "A"}, {"R", "R"}, {"r", "R"}};
    for (HistoryGame game : kGames) {
        writeFile(historyName(game), "121212121212");
        for (const auto& a : answers) {
            // A value that is no answer, so a verdict kept from the pass before cannot pass for a
            // new one.
            program.pick.verdict = 'X';
            device.pressKeys({a.key});
            ASSERT_EQ(analyse(game, 1), Outcome::returned);
            EXPECT_EQ(program.pick.verdict, a.verdict) << historyName(game) << " " << a.key;
            EXPECT_EQ(text(20, 14, 65), blanks65);
            EXPECT_EQ(text(21, 14, 65), blanks65);
        }
    }
}

TEST_F(HitAnalysisTest, ZeroCountDoesNothingAtAll) {
    for (HistoryGame game : kGames) {
        // Only this game's count becomes zero below; the other three stay at 5 and must not let
        // the analysis run.
        program.counts = {5, 5, 5, 5};
        // Negative zero equals zero in a float comparison, so it takes the same early return.
        for (float zero : {0.0f, -0.0f}) {
            switch (game) {
                case HistoryGame::daily3:
                    program.counts.daily3Draws = zero;
                    break;
                case HistoryGame::daily4:
                    program.counts.daily4Draws = zero;
                    break;
                case HistoryGame::cash40:
                    program.counts.cash40Draws = zero;
                    break;
                case HistoryGame::lotto54:
                    program.counts.lotto54Draws = zero;
                    break;
            }
            program.settings.soundFlag = 'Y';
            program.pick.verdict = 'X';
            program.hit = {1, 2, 3};
            drawFrame();
            const auto version = console.screen().version;
            EXPECT_EQ(analyse(game, 1), Outcome::returned);
            EXPECT_EQ(console.screen().version, version);
            EXPECT_EQ(program.pick.verdict, "X");
            EXPECT_EQ(program.hit.percent, 3);
            EXPECT_TRUE(device.sounds.empty());
            // Opening the history would have created the file.
            EXPECT_FALSE(fileExists(historyName(game)));
        }
    }
}

TEST_F(HitAnalysisTest, BypassAsksWithoutReading) {
    program.settings.analysisFlag = 'N';
    program.settings.soundFlag = 'Y';
    for (HistoryGame game : kGames) {
        device.sounds.clear();
        // These must still be there at the end, since a bypassed analysis does not store a result.
        program.hit = {1, 2, 3};
        drawFrame();
        ASSERT_EQ(analyse(game, 7), Outcome::scriptEnded);
        EXPECT_EQ(text(20, 14, 41), "Data Base Bypassed" + std::string(23, ' '));
        EXPECT_EQ(text(21, 14, 17), kPrompt);
        EXPECT_EQ(text(15, 30, 15), std::string(15, ' '));
        // The tune belongs to the notice, which is skipped; the beep for the prompt still sounds.
        EXPECT_EQ(device.sounds, std::vector<std::string>{"beep"});
        EXPECT_FALSE(fileExists(historyName(game)));

        // The first answer comes without a caption clearing before it.
        device.pressKeys({"r"});
        ASSERT_EQ(analyse(game, 7), Outcome::returned);
        EXPECT_EQ(program.pick.verdict, "R");
        EXPECT_EQ(text(20, 3, 11), messageCaption);
        EXPECT_EQ(program.hit.draws, 1);
        EXPECT_EQ(program.hit.percent, 3);

        // A wrong key brings the notice back, and the next answer has the caption cleared.
        device.pressKeys({"x", " "});
        ASSERT_EQ(analyse(game, 7), Outcome::scriptEnded);
        EXPECT_EQ(text(20, 14, 18), "Data Base Bypassed");
        EXPECT_EQ(text(21, 14, 17), kPrompt);
        // After a wrong key the caption is cleared whether bypassed or not, but only once the next
        // answer has come, so the script has to go on to A.
        device.pressKeys({"x", " ", "A"});
        ASSERT_EQ(analyse(game, 7), Outcome::returned);
        EXPECT_EQ(program.pick.verdict, "A");
        EXPECT_EQ(text(20, 1, 10), blanks10);
        EXPECT_FALSE(fileExists(historyName(game)));
    }
}

TEST_F(HitAnalysisTest, SoundFlagGovernsTuneAndBeep) {
    // The two sounds follow different rules: the tune plays for anything but a capital N, the beep
    // sounds only for a capital Y. A small y, a small n, a blank and a zero byte therefore give
    // the tune without the beep.
    const struct {
        char flag;
        bool tune, beep;
    } cases[] = {
        {'Y', true, true},  {'N', false, false}, {'y', true, false},
        {'n', true, false}, {' ', true, false},  {'\0', true, false},
    };
    writeFile("DRAW4.DAT", "010203040506");
    for (const auto& c : cases) {
        program.settings.soundFlag = c.flag;
        device.sounds.clear();
        device.tones.clear();
        device.pressKeys({"A"});
        ASSERT_EQ(analyse(HistoryGame::lotto54, 3), Outcome::returned);
        std::vector<std::string> expected;
        if (c.tune) expected.assign(5, "tone");
        if (c.beep) expected.push_back("beep");
        EXPECT_EQ(device.sounds, expected) << "flag " << int(c.flag);
        if (!c.tune) continue;
        const double hertz[] = {523, 783, 698, 392, 523};
        ASSERT_EQ(device.tones.size(), 5u);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(device.tones[i].hertz, hertz[i]);
            EXPECT_EQ(device.tones[i].ticks, 9);
        }
    }
}

TEST_F(HitAnalysisTest, NoticeIsUpWhileTheTunePlays) {
    // Looks at the screen just before each tone is passed on, so a notice drawn after the tune
    // would be caught.
    struct Watcher : FakeDevice {
        std::function<void()> onTone;
        bool playTone(double hertz, double ticks) override {
            onTone();
            return FakeDevice::playTone(hertz, ticks);
        }
    } watcher;
    // The console takes its device when it is built, so watching another device takes a console
    // and a program of its own, with draw counts set here.
    Console watchedConsole{watcher, random};
    Program watched{watchedConsole, files};
    watched.counts = {1, 1, 1, 1};
    std::vector<std::string> seen;
    watcher.onTone = [&] {
        seen.push_back(watchedConsole.screen().text(15, 30, 15) + "/" +
                       watchedConsole.screen().text(16, 30, 15));
        EXPECT_EQ(watchedConsole.screen().visible().at(15, 30).foreground,
                  watched.colours.highlightColour);
    };
    watcher.pressKeys({"A"});
    analyseDraw(watched, HistoryGame::daily3, 1);
    EXPECT_EQ(seen, std::vector<std::string>(5, "ANALYZING  DRAW/PLEASE STAND BY"));
    EXPECT_EQ(watchedConsole.screen().text(15, 25, 20), blanks20);
}

TEST_F(HitAnalysisTest, NoticeStaysForTheTunesLengthHeardOrNot) {
    struct Watcher : FakeDevice {
        std::vector<std::string> noticeAtTicks;
        void pace(Pace what, const Screen& s) override {
            if (what == Pace::ToneTick) noticeAtTicks.push_back(s.text(15, 30, 15));
            FakeDevice::pace(what, s);
        }
    };
    // Five tones of 9 ticks make 45. The notice must stand for all of them even without a speaker;
    // a flag of N plays no tune and takes no ticks.
    const struct {
        char soundFlag;
        bool speaker;
        int ticks;
    } cases[] = {{'Y', true, 45}, {'X', false, 45}, {'N', true, 0}};
    for (const auto& c : cases) {
        Watcher watcher;
        watcher.soundAvailable = c.speaker;
        Console watchedConsole{watcher, random};
        Program watched{watchedConsole, files};
        watched.counts = {1, 1, 1, 1};
        watched.settings.soundFlag = c.soundFlag;
        watcher.pressKeys({"A"});
        analyseDraw(watched, HistoryGame::daily3, 1);
        EXPECT_EQ(watcher.noticeAtTicks, std::vector<std::string>(c.ticks, "ANALYZING  DRAW"))
            << c.soundFlag;
    }
}

TEST_F(HitAnalysisTest, WrongKeyBringsBackTheSameLineWithoutASecondResultBeep) {
    program.settings.soundFlag = 'Y';
    writeFile("DRAW1.DAT", "771072345");
    program.counts.daily3Draws = 3;
    drawFrame();
    device.pressKeys({"x", "k"});
    ASSERT_EQ(analyse(HistoryGame::daily3, 7), Outcome::scriptEnded);
    // The line is printed again from the stored result, without a second count.
    EXPECT_EQ(resultLine(), "Draws =    3  Hits  =    3  for 100.0000%");
    EXPECT_EQ(text(21, 14, 17), kPrompt);
    EXPECT_EQ(text(20, 3, 11), messageCaption);
    EXPECT_EQ(device.beeps, 2);  // the result, then the entry error

    device.beeps = 0;
    // Three wrong answers, x, a two-byte key and Q, each followed by k to end the pause, then a.
    // The length is given because the key starts with a zero byte, at which a plain literal would
    // end.
    device.pressKeys({"x", "k", std::string("\0;", 2), "k", "Q", "k", "a"});
    ASSERT_EQ(analyse(HistoryGame::daily3, 7), Outcome::returned);
    EXPECT_EQ(device.beeps, 1 + 3);
    EXPECT_EQ(program.pick.verdict, "A");
    EXPECT_EQ(program.hit.hits, 3);
}

TEST_F(HitAnalysisTest, EntryErrorShowsBetweenTheAnswers) {
    writeFile("DRAW2.DAT", "1234");
    device.pressKeys({"x"});
    // The script ends at the pause itself, so the error is still standing. Its 33 characters are
    // padded to the full 65 of the message row.
    ASSERT_EQ(analyse(HistoryGame::daily4, 1), Outcome::scriptEnded);
    EXPECT_EQ(text(20, 3, 11), messageCaption);
    EXPECT_EQ(text(20, 14, 65), "Invalid Entry - Enter A or R only" + std::string(32, ' '));
    EXPECT_EQ(text(21, 14, 26), "Strike any key to continue");
}

TEST_F(HitAnalysisTest, CaptionClearingDependsOnTheGame) {
    for (HistoryGame game : kGames) {
        writeFile(historyName(game), "121212121212");
        drawFrame();
        // Thirteen marks reach column 13, so ten blanks leave three of them and fifteen leave
        // none.
        console.setCursor(21, 1);
        console.printText("#############");
        device.pressKeys({"A"});
        ASSERT_EQ(analyse(game, 1), Outcome::returned);
        if (game == HistoryGame::daily3) {
            EXPECT_EQ(text(20, 1, 15), blanks15);
            EXPECT_EQ(text(21, 1, 15), blanks15);
        } else {
            EXPECT_EQ(text(20, 1, 10), blanks10) << historyName(game);
            EXPECT_EQ(text(20, 11, 3), " : ") << historyName(game);
            EXPECT_EQ(text(21, 1, 13), std::string(10, ' ') + "###") << historyName(game);
        }
        // Message clearing starts at column 14 and is 65 wide, so it must stop at column 78.
        EXPECT_EQ(text(20, 79, 1), "|");
        EXPECT_EQ(text(21, 79, 1), "|");
    }
}

TEST_F(HitAnalysisTest, AnalysesLeaveEveryFileAsItWasAndClosed) {
    // The length is needed because the bytes begin with zero, which would end the string at once.
    const std::string counts("\x00\x00\x40\x40\x00\x00\x00\x40\x00\x00\x80\x3F\x00\x00\x80\x3F",
                             16);
    // DRAW1.DAT and DRAW4.DAT end in a piece too short for a record, which must be left in place
    // as well.
    const std::pair<const char*, std::string> files[] = {
        {"BATCH.DAT", counts},         {"DRAW1.DAT", "7710723451"},     {"DRAW2.DAT", "00129990"},
        {"DRAW3.DAT", "07 7177 4040"}, {"DRAW4.DAT", "54 1 2 3 4 5XX"},
    };
    for (const auto& [name, bytes] : files) writeFile(name, bytes);
    loadDrawCounts(program.counts, program.countsFile);
    ASSERT_EQ(program.counts.daily3Draws, 3);
    const int descriptors = openDescriptors();
    for (HistoryGame game : kGames) {
        device.pressKeys({"x", "k", "R"});
        ASSERT_EQ(analyse(game, 7), Outcome::returned);
    }
    // F10 in the answer wait ends the program with the history closed too.
    console.trapExitKey([] {});
    device.pressKeys({kKeyF10});
    EXPECT_EQ(analyse(HistoryGame::daily3, 7), Outcome::ended);
    EXPECT_EQ(openDescriptors(), descriptors);
    for (const auto& [name, bytes] : files) EXPECT_EQ(readFile(name), bytes) << name;
}

TEST_F(HitAnalysisTest, TheNoticeIsShownBeforeTheReadingStartsWhateverTheSoundFlag) {
    for (const char flag : {'N', 'Y'}) {
        program.settings.soundFlag = flag;
        std::filesystem::remove(directory / "DRAW1.DAT");
        // The reading leaves a missing history behind empty, so the file tells whether it began.
        std::vector<std::string> shown;
        // The hook holds a reference to this pass's shown, so it is set anew for each pass.
        device.onShow = [&](const Screen& s) {
            shown.push_back(s.text(15, 30, 15) + "/" + s.text(16, 30, 15) +
                            (fileExists("DRAW1.DAT") ? " read" : " not read"));
        };
        device.pressKeys({"A"});
        ASSERT_EQ(analyse(HistoryGame::daily3, 1), Outcome::returned);
        EXPECT_EQ(shown, std::vector<std::string>{"ANALYZING  DRAW/PLEASE STAND BY not read"})
            << flag;
        EXPECT_TRUE(fileExists("DRAW1.DAT"));
    }
}

TEST_F(HitAnalysisTest, TheExitKeyEndsTheProgramWhileALongHistoryIsCounted) {
    program.settings.soundFlag = 'N';
    writeFile("DRAW1.DAT", std::string(6000000, '7'));  // several reads
    // With an infinite count, only the end of the file or F10 can stop the reading; the file holds
    // 2,000,000 Daily 3 records.
    program.counts.daily3Draws = std::numeric_limits<float>::infinity();
    const int descriptors = openDescriptors();
    std::string noticeAtExit;
    console.trapExitKey([&] { noticeAtExit = text(15, 30, 15); });
    // Pressed once the notice is up, it arrives at the third look at the keyboard: inside the
    // count, which looks after every block, and not once the notice is being wiped.
    device.onShow = [&](const Screen&) { device.pressKeyAfter(2, kKeyF10); };
    EXPECT_EQ(analyse(HistoryGame::daily3, 7), Outcome::ended);
    EXPECT_EQ(noticeAtExit, "ANALYZING  DRAW");
    // No result line was printed, so the program ended before the analysis reached its prompt.
    EXPECT_EQ(text(20, 14, 41), std::string(41, ' '));
    EXPECT_EQ(openDescriptors(), descriptors);
}

TEST_F(HitAnalysisTest, KeysTypedWhileTheNoticeIsUpAnswerNothing) {
    program.settings.soundFlag = 'Y';
    writeFile("DRAW1.DAT", "771072345");
    program.counts.daily3Draws = 3;
    // checkInput takes the R in before the analysis begins, so a key already typed is covered as
    // well as the later ones.
    device.keysArriveNow({"R"});  // typed before the notice went up
    console.checkInput();
    device.pressKeyAfter(4, "r");                                              // while it goes up
    device.onShow = [&](const Screen&) { device.keysArriveNow({"x", "R"}); };  // while counting
    // Only this A may answer. An R or r getting through would change the verdict, an x would add
    // an error beep and another wait.
    device.pressKeys({"A"});
    ASSERT_EQ(analyse(HistoryGame::daily3, 7), Outcome::returned);
    EXPECT_EQ(program.pick.verdict, "A");
    EXPECT_EQ(device.beeps, 1);  // the result's, and no entry error
    EXPECT_EQ(device.idles, 1);
}
