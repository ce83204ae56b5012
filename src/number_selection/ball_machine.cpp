#include "number_selection/ball_machine.h"

#include <cstdlib>
#include <string>

#include "console/glyphs.h"
#include "console/number_format.h"
#include "console/print_line_at.h"
#include "screen_kit/program.h"
#include "screen_kit/prompts.h"

namespace {

constexpr int kTopRow = 7;
constexpr int kBottomRow = 18;
constexpr int kLeftColumn = 17;
constexpr int kRightColumn = 59;
constexpr int kInteriorWidth = kRightColumn - kLeftColumn + 1;
// Up to this column a positive step goes right, beyond it left. The machine has always turned
// here rather than at the interior's middle column 38, and its motion depends on that.
constexpr int kDividingColumn = 34;
constexpr int kLargestStep = 4;
// Single precision on purpose: the draws are floats, and the odds hang on the exact constant.
constexpr float kColumnTurnAbove = 0.65f;
constexpr float kRowTurnAbove = 0.4f;
constexpr int kChuteRowLimit = 12;  // rows above it reach the chute
constexpr int kChuteLeftWall = 36;  // the chute runs between the two walls
constexpr int kChuteRightWall = 40;
constexpr int kExitRow = 5;
constexpr int kChutePauseCounts = 2500;

int wholeBelow(Console& con, int range) {
    return static_cast<int>(floorWhole(con.randomUnit() * static_cast<float>(range)));
}

void setUpBalls(Program& program) {
    Console& con = program.console;
    for (Ball& ball : program.balls) {
        ball.label = kFace;
        ball.row = kBottomRow;
        ball.column = wholeBelow(con, kInteriorWidth) + kLeftColumn;
    }
    if (program.game.pickCount <= 4) {
        for (int k = 1; k <= 10; ++k) program.balls[k - 1].label = std::to_string(k % 10);
    }
    const ColourScheme& c = program.colours;
    con.setColours(c.normalColour, c.backgroundColour);
    for (const Ball& ball : program.balls) printLineAt(con, ball.row, ball.column, ball.label);
}

void waitForStart(Program& program) { promptForAnyKey(program, "Press a key to start machine"); }

// One step of one ball; true when it has come under the chute.
bool stepBall(Program& program, Ball& ball) {
    Console& con = program.console;
    // Reseeding before every step is what keeps the motion from repeating: the time mixes into
    // part of the generator's state only, so steps within one tick still differ.
    con.reseed(con.secondsSinceMidnight());
    moveBall(ball, drawBallSteps(con));
    printLineAt(con, ball.previousRow, ball.previousColumn, " ");
    printLineAt(con, ball.row, ball.column, ball.label);
    con.pace(Pace::BallStep);
    return underChute(ball);
}

void chutePause(Console& con) {
    for (int count = 1; count <= kChutePauseCounts; ++count) con.pace(Pace::ChuteCount);
}

}  // namespace

BallSteps drawBallSteps(Console& console) {
    BallSteps steps;
    steps.column = wholeBelow(console, kLargestStep + 1);
    steps.row = wholeBelow(console, kLargestStep + 1);
    if (console.randomUnit() > kColumnTurnAbove) steps.column = -steps.column;
    if (console.randomUnit() > kRowTurnAbove) steps.row = -steps.row;
    return steps;
}

void moveBall(Ball& ball, BallSteps steps) {
    ball.previousRow = ball.row;
    ball.previousColumn = ball.column;
    ball.column += ball.column > kDividingColumn ? -steps.column : steps.column;
    ball.row += steps.row;
    if (ball.column < kLeftColumn) ball.column += std::abs(steps.column);
    if (ball.column > kRightColumn) ball.column -= std::abs(steps.column);
    if (ball.row < kTopRow) ball.row -= steps.row;
    if (ball.row > kBottomRow) ball.row -= steps.row;
}

bool underChute(const Ball& ball) {
    return ball.row < kChuteRowLimit && ball.column > kChuteLeftWall &&
           ball.column < kChuteRightWall;
}

void climbChute(Program& program, int movingBall) {
    Console& con = program.console;
    const ColourScheme& c = program.colours;
    Ball& ball = program.balls[movingBall - 1];
    for (;;) {
        ball.previousRow = ball.row;
        if (program.settings.delayFlag == 'Y') chutePause(con);
        --ball.row;
        con.setColours(c.normalColour, c.backgroundColour);
        printLineAt(con, ball.previousRow, ball.column, " ");
        con.setColours(c.normalColour);
        printLineAt(con, ball.row, ball.column, ball.label);
        // Paced like a bouncing step, so the climb can be followed without the pause too.
        con.pace(Pace::BallStep);
        if (ball.row <= kExitRow) break;
    }
    program.pick.chosenBall = movingBall;
}

void runBallMachine(Program& program) {
    setUpBalls(program);
    waitForStart(program);
    // A key typed while the balls run would otherwise answer the question about the ball.
    const KeysIgnored whileRunning(program.console);
    for (;;) {
        for (int k = 1; k <= 10; ++k) {
            if (stepBall(program, program.balls[k - 1])) {
                climbChute(program, k);
                return;
            }
        }
    }
}
