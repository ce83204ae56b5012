#pragma once

#include "history/draw_date.h"
#include "history/history_game.h"

// The date hand entry offers for a new draw of the game, given the latest dated draw of its
// history (unknown when none has a date) and today. The daily games draw at midday and in the
// evening: after a midday draw comes that day's evening, after an evening the next day's
// midday, and after a draw of unknown time the next day, its time unknown too. A lotto game,
// and a game whose history holds no date, are offered today without a time.
DrawDate proposedDrawDate(HistoryGame game, const DrawDate& latest, const DrawDate& today);
