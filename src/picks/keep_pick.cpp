#include "picks/keep_pick.h"

#include <sys/stat.h>

#include <cerrno>

#include "files/file_steps.h"

namespace {

// Why the open book may not be added to; 0 when it may. A file with no write permission left is
// the player's wish that it stay as it is, for root too.
int refusal(FileSteps& steps, int fd, struct stat& info) {
    if (!steps.status(fd, info)) return errno;
    if (!S_ISREG(info.st_mode)) return EINVAL;
    if ((info.st_mode & 0222) == 0) return EACCES;
    return 0;
}

// The bytes that go in: the header first in a new book, and a line end first after a line that
// a cut-off write left without one, so that the game starts a line of its own.
int addition(FileSteps& steps, int fd, const struct stat& info, const Pick& pick,
             std::string& bytes) {
    if (info.st_size == 0) {
        bytes = std::string(kPickBookHeader) + "\r\n";
    } else {
        char last = 0;
        const ssize_t got = steps.readAt(fd, &last, 1, info.st_size - 1);
        if (got != 1) return got < 0 ? errno : EIO;
        if (last != '\n') bytes = "\r\n";
    }
    bytes += pickLine(pick) + "\r\n";
    return 0;
}

}  // namespace

int keepPick(FileSteps& steps, const Pick& pick) {
    const int fd = steps.openToAppend(kPickBookName);
    if (fd < 0) return errno;
    struct stat info {};
    std::string bytes;
    int error = refusal(steps, fd, info);
    if (error == 0) error = addition(steps, fd, info, pick, bytes);
    if (error == 0 && !(steps.write(fd, bytes) && steps.flush(fd))) {
        error = errno;
        // A part of a line would read as damage. The change lock keeps any other copy from
        // adding meanwhile, so only our own bytes lie beyond the old end.
        if (steps.truncate(fd, info.st_size)) steps.flush(fd);
    }
    steps.close(fd);  // what it could still report, the flush has
    return error;
}
