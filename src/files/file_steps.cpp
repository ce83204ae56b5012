#include "files/file_steps.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

int FileSteps::openDataFile(const std::string& name) {
    // Read-only is enough since nothing is written, and no open can then damage a file.
    // O_NONBLOCK keeps a FIFO under a data file's name from stalling the program.
    constexpr int kReading = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
    const int fd = ::open(name.c_str(), kReading);
    if (fd >= 0 || errno != ENOENT) return fd;
    // O_EXCL creates nothing where the name stands, so a dangling link reads as no file at all
    // rather than making one wherever it points.
    const int created = ::open(name.c_str(), kReading | O_CREAT | O_EXCL, 0666);
    if (created >= 0 || errno != EEXIST) return created;
    return ::open(name.c_str(), kReading);  // made by someone else meanwhile
}

int FileSteps::openToRead(const std::string& path) {
    return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

ssize_t FileSteps::read(int fd, void* buffer, std::size_t size) {
    for (;;) {
        const ssize_t n = ::read(fd, buffer, size);
        if (n >= 0 || errno != EINTR) return n;
    }
}

ssize_t FileSteps::readAt(int fd, void* buffer, std::size_t size, off_t offset) {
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

bool FileSteps::status(int fd, struct stat& info) { return ::fstat(fd, &info) == 0; }

bool FileSteps::status(const std::string& path, struct stat& info) {
    return ::stat(path.c_str(), &info) == 0;
}

bool FileSteps::linkStatus(const std::string& path, struct stat& info) {
    return ::lstat(path.c_str(), &info) == 0;
}

bool FileSteps::mayWrite(const std::string& path) { return ::access(path.c_str(), W_OK) == 0; }

int FileSteps::create(const std::string& path, mode_t mode) {
    // O_EXCL refuses any name that is there, a link to anywhere included.
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
}

int FileSteps::openInPlace(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0 || errno != ENOENT) return fd;
    return ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

bool FileSteps::setOwner(int fd, uid_t owner, gid_t group) {
    return ::fchown(fd, owner, group) == 0;
}

bool FileSteps::setMode(int fd, mode_t mode) { return ::fchmod(fd, mode) == 0; }

bool FileSteps::write(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = EIO;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool FileSteps::writeAt(int fd, off_t offset, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), offset);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = EIO;
        if (n <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
        offset += n;
    }
    return true;
}

bool FileSteps::truncate(int fd, off_t length) { return ::ftruncate(fd, length) == 0; }

bool FileSteps::flush(int fd) { return ::fsync(fd) == 0; }

bool FileSteps::close(int fd) { return ::close(fd) == 0; }

bool FileSteps::rename(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool FileSteps::flushDirectory(const std::string& directory) {
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool flushed = ::fsync(fd) == 0;
    ::close(fd);
    return flushed;
}

bool FileSteps::remove(const std::string& path) { return ::unlink(path.c_str()) == 0; }

int FileSteps::openToCheck(const std::string& path) {
    return ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
}
