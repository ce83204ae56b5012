#include "history/history_file.h"

#include <sys/stat.h>

#include <algorithm>

#include "files/file_steps.h"
#include "history/field_value.h"

std::int64_t drawRecordCount(float count, std::int64_t wholeRecords) {
    // Written so that NaN fails the first test and infinity passes the second.
    if (!(count >= 1) || wholeRecords <= 0) return 0;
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
    if (fd_ >= 0) files_.close(fd_);
    fd_ = -1;
    draws_ = 0;
    block_.clear();
    blockFirst_ = blockRecords_ = 0;
}

bool HistoryFile::loadBlock(std::int64_t first) {
    const std::int64_t length = records_.recordLength();
    const std::int64_t records = std::min(kBlockRecords, draws_ - first + 1);
    block_.resize(static_cast<std::size_t>(records * length));
    const ssize_t got = files_.readAt(fd_, block_.data(), block_.size(), (first - 1) * length);
    // A file that shrank or failed under us is no longer the history that was counted.
    if (got != static_cast<ssize_t>(block_.size())) {
        close();
        return false;
    }
    blockFirst_ = first;
    blockRecords_ = records;
    return true;
}

std::span<const char> HistoryFile::recordBytes(std::int64_t first) {
    if (first < 1 || first > draws_) return {};
    if ((first < blockFirst_ || first >= blockFirst_ + blockRecords_) && !loadBlock(first))
        return {};
    const std::int64_t length = records_.recordLength();
    return {block_.data() + (first - blockFirst_) * length,
            static_cast<std::size_t>((blockFirst_ + blockRecords_ - first) * length)};
}

std::span<const float> HistoryFile::fieldValues(std::int64_t r) {
    const std::span<const char> bytes = recordBytes(r);
    if (bytes.empty()) return {};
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
