#include "history/draw_counts.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

CountsFile::~CountsFile() {
    if (fd_ >= 0) ::close(fd_);
}

bool CountsFile::open() {
    if (fd_ >= 0) return true;
    fd_ = ::open("BATCH.DAT", O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    writable_ = fd_ >= 0;
    if (fd_ < 0) fd_ = ::open("BATCH.DAT", O_RDONLY | O_CLOEXEC);
    return fd_ >= 0;
}

namespace {

float littleEndianSingle(const unsigned char* b) {
    const std::uint32_t bits = std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 |
                               std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace

void loadDrawCounts(DrawCounts& counts, CountsFile& file) {
    counts = DrawCounts{};
    if (!file.open()) return;
    unsigned char record[16] = {};
    std::size_t got = 0;
    while (got < sizeof record) {
        const ssize_t n = ::pread(file.descriptor(), record + got, sizeof record - got, got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    counts.daily3Draws = littleEndianSingle(record);
    counts.daily4Draws = littleEndianSingle(record + 4);
    counts.cash40Draws = littleEndianSingle(record + 8);
    counts.lotto54Draws = littleEndianSingle(record + 12);
}
