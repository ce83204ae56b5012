/*
 * Runs proposedDrawDate over a table of latest draws against a fixed today, so the results do not
 * depend on the clock. The rows cover both daily games, the ends of months and years, February in
 * leap and common years, and the cases that fall back to today.
 */
#include "history/date_proposal.h"

#include <gtest/gtest.h>

#include "history/testing/draw_date_printer.h"

TEST(ProposedDrawDate, ADailyGameFollowsItsLatestDrawAndALottoGameTakesToday) {
    const DrawDate today{2025, 3, 10, ' '};
    // A midday row stays on its day even where no next day can be had: 9999-12-31 'M' gives that
    // evening, while the same day's 'E' has no day after it and gives today.
    const struct {
        HistoryGame game;
        DrawDate latest, proposed;
    } cases[] = {
        {HistoryGame::daily3, {2024, 6, 13, 'M'}, {2024, 6, 13, 'E'}},
        {HistoryGame::daily3, {2024, 6, 13, 'E'}, {2024, 6, 14, 'M'}},
        {HistoryGame::daily4, {2024, 6, 30, 'E'}, {2024, 7, 1, 'M'}},
        {HistoryGame::daily4, {2024, 6, 30, 'M'}, {2024, 6, 30, 'E'}},
        {HistoryGame::daily3, {2024, 12, 31, 'E'}, {2025, 1, 1, 'M'}},
        {HistoryGame::daily3, {2024, 2, 28, 'E'}, {2024, 2, 29, 'M'}},
        {HistoryGame::daily3, {2024, 2, 29, 'E'}, {2024, 3, 1, 'M'}},
        {HistoryGame::daily3, {2023, 2, 28, 'E'}, {2023, 3, 1, 'M'}},
        {HistoryGame::daily3, {2100, 2, 28, 'E'}, {2100, 3, 1, 'M'}},
        {HistoryGame::daily3, {2024, 2, 28, 'M'}, {2024, 2, 28, 'E'}},
        // A time not known stays not known, a day on.
        {HistoryGame::daily3, {2024, 6, 13, ' '}, {2024, 6, 14, ' '}},
        {HistoryGame::daily4, {2024, 12, 31, ' '}, {2025, 1, 1, ' '}},
        // No dated draw, or a latest date no dates file could hold: today.
        {HistoryGame::daily3, {}, today},
        {HistoryGame::daily3, {2023, 2, 29, 'E'}, today},
        {HistoryGame::daily3, {9999, 12, 31, 'E'}, today},
        {HistoryGame::daily3, {9999, 12, 31, 'M'}, {9999, 12, 31, 'E'}},
        {HistoryGame::cash40, {2024, 6, 13, ' '}, today},
        {HistoryGame::lotto54, {2025, 3, 8, ' '}, today},
        {HistoryGame::lotto54, {}, today},
    };
    for (const auto& c : cases)
        EXPECT_EQ(proposedDrawDate(c.game, c.latest, today), c.proposed)
            << gameRecords(c.game).name << " after " << c.latest;
    // Today's own 'E' must not come through: the proposal is the date with a blank time.
    EXPECT_EQ(proposedDrawDate(HistoryGame::lotto54, {}, {2025, 3, 10, 'E'}), today);
}
