/*
 * Runs the real file steps while counting them, and makes a chosen one fail, run out of memory,
 * crash or lose power. A counted step goes through proceed, which records it in taken and decides
 * its fate before the real step runs. Status queries and changes of owner or mode go through
 * allowed alone and take no number. In powerCut mode lasting_ follows names and flushes beside the
 * real directory. At the target step stop has it rewrite the directory, and later counted steps,
 * close apart, fail with EIO.
 */
#include "files/testing/scripted_file_steps.h"

#include <unistd.h>

#include <new>
#include <utility>

ScriptedFileSteps::ScriptedFileSteps(const std::string& directory, int step, Mode mode, int error)
    : FileSteps(directory), target_(step), mode_(mode), error_(error) {
    // Typed paths without a slash then name files in the same directory the model watches, which
    // lastingTyped relies on.
    takeTypedPathsFrom(directoryFd());
    if (mode_ == Mode::powerCut) lasting_.emplace(directoryFd());
}

// A simulated crash leaves descriptors open, as do closes made to fail. They are closed directly,
// so this is no step and cannot fail by script.
ScriptedFileSteps::~ScriptedFileSteps() {
    for (const auto& [fd, name] : names_) ::close(fd);
}

// The file is the name the step is recorded under: for a rename the new name, for a write the name
// its descriptor was opened by. A second call for the same pair replaces the error.
void ScriptedFileSteps::failEvery(const std::string& step, const std::string& file, int error) {
    failingOnFile_[{step, file}] = error;
}

// Called on its own by steps that take no number, so adding a status query to a program does not
// shift the numbers of its other steps.
bool ScriptedFileSteps::allowed(const std::string& step, const std::string& file) {
    if (cut_) {
        errno = EIO;
        return false;
    }
    const auto failing = failingOnFile_.find({step, file});
    if (failing == failingOnFile_.end()) return true;
    errno = failing->second;
    return false;
}

// powerCut has to be set before the target step is reached, as it is read here. In crash mode
// there is no model: the directory stays as the finished steps left it and later steps still run.
void ScriptedFileSteps::stop() {
    if (lasting_) {
        lasting_->cut(powerCut);
        waitingAtTheCut_ = lasting_->operationsWaiting();
        cut_ = true;
    }
    throw SimulatedCrash{};
}

// After a cut a step is refused before it is recorded, so the last entry in taken remains the step
// the cut stopped, which outlasts depends on. With torn set the caller promises to do half the
// work and then call stop itself.
bool ScriptedFileSteps::proceed(const std::string& step, const std::string& file, bool torn) {
    if (cut_) {
        errno = EIO;
        return false;
    }
    taken.push_back(step + " " + file);
    // The hook is taken out before it runs, so steps it makes through this object cannot start it
    // again.
    if (hook_ && static_cast<int>(taken.size()) == hookStep_) std::exchange(hook_, nullptr)();
    if (step == failingKind_) {
        errno = error_;
        return false;
    }
    if (!allowed(step, file)) return false;
    // A step that already failed by its kind or file does not get here. If step 3 is the target
    // but fails on its file, the count moves on to 4 and the target is missed.
    if (static_cast<int>(taken.size()) != target_) return true;
    if (mode_ == Mode::crash || mode_ == Mode::powerCut) {
        if (!torn) stop();
        tearing_ = true;
        return true;
    }
    if (mode_ == Mode::outOfMemory) throw std::bad_alloc{};
    // The target step fails below; from then on the check of failingKind_ above fails each later
    // step of the same kind with the same error.
    if (mode_ == Mode::keepFailing) failingKind_ = step;
    errno = error_;
    return false;
}

int ScriptedFileSteps::opened(int fd, const std::string& name) {
    if (fd < 0) return fd;
    names_[fd] = name;
    if (lasting_) lasting_->opened(fd, name);
    return fd;
}

int ScriptedFileSteps::openDataFile(const std::string& name) {
    // The model looks before proceed, because proceed may cut the power at this very step and the
    // cut needs to know what the file held.
    if (lasting_) lasting_->see(name);
    return proceed("openDataFile", name) ? opened(FileSteps::openDataFile(name), name) : -1;
}

