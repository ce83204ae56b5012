#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "history/history_game.h"

class FileSteps;

// The draw records to analyse: the count taken as a whole number, but no more than the file
// holds whole records. Anything that is not a count of one or more gives none.
std::int64_t drawRecordCount(float count, std::int64_t wholeRecords);

// One game's past draws, read in large blocks as the records are asked for in order.
class HistoryFile {
public:
    HistoryFile(FileSteps& files, HistoryGame game);
    HistoryFile(const HistoryFile&) = delete;
    HistoryFile& operator=(const HistoryFile&) = delete;
    ~HistoryFile();

    // A missing file is left behind empty; nothing is ever written.
    void open(float count);
    // None for a file that cannot be opened or read, and none from the moment a read fails.
    std::int64_t draws() const { return draws_; }
    const GameRecords& records() const { return records_; }
    // The bytes of the whole records from record `first` on, as many as one read holds; empty
    // past the last draw and from the moment a read fails.
    std::span<const char> recordBytes(std::int64_t first);
    // The field values of record r, 1 <= r <= draws(), in field order; empty otherwise.
    std::span<const float> fieldValues(std::int64_t r);
    void close();

private:
    bool loadBlock(std::int64_t first);

    FileSteps& files_;
    const GameRecords& records_;
    int fd_ = -1;
    std::int64_t draws_ = 0;
    std::vector<char> block_;
    std::int64_t blockFirst_ = 0;
    std::int64_t blockRecords_ = 0;
    std::array<float, 6> values_{};
};
