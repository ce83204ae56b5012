#pragma once

struct Program;

// Draws the lotto number of the pick in progress, never one already in this game, files it,
// shows it and has it analysed; a rejected number lowers pickIndex so that the pick comes again.
void drawLottoNumber(Program& program);
