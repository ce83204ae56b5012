/*
 * Carries out the disk steps as thin POSIX calls that report failure by their return value. The
 * caller owns a descriptor it gets from an open step and hands it to the read, write and flush
 * steps, then to close. Written bytes are sure to be on disk only after flush, and a rename only
 * after flushDirectory.
 */
#include "database/file_steps.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "history/data_file.h"

int FileSteps::create(const std::string& path, mode_t mode) {
    // O_EXCL refuses any name that is there, a link to anywhere included.
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
}

int FileSteps::openInPlace(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    // Only a missing name goes on to creation; a link fails with ELOOP. If the name appears in
    // between, O_EXCL makes the second open fail.
    if (fd >= 0 || errno != ENOENT) return fd;
    return ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
}

int FileSteps::openToRead(const std::string& path) {
    return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

ssize_t FileSteps::readAt(int fd, void* buffer, std::size_t size, off_t offset) {
    // Without the :: this would call itself.
    return ::readAt(fd, buffer, size, offset);
}

bool FileSteps::write(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes sets no errno, so the caller gets a reason here.
        if (n == 0) errno = EIO;
        if (n <= 0) return false;
        // A write may take fewer bytes than asked: 6 of 10 leaves 4 for the next round.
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
        // Unlike write, pwrite does not move the descriptor's position, so the offset must keep
        // step with the bytes.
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
