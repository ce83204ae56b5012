#include "files/testing/scripted_file_steps.h"

#include <unistd.h>

#include <new>

ScriptedFileSteps::~ScriptedFileSteps() {
    for (const auto& [fd, name] : names_) ::close(fd);
}

void ScriptedFileSteps::failEvery(const std::string& step, const std::string& file, int error) {
    failingOnFile_[{step, file}] = error;
}

bool ScriptedFileSteps::allowed(const std::string& step, const std::string& file) {
    const auto failing = failingOnFile_.find({step, file});
    if (failing == failingOnFile_.end()) return true;
    errno = failing->second;
    return false;
}

bool ScriptedFileSteps::proceed(const std::string& step, const std::string& file, bool torn) {
    taken.push_back(step + " " + file);
    if (step == failingKind_) {
        errno = error_;
        return false;
    }
    if (!allowed(step, file)) return false;
    if (static_cast<int>(taken.size()) != target_) return true;
    if (mode_ == Mode::crash) {
        if (!torn) throw SimulatedCrash{};
        tearing_ = true;
        return true;
    }
    if (mode_ == Mode::outOfMemory) throw std::bad_alloc{};
    if (mode_ == Mode::keepFailing) failingKind_ = step;
    errno = error_;
    return false;
}

int ScriptedFileSteps::opened(int fd, const std::string& path) {
    if (fd >= 0) names_[fd] = path;
    return fd;
}

int ScriptedFileSteps::openDataFile(const std::string& name) {
    return proceed("openDataFile", name) ? opened(FileSteps::openDataFile(name), name) : -1;
}

int ScriptedFileSteps::openToRead(const std::string& path) {
    return proceed("openToRead", path) ? opened(FileSteps::openToRead(path), path) : -1;
}

ssize_t ScriptedFileSteps::read(int fd, void* buffer, std::size_t size) {
    return proceed("read", fd) ? FileSteps::read(fd, buffer, size) : -1;
}

ssize_t ScriptedFileSteps::readAt(int fd, void* buffer, std::size_t size, off_t offset) {
    return proceed("readAt", fd) ? FileSteps::readAt(fd, buffer, size, offset) : -1;
}

bool ScriptedFileSteps::status(int fd, struct stat& info) {
    return allowed("status", names_[fd]) && FileSteps::status(fd, info);
}

bool ScriptedFileSteps::status(const std::string& path, struct stat& info) {
    return allowed("status", path) && FileSteps::status(path, info);
}

bool ScriptedFileSteps::linkStatus(const std::string& path, struct stat& info) {
    return allowed("linkStatus", path) && FileSteps::linkStatus(path, info);
}

bool ScriptedFileSteps::mayWrite(const std::string& path) {
    return allowed("mayWrite", path) && FileSteps::mayWrite(path);
}

int ScriptedFileSteps::create(const std::string& path, mode_t mode) {
    return proceed("create", path) ? opened(FileSteps::create(path, mode), path) : -1;
}

int ScriptedFileSteps::openInPlace(const std::string& path) {
    return proceed("openInPlace", path) ? opened(FileSteps::openInPlace(path), path) : -1;
}

bool ScriptedFileSteps::setOwner(int fd, uid_t owner, gid_t group) {
    return allowed("setOwner", names_[fd]) && FileSteps::setOwner(fd, owner, group);
}

bool ScriptedFileSteps::setMode(int fd, mode_t mode) {
    return allowed("setMode", names_[fd]) && FileSteps::setMode(fd, mode);
}

bool ScriptedFileSteps::write(int fd, std::string_view bytes) {
    if (!proceed("write", names_[fd], true)) return false;
    if (tearing_) {
        FileSteps::write(fd, bytes.substr(0, bytes.size() / 2));
        throw SimulatedCrash{};
    }
    return FileSteps::write(fd, bytes);
}

bool ScriptedFileSteps::writeAt(int fd, off_t offset, std::string_view bytes) {
    return proceed("writeAt", fd) && FileSteps::writeAt(fd, offset, bytes);
}

bool ScriptedFileSteps::truncate(int fd, off_t length) {
    return proceed("truncate", fd) && FileSteps::truncate(fd, length);
}

bool ScriptedFileSteps::flush(int fd) { return proceed("flush", fd) && FileSteps::flush(fd); }

bool ScriptedFileSteps::close(int fd) {
    if (!proceed("close", fd)) return false;
    names_.erase(fd);
    return FileSteps::close(fd);
}

bool ScriptedFileSteps::rename(const std::string& from, const std::string& to) {
    return proceed("rename", to) && FileSteps::rename(from, to);
}

bool ScriptedFileSteps::flushDirectory(const std::string& directory) {
    return proceed("flushDirectory", directory) && FileSteps::flushDirectory(directory);
}

bool ScriptedFileSteps::remove(const std::string& path) {
    return proceed("remove", path) && FileSteps::remove(path);
}

int ScriptedFileSteps::openToCheck(const std::string& path) {
    return proceed("openToCheck", path) ? opened(FileSteps::openToCheck(path), path) : -1;
}
