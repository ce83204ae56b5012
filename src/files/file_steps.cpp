/*
 * Carries out file operations as thin wrappers over system calls that report failure through
 * errno. Names of data files are resolved against directory_, a descriptor opened once by the
 * constructor, while typed paths are resolved against typedFrom_. Steps on data file names first
 * ask haveDirectory, which repeats the error of the failed open. Steps on a descriptor need no
 * directory and work for both kinds of file. Reads and writes are taken up again after a signal,
 * and the writes go on until all bytes are out.
 */
#include "files/file_steps.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace {

// A directory the process may search but not list still holds the data files, so it is
// opened as a place to find names when it cannot be opened to read.
int openDirectory(const std::string& path, int& error) {
    // The first failure is kept in error even if the second open succeeds, so a valid directory_
    // together with a nonzero openError_ marks a descriptor that only finds names.
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) return fd;
    error = errno;
    return ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

}  // namespace

// AT_FDCWD makes relative typed paths start from the current directory until takeTypedPathsFrom
// changes it.
FileSteps::FileSteps(const std::string& dataDirectory)
    : directory_(openDirectory(dataDirectory, openError_)), typedFrom_(AT_FDCWD) {}

FileSteps::~FileSteps() {
    if (directory_ >= 0) ::close(directory_);
}

bool FileSteps::haveDirectory() const {
    if (directory_ >= 0) return true;
    // Set again on each call, since other calls may have changed errno since the constructor ran.
    errno = openError_;
    return false;
}

int FileSteps::openDataFile(const std::string& name) {
    if (!haveDirectory()) return -1;
    // Read-only is enough since nothing is written, and no open can then damage a file.
    // O_NONBLOCK keeps a FIFO under a data file's name from stalling the program.
    constexpr int kReading = O_RDONLY | O_CLOEXEC | O_NONBLOCK;
    const int fd = ::openat(directory_, name.c_str(), kReading);
    // Only a missing file leads to the creating open; any other error goes back to the caller as
    // it is.
    if (fd >= 0 || errno != ENOENT) return fd;
    // O_EXCL creates nothing where the name stands, so a dangling link reads as no file at all
    // rather than making one wherever it points.
    const int created = ::openat(directory_, name.c_str(), kReading | O_CREAT | O_EXCL, 0666);
    if (created >= 0 || errno != EEXIST) return created;
    return ::openat(directory_, name.c_str(), kReading);  // made by someone else meanwhile
}

