/*
 * Runs start-up and the main menu on a scripted device and looks at the screen, settings and files
 * they leave. A script holds the keys to press; when the program waits for a key and none is left,
 * the run ends as scriptEnded with the screen as it stood. Tests that need several runs build
 * their own device, console and program and catch the ending exceptions themselves. The others use
 * the fixture's objects through start().
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>

#include "data_base/testing/data_base_keys.h"
#include "main_menu/start_up.h"
#include "screen_kit/settings.h"
#include "screen_kit/testing/program_fixture.h"

namespace {

// The length is given because the string begins with a NUL, at which a bare literal would end.
const std::string kLeft = std::string("\0K", 2);  // cursor left

class MainMenuTest : public ProgramTest {
protected:
    Outcome start() {
        return run([this] { startUp(program); });
    }
    // Prints row and column on failure, since many cells are checked through the same two lines.
    void expectColours(int row, int column, int foreground, int background) {
        EXPECT_EQ(cell(row, column).foreground, foreground) << row << "," << column;
        EXPECT_EQ(cell(row, column).background, background) << row << "," << column;
    }
};

TEST_F(MainMenuTest, FrameAndMenuInTheColourScheme) {
    // No keys are scripted, so the run stops at the menu's first wait, with the finished menu on
    // the screen.
    ASSERT_EQ(start(), Outcome::scriptEnded);
    EXPECT_EQ(console.screen().visiblePage, 1);
    EXPECT_EQ(console.screen().activePage, 1);
    EXPECT_EQ(text(1, 1, 80), std::string(80, ' '));
    const std::string shade = "░";
    std::string shaded;
    // The shade is several bytes long in UTF-8, so the row is built by appending; std::string's
    // fill constructor repeats a single char.
    for (int i = 0; i < 78; ++i) shaded += shade;
    for (int row : {2, 6, 23}) EXPECT_EQ(text(row, 2, 78), shaded) << row;
    for (int row = 2; row <= 23; ++row) {
        EXPECT_EQ(text(row, 2, 1), shade) << row;
        EXPECT_EQ(text(row, 79, 1), shade) << row;
        expectColours(row, 2, 11, 1);
    }
    EXPECT_EQ(text(3, 31, 21), "N U M B E R D R O M E");
    EXPECT_EQ(text(4, 30, 22), "═════> New York <═════");
    EXPECT_EQ(text(5, 36, 10), "Main  Menu");
    EXPECT_EQ(text(10, 25, 26), "1.   Number Selection Menu");
    EXPECT_EQ(text(12, 25, 19), "2.   Data Base Menu");
    EXPECT_EQ(text(14, 25, 47), "3.   Print Selections Menu - For use only after");
    EXPECT_EQ(text(15, 54, 17), "you have selected");
    EXPECT_EQ(text(16, 54, 15), "the numbers you");
    EXPECT_EQ(text(17, 54, 12), "want to play");
    EXPECT_EQ(text(18, 25, 16), "4.   Exit to DOS");
    EXPECT_EQ(text(20, 3, 29), "Messages : Enter 1, 2, 3 or 4");
    expectColours(3, 31, 14, 1);
    expectColours(4, 30, 14, 1);
    // 30 is the highlight colour 14 plus 16 for blinking; the arrows on either side stay at 14.
    expectColours(4, 37, 30, 1);  // "New York" blinks
    expectColours(4, 46, 14, 1);
    expectColours(5, 36, 14, 1);
    expectColours(10, 25, 14, 1);
    expectColours(10, 30, 11, 1);
    expectColours(18, 30, 11, 1);
    expectColours(20, 3, 14, 1);
    expectColours(20, 14, 11, 1);
    expectColours(1, 1, 11, 1);
}

TEST_F(MainMenuTest, MonochromeSchemeFromTheSettings) {
    // The N in front chooses monochrome; the next three bytes are the delay, analysis and sound
    // flags checked below.
    writeFile("NDSETUP.DAT", "NYNN ");
    ASSERT_EQ(start(), Outcome::scriptEnded);
    expectColours(3, 31, 15, 0);
    // Plain 15, without the 16 added for blinking in the colour scheme.
    expectColours(4, 37, 15, 0);
    expectColours(10, 30, 7, 0);
    expectColours(2, 2, 7, 0);
    EXPECT_EQ(program.settings.delayFlag, 'Y');
    EXPECT_EQ(program.settings.analysisFlag, 'N');
    EXPECT_EQ(program.settings.soundFlag, 'N');
}

TEST_F(MainMenuTest, SettingsFilesOfEveryShape) {
    // The bytes are kept as read: a lower-case or unknown letter stays as it is, and a flag beyond
    // the end of the file is 0. Only a capital N in front gives monochrome. Cases that leave out
    // the last two members expect no calm banner and a kept pick book.
    const struct {
        const char* name;
        std::string bytes;
        bool monochrome;
        char delay, analysis, sound;
        bool calmBanner = false, keepPickBook = true;
    } cases[] = {
        {"empty", "", false, 0, 0, 0},
        {"short", "N", true, 0, 0, 0},
        {"lower case", "nyny  yn", false, 'y', 'n', 'y', false, true},
        {"odd sound", "YYYX", false, 'Y', 'Y', 'X'},
        {"long", "NNNNNNNNNN", true, 'N', 'N', 'N', false, false},
        {"calm, no pick book", "YYYYYYN", false, 'Y', 'Y', 'Y', true, false},
        {"binary", std::string("\0\xff\x01N", 4), false, '\xff', '\x01', 'N'},
    };
    // One program reads all the files in turn, so each reading must also undo the one before:
    // after "calm, no pick book" the four-byte "binary" file has to bring both defaults back.
    for (const auto& c : cases) {
        writeFile("NDSETUP.DAT", c.bytes);
        readSettings(program);
        EXPECT_EQ(program.colours.normalColour, c.monochrome ? 7 : 11) << c.name;
        EXPECT_EQ(program.settings.delayFlag, c.delay) << c.name;
        EXPECT_EQ(program.settings.analysisFlag, c.analysis) << c.name;
        EXPECT_EQ(program.settings.soundFlag, c.sound) << c.name;
        EXPECT_EQ(program.settings.calmBanner, c.calmBanner) << c.name;
        EXPECT_EQ(program.settings.keepPickBook, c.keepPickBook) << c.name;
        // Reading must leave the file as it was, even when it is short or odd.
        EXPECT_EQ(readFile("NDSETUP.DAT"), c.bytes) << c.name;
    }
}

TEST_F(MainMenuTest, SettingsThatCannotBeReadGiveTheColourSchemeWithoutWaiting) {
    const std::filesystem::path settings = directory / "NDSETUP.DAT";
    const struct {
        const char* name;
        void (*make)(const std::filesystem::path&);
    } cases[] = {
        {"directory", [](const auto& p) { std::filesystem::create_directory(p); }},
        {"FIFO", [](const auto& p) { ::mkfifo(p.c_str(), 0600); }},
    };
    for (const auto& c : cases) {
        // Loads monochrome and set flags first, so that the checks below can tell a return to the
        // defaults from values merely left alone.
        writeFile("NDSETUP.DAT", "NYNY");
        readSettings(program);
        std::filesystem::remove(settings);
        c.make(settings);
        // Read on a thread of its own, because opening a FIFO that has no writer can block for
        // good; the test then sees a timeout instead of hanging.
        auto reading = std::async(std::launch::async, [this] { readSettings(program); });
        if (reading.wait_for(std::chrono::seconds(2)) == std::future_status::timeout) {
            // Opening the write end and closing it again releases a blocked reader with an end of
            // file. Without that, reading.get() would not return.
            ADD_FAILURE() << c.name << ": the read waits for a writer";
            ::close(::open(settings.c_str(), O_WRONLY | O_NONBLOCK));
        }
        reading.get();
        EXPECT_EQ(program.colours.normalColour, 11) << c.name;
        EXPECT_EQ(program.settings.delayFlag, 0) << c.name;
        EXPECT_EQ(program.settings.soundFlag, 0) << c.name;
        // Clears the name for the next case, whose writeFile needs to create an ordinary file
        // there.
        std::filesystem::remove(settings);
    }
}

TEST_F(MainMenuTest, MissingFilesAreLeftBehindEmpty) {
    ASSERT_EQ(start(), Outcome::scriptEnded);
    // Existence is checked first, since readFile returns an empty string for a missing file as
    // well.
    ASSERT_TRUE(fileExists("NDSETUP.DAT"));
    ASSERT_TRUE(fileExists("BATCH.DAT"));
    EXPECT_EQ(readFile("NDSETUP.DAT"), "");
    EXPECT_EQ(readFile("BATCH.DAT"), "");
    EXPECT_EQ(program.colours.normalColour, 11);
}

TEST_F(MainMenuTest, WrongKeysGetTheErrorAndTheStrikePrompt) {
    // Three sound flags times four keys make twelve runs. An unknown flag such as X must be as
    // silent as N.
    for (char sound : {'Y', 'N', 'X'}) {
        for (const std::string& key :
             {std::string("5"), std::string("a"), std::string("\r"), kLeft}) {
            // New for each run, so that the beeps are counted from zero and no earlier message is
            // on the screen.
            FakeDevice fresh;
            Random r(1);
            Console c(fresh, r);
            Program p(c, files);
            writeFile("NDSETUP.DAT", std::string("YNY") + sound);
            fresh.pressKeys({key});
            try {
                startUp(p);
            } catch (const ScriptEnded&) {
            }
            // The script runs out at the strike prompt, so the error and the prompt are still in
            // view.
            const Screen& s = c.screen();
            EXPECT_EQ(s.text(20, 3, 51), "Messages : Invalid Entry - Enter 1, 2, 3, or 4 only");
            EXPECT_EQ(s.text(21, 14, 26), "Strike any key to continue");
            EXPECT_EQ(fresh.beeps, sound == 'Y' ? 1 : 0) << sound;
        }
    }
}

TEST_F(MainMenuTest, StrikeKeyIsNotAChoiceAndClearsTheMessageArea) {
    writeFile("NDSETUP.DAT", "YNYY");
    // "x" brings the error. Were "4" taken as a choice, the program would end and the outcome
    // would not be scriptEnded.
    device.pressKeys({"x", "4"});  // "4" only answers the strike prompt
    ASSERT_EQ(start(), Outcome::scriptEnded);
    EXPECT_EQ(text(20, 3, 29), "Messages : Enter 1, 2, 3 or 4");
    // The prompt's 29 characters from column 3 end at column 31, so 47 blanks reach column 78. The
    // border at column 79 must survive the clearing.
    EXPECT_EQ(text(20, 32, 47), std::string(47, ' '));
    EXPECT_EQ(text(21, 14, 65), std::string(65, ' '));
    EXPECT_EQ(text(20, 79, 1), "░");
    EXPECT_EQ(text(21, 79, 1), "░");
}

TEST_F(MainMenuTest, OptionFourAndF10EndThroughTheExitSequence) {
    const struct {
        const char* name;
        std::vector<std::string> keys;
        // -1 leaves the key list alone to drive the run; 40 makes F10 arrive after that many
        // keyboard lookups, in the middle of drawing.
        int lookupsBeforeF10;
    } cases[] = {
        {"option 4", {"4"}, -1},
        {"F10 at the menu", {kKeyF10}, -1},
        {"F10 at the strike prompt", {"9", kKeyF10}, -1},
        {"F10 while drawing the frame", {}, 40},
    };
    for (const auto& c : cases) {
        FakeDevice fresh;
        Random r(1);
        Console con(fresh, r);
        Program p(con, files);
        for (const auto& k : c.keys) fresh.pressKey(k);
        if (c.lookupsBeforeF10 >= 0) fresh.pressKeyAfter(c.lookupsBeforeF10, kKeyF10);
        // Stays false when the script merely runs out, which tells a real ending from a program
        // still waiting for keys.
        bool ended = false;
        try {
            startUp(p);
        } catch (const EndProgram&) {
            ended = true;
        } catch (const ScriptEnded&) {
        }
        EXPECT_TRUE(ended) << c.name;
        const Screen& s = con.screen();
        EXPECT_EQ(s.visiblePage, 0) << c.name;
        EXPECT_EQ(s.activePage, 0) << c.name;
        // The last argument is the page: this reads page 0, the one in view at the end, and the
        // check below reads page 1, where the menu was drawn.
        for (int row = 1; row <= kRows; ++row) EXPECT_EQ(s.rowText(row, 0), std::string(80, ' '));
        // The page that was shown is cleared on the way out, too.
        EXPECT_EQ(s.text(3, 31, 21, 1), std::string(21, ' ')) << c.name;
    }
}

TEST_F(MainMenuTest, F10IsAnOrdinaryKeyBeforeTheTrapIsArmed) {
    // startUp is not called in this test, so nothing has armed the trap.
    device.pressKeys({kKeyF10});
    // Nothing armed: the key waits for whoever reads it.
    EXPECT_EQ(console.readKey(), kKeyF10);
}

TEST_F(MainMenuTest, DataBaseOptionRestartsStartUpWithFreshSettingsAndStore) {
    writeFile("NDSETUP.DAT", "Y");
    std::vector<int> normalColours;
    // Odd waits are the main menu's, even ones the data base menu's, which option 5 leaves.
    device.onWait = [&](int wait) {
        if (wait % 2) {
            normalColours.push_back(console.screen().visible().at(10, 30).foreground);
            return;
        }
        // A mark left in the store once; it must be 0 at the end, which shows that the restart
        // gave the store fresh contents.
        if (wait == 2) program.store.cash40Numbers[0][0] = 17;
        writeFile("NDSETUP.DAT", wait % 4 ? "N" : "Y");
    };
    device.pressKeys({"2", kReturnToMainMenu, "2", kReturnToMainMenu, "2", kReturnToMainMenu});
    ASSERT_EQ(start(), Outcome::scriptEnded);
    EXPECT_EQ(normalColours, (std::vector<int>{11, 7, 11, 7}));
    EXPECT_EQ(program.store.cash40Numbers[0][0], 0);
    EXPECT_EQ(text(20, 3, 29), "Messages : Enter 1, 2, 3 or 4");
}

TEST_F(MainMenuTest, AMenuThatReturnsBringsTheWholeMenuBack) {
    device.pressKeys({"3", "Q"});  // the print screen waits for its key
    ASSERT_EQ(start(), Outcome::scriptEnded);
    // The title is checked besides the prompt because the menu loop clears the screen after the
    // print screen returns, so the frame must be drawn anew.
    EXPECT_EQ(text(3, 31, 21), "N U M B E R D R O M E");
    EXPECT_EQ(text(20, 3, 29), "Messages : Enter 1, 2, 3 or 4");
}

TEST_F(MainMenuTest, DisplayWithOnlyPageZeroDrawsInView) {
    // With a single page there is no page 1 to show the menu on, so it has to appear on page 0.
    device.pageCount = 1;
    ASSERT_EQ(start(), Outcome::scriptEnded);
    EXPECT_EQ(console.screen().visiblePage, 0);
    EXPECT_EQ(text(5, 36, 10), "Main  Menu");
}

}  // namespace
