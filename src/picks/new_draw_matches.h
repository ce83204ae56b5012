#pragma once

#include <cstdint>

#include "history/draw_counts.h"

class FileSteps;

// How many kept games the draws added since `before` made winners: games whose draw played for
// is one of the new records (those beyond the old count) and matched something worth telling.
std::int64_t picksMatchingNewDraws(FileSteps& files, const DrawCounts& before,
                                   const DrawCounts& after);
