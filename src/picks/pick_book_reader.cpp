/*
 * Walks a file of lines in either direction through one cached block of up to 64 KiB, fetching
 * another only when a needed byte lies outside it. open() settles the descriptor and the size, and
 * the walks stay within that size until the next open(). older() and newer() gather pages from
 * previous() and next(), which find a line's bounds and pass them to entry() for its text and
 * game. A failed read sets error_, which stops both walks until open() clears it.
 */
#include "picks/pick_book_reader.h"

#include <string.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "files/file_steps.h"
#include "history/csv_fields.h"

PickBookReader::~PickBookReader() {
    if (fd_ >= 0) files_.close(fd_);
}

int PickBookReader::open() {
    if (fd_ >= 0) files_.close(fd_);
    fd_ = -1;
    size_ = 0;
    error_ = 0;
    // With no bytes in the block covers() is false for any offset, so nothing of the earlier book
    // is served and blockStart_ can stay as it is.
    block_.clear();
    struct stat name {};
    if (!files_.linkStatus(kPickBookName, name)) return errno == ENOENT ? 0 : errno;
    if (S_ISLNK(name.st_mode)) return ELOOP;
    // Not blocking, so that a pipe put in its place cannot hang the program.
    fd_ = files_.openStoredFile(kPickBookName);
    if (fd_ < 0) return errno;
    struct stat info {};
    int refusal = 0;
    if (!files_.status(fd_, info))
        refusal = errno;
    else if (!S_ISREG(info.st_mode))
        refusal = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    else if (info.st_dev != name.st_dev || info.st_ino != name.st_ino)
        refusal = ELOOP;  // the name was made a link between the look and the open
    if (refusal != 0) {
        files_.close(fd_);
        fd_ = -1;
        return refusal;
    }
    size_ = info.st_size;
    return 0;
}

// Fills the block with the bytes just before end: 100000 gives offsets 34464 to 99999. A failure
// empties it, so that covers() does not vouch for a partial read.
bool PickBookReader::loadEndingAt(off_t end) {
    const off_t start = std::max<off_t>(0, end - kBlock);
    block_.resize(static_cast<std::size_t>(end - start));
    const ssize_t got = files_.readAt(fd_, block_.data(), block_.size(), start);
    if (got != static_cast<ssize_t>(block_.size())) {
        error_ = got < 0 ? errno : EIO;  // shorter than it was when opened
        block_.clear();
        return false;
    }
    blockStart_ = start;
    return true;
}

// Near the end of the book the block reaches back before start instead of being short: in a book
// of 100000 bytes, 90000 loads from 34464.
bool PickBookReader::loadFrom(off_t start) { return loadEndingAt(std::min(size_, start + kBlock)); }

off_t PickBookReader::lineStartBefore(off_t contentEnd) {
    for (off_t at = contentEnd; at > 0;) {
        if (!covers(at - 1) && !loadEndingAt(at)) return -1;
        const char* first = block_.data();
        // Only the bytes before `at` are searched. If they hold no line end, the search goes on in
        // the block before, so a line may be longer than a block.
        const auto length = static_cast<std::size_t>(at - blockStart_);
        if (const void* found = ::memrchr(first, '\n', length))
            return blockStart_ + (static_cast<const char*>(found) - first) + 1;
        at = blockStart_;
    }
    return 0;
}

// None means a line to skip or a failed read; the callers go on to the next line only while error_
// is 0.
std::optional<PickEntry> PickBookReader::entry(off_t start, off_t contentEnd, off_t end) {
    PickEntry e;
    e.start = start;
    e.end = end;
    const off_t length = std::min<off_t>(contentEnd - start, kShownLength + 1);
    if (length > 0 && covers(start) && covers(start + length - 1)) {
        e.text.assign(block_, static_cast<std::size_t>(start - blockStart_),
                      static_cast<std::size_t>(length));
    } else if (length > 0) {
        // A line not wholly in the block is read on its own, which leaves the block in place for
        // the walk.
        e.text.resize(static_cast<std::size_t>(length));
        const ssize_t got = files_.readAt(fd_, e.text.data(), e.text.size(), start);
        if (got != length) {
            error_ = got < 0 ? errno : EIO;
            return std::nullopt;
        }
    }
    const bool whole = contentEnd - start <= static_cast<off_t>(kShownLength);
    if (whole && e.text.ends_with('\r')) e.text.pop_back();
    if (start == 0 && e.text.starts_with(kByteOrderMark)) e.text.erase(0, kByteOrderMark.size());
    if (!whole) e.text.resize(kShownLength);
    // contentEnd equals end only when the line end is missing. Such a line is not parsed, even if
    // it looks like a game, and so counts as damaged.
    if (whole && contentEnd < end) e.pick = readPickLine(e.text, csv_);
    // A cut line is not taken for blank, as something may follow its first 200 bytes.
    if (trimBlanks(e.text).empty() && whole) return std::nullopt;
    if (start == 0 && !e.pick) return std::nullopt;  // the header, whatever it says
    return e;
}

std::optional<PickEntry> PickBookReader::previous(off_t& before) {
    while (before > 0 && error_ == 0) {
        if (!covers(before - 1) && !loadEndingAt(before)) return std::nullopt;
        const bool ended = block_[static_cast<std::size_t>(before - 1 - blockStart_)] == '\n';
        const off_t end = before;
        const off_t contentEnd = ended ? before - 1 : before;
        const off_t start = lineStartBefore(contentEnd);
        if (start < 0) return std::nullopt;
        // Moved before entry() is asked, so that a skipped line is not met again.
        before = start;
        if (auto e = entry(start, contentEnd, end)) return e;
    }
    return std::nullopt;
}

std::optional<PickEntry> PickBookReader::next(off_t& from) {
    while (from < size_ && error_ == 0) {
        off_t contentEnd = from;
        for (;;) {
            if (contentEnd == size_) break;
            if (!covers(contentEnd) && !loadFrom(contentEnd)) return std::nullopt;
            const char* at = block_.data() + (contentEnd - blockStart_);
            const auto length = static_cast<std::size_t>(blockStart_ + block_.size() - contentEnd);
            if (const void* found = std::memchr(at, '\n', length)) {
                contentEnd += static_cast<const char*>(found) - at;
                break;
            }
            // This lands just past the block, so the next turn loads more.
            contentEnd += static_cast<off_t>(length);
        }
        const off_t start = from;
        const off_t end = contentEnd < size_ ? contentEnd + 1 : size_;
        from = end;
        if (auto e = entry(start, contentEnd, end)) return e;
    }
    return std::nullopt;
}

std::vector<PickEntry> PickBookReader::older(off_t before, std::size_t count) {
    std::vector<PickEntry> entries;
    before = std::min(before, size_);
    while (entries.size() < count) {
        auto e = previous(before);
        if (!e) break;
        entries.push_back(std::move(*e));
    }
    return entries;
}

// `from` has to be the start of a line, such as 0 or the end of an entry; from the middle, the
// rest of that line would come out as an entry.
std::vector<PickEntry> PickBookReader::newer(off_t from, std::size_t count) {
    std::vector<PickEntry> entries;
    while (entries.size() < count) {
        auto e = next(from);
        if (!e) break;
        entries.push_back(std::move(*e));
    }
    std::reverse(entries.begin(), entries.end());
    return entries;
}