int ScriptedFileSteps::openStoredFile(const std::string& name) {
    if (lasting_) lasting_->see(name);
    return proceed("openStoredFile", name) ? opened(FileSteps::openStoredFile(name), name) : -1;
}

int ScriptedFileSteps::openToRead(const std::string& path) {
    if (!proceed("openToRead", path)) return -1;
    const int fd = FileSteps::openToRead(path);
    // The name is kept for scripted failures and for the destructor, but the model is not told: a
    // file opened this way is only read.
    if (fd >= 0) names_[fd] = path;
    return fd;
}

ssize_t ScriptedFileSteps::read(int fd, void* buffer, std::size_t size) {
    return proceed("read", fd) ? FileSteps::read(fd, buffer, size) : -1;
}

ssize_t ScriptedFileSteps::readAt(int fd, void* buffer, std::size_t size, off_t offset) {
    return proceed("readAt", fd) ? FileSteps::readAt(fd, buffer, size, offset) : -1;
}

std::span<const char> ScriptedFileSteps::mapToRead(int fd, off_t offset, std::size_t length) {
    return proceed("mapToRead", fd) ? FileSteps::mapToRead(fd, offset, length)
                                    : std::span<const char>{};
}

bool ScriptedFileSteps::loadMapped(int fd, std::span<const char> bytes) {
    return proceed("loadMapped", fd) && FileSteps::loadMapped(fd, bytes);
}

// Takes no number and is let through after a cut, so mappings can be released while the exception
// unwinds.
void ScriptedFileSteps::unmap(std::span<const char> mapped) { FileSteps::unmap(mapped); }

bool ScriptedFileSteps::status(int fd, struct stat& info) {
    return allowed("status", names_[fd]) && FileSteps::status(fd, info);
}

bool ScriptedFileSteps::status(const std::string& name, struct stat& info) {
    return allowed("status", name) && FileSteps::status(name, info);
}

bool ScriptedFileSteps::linkStatus(const std::string& name, struct stat& info) {
    return allowed("linkStatus", name) && FileSteps::linkStatus(name, info);
}

bool ScriptedFileSteps::mayWrite(const std::string& name) {
    return allowed("mayWrite", name) && FileSteps::mayWrite(name);
}

int ScriptedFileSteps::create(const std::string& name, mode_t mode) {
    // Were the name not looked at before the create, an existing file would be taken for one
    // created here, and a cut would lose it.
    if (lasting_) lasting_->see(name);
    return proceed("create", name) ? opened(FileSteps::create(name, mode), name) : -1;
}

int ScriptedFileSteps::openInPlace(const std::string& name) {
    if (lasting_) lasting_->see(name);
    return proceed("openInPlace", name) ? opened(FileSteps::openInPlace(name), name) : -1;
}

int ScriptedFileSteps::openToAppend(const std::string& name) {
    return proceed("openToAppend", name) ? opened(FileSteps::openToAppend(name), name) : -1;
}

bool ScriptedFileSteps::typedLinkStatus(const std::string& path, struct stat& info) {
    return allowed("typedLinkStatus", path) && FileSteps::typedLinkStatus(path, info);
}

// The model knows plain names in its one directory. A typed path with a slash may lead elsewhere,
// so steps on it act on the real disk alone.
bool ScriptedFileSteps::lastingTyped(const std::string& path) const {
    return lasting_ && path.find('/') == std::string::npos;
}

int ScriptedFileSteps::createTyped(const std::string& path, mode_t mode) {
    if (lastingTyped(path)) lasting_->see(path);
    if (!proceed("createTyped", path)) return -1;
    const int fd = FileSteps::createTyped(path, mode);
    if (fd < 0) return fd;
    names_[fd] = path;
    if (lastingTyped(path)) lasting_->opened(fd, path);
    return fd;
}

bool ScriptedFileSteps::renameTyped(const std::string& from, const std::string& to) {
    // Both ends must lie in the modelled directory, since the model records a rename as one
    // operation between two of its names.
    if (lastingTyped(from) && lastingTyped(to)) {
        lasting_->see(from);
        lasting_->see(to);
    }
    if (!proceed("renameTyped", to) || !FileSteps::renameTyped(from, to)) return false;
    if (lastingTyped(from) && lastingTyped(to)) lasting_->renamed(from, to);
    return true;
}

