/*
 * Gives the dates of a game's draws from fixed-length records, holding one block of the file in
 * memory at a time. open sets the limit, the smaller of the file's whole records and the history's
 * draws; date and dates decode from the block and call loadBlock when a record lies outside it.
 * Records are numbered from 1, so record r starts (r - 1) record lengths into the file. A failed
 * read drops the limit to 0, after which requests are answered as unknown without reading again.
 */
#include "history/draw_dates_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <string_view>

#include "files/file_steps.h"
#include "history/date_record.h"

namespace {

// A few dozen reads for a dates file of a million draws, and never more memory than this.
constexpr std::int64_t kBlockRecords = 16384;

}  // namespace

DrawDatesFile::DrawDatesFile(FileSteps& files, HistoryGame game) : files_(files), game_(game) {}

DrawDatesFile::~DrawDatesFile() { close(); }

void DrawDatesFile::open(std::int64_t draws) {
    close();
    // A damaged count below zero is taken as no draws.
    draws_ = std::max<std::int64_t>(draws, 0);
    fd_ = files_.openStoredFile(datesFileName(game_));
    struct stat status {};
    // Leaves fileRecords_ at 0 but keeps draws_, so the draws are still counted and simply have no
    // dates.
    if (fd_ < 0 || !files_.status(fd_, status) || !S_ISREG(status.st_mode)) return;
    // The division drops a part record at the end: 22 bytes in records of 9 make 2.
    fileRecords_ = std::min<std::int64_t>(status.st_size / kDateRecordLength, draws_);
}

void DrawDatesFile::close() {
    if (fd_ >= 0) files_.close(fd_);
    fd_ = -1;
    draws_ = fileRecords_ = 0;
    block_.clear();
    // clear alone would keep the block's memory allocated.
    block_.shrink_to_fit();
    blockFirst_ = blockRecords_ = 0;
}

bool DrawDatesFile::loadBlock(std::int64_t first) {
    // The last block is cut to what is left: with 50000 records, one starting at 49153 has 848.
    const std::int64_t records = std::min(kBlockRecords, fileRecords_ - first + 1);
    block_.resize(static_cast<std::size_t>(records * kDateRecordLength));
    const ssize_t got = files_.readAt(fd_, block_.data(), block_.size(),
                                      static_cast<off_t>((first - 1) * kDateRecordLength));
    if (got < 0) {
        // The draws keep their count; only their dates can no longer be had.
        fileRecords_ = 0;
        // The buffer has already been resized for the new block, so the old one must not be served
        // from it any more.
        blockRecords_ = 0;
        return false;
    }
    // A file that shrank under us holds no dates past its end.
    std::fill(block_.begin() + got, block_.end(), ' ');
    blockFirst_ = first;
    blockRecords_ = records;
    return true;
}

DrawDate DrawDatesFile::date(std::int64_t r) {
    if (r < 1 || r > fileRecords_) return {};
    // A block begins at the record asked for, not at a fixed boundary. Going forward therefore
    // reuses it, while stepping back before its start loads another.
    if ((r < blockFirst_ || r >= blockFirst_ + blockRecords_) && !loadBlock(r)) return {};
    const std::size_t at = static_cast<std::size_t>((r - blockFirst_) * kDateRecordLength);
    return decodeDateRecord(std::string_view(block_.data() + at, kDateRecordLength));
}

void DrawDatesFile::dates(std::int64_t first, std::span<DrawDate> dates) {
    for (std::size_t i = 0; i < dates.size();) {
        const std::int64_t r = first + static_cast<std::int64_t>(i);
        const bool inBlock = r >= blockFirst_ && r < blockFirst_ + blockRecords_;
        // The range is tested first, so loadBlock is asked only for records within the limit. Once
        // it succeeds the block starts at r, so at least one date is decoded below and the loop
        // moves on.
        if (r < 1 || r > fileRecords_ || (!inBlock && !loadBlock(r))) {
            dates[i++] = {};
            continue;
        }
        // The rest of the block at once.
        const std::size_t end =
            std::min(dates.size(), i + static_cast<std::size_t>(blockFirst_ + blockRecords_ - r));
        const char* at = block_.data() + (r - blockFirst_) * kDateRecordLength;
        for (; i < end; ++i, at += kDateRecordLength)
            dates[i] = decodeDateRecord(std::string_view(at, kDateRecordLength));
    }
}
