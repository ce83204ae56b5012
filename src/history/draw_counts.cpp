#include "history/draw_counts.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

#include "history/data_file.h"

namespace {

constexpr const char* kCountsName = "BATCH.DAT";

float littleEndianSingle(const unsigned char* b) {
    const std::uint32_t bits = std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 |
                               std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace

float& drawCount(DrawCounts& counts, HistoryGame game) {
    switch (game) {
        case HistoryGame::daily3:
            return counts.daily3Draws;
        case HistoryGame::daily4:
            return counts.daily4Draws;
        case HistoryGame::cash40:
            return counts.cash40Draws;
        case HistoryGame::lotto54:
            break;
    }
    return counts.lotto54Draws;
}

float drawCount(const DrawCounts& counts, HistoryGame game) {
    return drawCount(const_cast<DrawCounts&>(counts), game);
}

CountsFile::~CountsFile() { close(); }

void CountsFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

// BATCH.DAT may be replaced while it is held open, by a copy restored from a backup or an editor
// that saves by renaming; the file held would then still give the old counts.
bool CountsFile::stillNamed() const {
    struct stat open {
    }, named{};
    return ::fstat(fd_, &open) == 0 && ::stat(kCountsName, &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

bool CountsFile::open() {
    if (fd_ >= 0 && stillNamed()) return true;
    close();
    fd_ = openDataFile(kCountsName);
    return fd_ >= 0;
}

void loadDrawCounts(DrawCounts& counts, CountsFile& file) {
    counts = DrawCounts{};
    if (!file.open()) return;
    unsigned char record[16] = {};
    if (readAt(file.descriptor(), record, sizeof record, 0) < 0) return;
    counts.daily3Draws = littleEndianSingle(record);
    counts.daily4Draws = littleEndianSingle(record + 4);
    counts.cash40Draws = littleEndianSingle(record + 8);
    counts.lotto54Draws = littleEndianSingle(record + 12);
}
