/*
 * Serves one game's draw records from disk in blocks, out of a mapped window where mapping works
 * and out of a buffer where it does not. open fixes the number of draws; recordBytes and
 * fieldValues then both rely on loadBlock, which tries mappedBlock first and falls back to readAt.
 * The spans handed out point into the window, the buffer or values_, so a later call or close can
 * make them stale. A failed read closes the history, which sets draws_ to 0 and makes later
 * requests come back empty.
 */
#include "history/history_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "files/file_steps.h"
#include "history/field_value.h"

namespace {

// Windows start on a 2 MB boundary, where the system can map large pages whole.
constexpr off_t kWindowAlignment = off_t{1} << 21;
constexpr std::size_t kWindowBytes = std::size_t{8} << 20;

}  // namespace

std::int64_t drawRecordCount(float count, std::int64_t wholeRecords) {
    // Written so that NaN fails the first test and infinity passes the second.
    if (!(count >= 1) || wholeRecords <= 0) return 0;
    // Past this test the count is below wholeRecords, so the cast cannot overflow; it drops the
    // fraction, and 2.9 of 5 records gives 2.
    if (static_cast<double>(count) >= static_cast<double>(wholeRecords)) return wholeRecords;
    return static_cast<std::int64_t>(count);
}

HistoryFile::HistoryFile(FileSteps& files, HistoryGame game)
    : files_(files), records_(gameRecords(game)) {}

HistoryFile::~HistoryFile() { close(); }

void HistoryFile::open(float count) {
    close();
    fd_ = files_.openDataFile(records_.fileName);
    struct stat status {};
    if (fd_ < 0 || !files_.status(fd_, status) || !S_ISREG(status.st_mode)) return;
    draws_ = drawRecordCount(count, status.st_size / records_.recordLength());
}

void HistoryFile::close() {
    unmapWindow();
    if (fd_ >= 0) files_.close(fd_);
    fd_ = -1;
    draws_ = 0;
    // loadBlock turns mapping off for the rest of an open history; the next one tries it afresh.
    mapping_ = true;
    block_.clear();
    blockBytes_ = {};
    blockFirst_ = blockRecords_ = 0;
}

void HistoryFile::unmapWindow() {
    if (!window_.empty()) files_.unmap(window_);
    window_ = {};
}

std::span<const char> HistoryFile::mappedBlock(std::int64_t first, std::size_t size) {
    const off_t start = (first - 1) * records_.recordLength();
    // An empty window always fails the second test, as size is above 0, so an offset left from an
    // earlier window does no harm.
    if (start < windowOffset_ ||
        start + static_cast<off_t>(size) > windowOffset_ + static_cast<off_t>(window_.size())) {
        unmapWindow();
        // For 12-byte records, the block from record 655361 covers bytes 7864320 to 8650752 and
        // runs past a first window of 8388608 bytes. The new window starts at 6291456, the 2 MB
        // boundary below, and ends 8 MB on or at the last draw.
        windowOffset_ = start / kWindowAlignment * kWindowAlignment;
        const auto end = static_cast<std::size_t>(draws_ * records_.recordLength());
        const std::size_t length = std::min(
            end - static_cast<std::size_t>(windowOffset_),
            std::max(kWindowBytes, static_cast<std::size_t>(start - windowOffset_) + size));
        window_ = files_.mapToRead(fd_, windowOffset_, length);
        if (window_.empty()) return {};
    }
    return window_.subspan(static_cast<std::size_t>(start - windowOffset_), size);
}

// Needs 1 <= first <= draws_, which both callers check, so there is at least one record to load.
// The last block may be shorter than the others.
bool HistoryFile::loadBlock(std::int64_t first) {
    const std::int64_t length = records_.recordLength();
    const std::int64_t records = std::min(kBlockRecords, draws_ - first + 1);
    const auto size = static_cast<std::size_t>(records * length);
    blockBytes_ = mapping_ ? mappedBlock(first, size) : std::span<const char>{};
    if (!blockBytes_.empty() && !files_.loadMapped(fd_, blockBytes_)) {
        blockBytes_ = {};
        // A file that shrank or failed under us is no longer the history that was counted.
        if (errno != EINVAL) {
            close();
            return false;
        }
    }
    if (blockBytes_.empty()) {
        mapping_ = false;
        unmapWindow();
        block_.resize(size);
        const ssize_t got = files_.readAt(fd_, block_.data(), size, (first - 1) * length);
        // A short read counts as a failure too, since the size was worked out from draws that open
        // had counted.
        if (got != static_cast<ssize_t>(size)) {
            close();
            return false;
        }
        blockBytes_ = block_;
    }
    blockFirst_ = first;
    blockRecords_ = records;
    return true;
}

std::span<const char> HistoryFile::recordBytes(std::int64_t first) {
    if (first < 1 || first > draws_) return {};
    // Before the first load both block fields are 0, so any valid record leads to loadBlock.
    if (first < blockFirst_ || first >= blockFirst_ + blockRecords_) {
        if (!loadBlock(first)) return {};
    } else if (!window_.empty() && !files_.loadMapped(fd_, blockBytes_)) {
        // Loaded before, but the file may have been cut short since.
        close();
        return {};
    }
    const std::int64_t length = records_.recordLength();
    return blockBytes_.subspan(static_cast<std::size_t>((first - blockFirst_) * length));
}

std::span<const float> HistoryFile::fieldValues(std::int64_t r) {
    if (r < 1 || r > draws_) return {};
    // Noted before loading, because loadBlock has just checked the bytes and a second check is
    // needed only for a block from an earlier call.
    const bool loaded = r >= blockFirst_ && r < blockFirst_ + blockRecords_;
    if (!loaded && !loadBlock(r)) return {};
    const auto length = static_cast<std::size_t>(records_.recordLength());
    const std::span<const char> bytes =
        blockBytes_.subspan(static_cast<std::size_t>(r - blockFirst_) * length, length);
    // Only this record's bytes need to be there still.
    if (loaded && !window_.empty() && !files_.loadMapped(fd_, bytes)) {
        close();
        return {};
    }
    const int width = records_.fieldWidth;
    const std::vector<float>& spellings = spellingValues(width);
    for (int f = 0; f < records_.fields; ++f) {
        const char* field = bytes.data() + f * width;
        std::size_t spelling = 0;
        for (int i = 0; i < width; ++i)
            spelling |= std::size_t{static_cast<unsigned char>(field[i])} << (8 * i);
        values_[f] = spellings[spelling];
    }
    return {values_.data(), static_cast<std::size_t>(records_.fields)};
}
