/*
 * Derives the next draw from the latest one, or falls back to today without a time.
 */
#include "history/date_proposal.h"

#include "history/draw_calendar.h"

DrawDate proposedDrawDate(HistoryGame game, const DrawDate& latest, const DrawDate& today) {
    const DrawDate day{today.year, today.month, today.day, ' '};
    if (gameRecords(game).lotto() || !realDrawDate(latest)) return day;
    // Settled before the day is stepped, so a midday draw on 12/31/9999 still gets its evening.
    if (latest.time == 'M') return {latest.year, latest.month, latest.day, 'E'};
    DrawDate next = nextDay(latest);
    if (!realDrawDate(next)) return day;  // past the last day a dates file can hold
    if (latest.time == 'E') next.time = 'M';
    return next;
}
