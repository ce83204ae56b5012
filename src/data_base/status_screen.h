#pragma once

struct Program;

// Each game's count in BATCH.DAT beside the records its history file holds, and whether a
// change was cut off; returns to the data base menu on a key.
void showHistoryStatus(Program& program);
