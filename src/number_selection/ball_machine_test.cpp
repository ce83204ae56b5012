/*
 * Checks the ball machine from its parts up to whole runs: the drawing of steps, the move with its
 * walls, the chute test, the climb, and then runBallMachine with its start prompt. Scripted runs
 * queue the random values in the exact order the machine takes them: one column for each of the
 * ten balls, then four values for each step. A value too many or too few would shift all later
 * steps, which is why these tests also check that the queue is used up. The screen, the pace
 * counters and chosenBall show the result.
 */
#include "number_selection/ball_machine.h"

#include <gtest/gtest.h>

#include <cmath>

#include "number_selection/testing/drawing_fixture.h"

namespace {

class BallMachineTest : public DrawingTest {
protected:
    // The start key is queued before the run, because the machine stops at its prompt as soon as
    // the balls are set up.
    Outcome runMachine() {
        device.pressKey(" ");
        return run([this] { runBallMachine(program); });
    }
};

TEST(BallStep, MovesAndWallsTakeBackOnlyTheirOwnAxis) {
    // The positions are given as row, column but the steps as column, row. With the ball at column
    // 59, a step of -3 is turned round to +3 because 59 is beyond 34; that gives 62, past the
    // wall, and the 3 is taken back to 59.
    const struct {
        const char* name;
        int row, column;
        BallSteps steps;
        int newRow, newColumn;
        bool chute;
    } cases[] = {
        {"right of 34 a kept step goes left", 15, 59, {3, 0}, 15, 56, false},
        {"a negated step past the right wall", 15, 59, {-3, 0}, 15, 59, false},
        {"a negated step past the left wall", 15, 17, {-3, 0}, 15, 17, false},
        {"at 34 a step goes right", 15, 34, {2, 0}, 15, 36, false},
        {"at 35 a step goes left", 15, 35, {2, 0}, 15, 33, false},
        {"down from the bottom row", 18, 30, {0, 2}, 18, 30, false},
        {"up from the top row", 7, 30, {0, -2}, 7, 30, false},
        {"one axis undone, the other moves", 16, 59, {-3, -2}, 14, 59, false},
        {"both axes undone", 18, 17, {-4, 4}, 18, 17, false},
        // A ball that lands on a wall's own row or column stays there.
        {"onto the left wall", 15, 20, {-3, 0}, 15, 17, false},
        {"onto the right wall", 15, 56, {-3, 0}, 15, 59, false},
        {"onto the top row", 9, 30, {0, -2}, 7, 30, false},
        {"onto the bottom row", 16, 30, {0, 2}, 18, 30, false},
        {"onto row 11 below the chute", 13, 38, {0, -2}, 11, 38, true},
        {"row 12 is too low", 13, 38, {0, -1}, 12, 38, false},
        {"column 36 is the left wall", 9, 36, {0, 0}, 9, 36, false},
        {"column 40 is the right wall", 9, 40, {0, 0}, 9, 40, false},
        {"column 37 at the top row", 7, 37, {0, 0}, 7, 37, true},
        {"column 39 from the left", 11, 35, {-4, 0}, 11, 39, true},
    };
    for (const auto& c : cases) {
        Ball ball;
        ball.row = c.row;
        ball.column = c.column;
        moveBall(ball, c.steps);
        EXPECT_EQ(ball.row, c.newRow) << c.name;
        EXPECT_EQ(ball.column, c.newColumn) << c.name;
        // The previous position is the starting point even when the move was undone, since
        // stepBall blanks that cell before it prints the ball again.
        EXPECT_EQ(ball.previousRow, c.row) << c.name;
        EXPECT_EQ(ball.previousColumn, c.column) << c.name;
        EXPECT_EQ(underChute(ball), c.chute) << c.name;
    }
}

TEST_F(BallMachineTest, StepsAreFourDrawsWithStrictSinglePrecisionThresholds) {
    // The first two values give the sizes, the value times 5 rounded down: 0.2 gives 1 and 0.6
    // gives 3. The last two give the signs, and only a value above the threshold negates: exactly
    // 0.65 and 0.4 keep the sign, the next float up turns it.
    const struct {
        std::vector<float> draws;
        int column, row;
    } cases[] = {
        {{0, 0, 0.99f, 0.99f}, 0, 0},
        {{0.2f, 0.6f, 0.64f, 0.39f}, 1, 3},
        {{0.99f, 0.99f, 0.65f, 0.4f}, 4, 4},
        {{0.99f, 0.99f, std::nextafter(0.65f, 1.0f), std::nextafter(0.4f, 1.0f)}, -4, -4},
        {{0.5f, 0.2f, 0.9f, 0.1f}, -2, 1},
    };
    for (const auto& c : cases) {
        random.queue(c.draws);
        const BallSteps steps = drawBallSteps(console);
        EXPECT_EQ(steps.column, c.column) << c.draws[2];
        EXPECT_EQ(steps.row, c.row) << c.draws[3];
        EXPECT_EQ(random.queued(), 0u);
    }
}

TEST_F(BallMachineTest, ClimbsSixRowsFromRowElevenAndPausesOnEachWithTheDelay) {
    // Only a capital Y asks for the pause, so the small y must behave like N.
    for (char delay : {'Y', 'N', 'y'}) {
        program.settings.delayFlag = delay;
        device.chuteCounts = 0;
        device.ballSteps = 0;
        Ball& ball = program.balls[3];
        ball.label = "4";
        ball.row = 13;
        ball.column = 38;
        moveBall(ball, {0, -2});
        ASSERT_TRUE(underChute(ball));
        climbChute(program, 4);
        EXPECT_EQ(program.pick.chosenBall, 4);
        EXPECT_EQ(ball.row, 5);
        // From row 11 the ball climbs to 10, 9, 8, 7, 6 and 5: six rows, each with one paced step
        // and, with the delay, one pause of 2500 counts.
        EXPECT_EQ(device.ballSteps, 6) << delay;
        EXPECT_EQ(device.chuteCounts, delay == 'Y' ? 6 * 2500 : 0) << delay;
        EXPECT_EQ(text(5, 38, 1), "4");
        for (int row = 6; row <= 11; ++row) EXPECT_EQ(text(row, 38, 1), " ") << row;
    }
}

TEST_F(BallMachineTest, TheExitKeyWorksInsideTheChutePause) {
    program.settings.delayFlag = 'Y';
    console.trapExitKey([] {});
    program.balls[0].row = 9;
    program.balls[0].column = 38;
    // The first row's pause takes 2500 counts, so a key at 3000 strikes in the second row's pause,
    // and the count must stop between 2500 and 5000.
    device.pressKeyAfter(3000, kKeyF10);
    EXPECT_EQ(run([this] { climbChute(program, 1); }), Outcome::ended);
    EXPECT_GT(device.chuteCounts, 2500);
    EXPECT_LT(device.chuteCounts, 2 * 2500);
}

TEST_F(BallMachineTest, ScriptedRunBouncesWallsAndSendsBallThreeUpTheChute) {
    program.settings.delayFlag = 'N';
    choose(3, 0);
    // A ball's column is the drawn whole number plus 17, so 42, 0 and 21 put the first three balls
    // at 59, 17 and 38. Column 38 is between the chute's walls, so ball 3 only has to rise.
    std::vector<float> draws{drawGiving(42, 43), drawGiving(0, 43), drawGiving(21, 43)};
    for (int k = 4; k <= 10; ++k) draws.push_back(drawGiving(2 * k, 43));  // 25, 27 ... 37
    // Four zeros give a step of no size on both axes, so the ball stays where it is.
    const std::vector<float> still{0, 0, 0, 0};
    // The column step is 0; the row value 0.9 gives size 4, and the last 0.9 is above 0.4, which
    // turns it upwards.
    const std::vector<float> up4{0, 0.9f, 0, 0.9f};
    // Ball 1 at column 59: step 3 kept goes left, 2 rows up.
    draws.insert(draws.end(), {0.6f, 0.5f, 0.1f, 0.5f});
    // Ball 2 at column 17: step 3 negated and 4 rows down both hit a wall.
    draws.insert(draws.end(), {0.6f, 0.9f, 0.9f, 0.1f});
    // Ball 3 goes from row 18 to 14, still too low for the chute, so all ten balls get a first
    // step. Its second step, queued last, takes it to row 10 and ends the run.
    draws.insert(draws.end(), up4.begin(), up4.end());
    for (int k = 4; k <= 10; ++k) draws.insert(draws.end(), still.begin(), still.end());
    for (int k = 1; k <= 2; ++k) draws.insert(draws.end(), still.begin(), still.end());
    draws.insert(draws.end(), up4.begin(), up4.end());
    random.queue(draws);

    ASSERT_EQ(runMachine(), Outcome::returned);
    EXPECT_EQ(random.queued(), 0u);
    // Ten steps in the first round and three in the second make 13, with one reseed before each.
    EXPECT_EQ(random.reseeds, 13);
    // The five further paced steps are the climb from row 10 to row 5.
    EXPECT_EQ(device.ballSteps, 13 + 5);
    EXPECT_EQ(program.pick.chosenBall, 3);
    const char* labels[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
    for (int k = 0; k < 10; ++k) EXPECT_EQ(program.balls[k].label, labels[k]);
    EXPECT_EQ(text(18, 59, 1), " ");
    EXPECT_EQ(text(16, 56, 1), "1");
    EXPECT_EQ(text(18, 17, 1), "2");
    EXPECT_EQ(text(5, 38, 1), "3");
    for (int row = 6; row <= 18; ++row) EXPECT_EQ(text(row, 38, 1), " ") << row;
    // Printing a ball blanks only the cell it left, so the seven that stood still must all be on
    // the bottom row.
    for (int k = 4; k <= 10; ++k) EXPECT_EQ(text(18, 17 + 2 * k, 1), labels[k - 1]) << k;
    EXPECT_EQ(cell(5, 38).foreground, program.colours.normalColour);
    EXPECT_EQ(cell(16, 56).foreground, program.colours.normalColour);
    EXPECT_EQ(text(20, 14, 65), std::string(65, ' '));
    EXPECT_EQ(waitsShowing("Press a key to start machine"), 1);
}

TEST_F(BallMachineTest, LottoBallsAllShowTheFace) {
    // With more than four picks the labels are not replaced by digits, so every ball keeps the
    // face.
    choose(6, 54);
    random.queue(runWhereBallLeaves(10));
    ASSERT_EQ(runMachine(), Outcome::returned);
    EXPECT_EQ(program.pick.chosenBall, 10);
    for (const Ball& ball : program.balls) EXPECT_EQ(ball.label, "☺");
    EXPECT_EQ(text(5, 38, 1), "☺");
    for (int k = 1; k <= 9; ++k) EXPECT_EQ(text(18, 17 + 4 * (k - 1), 1), "☺") << k;
}

TEST_F(BallMachineTest, StartPromptWaitsForAKeyBeforeAnyBallMoves) {
    choose(4, 0);
    // No key is queued, so the run ends at the start prompt with the balls set up but not moved.
    EXPECT_EQ(run([this] { runBallMachine(program); }), Outcome::scriptEnded);
    EXPECT_EQ(text(20, 3, 39), "Messages : Press a key to start machine");
    EXPECT_EQ(cell(20, 3).foreground, program.colours.highlightColour);
    EXPECT_EQ(cell(20, 14).foreground, program.colours.normalColour);
    EXPECT_EQ(device.ballSteps, 0);
    EXPECT_EQ(random.reseeds, 0);
    // Setting up takes one value for each ball's column and no more; reseeding starts with the
    // first step.
    EXPECT_EQ(random.draws, 10);
    for (const Ball& ball : program.balls) {
        EXPECT_EQ(ball.row, 18);
        EXPECT_GE(ball.column, 17);
        EXPECT_LE(ball.column, 59);
        // Two balls may share a column, and then the later label covers the earlier one, so the
        // cell is only checked for not being blank.
        EXPECT_NE(text(18, ball.column, 1), " ");
    }
}

TEST_F(BallMachineTest, KeysTypedWithTheStartKeyOrWhileTheBallsRunAreDropped) {
    program.settings.delayFlag = 'Y';
    choose(3, 0);
    random.queue(runWhereBallLeaves(7));
    device.pressKey(" ");
    // The extra keys are added at the first wait, the start prompt, so that they arrive with or
    // after the start key and meet the machine while it ignores keys.
    device.onWait = [this](int wait) {
        if (wait != 1) return;
        device.pressKeyAfter(0, "R");     // comes in with the start key
        device.pressKeyAfter(20, "A");    // while the balls bounce
        device.pressKeyAfter(3000, "x");  // in the chute pause
    };
    ASSERT_EQ(run([this] { runBallMachine(program); }), Outcome::returned);
    EXPECT_EQ(program.pick.chosenBall, 7);
    // More than 3000 counts show that the machine was still pausing when the last key came in.
    EXPECT_GT(device.chuteCounts, 3000);
    EXPECT_THROW(console.readKey(), ScriptEnded);  // none is left to answer anything

    // F10 still ends the program at once.
    console.trapExitKey([] {});
    random.queue(runWhereBallLeaves(2));
    device.pressKey(" ");
    device.onWait = [this](int) { device.pressKeyAfter(20, kKeyF10); };
    device.ballSteps = 0;
    EXPECT_EQ(run([this] { runBallMachine(program); }), Outcome::ended);
    EXPECT_LT(device.ballSteps, 5);
}

TEST_F(BallMachineTest, UnscriptedRunsEndWithABallAtTheChuteTop) {
    choose(3, 0);
    // Nothing is queued here, so each run takes its own course; the checks hold for whichever ball
    // leaves.
    for (int run = 0; run < 50; ++run) {
        device.pressKey(" ");
        runBallMachine(program);
        const Ball& ball = program.balls[program.pick.chosenBall - 1];
        EXPECT_EQ(ball.row, 5);
        // The climb changes the row only, so the ball keeps the chute column it came in by.
        EXPECT_GE(ball.column, 37);
        EXPECT_LE(ball.column, 39);
        for (const Ball& other : program.balls) {
            // The chosen ball now stands at row 5, above the interior, so the limits below apply
            // to the other nine only.
            if (&other == &ball) continue;
            EXPECT_GE(other.row, 7);
            EXPECT_LE(other.row, 18);
            EXPECT_GE(other.column, 17);
            EXPECT_LE(other.column, 59);
            // The machine stops at the first ball to come under the chute, so no other can be
            // there.
            EXPECT_FALSE(underChute(other));
        }
    }
}

}  // namespace
