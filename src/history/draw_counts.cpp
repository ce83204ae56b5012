/*
 * Converts the four draw counts to and from the 16-byte record of BATCH.DAT and loads them through
 * a descriptor kept between loads. Both conversions walk kHistoryGames and reach the fields
 * through drawCount, so a game's place in that list fixes its place in the record. Each load goes
 * through open, which first makes sure that the descriptor still belongs to the named file.
 */
#include "history/draw_counts.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstring>

#include "files/file_steps.h"

float& drawCount(DrawCounts& counts, HistoryGame game) {
    switch (game) {
        case HistoryGame::daily3:
            return counts.daily3Draws;
        case HistoryGame::daily4:
            return counts.daily4Draws;
        case HistoryGame::cash40:
            return counts.cash40Draws;
        // Leaves the switch so that the function ends in a return for any value of game.
        case HistoryGame::lotto54:
            break;
    }
    return counts.lotto54Draws;
}

float drawCount(const DrawCounts& counts, HistoryGame game) {
    // Casting const away is harmless here: the reference is only read, and its value is returned
    // as a copy.
    return drawCount(const_cast<DrawCounts&>(counts), game);
}

CountsRecord countsRecord(const DrawCounts& counts) {
    CountsRecord record{};
    for (std::size_t g = 0; g < kHistoryGames.size(); ++g) {
        const float count = drawCount(counts, kHistoryGames[g]);
        std::uint32_t bits;
        // Copies the bits of the float without converting its value: 365 is 0x43B68000 and is
        // stored as 00 80 B6 43.
        std::memcpy(&bits, &count, sizeof bits);
        for (std::size_t b = 0; b < 4; ++b)
            record[g * 4 + b] = static_cast<char>(bits >> (8 * b) & 0xFF);
    }
    return record;
}

DrawCounts countsInRecord(const CountsRecord& record) {
    DrawCounts counts;
    for (std::size_t g = 0; g < kHistoryGames.size(); ++g) {
        std::uint32_t bits = 0;
        // Shifting by place gives the same value on any machine's byte order, and going through
        // unsigned char keeps bytes above 0x7F from being sign-extended over the others.
        for (std::size_t b = 0; b < 4; ++b)
            bits |= std::uint32_t{static_cast<unsigned char>(record[g * 4 + b])} << (8 * b);
        std::memcpy(&drawCount(counts, kHistoryGames[g]), &bits, sizeof bits);
    }
    return counts;
}

CountsFile::~CountsFile() { close(); }

void CountsFile::close() {
    if (fd_ >= 0) files_.close(fd_);
    // Marks it closed, so that a later close, such as the destructor's, does not close the same
    // number again.
    fd_ = -1;
}

// BATCH.DAT may be replaced while it is held open, by a copy restored from a backup or an editor
// that saves by renaming; the file held would then still give the old counts.
bool CountsFile::stillNamed() {
    struct stat open {
    }, named{};
    // Device and inode together identify a file. A name that is gone fails its status call, which
    // also counts as no longer named and leads to opening again.
    return files_.status(fd_, open) && files_.status(kCountsFileName, named) &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

bool CountsFile::open() {
    if (fd_ >= 0 && stillNamed()) return true;
    close();
    fd_ = files_.openDataFile(kCountsFileName);
    return fd_ >= 0;
}

bool CountsFile::readRecord(CountsRecord& record) {
    // A short read is a success too, even one of 0 bytes from an empty file.
    return open() && files_.readAt(fd_, record.data(), record.size(), 0) >= 0;
}

void loadDrawCounts(DrawCounts& counts, CountsFile& file) {
    // Zeroed beforehand because a short file leaves the rest of the record untouched.
    CountsRecord record{};
    counts = file.readRecord(record) ? countsInRecord(record) : DrawCounts{};
}
