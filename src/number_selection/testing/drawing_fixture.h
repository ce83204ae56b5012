#pragma once

#include <string>
#include <vector>

#include "number_selection/testing/ball_draws.h"
#include "screen_kit/testing/program_fixture.h"

// A program in the middle of the number drawing screens.
class DrawingTest : public ProgramTest {
protected:
    DrawingTest();

    // The game as the menus leave it chosen; 0 for numberRange picks a daily game.
    void choose(int pickCount, int numberRange);
    // BATCH.DAT with these counts, loaded as start-up loads it.
    void writeCounts(float daily3, float daily4, float cash40, float lotto54);
    // How many of the waits so far showed this text on row 20 from column 14.
    int waitsShowing(const std::string& prompt) const;

    std::vector<std::string> row20AtWaits;
};
