#include "history/data_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

int openDataFile(const char* name) {
    // Read-only is enough since nothing is written, and no open can then damage a file.
    // O_NONBLOCK keeps a FIFO under a data file's name from stalling the program.
    constexpr int kReading = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
    const int fd = ::open(name, kReading);
    if (fd >= 0 || errno != ENOENT) return fd;
    // O_EXCL creates nothing where the name stands, so a dangling link reads as no file at all
    // rather than making one wherever it points.
    const int created = ::open(name, kReading | O_CREAT | O_EXCL, 0666);
    if (created >= 0 || errno != EEXIST) return created;
    return ::open(name, kReading);  // made by someone else meanwhile
}

ssize_t readAt(int fd, void* buffer, std::size_t size, off_t offset) {
    auto* bytes = static_cast<char*>(buffer);
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::pread(fd, bytes + got, size - got, offset + static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(got);
}
