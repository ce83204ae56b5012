#pragma once

#include <string>
#include <vector>

#include "console/testing/program_fixture.h"
#include "drawing/testing/scripted_random.h"

// A program whose random numbers a test can script. Its generator, console and program stand in
// for the base fixture's under the same names.
class DrawingTest : public ProgramTest {
protected:
    DrawingTest();

    std::string text(int row, int column, int length) const {
        return console.screen().text(row, column, length);
    }
    const Cell& cell(int row, int column) const {
        return console.screen().visible().at(row, column);
    }
    // The game as the menus leave it chosen; 0 for numberRange picks a daily game.
    void choose(int pickCount, int numberRange);
    // BATCH.DAT with these counts, loaded as start-up loads it.
    void writeCounts(float daily3, float daily4, float cash40, float lotto54);
    // How many of the waits so far showed this text on row 20 from column 14.
    int waitsShowing(const std::string& prompt) const;

    ScriptedRandom random{12345};
    Console console{device, random};
    Program program{console};
    std::vector<std::string> row20AtWaits;
};
