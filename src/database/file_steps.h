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

    // Creates the file, or empties one of ours left behind; -1 when it cannot.
    virtual int create(const std::string& path, mode_t mode);
    // Opens a file for reading and writing where it stands, creating it if need be; -1 when
    // it cannot.
    virtual int openInPlace(const std::string& path);
    virtual bool write(int fd, std::string_view bytes);
    virtual bool writeAt(int fd, off_t offset, std::string_view bytes);
    virtual bool truncate(int fd, off_t length);
    virtual bool flush(int fd);
    virtual bool close(int fd);
    virtual bool rename(const std::string& from, const std::string& to);
    virtual bool flushDirectory(const std::string& directory);
    virtual bool remove(const std::string& path);
};
