#pragma once

#include <sys/types.h>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

// What of a directory would outlast a power cut, kept beside the real directory while the
// program works in it: each file's content as last flushed, the names as the directory was last
// flushed, and the operations on names since. A file is known from the first step on its name;
// what it held then is taken as lasting, as what the test wrote before the program ran is.
class LastingFiles {
public:
    // Which of what was not made to last, lasts all the same.
    struct Cut {
        // Bit i set: the i-th operation on a name since the directory's last flush, from 0,
        // reached the disk; the others are undone. A create undone takes the name away, a
        // rename undone brings back both the old name and what the new name stood for before, a
        // removal undone brings the file back as it last was flushed.
        unsigned lastingOperations = 0;
        // 0: whatever was written to a file since its last flush is lost. Otherwise the disk
        // wrote in blocks this size and got as far as a block boundary halfway through the
        // bytes that changed: the new bytes before it last, the old ones after it.
        std::size_t tornAtBlocksOf = 0;
    };

    explicit LastingFiles(int directoryFd) : directory_(directoryFd) {}

    // Called before a step on the name.
    void see(const std::string& name);
    // After an open of the name gave fd; a name not known until now was created by it.
    void opened(int fd, const std::string& name);
    void flushed(int fd);
    void closed(int fd) { fileOf_.erase(fd); }
    void renamed(const std::string& from, const std::string& to);
    void removed(const std::string& name);
    void directoryFlushed();

    // Leaves the real directory as the power cut would: every known name as it lasts, with
    // what its file lasts as. Names never known are left alone.
    void cut(const Cut& cut);
    // How many operations on names waited for a flush of the directory, so that a test can
    // try every choice of them.
    std::size_t operationsWaiting() const { return sinceFlush_.size(); }

private:
    struct File {
        std::string lasting;
        mode_t mode;
    };
    struct Operation {
        enum Kind { create, rename, remove } kind;
        std::string name, to;
        int file;
    };

    int know(const std::string& name, bool lasting);
    // The bytes the file holds now, where some name or descriptor still reaches it.
    bool current(int file, std::string& bytes) const;
    std::string afterCut(int file, std::size_t block) const;

    int directory_;
    std::map<int, File> files_;
    std::map<int, int> fileOf_;  // descriptor -> file
    std::map<std::string, int> names_, lastingNames_;
    std::vector<Operation> sinceFlush_;
};
