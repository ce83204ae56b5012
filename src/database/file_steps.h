#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

// Every step the data base takes to change a file on disk, one call each, so that a test can
// make any one of them fail, or stop there as a crash or a power cut would. A failing step
// leaves errno telling why.
class FileSteps {
public:
    virtual ~FileSteps() = default;

    // Creates a new file for writing, never through a link and never over a file that is there;
    // -1 when it cannot.
    virtual int create(const std::string& path, mode_t mode);
    // Opens a file for reading and writing where it stands, never through a link; a missing one
    // is created as by create. -1 when it cannot.
    virtual int openInPlace(const std::string& path);
    // Opens a file to read it, without waiting on a pipe; -1 when it cannot.
    virtual int openToRead(const std::string& path);
    // Up to size bytes at offset, fewer at the end of the file; -1 on error.
    virtual ssize_t readAt(int fd, void* buffer, std::size_t size, off_t offset);
    virtual bool write(int fd, std::string_view bytes);
    virtual bool writeAt(int fd, off_t offset, std::string_view bytes);
    virtual bool truncate(int fd, off_t length);
    virtual bool flush(int fd);
    virtual bool close(int fd);
    virtual bool rename(const std::string& from, const std::string& to);
    virtual bool flushDirectory(const std::string& directory);
    // Removes the name only: a link goes, what it points at stays.
    virtual bool remove(const std::string& path);
};
