/*
 * Gives a drawing test its chosen game and draw counts, and copies row 20 of the screen whenever
 * the device waits, so that the test can count afterwards how often a prompt stood there.
 */
#include "number_selection/testing/drawing_fixture.h"

#include <algorithm>

#include "history/testing/counts_bytes.h"

DrawingTest::DrawingTest() {
    device.onWait = [this](int) { row20AtWaits.push_back(console.screen().text(20, 14, 65)); };
}

void DrawingTest::choose(int pickCount, int numberRange) {
    program.game.pickCount = pickCount;
    program.game.numberRange = numberRange;
    program.game.lottoMode = numberRange == 0 ? 0 : 1;
}

int DrawingTest::waitsShowing(const std::string& prompt) const {
    // Only the start of the row is compared; what follows the prompt does not matter.
    return static_cast<int>(std::count_if(
        row20AtWaits.begin(), row20AtWaits.end(),
        [&](const std::string& row) { return row.compare(0, prompt.size(), prompt) == 0; }));
}

void DrawingTest::writeCounts(float daily3, float daily4, float cash40, float lotto54) {
    writeFile("BATCH.DAT", countsBytes(daily3, daily4, cash40, lotto54));
    loadDrawCounts(program.counts, program.countsFile);
}
