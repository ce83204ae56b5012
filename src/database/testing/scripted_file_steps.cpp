/*
 * Runs the real file steps under a script that fails or crashes at one chosen step. Each override
 * first passes through proceed, which records the step's name and compares the running count with
 * target_. Descriptors from create are kept in open_ until close, so that the destructor can
 * release those a crash left behind.
 */
#include "database/testing/scripted_file_steps.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

ScriptedFileSteps::~ScriptedFileSteps() {
    for (int fd : open_) ::close(fd);
}

bool ScriptedFileSteps::proceed(const char* name, bool tornWrite) {
    taken.push_back(name);
    // Counted from 1: with target_ at 3, the first two calls and those after the third go through.
    if (static_cast<int>(taken.size()) != target_) return true;
    if (mode_ == Mode::crash) {
        if (!tornWrite) throw SimulatedCrash{};
        crashing_ = true;  // the write goes halfway first
        return true;
    }
    errno = error_;
    return false;
}

int ScriptedFileSteps::create(const std::string& path, mode_t mode) {
    if (!proceed("create")) return -1;
    const int fd = FileSteps::create(path, mode);
    if (fd >= 0) open_.push_back(fd);
    return fd;
}

bool ScriptedFileSteps::write(int fd, std::string_view bytes) {
    if (!proceed("write", true)) return false;
    if (crashing_) {
        // Of nine bytes the first four are sent.
        FileSteps::write(fd, bytes.substr(0, bytes.size() / 2));
        throw SimulatedCrash{};
    }
    return FileSteps::write(fd, bytes);
}

bool ScriptedFileSteps::writeAt(int fd, off_t offset, std::string_view bytes) {
    return proceed("writeAt") && FileSteps::writeAt(fd, offset, bytes);
}

bool ScriptedFileSteps::flush(int fd) { return proceed("flush") && FileSteps::flush(fd); }

bool ScriptedFileSteps::close(int fd) {
    // A close made to fail leaves the descriptor in open_ for the destructor.
    if (!proceed("close")) return false;
    open_.erase(std::remove(open_.begin(), open_.end(), fd), open_.end());
    return FileSteps::close(fd);
}

bool ScriptedFileSteps::rename(const std::string& from, const std::string& to) {
    return proceed("rename") && FileSteps::rename(from, to);
}

bool ScriptedFileSteps::flushDirectory(const std::string& directory) {
    return proceed("flushDirectory") && FileSteps::flushDirectory(directory);
}

bool ScriptedFileSteps::remove(const std::string& path) {
    return proceed("remove") && FileSteps::remove(path);
}
