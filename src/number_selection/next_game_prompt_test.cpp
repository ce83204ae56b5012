/*
 * Answers the prompt with scripted keys and looks at what the screen showed. The first test reads
 * the screen after the answer; the second records rows 20 and 21 at each wait for a key, because
 * the question has replaced the error text again by the time the call returns.
 */
#include "number_selection/next_game_prompt.h"

#include <gtest/gtest.h>

#include "number_selection/testing/drawing_fixture.h"

namespace {

class NextGamePromptTest : public DrawingTest {
protected:
    Outcome ask(NextGame& answer) {
        return run([&] { answer = promptAnotherNumber(program); });
    }
};

TEST_F(NextGamePromptTest, YesAndNoInEitherCase) {
    const struct {
        const char* key;
        NextGame answer;
    } cases[] = {
        {"Y", NextGame::anotherNumber},
        {"y", NextGame::anotherNumber},
        {"N", NextGame::done},
        {"n", NextGame::done},
    };
    for (const auto& c : cases) {
        device.pressKey(c.key);
        NextGame answer{};
        ASSERT_EQ(ask(answer), Outcome::returned) << c.key;
        EXPECT_EQ(answer, c.answer) << c.key;
    }
    EXPECT_EQ(text(20, 3, 50), "Messages : Would you like another number? (Y or N)");
    EXPECT_EQ(cell(20, 3).foreground, program.colours.highlightColour);
    EXPECT_EQ(cell(20, 14).foreground, program.colours.normalColour);
    EXPECT_EQ(text(1, 1, 33), "   Numberdrome       Version 2.1 ");
    EXPECT_EQ(device.beeps, 0);
}

TEST_F(NextGamePromptTest, AnyOtherKeyGetsTheErrorAndThePromptAgain) {
    program.settings.soundFlag = 'Y';
    std::vector<std::string> row21AtWaits;
    device.onWait = [&](int) {
        row20AtWaits.push_back(console.screen().text(20, 14, 65));
        row21AtWaits.push_back(console.screen().text(21, 14, 26));
    };
    // The last key is a two-byte code starting with a zero byte, so its length is given; without
    // it the string would end up empty.
    const std::string keys[] = {"\r", " ", "x", "Q", "1", std::string("\0H", 2)};
    // Each wrong key needs a second one, z, to get past the error's own wait.
    for (const std::string& key : keys) device.pressKeys({key, "z"});
    device.pressKey("N");
    NextGame answer{};
    ASSERT_EQ(ask(answer), Outcome::returned);
    EXPECT_EQ(answer, NextGame::done);
    // Six wrong keys take two waits each and the N one more, 6 * 2 + 1 = 13; the question stands
    // at even indexes and the error at odd ones.
    ASSERT_EQ(row20AtWaits.size(), 13u);
    for (std::size_t i = 0; i < 13; i += 2) {
        EXPECT_EQ(row20AtWaits[i].substr(0, 39), "Would you like another number? (Y or N)") << i;
        EXPECT_EQ(row21AtWaits[i], std::string(26, ' ')) << i;
    }
    for (std::size_t i = 1; i < 13; i += 2) {
        EXPECT_EQ(row20AtWaits[i], "Invalid Entry - Enter Y or N only" + std::string(32, ' ')) << i;
        EXPECT_EQ(row21AtWaits[i], "Strike any key to continue") << i;
    }
    EXPECT_EQ(device.beeps, 6);
    EXPECT_EQ(cell(20, 14).foreground, program.colours.normalColour);
}

}  // namespace
