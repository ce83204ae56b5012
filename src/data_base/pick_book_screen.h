#pragma once

struct Program;

// The pick book: every game kept, newest first, each checked against the draws held after it
// was picked; the player moves through it, removes a game, writes the list to a file or prints
// it. Any other key returns.
void showPickBook(Program& program);
