/*
 * Records row 20 from column 14 at each wait of the device, so that a test can count afterwards
 * how many waits had a row beginning with a given prompt.
 */
#include "drawing/testing/drawing_fixture.h"

#include <algorithm>

DrawingTest::DrawingTest() {
    device.onWait = [this](int) { row20AtWaits.push_back(console.screen().text(20, 14, 65)); };
}

void DrawingTest::choose(int pickCount, int numberRange) {
    program.game.pickCount = pickCount;
    program.game.numberRange = numberRange;
    program.game.lottoMode = numberRange == 0 ? 0 : 1;
}

int DrawingTest::waitsShowing(const std::string& prompt) const {
    return static_cast<int>(std::count_if(
        row20AtWaits.begin(), row20AtWaits.end(),
        [&](const std::string& row) { return row.compare(0, prompt.size(), prompt) == 0; }));
}