bool ScriptedFileSteps::removeTyped(const std::string& path) {
    if (lastingTyped(path)) lasting_->see(path);
    if (!proceed("removeTyped", path) || !FileSteps::removeTyped(path)) return false;
    if (lastingTyped(path)) lasting_->removed(path);
    return true;
}

bool ScriptedFileSteps::flushTypedDirectory(const std::string& path) {
    if (!proceed("flushTypedDirectory", path)) return false;
    if (!lastingTyped(path)) return FileSteps::flushTypedDirectory(path);
    // The step was just recorded, so the size of taken is its own number. A lying flush still
    // returns true, and the program goes on as if its names would last.
    if (!lyingFlushes.contains(static_cast<int>(taken.size()))) lasting_->directoryFlushed();
    return true;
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
        // Half the bytes, rounded down, reach the file before the stop: of 5 bytes, 2. Under a
        // power cut even these are unflushed, so by default the model drops them again.
        FileSteps::write(fd, bytes.substr(0, bytes.size() / 2));
        stop();
    }
    return FileSteps::write(fd, bytes);
}

bool ScriptedFileSteps::writeAt(int fd, off_t offset, std::string_view bytes) {
    return proceed("writeAt", fd) && FileSteps::writeAt(fd, offset, bytes);
}

bool ScriptedFileSteps::truncate(int fd, off_t length) {
    return proceed("truncate", fd) && FileSteps::truncate(fd, length);
}

// Under a modelled power cut only the model needs the flushes, so the disk is spared them.
bool ScriptedFileSteps::flush(int fd) {
    if (!proceed("flush", fd)) return false;
    if (!lasting_) return FileSteps::flush(fd);
    // The model copies the file's content at this moment; bytes written later need a flush of
    // their own.
    if (!lyingFlushes.contains(static_cast<int>(taken.size()))) lasting_->flushed(fd);
    return true;
}

bool ScriptedFileSteps::close(int fd) {
    // The system closes a dead process' files, so a close after a power cut is let through.
    if (!cut_ && !proceed("close", fd)) return false;
    names_.erase(fd);
    // The system reuses descriptor numbers, so a stale entry would credit a later file's flush to
    // this one.
    if (lasting_) lasting_->closed(fd);
    return FileSteps::close(fd);
}

bool ScriptedFileSteps::rename(const std::string& from, const std::string& to) {
    if (lasting_) {
        lasting_->see(from);
        // The new name is looked at as well, because undoing the rename has to bring back the file
        // it replaced.
        lasting_->see(to);
    }
    if (!proceed("rename", to) || !FileSteps::rename(from, to)) return false;
    if (lasting_) lasting_->renamed(from, to);
    return true;
}

bool ScriptedFileSteps::flushDirectory() {
    if (!proceed("flushDirectory", ".")) return false;
    if (!lasting_) return FileSteps::flushDirectory();
    if (!lyingFlushes.contains(static_cast<int>(taken.size()))) lasting_->directoryFlushed();
    return true;
}

bool ScriptedFileSteps::remove(const std::string& name) {
    // Once the file is removed its content could no longer be read by name, and an undone removal
    // has to restore it.
    if (lasting_) lasting_->see(name);
    if (!proceed("remove", name) || !FileSteps::remove(name)) return false;
    if (lasting_) lasting_->removed(name);
    return true;
}

int ScriptedFileSteps::openToCheck(const std::string& name) {
    if (lasting_) lasting_->see(name);
    return proceed("openToCheck", name) ? opened(FileSteps::openToCheck(name), name) : -1;
}

int ScriptedFileSteps::lock(const std::string& name) {
    if (!proceed("lock", name)) return -1;
    const int fd = FileSteps::lock(name);
    // The model is not told of the lock file, so a cut neither restores nor removes it unless
    // another step names it.
    if (fd >= 0) names_[fd] = name;
    return fd;
}

// Takes no number and works after a cut too, so a program unwinding from a simulated crash gives
// up its lock, as the system would for a dead process.
void ScriptedFileSteps::unlock(int fd) {
    names_.erase(fd);
    FileSteps::unlock(fd);
}
