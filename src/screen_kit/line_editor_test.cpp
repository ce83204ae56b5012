#include "screen_kit/line_editor.h"

#include <gtest/gtest.h>

#include "screen_kit/testing/program_fixture.h"

namespace {

class LineEditorTest : public ProgramTest {
protected:
    std::optional<std::string> edit(std::vector<std::string> keys, std::string start = "") {
        for (const std::string& key : keys) device.pressKey(key);
        std::optional<std::string> line;
        EXPECT_EQ(run([&] { line = editLine(program, field, start); }), Outcome::returned);
        return line;
    }
    LineField field{17, 12, 10, 12};
};

TEST_F(LineEditorTest, KeysBuildTheLine) {
    struct Case {
        std::vector<std::string> keys;
        std::string start;
        std::optional<std::string> line;
    };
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
        {{"a", "b", "c", "d", "e", "\r"}, "1234567890", "1234567890ab"},
    };
    for (const Case& c : cases) EXPECT_EQ(edit(c.keys, c.start), c.line) << c.start;
}

TEST_F(LineEditorTest, UpBringsBackTheRecalledLineToEdit) {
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
    EXPECT_EQ(text(17, 22, 1), " ");
    device.pressKeys({"\b", "\b", "\b", "\r"});
    EXPECT_EQ(run([&] { editLine(program, field, "abcdefghij"); }), Outcome::returned);
    EXPECT_EQ(text(17, 12, 10), "abcdefg   ");
}

}  // namespace