int FileSteps::openStoredFile(const std::string& name) {
    // Unlike openDataFile this creates nothing, so a missing file gives -1 with ENOENT.
    if (!haveDirectory()) return -1;
    return ::openat(directory_, name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

int FileSteps::openToRead(const std::string& path) {
    // An absolute path makes openat ignore typedFrom_.
    return ::openat(typedFrom_, path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
}

ssize_t FileSteps::read(int fd, void* buffer, std::size_t size) {
    for (;;) {
        const ssize_t n = ::read(fd, buffer, size);
        // A short count is returned as it is; only readAt goes on until the buffer is full.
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
        // End of the file: 100 bytes asked for at offset 80 of a 120-byte file give 40, then 0
        // here, and 40 is returned.
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return static_cast<ssize_t>(got);
}

bool FileSteps::status(int fd, struct stat& info) { return ::fstat(fd, &info) == 0; }

bool FileSteps::status(const std::string& name, struct stat& info) {
    // Flags of 0 follow a link, where linkStatus below looks at the link itself.
    return haveDirectory() && ::fstatat(directory_, name.c_str(), &info, 0) == 0;
}

bool FileSteps::linkStatus(const std::string& name, struct stat& info) {
    return haveDirectory() && ::fstatat(directory_, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

bool FileSteps::mayWrite(const std::string& name) {
    return haveDirectory() && ::faccessat(directory_, name.c_str(), W_OK, 0) == 0;
}

int FileSteps::create(const std::string& name, mode_t mode) {
    if (!haveDirectory()) return -1;
    // O_EXCL refuses any name that is there, a link to anywhere included.
    return ::openat(directory_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    mode);
}

int FileSteps::openInPlace(const std::string& name) {
    if (!haveDirectory()) return -1;
    const int fd = ::openat(directory_, name.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0 || errno != ENOENT) return fd;
    return ::openat(directory_, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    0666);
}

int FileSteps::openToAppend(const std::string& name) {
    if (!haveDirectory()) return -1;
    // O_APPEND puts each write at the end of the file, wherever reading has left the position.
    constexpr int kAppending = O_RDWR | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    const int fd = ::openat(directory_, name.c_str(), kAppending);
    if (fd >= 0 || errno != ENOENT) return fd;
    const int created = ::openat(directory_, name.c_str(), kAppending | O_CREAT | O_EXCL, 0666);
    if (created >= 0 || errno != EEXIST) return created;
    return ::openat(directory_, name.c_str(), kAppending);  // made by someone else meanwhile
}

std::span<const char> FileSteps::mapToRead(int fd, off_t offset, std::size_t length) {
    // A length of 0 makes mmap fail, so an empty range comes back as the empty span too.
    void* at = ::mmap(nullptr, length, PROT_READ, MAP_SHARED, fd, offset);
    if (at == MAP_FAILED) return {};
    return {static_cast<const char*>(at), length};
}

bool FileSteps::loadMapped(int, std::span<const char> bytes) {
    // Unlike touching the bytes, this reports a page that cannot be read instead of raising
    // SIGBUS. Older systems lack it and say EINVAL.
#ifdef MADV_POPULATE_READ
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    // madvise needs a start on a page boundary: with 4096-byte pages, address 0x5010 becomes
    // 0x5000. The length is counted from there, so the last byte asked for is still covered.
    const auto start = reinterpret_cast<std::uintptr_t>(bytes.data()) & ~(page - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(bytes.data() + bytes.size());
    while (::madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_READ) != 0)
        if (errno != EINTR) return false;
    return true;
#else
    errno = EINVAL;
    return false;
#endif
}

void FileSteps::unmap(std::span<const char> mapped) {
    ::munmap(const_cast<char*>(mapped.data()), mapped.size());
}

bool FileSteps::setOwner(int fd, uid_t owner, gid_t group) {
    return ::fchown(fd, owner, group) == 0;
}

bool FileSteps::setMode(int fd, mode_t mode) { return ::fchmod(fd, mode) == 0; }

bool FileSteps::write(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        // A write that takes nothing sets no errno, so one is supplied before false is returned.
        if (n == 0) errno = EIO;
        if (n <= 0) return false;
        // After a short write the rest is sent: if 4 of 10 bytes were taken, the next turn offers
        // 6.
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
        // Moves along with the view, since pwrite leaves the descriptor's own position alone.
        offset += n;
    }
    return true;
}

bool FileSteps::truncate(int fd, off_t length) { return ::ftruncate(fd, length) == 0; }

bool FileSteps::flush(int fd) { return ::fsync(fd) == 0; }

// Not tried again after EINTR: Linux has released the descriptor by then, and its number may
// already belong to another file.
bool FileSteps::close(int fd) { return ::close(fd) == 0; }

bool FileSteps::rename(const std::string& from, const std::string& to) {
    // Both names are resolved in the data directory, and an existing target is replaced in one
    // step.
    return haveDirectory() && ::renameat(directory_, from.c_str(), directory_, to.c_str()) == 0;
}

bool FileSteps::flushDirectory() {
    if (!haveDirectory()) return false;
    // The descriptor may be one opened with O_PATH, which fsync refuses with EBADF; the reason the
    // directory could not be read is given instead.
    if (openError_ != 0) {
        errno = openError_;
        return false;
    }
    return ::fsync(directory_) == 0;
}

bool FileSteps::remove(const std::string& name) {
    // Flags of 0 make unlinkat refuse a directory.
    return haveDirectory() && ::unlinkat(directory_, name.c_str(), 0) == 0;
}

bool FileSteps::typedLinkStatus(const std::string& path, struct stat& info) {
    return ::fstatat(typedFrom_, path.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

int FileSteps::createTyped(const std::string& path, mode_t mode) {
    // O_EXCL makes this fail on a leftover, so replaceTypedFile removes one beforehand.
    return ::openat(typedFrom_, path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    mode);
}

bool FileSteps::renameTyped(const std::string& from, const std::string& to) {
    return ::renameat(typedFrom_, from.c_str(), typedFrom_, to.c_str()) == 0;
}

bool FileSteps::removeTyped(const std::string& path) {
    return ::unlinkat(typedFrom_, path.c_str(), 0) == 0;
}

bool FileSteps::flushTypedDirectory(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "."
                                  : slash == 0               ? "/"
                                                             : path.substr(0, slash);
    const int fd = ::openat(typedFrom_, directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool flushed = ::fsync(fd) == 0;
    // Saved because the close below may overwrite the reason fsync failed.
    const int error = errno;
    ::close(fd);
    errno = error;
    return flushed;
}

int FileSteps::openToCheck(const std::string& name) {
    if (!haveDirectory()) return -1;
    // A link fails to open here, so a later status or read on the descriptor concerns the named
    // file itself.
    return ::openat(directory_, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
}

int FileSteps::lock(const std::string& name) {
    if (!haveDirectory()) return -1;
    // Read-only is enough for the lock, so that players who share the directory share it too.
    constexpr int kReading = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = ::openat(directory_, name.c_str(), kReading);
    if (fd < 0 && errno == ENOENT) {
        fd = ::openat(directory_, name.c_str(), kReading | O_CREAT | O_EXCL, 0644);
        // Another process made the file between the two opens, so its file is opened and the lock
        // decides who goes on.
        if (fd < 0 && errno == EEXIST) fd = ::openat(directory_, name.c_str(), kReading);
    }
    if (fd < 0) return -1;
    struct stat info {};
    // Stays 0 only when the descriptor is a regular file and the lock was taken; otherwise it
    // carries the reason past the close below. LOCK_NB makes a held lock an error instead of a
    // wait.
    int error = 0;
    if (::fstat(fd, &info) != 0)
        error = errno;
    else if (!S_ISREG(info.st_mode))
        error = EINVAL;
    else if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        error = errno;
    if (error == 0) return fd;
    ::close(fd);
    errno = error;
    return -1;
}

// Closing the descriptor releases the lock; the lock file itself stays for the next process to
// open.
void FileSteps::unlock(int fd) { ::close(fd); }
