#pragma once

#include <cerrno>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "files/file_steps.h"
#include "files/testing/lasting_files.h"

// Thrown where a scripted crash stops the program: nothing after it happens.
struct SimulatedCrash {};

// The real file steps on a test's directory, with one of them made to fail or to crash the
// program; a path typed to the program is taken from that directory too. The steps that open,
// read, write, flush, close, rename, remove or lock a file are counted from 1 in the order they are
// taken; 0 lets every step through. keepFailing fails that step and every later one of its
// kind, as a disk that stays full does; outOfMemory throws bad_alloc there, as an allocation
// that fails at that moment would. crash stops the program there with every finished step
// lasting; powerCut stops it there and leaves the directory as a power cut would, with what
// was not flushed lost as powerCut says. Looking at a file and keeping its owner and mode
// change nothing a crash could cut, so they are not counted; failEvery fails any step on one
// file.
class ScriptedFileSteps : public FileSteps {
public:
    enum class Mode { fail, keepFailing, crash, powerCut, outOfMemory };
    explicit ScriptedFileSteps(const std::string& directory, int step = 0, Mode mode = Mode::fail,
                               int error = EIO);
    // A crashed process would have its files closed by the system.
    ~ScriptedFileSteps() override;

    // Every later step of this name on this file fails with the error, counted or not.
    void failEvery(const std::string& step, const std::string& file, int error);

    int openDataFile(const std::string& name) override;
    int openStoredFile(const std::string& name) override;
    int openToRead(const std::string& path) override;
    ssize_t read(int fd, void* buffer, std::size_t size) override;
    ssize_t readAt(int fd, void* buffer, std::size_t size, off_t offset) override;
    std::span<const char> mapToRead(int fd, off_t offset, std::size_t length) override;
    bool loadMapped(int fd, std::span<const char> bytes) override;
    // Not counted: it changes nothing and cannot fail.
    void unmap(std::span<const char> mapped) override;
    bool status(int fd, struct stat& info) override;
    bool status(const std::string& name, struct stat& info) override;
    bool linkStatus(const std::string& name, struct stat& info) override;
    bool mayWrite(const std::string& name) override;
    int create(const std::string& name, mode_t mode) override;
    int openInPlace(const std::string& name) override;
    int openToAppend(const std::string& name) override;
    bool typedLinkStatus(const std::string& path, struct stat& info) override;
    int createTyped(const std::string& path, mode_t mode) override;
    bool renameTyped(const std::string& from, const std::string& to) override;
    bool removeTyped(const std::string& path) override;
    bool flushTypedDirectory(const std::string& path) override;
    bool setOwner(int fd, uid_t owner, gid_t group) override;
    bool setMode(int fd, mode_t mode) override;
    bool write(int fd, std::string_view bytes) override;
    bool writeAt(int fd, off_t offset, std::string_view bytes) override;
    bool truncate(int fd, off_t length) override;
    bool flush(int fd) override;
    bool close(int fd) override;
    bool rename(const std::string& from, const std::string& to) override;
    bool flushDirectory() override;
    bool remove(const std::string& name) override;
    int openToCheck(const std::string& name) override;
    // A lock is no change to the directory, so a power cut leaves the lock file alone.
    int lock(const std::string& name) override;
    // Not counted: a crash frees the lock as well.
    void unlock(int fd) override;

    // Runs just before the counted step is taken, once: another copy of the program at work
    // between two steps of this one.
    void beforeStep(int step, std::function<void()> run) {
        hookStep_ = step;
        hook_ = std::move(run);
    }

    // The counted steps reached, the one that failed or crashed included, each as the step's
    // name and the file it concerns: "rename DRAW1.DAT".
    std::vector<std::string> taken;
    // What outlasts a power cut of its own accord; set before the steps are taken.
    LastingFiles::Cut powerCut;
    // The counted flushes, of a file or of the directory, that the disk says it did but did
    // not, as one that lies about flushes or reorders around them would: a power cut finds
    // what they should have kept as if they had never come.
    std::set<int> lyingFlushes;
    // After a power cut, how many operations on names waited for a flush of the directory:
    // powerCut.lastingOperations below 1 << that tries every choice of them.
    std::size_t operationsWaitingAtTheCut() const { return waitingAtTheCut_; }
    bool powerWasCut() const { return cut_; }

private:
    // True when this step goes ahead; false when it is to fail. Throws at a crash, except in a
    // write, which goes halfway first.
    bool proceed(const std::string& step, const std::string& file, bool torn = false);
    bool proceed(const std::string& step, int fd) { return proceed(step, names_[fd]); }
    // The same for a step that is not counted.
    bool allowed(const std::string& step, const std::string& file);
    int opened(int fd, const std::string& name);
    // A typed path the power cut keeps track of: one in the test's directory.
    bool lastingTyped(const std::string& path) const;
    [[noreturn]] void stop();

    int target_;
    Mode mode_;
    int error_;
    std::map<int, std::string> names_;
    bool tearing_ = false;
    // Once the power is cut, nothing reaches the disk: whatever the program still tries fails.
    bool cut_ = false;
    std::size_t waitingAtTheCut_ = 0;
    std::string failingKind_;
    std::map<std::pair<std::string, std::string>, int> failingOnFile_;
    // Kept only for a power cut.
    std::optional<LastingFiles> lasting_;
    int hookStep_ = 0;
    std::function<void()> hook_;
};
