/*
 * Drives the Settings screen through Data Base menu choice 8 and compares the bytes of NDSETUP.DAT
 * with what the rows show. Keys are queued first and a run of the menu then takes them; if they
 * run out inside the Settings screen the edits are dropped, since leaving with S or Escape is what
 * writes them. The first tests cover reading, stepping and filling out a short file; the later
 * ones cover the write itself, with modes, links, leftovers, another copy's lock and runs broken
 * off at successive steps.
 */
#include "data_base/settings_screen.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "data_base/testing/data_base_menu_fixture.h"
#include "files/testing/power_cut.h"
#include "files/testing/scripted_file_steps.h"
#include "screen_kit/settings.h"
#include "upkeep/change_record.h"

namespace {

// A zero byte comes first, so without the length these strings would be empty.
const std::string kUp("\0H", 2);
const std::string kDown("\0P", 2);
const std::string kSettingsItem = "8";

class SettingsScreenTest : public DataBaseMenuTest {
protected:
    // The value column of the six rows, as shown.
    std::vector<std::string> values() const {
        std::vector<std::string> shown;
        for (int row = 11; row <= 16; ++row) shown.push_back(trimmed(text(row, 38, 16)));
        return shown;
    }
    // The player goes down that many rows, presses Space so many times, then leaves with S.
    void change(int down, int presses) {
        // The keys are just queued here; nothing happens until runMenu, and a test may queue more
        // after the S.
        keys({kSettingsItem});
        for (int i = 0; i < down; ++i) keys({kDown});
        for (int i = 0; i < presses; ++i) keys({" "});
        keys({"S"});
    }
    mode_t modeOf(const std::string& name) const {
        // lstat looks at the name itself and does not follow a link. The mask drops the file type,
        // which would spoil a comparison with 0640.
        struct stat info {};
        EXPECT_EQ(::lstat((directory / name).c_str(), &info), 0) << name;
        return info.st_mode & 07777;
    }
};

TEST_F(SettingsScreenTest, EachRowShowsItsByteInWordsInEitherScheme) {
    struct Case {
        std::string file;
        std::vector<std::string> values;
    };
    // The rows use bytes 0, 1, 2, 3, 5 and 6; byte 4 belongs to no row. In the last case N at 0 is
    // monochrome, the zeros at 1 and 2 read as off and on, X at 3 reads as tune only, Y at 5 is
    // calm, and byte 6, past the end, reads as kept.
    const std::vector<Case> cases = {
        {"", {"colour", "off", "on", "tune only", "changing", "kept"}},
        {"NYNN YN", {"monochrome", "on", "off", "none", "calm", "not kept"}},
        {"YNYY NY", {"colour", "off", "on", "beeps and tune", "changing", "kept"}},
        // Only upper case counts, and a byte of no setting's reads as the default.
        {"nynnxyn", {"colour", "off", "on", "tune only", "changing", "kept"}},
        {std::string("N\0\0X\0Y", 6), {"monochrome", "off", "on", "tune only", "calm", "kept"}},
    };
    for (const Case& c : cases) {
        writeFile("NDSETUP.DAT", c.file);
        readSettings(program);  // as start-up left it
        keys({kSettingsItem});
        ASSERT_EQ(runMenu(), Outcome::scriptEnded) << c.file;
        EXPECT_EQ(text(5, 37, 8), "Settings") << c.file;
        EXPECT_EQ(values(), c.values) << c.file;
        const std::vector<std::string> labels = {
            "Colour", "Chute pause", "Analysis against past draws", "Sound", "Banner", "Pick book"};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(trimmed(text(11 + i, 8, 30)), labels[static_cast<std::size_t>(i)]);
        const ColourScheme& scheme = program.colours;
        EXPECT_EQ(scheme.normalColour, c.file.starts_with("N") ? 7 : 11) << c.file;
        // The chosen row is marked and its value highlighted, the others are not.
        EXPECT_EQ(text(11, 6, 1), ">");
        EXPECT_EQ(cell(11, 38).foreground, scheme.highlightColour) << c.file;
        EXPECT_EQ(text(12, 6, 1), " ");
        EXPECT_EQ(cell(12, 38).foreground, scheme.normalColour) << c.file;
        EXPECT_EQ(cell(12, 8).background, scheme.backgroundColour) << c.file;
    }
}

TEST_F(SettingsScreenTest, UpAndDownMoveTheMarkAroundAndOtherKeysDoNothing) {
    // From the first row Up wraps to the last, and the two Downs wrap back and go on to row 12.
    // The other keys must move nothing, even 9, which is a choice in the menu.
    keys({kSettingsItem, kUp, "x", kDown, kDown, std::string("\0K", 2), "9"});
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    for (int row = 11; row <= 16; ++row) EXPECT_EQ(text(row, 6, 1), row == 12 ? ">" : " ") << row;
    EXPECT_EQ(cell(12, 38).foreground, program.colours.highlightColour);
    // The last row was chosen for a moment and has to be drawn plain again once the mark leaves
    // it.
    EXPECT_EQ(cell(16, 38).foreground, program.colours.normalColour);
    EXPECT_EQ(values(),
              (std::vector<std::string>{"colour", "off", "on", "tune only", "changing", "kept"}));
}

TEST_F(SettingsScreenTest, EachChangeWritesItsOwnByteAndKeepsEveryOther) {
    // Byte 5 and those past 7 mean nothing here and stay exactly as they are.
    const std::string file = std::string("abcd\0fgHIJ\n", 11);
    struct Case {
        int row, presses;
        std::string expected;  // the file's first seven bytes afterwards
        std::string value;
    };
    // Sound starts at tune only, so one press gives N and a second wraps to Y. Two presses on
    // Colour come back to the start, where the file's own a returns and not Y. Rows 4 and 5 change
    // bytes 5 and 6.
    const std::vector<Case> cases = {
        {0, 1, std::string("Nbcd\0fg", 7), "monochrome"},
        {0, 2, std::string("abcd\0fg", 7), "colour"},
        {1, 1, std::string("aYcd\0fg", 7), "on"},
        {2, 1, std::string("abNd\0fg", 7), "off"},
        {3, 1, std::string("abcN\0fg", 7), "none"},
        {3, 2, std::string("abcY\0fg", 7), "beeps and tune"},
        {4, 1, std::string("abcd\0Yg", 7), "calm"},
        {5, 1, std::string("abcd\0fN", 7), "not kept"},
    };
    for (const Case& c : cases) {
        writeFile("NDSETUP.DAT", file);
        // Without the S the script ends inside the screen, with the new value showing and the file
        // untouched. The second call starts over from the file and makes the same presses before
        // leaving. Space and Enter take turns, as both step a value.
        const auto press = [&](bool leave) {
            keys({kSettingsItem});
            for (int i = 0; i < c.row; ++i) keys({kDown});
            for (int i = 0; i < c.presses; ++i) keys({i % 2 ? kEnter : " "});
            if (leave) keys({"S"});
            ASSERT_EQ(runMenu(), Outcome::scriptEnded) << c.row;
        };
        press(false);
        EXPECT_EQ(trimmed(text(11 + c.row, 38, 16)), c.value) << c.row;
        EXPECT_EQ(readFile("NDSETUP.DAT"), file) << c.row;
        press(true);
        EXPECT_EQ(readFile("NDSETUP.DAT"), c.expected + "HIJ\n") << c.row;
    }
}

TEST_F(SettingsScreenTest, SteppingRoundToWhatTheFileSaysWritesNothing) {
    const std::string file = "xyzQ";
    writeFile("NDSETUP.DAT", file);
    // Colour goes x, N, x and Chute pause y, Y, y; Sound has three values and needs three presses:
    // Q, N, Y, Q.
    keys({kSettingsItem, " ", " ", kDown, " ", " ", kDown, kDown, " ", " ", " ", kEscape});
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(readFile("NDSETUP.DAT"), file);
    // The same bytes could also come from a rewrite, so the steps are searched too: no file may
    // have been created.
    EXPECT_EQ(std::count_if(steps.taken.begin(), steps.taken.end(),
                            [](const std::string& s) { return s.starts_with("create"); }),
              0);
    EXPECT_EQ(trimmed(messageLine()), "Enter 1, 2, 3, 4, 5, 6, 7, 8 or 9");
}

TEST_F(SettingsScreenTest, AShortOrMissingFileIsFilledOutWithBytesThatReadAsBefore) {
    struct Case {
        const char* what;
        bool exists;
        std::string file;
        int row;
        std::string expected;
    };
    // The number is the row and not the byte, so row 5 writes byte 6. Missing bytes are filled
    // with blanks up to seven when a change is written: with no file, Sound steps from blank to N
    // and the result is three blanks, N, three blanks.
    const std::vector<Case> cases = {
        {"missing", false, "", 3, "   N   "},
        {"empty", true, "", 1, " Y     "},
        {"one byte", true, "N", 5, "N     N"},
        {"six bytes", true, "NYNYxY", 0, "YYNYxY "},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(directory / "NDSETUP.DAT");
        if (c.exists) writeFile("NDSETUP.DAT", c.file);
        keys({kSettingsItem});
        ASSERT_EQ(runMenu(), Outcome::scriptEnded) << c.what;
        // These are the values before the change; looking at them must not create the file where
        // it was missing.
        const std::vector<std::string> expected = values();
        EXPECT_EQ(fileExists("NDSETUP.DAT"), c.exists) << c.what;
        change(c.row, 1);
        // Only the changed setting reads otherwise.
        keys({kSettingsItem});
        // One run takes both the change and the key that opens the screen again, so the values
        // shown are read from the file just written.
        ASSERT_EQ(runMenu(), Outcome::scriptEnded) << c.what;
        const std::vector<std::string> shown = values();
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (static_cast<int>(i) != c.row) {
                EXPECT_EQ(shown[i], expected[i]) << c.what << i;
            }
        EXPECT_NE(shown[static_cast<std::size_t>(c.row)],
                  expected[static_cast<std::size_t>(c.row)]);
        ASSERT_EQ(runMenu(), Outcome::scriptEnded) << c.what;
        EXPECT_EQ(readFile("NDSETUP.DAT"), c.expected) << c.what;
    }
}

TEST_F(SettingsScreenTest, AChangeTakesEffectAtOnce) {
    writeFile("NDSETUP.DAT", "YYYY");
    readSettings(program);
    device.beeps = 0;
    // Monochrome, then sound none: the menu comes back in the new scheme and a wrong key there
    // is silent.
    keys({kSettingsItem, " ", kDown, kDown, kDown, " ", " ", "S", "x"});
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    // Two presses take Sound from Y through blank to N, and the four bytes have grown to seven.
    EXPECT_EQ(readFile("NDSETUP.DAT"), "NYYN   ");
    EXPECT_EQ(text(5, 34, 14), "Data Base Menu");
    EXPECT_EQ(cell(5, 34).foreground, kMonochromeScheme.highlightColour);
    EXPECT_EQ(cell(10, 30).foreground, kMonochromeScheme.normalColour);
    EXPECT_EQ(cell(10, 30).background, kMonochromeScheme.backgroundColour);
    EXPECT_EQ(program.settings.soundFlag, 'N');
    EXPECT_EQ(trimmed(messageLine()), "Invalid Entry - Enter 1, 2, 3, 4, 5, 6, 7, 8, or 9 only");
    EXPECT_EQ(device.beeps, 0);
    // And back to colour, Escape leaving this time.
    keys({kSettingsItem, " ", kEscape});
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(readFile("NDSETUP.DAT"), "YYYN   ");
    EXPECT_EQ(cell(10, 30).foreground, kColourScheme.normalColour);
}

TEST_F(SettingsScreenTest, TheNewFileKeepsTheOldOnesMode) {
    writeFile("NDSETUP.DAT", "YYYY");
    // The bytes are written under a new name that is renamed over the old one, so the mode has to
    // be carried across; otherwise the file would keep whatever mode it was created with.
    ASSERT_EQ(::chmod((directory / "NDSETUP.DAT").c_str(), 0640), 0);
    change(0, 1);
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(readFile("NDSETUP.DAT"), "NYYY   ");
    EXPECT_EQ(modeOf("NDSETUP.DAT"), 0640u);
    EXPECT_FALSE(fileExists("NDSETUP.DAT.new"));
}

TEST_F(SettingsScreenTest, AFileThatMayNotBeChangedIsLeftAloneWithAMessage) {
    struct Case {
        const char* what;
        std::string message;
    };
    // A rename needs rights on the directory and not on the file it replaces, so the system alone
    // would not stop a read-only file from being replaced. Renaming over a link would put a plain
    // file in the link's place.
    const std::vector<Case> cases = {
        {"read-only", "NDSETUP.DAT cannot be written (it is read-only)"},
        {"link", "NDSETUP.DAT cannot be written (it is a link)"},
        {"directory", "NDSETUP.DAT cannot be written (Is a directory)"},
    };
    for (const Case& c : cases) {
        // remove_all takes away a link without touching its target, and a directory along with its
        // contents.
        std::filesystem::remove_all(directory / "NDSETUP.DAT");
        const std::string what = c.what;
        if (what == "read-only") {
            writeFile("NDSETUP.DAT", "YYYY");
            ASSERT_EQ(::chmod((directory / "NDSETUP.DAT").c_str(), 0444), 0);
        } else if (what == "link") {
            writeFile("elsewhere", "YYYY");
            ASSERT_EQ(::symlink("elsewhere", (directory / "NDSETUP.DAT").c_str()), 0);
        } else {
            std::filesystem::create_directory(directory / "NDSETUP.DAT");
        }
        readSettings(program);
        change(0, 1);
        ASSERT_EQ(runMenu(), Outcome::scriptEnded) << what;
        EXPECT_EQ(trimmed(messageLine()), c.message);
        EXPECT_EQ(trimmed(text(21, 14, 65)), "Strike any key to continue");
        if (what == "read-only") {
            EXPECT_EQ(readFile("NDSETUP.DAT"), "YYYY");
            EXPECT_EQ(modeOf("NDSETUP.DAT"), 0444u);
        }
        if (what == "link") {
            EXPECT_TRUE(std::filesystem::is_symlink(directory / "NDSETUP.DAT"));
            EXPECT_EQ(readFile("elsewhere"), "YYYY");
        }
        EXPECT_FALSE(fileExists("NDSETUP.DAT.new")) << what;
        // Nothing took effect.
        EXPECT_EQ(program.colours.normalColour, kColourScheme.normalColour) << what;
    }
}

TEST_F(SettingsScreenTest, AStaleTemporaryFileOfOursIsReplacedAndALinkThereRefused) {
    writeFile("NDSETUP.DAT", "YYYY");
    writeFile("NDSETUP.DAT.new", "stale");
    change(1, 1);
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(readFile("NDSETUP.DAT"), "YNYY   ");
    EXPECT_FALSE(fileExists("NDSETUP.DAT.new"));

    writeFile("victim", "keep");
    // A write that followed this link would overwrite victim. The link itself must stay, unlike
    // the stale plain file above.
    ASSERT_EQ(::symlink("victim", (directory / "NDSETUP.DAT.new").c_str()), 0);
    change(1, 1);
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(trimmed(messageLine()), "NDSETUP.DAT.new cannot be written (it is a link)");
    EXPECT_EQ(readFile("NDSETUP.DAT"), "YNYY   ");
    EXPECT_EQ(readFile("victim"), "keep");
    EXPECT_TRUE(std::filesystem::is_symlink(directory / "NDSETUP.DAT.new"));
}

TEST_F(SettingsScreenTest, AHardLinkedFileIsRefusedAndAnotherCopysChangeWaits) {
    writeFile("NDSETUP.DAT", "YYYY");
    // This gives the file a second name. Renaming a new file over one name would leave the other
    // with the old bytes, so the change is refused as for a link.
    ASSERT_EQ(::link((directory / "NDSETUP.DAT").c_str(), (directory / "other").c_str()), 0);
    change(0, 1);
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(trimmed(messageLine()), "NDSETUP.DAT cannot be written (it is a link)");
    EXPECT_EQ(readFile("other"), "YYYY");
    // With one name left the link no longer stands in the way, so what stops the next change is
    // the lock, held to the end of the test through a separate FileSteps.
    std::filesystem::remove(directory / "other");
    // While another copy changes the data base, the settings wait too.
    FileSteps other(directory.string());
    const ChangeLock held(other);
    ASSERT_FALSE(held.failure());
    change(0, 1);
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(readFile("NDSETUP.DAT"), "YYYY");
    EXPECT_EQ(trimmed(messageLine()),
              "Another copy of the program is changing the data base; try again");
}

// Every counted step of the write, from the look at the old file to the flush after the rename,
// made to fail, to crash and to cut the power: the file is the old one or the new one, whole,
// and a failure says so.
TEST_F(SettingsScreenTest, AWriteCutOffAtAnyStepLeavesTheOldFileOrTheNew) {
    // One press on Colour turns N into Y. The 5 and the tail belong to no row, so they must come
    // through unchanged, and a half-written file would show by its missing end.
    const std::string old = std::string("NYNY5YN-tail", 12);
    const std::string changed = std::string("YYNY5YN-tail", 12);
    writeFile("NDSETUP.DAT", old);
    // An undisturbed run records the names of its steps; the loop below then breaks new runs at
    // these same positions.
    ScriptedFileSteps dryRun(directory);
    change(0, 1);
    ASSERT_EQ(runMenu(dryRun), Outcome::scriptEnded);
    ASSERT_EQ(readFile("NDSETUP.DAT"), changed);
    const auto first =
        std::find(dryRun.taken.begin(), dryRun.taken.end(), "openToCheck NDSETUP.DAT");
    // If first was not found this search starts at the end and also gives the end, so the one
    // assertion covers both.
    const auto last = std::find(first, dryRun.taken.end(), "flushDirectory .");
    ASSERT_NE(last, dryRun.taken.end());
    // Each run starts as the program would, with the old file and nothing beside it.
    const auto cutAt = [&](int step, ScriptedFileSteps::Mode mode, LastingFiles::Cut lasting,
                           const auto& check) {
        writeFile("NDSETUP.DAT", old);
        std::filesystem::remove(directory / "NDSETUP.DAT.new");
        readSettings(program);
        ScriptedFileSteps cut(directory, step, mode, ENOSPC);
        cut.powerCut = lasting;
        change(0, 1);
        // A simulated crash leaves runMenu by an exception, so this value stays and marks a run
        // that was broken off.
        Outcome outcome = Outcome::ended;
        try {
            outcome = runMenu(cut);
        } catch (const SimulatedCrash&) {
            // The last key, S, was taken: none is left over for the next run.
        }
        return check(cut, outcome);
    };
    for (auto at = first; at <= last; ++at) {
        // Steps count from 1 over the whole run, including those before first. At the last step,
        // the directory flush, the rename is already done; at any earlier one the old file is
        // still in place.
        const int step = static_cast<int>(at - dryRun.taken.begin()) + 1;
        const bool renamed = at > last - 1;
        cutAt(step, ScriptedFileSteps::Mode::fail, {}, [&](auto& failed, Outcome outcome) {
            // The step must carry the same number as in the dry run, or the failure would strike
            // somewhere else.
            EXPECT_EQ(failed.taken[static_cast<std::size_t>(step - 1)], *at);
            EXPECT_EQ(outcome, Outcome::scriptEnded) << *at;
            EXPECT_EQ(readFile("NDSETUP.DAT"), renamed ? changed : old) << *at;
            EXPECT_FALSE(fileExists("NDSETUP.DAT.new")) << *at;
            // Until the rename a failure is reported by the file's name, and the monochrome scheme
            // of the old N stays in use.
            if (!renamed) {
                EXPECT_TRUE(trimmed(messageLine()).starts_with("NDSETUP.DAT ")) << *at;
                EXPECT_EQ(program.colours.normalColour, kMonochromeScheme.normalColour) << *at;
            }
        });
        cutAt(step, ScriptedFileSteps::Mode::crash, {}, [&](auto&, Outcome outcome) {
            EXPECT_EQ(outcome, Outcome::ended) << *at;
            EXPECT_EQ(readFile("NDSETUP.DAT"), renamed ? changed : old) << *at;
        });
        // A power cut can lose operations that were not yet flushed, so the step is tried with
        // different outcomes for them; the callback returns how many were waiting.
        tryEveryPowerCut([&](const LastingFiles::Cut& lasting) {
            return cutAt(
                step, ScriptedFileSteps::Mode::powerCut, lasting, [&](auto& cut, Outcome outcome) {
                    EXPECT_EQ(outcome, Outcome::ended) << *at;
                    const std::string now = readFile("NDSETUP.DAT");
                    switch (outlasts(cut, "rename NDSETUP.DAT")) {
                        case Outlasts::never:
                            EXPECT_EQ(now, old) << *at;
                            break;
                        case Outlasts::surely:
                            EXPECT_EQ(now, changed) << *at;
                            break;
                        // A rename still waiting at the cut may last or not, so either file will
                        // do, but not a mixture of the two.
                        case Outlasts::perhaps:
                            EXPECT_TRUE(now == old || now == changed) << *at << ": " << now;
                    }
                    return cut.operationsWaitingAtTheCut();
                });
        });
    }
    // What a cut left beside the file does not stand in the way of the next change.
    writeFile("NDSETUP.DAT", old);
    writeFile("NDSETUP.DAT.new", "YY");
    change(0, 1);
    ASSERT_EQ(runMenu(), Outcome::scriptEnded);
    EXPECT_EQ(readFile("NDSETUP.DAT"), changed);
    EXPECT_FALSE(fileExists("NDSETUP.DAT.new"));
}

}  // namespace
