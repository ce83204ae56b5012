/*
 * Pins the wording of the summary and the places where it is broken, with a text that fits on one
 * row and one that needs three.
 */
#include "picks/pick_book_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(PickBookText, TheSummaryIsBrokenIntoRowsAfterACommaOrASemicolon) {
    PickSummary few;
    few.kept = 3;
    few.matched = 1;
    few.best[0] = DrawMatch{{2024, 6, 13, 'E'}, kStraightMatch};
    EXPECT_EQ(pickSummaryRows(few),
              std::vector<std::string>{"3 games kept, 1 matched; best: Daily 3 straight 06/13/24"});

    PickSummary many;
    many.kept = 100000;
    many.matched = 99999;
    many.damaged = 12345;
    many.best = {DrawMatch{{2024, 6, 13, 'E'}, kStraightMatch},
                 DrawMatch{{2024, 6, 12, 'M'}, kBoxMatch}, DrawMatch{{2024, 5, 1, ' '}, 4},
                 DrawMatch{{2024, 6, 1, ' '}, 6}};
    const std::vector<std::string> rows = pickSummaryRows(many);
    // "best: Daily 3 straight 06/13/24," would end at character 81 of the first row, so that row
    // breaks at the semicolon. The second is exactly 79 long, the most allowed.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], "100000 games kept, 99999 matched, 12345 damaged;");
    EXPECT_EQ(rows[1],
              "best: Daily 3 straight 06/13/24, Daily 4 box 06/12/24, CASH 40 4 of 6 05/01/24,");
    EXPECT_EQ(rows[2], "LOTTO 54 6 of 6 06/01/24");
    for (const std::string& row : rows) EXPECT_LE(row.size(), kPickRowWidth) << row;
}

}  // namespace
