/*
 * Drives editLine with keys queued on a fake device, then checks the line it gives and the cells
 * it leaves on the screen. Keys have to be queued before the run, for a run that finds no more of
 * them stops as scriptEnded. Some tests stop it that way on purpose, to look at the screen while
 * the line is still being typed.
 */
#include "screen_kit/line_editor.h"

#include <gtest/gtest.h>

#include "screen_kit/testing/program_fixture.h"

namespace {

class LineEditorTest : public ProgramTest {
protected:
    std::optional<std::string> edit(std::vector<std::string> keys, std::string start = "") {
        for (const std::string& key : keys) device.pressKey(key);
        std::optional<std::string> line;
        // A run that stops for want of keys fails here, so a case has to end in Enter or Escape.
        EXPECT_EQ(run([&] { line = editLine(program, field, start); }), Outcome::returned);
        return line;
    }
    // Row 17, columns 12 to 21, and 12 bytes at most: the limit is above the width, so a line can
    // be allowed and still not show whole.
    LineField field{17, 12, 10, 12};
};

TEST_F(LineEditorTest, KeysBuildTheLine) {
    struct Case {
        std::vector<std::string> keys;
        std::string start;
        std::optional<std::string> line;
    };
    // A two-byte character goes with one Backspace. In the last case a and b fill the 12 bytes and
    // c does not fit; Backspace then takes b, d takes its place, and Enter is accepted.
    const std::vector<Case> cases = {
        {{"a", "b", "\b", "c", "\r"}, "", "ac"},
        {{"\b", "\x7f", "x", "\n"}, "", "x"},
        {{"\b", "\r"}, "04", "0"},
        {{"\xC3\xA9", "\b", "\xC3\xBC", "a", "\r"},
         "",
         "\xC3\xBC"
         "a"},
        {{std::string("\0H", 2), "\x01", "\t", "\xFF", "\r"}, "", ""},
        {{"a", "\x1b"}, "", std::nullopt},
        {{"a", "b", "c", "\b", "d", "\r"}, "1234567890", "1234567890ad"},
    };
    for (const Case& c : cases) EXPECT_EQ(edit(c.keys, c.start), c.line) << c.start;
}

TEST_F(LineEditorTest, AnEnterAfterKeysThatDidNotFitSaysTooLongAndTheLineCanBeMended) {
    const std::string tooLong = "Too long: the line holds 12 bytes at most";
    auto message = [&] { return text(20, 14, static_cast<int>(tooLong.size())); };
    std::optional<std::string> line;
    // Typed on past the end: the last key does not fit, and Enter says so.
    device.pressKeys({"a", "b", "c", "\r"});
    EXPECT_EQ(run([&] { line = editLine(program, field, "1234567890"); }), Outcome::scriptEnded);
    EXPECT_EQ(message(), tooLong);
    EXPECT_EQ(text(21, 14, 26), "Strike any key to continue");
    // Any key goes back to the line as it stands, to be mended.
    device.pressKeys({" ", "\b", "\b", "x", "\r"});
    // Two Backspaces take the full 12 bytes down to 10 and x makes 11, so Enter gives the line.
    EXPECT_EQ(run([&] { line = editLine(program, field, "1234567890ab"); }), Outcome::returned);
    EXPECT_EQ(line, "1234567890x");

    // A paste far beyond what the keyboard buffer holds for the field keeps its Enter.
    std::vector<std::string> paste;
    for (int i = 0; i < 100; ++i) paste.push_back(std::string(1, static_cast<char>('a' + i % 26)));
    paste.push_back("\r");
    // The first round stops at the message, waiting for a key; the second answers it and leaves
    // with Escape.
    for (const bool thenEscape : {false, true}) {
        device.keysArriveNow(paste);
        if (thenEscape) device.pressKeys({" ", "\x1b"});
        const Outcome outcome = run([&] { line = editLine(program, field, ""); });
        if (!thenEscape) {
            EXPECT_EQ(outcome, Outcome::scriptEnded);
            EXPECT_EQ(message(), tooLong);
            // The first 12 letters, a to l, fit; the marker takes one of the 10 cells, which
            // leaves nine for d to l.
            EXPECT_EQ(text(17, 12, 10), "defghijkl_");  // the field's end of what fitted
        } else {
            EXPECT_EQ(outcome, Outcome::returned);
            EXPECT_EQ(line, std::nullopt);
        }
    }
}

TEST_F(LineEditorTest, UpBringsBackTheRecalledLineToEdit) {
    // The key starts with a zero byte, so its length is given; without it the string would be
    // empty.
    const std::string up("\0H", 2);
    // What was typed gives way to the recalled line, which is then edited like any other.
    device.pressKeys({"x", up, "\b", "w", "\r"});
    std::optional<std::string> line;
    EXPECT_EQ(run([&] { line = editLine(program, field, "", "last.csv"); }), Outcome::returned);
    EXPECT_EQ(line, "last.csw");
}

TEST_F(LineEditorTest, ALongLineShowsItsEndAndTheMarkerGoesWhenItIsDone) {
    device.pressKeys({"1", "2"});
    EXPECT_EQ(run([&] { editLine(program, field, "abcdefghij"); }), Outcome::scriptEnded);
    EXPECT_EQ(text(17, 12, 10), "defghij12_");
    EXPECT_EQ(cell(17, 21).foreground, program.colours.highlightColour);
    // The marker sits in the field's last cell, column 21, and nothing spills into column 22.
    EXPECT_EQ(text(17, 22, 1), " ");
    device.pressKeys({"\b", "\b", "\b", "\r"});
    EXPECT_EQ(run([&] { editLine(program, field, "abcdefghij"); }), Outcome::returned);
    EXPECT_EQ(text(17, 12, 10), "abcdefg   ");
}

}  // namespace
