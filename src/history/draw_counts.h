#pragma once

#include "history/history_game.h"

// Number of past draws held in each history file, as BATCH.DAT records them.
struct DrawCounts {
    float daily3Draws = 0;
    float daily4Draws = 0;
    float cash40Draws = 0;
    float lotto54Draws = 0;
};

float drawCount(const DrawCounts& counts, HistoryGame game);
float& drawCount(DrawCounts& counts, HistoryGame game);

// BATCH.DAT, opened by the first load and kept open for the rest of the run.
class CountsFile {
public:
    CountsFile() = default;
    CountsFile(const CountsFile&) = delete;
    CountsFile& operator=(const CountsFile&) = delete;
    ~CountsFile();

    // Opens it if it is not open yet, or again if the name now names another file; a missing
    // file is created empty. False when it cannot be had.
    bool open();
    int descriptor() const { return fd_; }

private:
    bool stillNamed() const;
    void close();

    int fd_ = -1;
};

// All four counts from the first 16 bytes; bytes the file lacks read as zero.
void loadDrawCounts(DrawCounts& counts, CountsFile& file);
