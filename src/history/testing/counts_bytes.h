#pragma once

#include <string>

#include "history/draw_counts.h"

// The first record of BATCH.DAT holding these four counts, made apart from the program's own
// coder so that a test can check it.
std::string countsBytes(float daily3, float daily4, float cash40, float lotto54);
std::string countsBytes(const DrawCounts& counts);
