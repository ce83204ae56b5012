#pragma once

#include <sys/types.h>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "picks/pick_line.h"

class FileSteps;

// One line of the pick book: a game, or a damaged line to be shown as such.
struct PickEntry {
    off_t start = 0;           // where the line begins; with its text, which line to remove
    off_t end = 0;             // past its line end
    std::optional<Pick> pick;  // none for a damaged line
    std::string text;          // as it stands, without its line end; cut at kShownLength
};

// Reads the pick book a piece at a time, from either end, so that a page costs a page whatever
// the size of the book. Every physical line is one entry: no game's fields hold a line end, so
// a quoted one can only be damage, and a line then reads the same from either direction. The
// first line is the header unless it is a game; a last line without its line end is a cut-off
// write and is damaged.
class PickBookReader {
public:
    static constexpr std::size_t kShownLength = 200;

    explicit PickBookReader(FileSteps& files) : files_(files) {}
    PickBookReader(const PickBookReader&) = delete;
    PickBookReader& operator=(const PickBookReader&) = delete;
    ~PickBookReader();

    // The book as it stands now; a missing one is empty. 0, or why it cannot be read: a link,
    // anything but a plain file, or the error of the open.
    int open();
    // The end of the book when it was opened: older(size(), n) is the newest page.
    off_t size() const { return size_; }
    // Up to count entries that begin before `before`, newest first.
    std::vector<PickEntry> older(off_t before, std::size_t count);
    // Up to count entries that begin at or after `from`, the nearest ones, newest first.
    std::vector<PickEntry> newer(off_t from, std::size_t count);
    // The first entry from `from` on; `from` moves past it. None at the end.
    std::optional<PickEntry> next(off_t& from);
    // 0, or the error of a read that failed: the entries given stop there.
    int error() const { return error_; }

    // Each entry from the oldest on, one at a time.
    template <typename OnEntry>
    void forEach(OnEntry&& onEntry) {
        off_t at = 0;
        while (auto entry = next(at)) onEntry(*entry);
    }

private:
    static constexpr off_t kBlock = 64 << 10;

    bool loadEndingAt(off_t end);
    bool loadFrom(off_t start);
    bool covers(off_t at) const {
        return at >= blockStart_ && at < blockStart_ + static_cast<off_t>(block_.size());
    }
    std::optional<PickEntry> previous(off_t& before);
    off_t lineStartBefore(off_t contentEnd);
    // The entry of the line from start to contentEnd; none for a blank line or the header.
    std::optional<PickEntry> entry(off_t start, off_t contentEnd, off_t end);

    FileSteps& files_;
    CsvFields csv_;
    int fd_ = -1;
    off_t size_ = 0;
    int error_ = 0;
    std::string block_;
    off_t blockStart_ = 0;
};
