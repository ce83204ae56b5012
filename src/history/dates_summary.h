#pragma once

#include <cstdint>
#include <functional>

#include "history/draw_date.h"

class DrawDatesFile;

// What the dates of a history come to: its earliest and latest dated draws in the order of the
// draws (unknown when no draw has a date), and the draws without a date.
struct DatesSummary {
    DrawDate earliest;
    DrawDate latest;
    std::int64_t undated = 0;
    // False when the reading was stopped; the figures are then those of the draws read so far.
    bool complete = true;
};

// Reads every date of the open file. stop is asked before each run of dates is read, so that
// the player keeps control however long the history; true ends the reading there.
DatesSummary summarizeDates(DrawDatesFile& file, const std::function<bool()>& stop);
