#pragma once

#include <array>

#include "history/history_game.h"

class FileSteps;

// Number of past draws held in each history file, as BATCH.DAT records them.
struct DrawCounts {
    float daily3Draws = 0;
    float daily4Draws = 0;
    float cash40Draws = 0;
    float lotto54Draws = 0;
};

float drawCount(const DrawCounts& counts, HistoryGame game);
float& drawCount(DrawCounts& counts, HistoryGame game);

// BATCH.DAT's first record: the four counts in game order, each a little-endian single.
// Whatever follows it in the file is not ours and is kept as it is.
inline constexpr const char* kCountsFileName = "BATCH.DAT";
using CountsRecord = std::array<char, 16>;

CountsRecord countsRecord(const DrawCounts& counts);
DrawCounts countsInRecord(const CountsRecord& record);

// BATCH.DAT, opened by the first load and kept open for the rest of the run.
class CountsFile {
public:
    explicit CountsFile(FileSteps& files) : files_(files) {}
    CountsFile(const CountsFile&) = delete;
    CountsFile& operator=(const CountsFile&) = delete;
    ~CountsFile();

    // Opens it if it is not open yet, or again if the name now names another file; a missing
    // file is created empty. False when it cannot be had.
    bool open();
    // The first record as the file holds it now, bytes it lacks left as they are; false when
    // the file cannot be had or read.
    bool readRecord(CountsRecord& record);

private:
    bool stillNamed();
    void close();

    FileSteps& files_;
    int fd_ = -1;
};

// All four counts as the file holds them now; bytes it lacks read as zero, and a file that
// cannot be had or read holds none.
void loadDrawCounts(DrawCounts& counts, CountsFile& file);
