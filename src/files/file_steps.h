#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// Every step the program takes on a file, one call each: what the readers of the data files
// and the import read, what the data base looks at before a change and every step the change
// itself takes. A test can fake any of them, make one fail, or stop there as a crash or a power
// cut would. A failing step leaves errno telling why.
//
// The data files live in one data directory, opened once when the steps are made: every name
// a step takes is a bare name within it, "." being the directory itself. Only a path the player
// types (an import's) is taken from the directory the program was started in.
class FileSteps {
public:
    // A data directory that cannot be opened leaves every step on a data file failing, with the
    // reason the open failed.
    explicit FileSteps(const std::string& dataDirectory);
    virtual ~FileSteps();
    FileSteps(const FileSteps&) = delete;
    FileSteps& operator=(const FileSteps&) = delete;

    // Opens one of the program's data files by its bare name for reading; a missing file is
    // left behind empty, but nothing is created through a link. -1 when it cannot be had.
    virtual int openDataFile(const std::string& name);
    // Opens a data file that stands to read it, without waiting on a pipe; -1 when it cannot.
    virtual int openStoredFile(const std::string& name);
    // Opens a file the player named to read it, without waiting on a pipe; -1 when it cannot.
    virtual int openToRead(const std::string& path);
    // Up to size bytes from where the last read ended; 0 at the end of the file, -1 on error.
    virtual ssize_t read(int fd, void* buffer, std::size_t size);
    // Up to size bytes at offset, fewer at the end of the file; -1 on error.
    virtual ssize_t readAt(int fd, void* buffer, std::size_t size, off_t offset);
    // length bytes of an open file from offset (a multiple of the page size) on, mapped to be
    // read where they lie, with no copy; empty when they cannot be. A mapped byte is read only
    // once loadMapped has brought it in: the file may have been cut short meanwhile.
    virtual std::span<const char> mapToRead(int fd, off_t offset, std::size_t length);
    // Brings mapped bytes of that file into memory; false, with errno why, when any cannot be
    // read: EINVAL where this system cannot load a mapping ahead.
    virtual bool loadMapped(int fd, std::span<const char> bytes);
    virtual void unmap(std::span<const char> mapped);

    // What an open file is, what a name leads to, and what a name itself is (a link is not
    // followed); false when it cannot be told.
    virtual bool status(int fd, struct stat& info);
    virtual bool status(const std::string& name, struct stat& info);
    virtual bool linkStatus(const std::string& name, struct stat& info);
    // Whether this process may write the file or, for a directory, create files in it.
    virtual bool mayWrite(const std::string& name);

    // Creates a new file for writing, never through a link and never over a file that is there;
    // -1 when it cannot.
    virtual int create(const std::string& name, mode_t mode);
    // Opens a file for reading and writing where it stands, never through a link; a missing one
    // is created as by create. -1 when it cannot.
    virtual int openInPlace(const std::string& name);
    // Opens a file for reading and for writing at its end only, never through a link and without
    // waiting on a pipe; a missing one is created as by create. -1 when it cannot.
    virtual int openToAppend(const std::string& name);
    virtual bool setOwner(int fd, uid_t owner, gid_t group);
    virtual bool setMode(int fd, mode_t mode);
    virtual bool write(int fd, std::string_view bytes);
    virtual bool writeAt(int fd, off_t offset, std::string_view bytes);
    virtual bool truncate(int fd, off_t length);
    virtual bool flush(int fd);
    virtual bool close(int fd);
    virtual bool rename(const std::string& from, const std::string& to);
    // Makes the names created, renamed and removed in the data directory last.
    virtual bool flushDirectory();
    // Removes the name only: a link goes, what it points at stays.
    virtual bool remove(const std::string& name);

    // A file the player names to be written, found as openToRead finds it: what the path itself
    // is (a link not followed), a new file there (never through a link, never over one that is
    // there), and the renaming and removing that put a written one in place.
    virtual bool typedLinkStatus(const std::string& path, struct stat& info);
    virtual int createTyped(const std::string& path, mode_t mode);
    virtual bool renameTyped(const std::string& from, const std::string& to);
    virtual bool removeTyped(const std::string& path);
    // Makes the names created, renamed and removed beside the path last.
    virtual bool flushTypedDirectory(const std::string& path);

    // Opens a data file to read it where its name stands: never through a link (ELOOP) and
    // without waiting on a pipe, so that what is checked on the descriptor is what is read. -1
    // when it cannot.
    virtual int openToCheck(const std::string& name);
    // The kernel's lock on the lock file of that name, which is made if it is missing (never
    // through a link); the descriptor holds it until unlock, the kernel frees it when the process
    // ends. -1 when it cannot be had: EWOULDBLOCK while another process holds it.
    virtual int lock(const std::string& name);
    virtual void unlock(int fd);

protected:
    // The directory a typed path that is not absolute starts from.
    void takeTypedPathsFrom(int directoryFd) { typedFrom_ = directoryFd; }
    int directoryFd() const { return directory_; }

private:
    // False, with errno why, when the data directory could not be opened.
    bool haveDirectory() const;

    // Why the directory could not be opened for reading; a directory opened only as a place to
    // find names cannot be flushed. Set while directory_ is opened, so declared before it.
    int openError_ = 0;
    int directory_;
    int typedFrom_;
};
