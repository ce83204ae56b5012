#pragma once

#include <string>

#include "history/draw_counts.h"

// BATCH.DAT as it holds the four counts.
std::string countsBytes(const DrawCounts& counts);
