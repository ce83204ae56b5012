#pragma once

struct Program;

// Lists the kept numbers for a paper copy, then empties the store.
void showPrintSelections(Program& program);
