#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "history/draw_date.h"
#include "history/history_game.h"

class FileSteps;

// The dates of one game's draws, read from its dates file in blocks as they are asked for. The
// file may hold fewer records than the history, or none: those draws simply have no date. A
// longer file is read only as far as the history.
class DrawDatesFile {
public:
    DrawDatesFile(FileSteps& files, HistoryGame game);
    DrawDatesFile(const DrawDatesFile&) = delete;
    DrawDatesFile& operator=(const DrawDatesFile&) = delete;
    ~DrawDatesFile();

    // For the first `draws` records of the history. A missing file is left behind empty, as the
    // history files are; nothing is ever written.
    void open(std::int64_t draws);
    std::int64_t draws() const { return draws_; }
    // The date of record r of the history, 1 <= r <= draws(); unknown for any other record, for
    // one the file does not hold, and for every record from the moment a read fails.
    DrawDate date(std::int64_t r);
    // The dates of the records from `first` on, one for each place in `dates`.
    void dates(std::int64_t first, std::span<DrawDate> dates);
    void close();

private:
    bool loadBlock(std::int64_t first);

    FileSteps& files_;
    HistoryGame game_;
    int fd_ = -1;
    std::int64_t draws_ = 0;
    std::int64_t fileRecords_ = 0;  // the whole records of the file that belong to the history
    std::vector<char> block_;
    std::int64_t blockFirst_ = 0;
    std::int64_t blockRecords_ = 0;
};
