/*
 * Defines analyseDraw with an empty body that leaves its arguments untouched.
 */
#include "history/hit_analysis.h"

void analyseDraw(Program&, HistoryGame, float) {}
