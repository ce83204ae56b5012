#include "picks/remove_pick.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "files/file_replacement.h"
#include "files/file_steps.h"

namespace {

constexpr std::size_t kCopyBlock = 1 << 20;

// Copies the bytes from `from` up to `to` of the old book into the new one.
bool copy(FileSteps& steps, int old, int fresh, off_t from, off_t to, std::string& buffer) {
    while (from < to) {
        const auto size = static_cast<std::size_t>(std::min<off_t>(to - from, kCopyBlock));
        const ssize_t got = steps.readAt(old, buffer.data(), size, from);
        if (got >= 0 && static_cast<std::size_t>(got) != size) errno = EIO;  // it shrank
        if (static_cast<std::size_t>(got) != size || !steps.write(fresh, {buffer.data(), size}))
            return false;
        from += static_cast<off_t>(size);
    }
    return true;
}

// Whether the entry's line still stands where it was read, as far as its text was kept: 0 when
// it does, -1 when it does not, or why it cannot be told.
int lookForLine(FileSteps& steps, int fd, const struct stat& info, const PickEntry& entry) {
    if (entry.end > info.st_size || entry.start >= entry.end) return -1;
    const off_t from = entry.start > 0 ? entry.start - 1 : 0;
    const off_t to = std::min<off_t>(entry.end, entry.start + PickBookReader::kShownLength + 4);
    std::string bytes(static_cast<std::size_t>(to - from), '\0');
    const ssize_t got = steps.readAt(fd, bytes.data(), bytes.size(), from);
    if (got < 0) return errno;
    if (got != static_cast<ssize_t>(bytes.size())) return -1;
    std::string_view seen = bytes;
    if (entry.start > 0 && !seen.starts_with('\n')) return -1;  // not a line's start
    seen.remove_prefix(entry.start > 0 ? 1 : seen.starts_with(kByteOrderMark) ? 3 : 0);
    return seen.starts_with(entry.text) ? 0 : -1;
}

// The book without the line, under its temporary name, flushed and closed.
int writeWithout(FileSteps& steps, int old, const struct stat& info, const PickEntry& entry,
                 const std::string& fresh) {
    std::string buffer(kCopyBlock, '\0');  // before the create, so that no allocation fails after
    if (!removeIfThere(steps, fresh)) return errno;
    const int fd = steps.create(fresh, info.st_mode & 07777);
    if (fd < 0) return errno;
    giveOwnership(steps, fd, newOwnership(steps, &info));
    const bool written = copy(steps, old, fd, 0, entry.start, buffer) &&
                         copy(steps, old, fd, entry.end, info.st_size, buffer) && steps.flush(fd);
    const int error = errno;
    const bool closed = steps.close(fd);
    if (!written) return error;
    return closed ? 0 : errno;
}

}  // namespace

PickRemoval removePick(FileSteps& steps, const PickEntry& entry) {
    const std::string name = kPickBookName;
    const std::string fresh = temporaryName(name);
    struct stat named {};
    if (!steps.linkStatus(name, named)) return {false, errno};
    if (S_ISLNK(named.st_mode)) return {false, ELOOP};
    if ((named.st_mode & 0222) == 0) return {false, EACCES};
    const int old = steps.openStoredFile(name);
    if (old < 0) return {false, errno};
    struct stat info {};
    int error = 0;
    if (!steps.status(old, info))
        error = errno;
    else if (!S_ISREG(info.st_mode))
        error = EINVAL;
    else if (info.st_dev != named.st_dev || info.st_ino != named.st_ino)
        error = ELOOP;
    if (error == 0) error = lookForLine(steps, old, info, entry);
    if (error < 0) {
        steps.close(old);
        return {false, 0};
    }
    if (error == 0) error = writeWithout(steps, old, info, entry, fresh);
    steps.close(old);
    if (error == 0 && !steps.rename(fresh, name)) error = errno;
    if (error != 0) {
        removeIfThere(steps, fresh);
        return {false, error};
    }
    // Removed whatever this says; a failure only leaves it less sure to outlast a power cut.
    steps.flushDirectory();
    return {true, 0};
}
