#pragma once

class Console;
struct Ball;
struct Program;

// The move of one ball in one step; drawn afresh for every step of every ball.
struct BallSteps {
    int column = 0;
    int row = 0;
};

// Both sizes 0 to 4; the column step keeps its sign more often than not, and the row step
// mostly points up, so the balls drift towards the chute.
BallSteps drawBallSteps(Console& console);
// Moves the ball, taking back on its own axis any move that would leave the interior.
void moveBall(Ball& ball, BallSteps steps);
// A ball high enough and right below the chute's mouth.
bool underChute(const Ball& ball);
// Lifts the ball up the chute a row at a time until it stands below the result box, and makes
// it the chosen ball.
void climbChute(Program& program, int movingBall);
// Sets the balls up, waits for the start key and bounces them until one has left through the
// chute; its index is left in chosenBall.
void runBallMachine(Program& program);
