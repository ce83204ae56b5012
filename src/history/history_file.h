#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "history/history_game.h"

class FileSteps;

// Records read at once, and so between two looks for a reason to stop: a few milliseconds of
// counting or tallying, and under a megabyte whatever the count or the file claims.
inline constexpr std::int64_t kBlockRecords = std::int64_t{1} << 16;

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
    // The block's bytes where the file is mapped; empty when the file cannot be mapped or
    // loaded ahead here, and it is then read instead.
    std::span<const char> mappedBlock(std::int64_t first, std::size_t size);
    void unmapWindow();

    FileSteps& files_;
    const GameRecords& records_;
    int fd_ = -1;
    std::int64_t draws_ = 0;
    // A stretch of the file mapped at once, so that a block is counted where it lies rather
    // than copied, with the blocks of many counts mapped by one call.
    bool mapping_ = true;
    std::span<const char> window_;
    off_t windowOffset_ = 0;
    std::vector<char> block_;  // where the file is read instead
    std::span<const char> blockBytes_;
    std::int64_t blockFirst_ = 0;
    std::int64_t blockRecords_ = 0;
    std::array<float, 6> values_{};
};

// Hands the open history's draw records to onBlock(first, bytes) a block at a time, oldest first:
// the number of the block's first record and the bytes of its whole records. shouldStop is asked
// after each block. False when it stopped the reading or the history could not be read to its
// end.
template <typename OnBlock>
bool readBlocks(HistoryFile& file, OnBlock&& onBlock, const std::function<bool()>& shouldStop) {
    const std::int64_t draws = file.draws();
    const auto length = static_cast<std::size_t>(file.records().recordLength());
    for (std::int64_t first = 1; first <= draws;) {
        const std::span<const char> bytes = file.recordBytes(first);
        if (bytes.empty()) return false;
        onBlock(first, bytes);
        if (shouldStop()) return false;
        first += static_cast<std::int64_t>(bytes.size() / length);
    }
    return true;
}
