/*
 * Keeps two views of a directory, the names as the program sees them and the names as last
 * flushed, and turns the real directory into the second when the power is cut. Files go by number
 * and not by name, so a file keeps its flushed content through renames and removals. The caller
 * reports steps as they happen: see before a step on a name, the others after the step succeeded.
 * cut then replays the chosen waiting operations over the flushed names and writes the resulting
 * files anew.
 */
#include "files/testing/lasting_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>

namespace {

// What the open file holds, whether the program opened it to read or only to write.
std::string contentOf(int openFd) {
    // Opening the descriptor's entry under /proc gives a fresh one for the same file, readable
    // even if the original is write-only and even after the file's name is gone.
    const int fd =
        ::open(("/proc/self/fd/" + std::to_string(openFd)).c_str(), O_RDONLY | O_CLOEXEC);
    std::string bytes;
    if (fd < 0) return bytes;
    char buffer[4096];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
        at += n;
    }
    ::close(fd);
    return bytes;
}

mode_t modeOf(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 ? info.st_mode & 07777 : 0600;
}

}  // namespace

// Entries are not taken out of files_, so one past the highest number is free. A file that is not
// lasting starts with empty flushed content: should its create alone reach the disk, an empty file
// stands.
int LastingFiles::know(const std::string& name, bool lasting) {
    const int file = files_.empty() ? 1 : files_.rbegin()->first + 1;
    files_[file] = File{};
    names_[name] = file;
    if (lasting) lastingNames_[name] = file;
    return file;
}

void LastingFiles::see(const std::string& name) {
    // A name removed or renamed away still counts as known while the flushed directory has it;
    // reading it again would overwrite what was flushed.
    if (names_.contains(name) || lastingNames_.contains(name)) return;
    struct stat info {};
    if (::fstatat(directory_, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(info.st_mode))
        return;
    const int fd = ::openat(directory_, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return;
    files_[know(name, true)] = File{contentOf(fd), static_cast<mode_t>(info.st_mode & 07777)};
    ::close(fd);
}

void LastingFiles::opened(int fd, const std::string& name) {
    if (fd < 0) return;
    const auto known = names_.find(name);
    if (known != names_.end()) {
        fileOf_[fd] = known->second;
        return;
    }
    // Since see ran before the open, a name still unknown here did not exist then, so this open
    // created it.
    const int file = know(name, false);
    files_[file].mode = modeOf(fd);
    fileOf_[fd] = file;
    sinceFlush_.push_back({Operation::create, name, "", file});
}

void LastingFiles::flushed(int fd) {
    const auto file = fileOf_.find(fd);
    if (file == fileOf_.end()) return;
    // The mode is taken with the content, so a mode changed after the last flush is lost in a cut
    // too.
    files_[file->second] = File{contentOf(fd), modeOf(fd)};
}

void LastingFiles::renamed(const std::string& from, const std::string& to) {
    const auto moved = names_.find(from);
    if (moved == names_.end()) return;
    const int file = moved->second;
    names_.erase(moved);
    // The file that to stood for loses its current name but stays in files_ and, if flushed, in
    // lastingNames_, from where an undone rename brings it back.
    names_[to] = file;
    sinceFlush_.push_back({Operation::rename, from, to, file});
}

void LastingFiles::removed(const std::string& name) {
    const auto gone = names_.find(name);
    if (gone == names_.end()) return;
    sinceFlush_.push_back({Operation::remove, name, "", gone->second});
    names_.erase(gone);
}

void LastingFiles::directoryFlushed() {
    // Only names are settled here. A file whose data was not flushed keeps its older flushed
    // content under the name.
    lastingNames_ = names_;
    sinceFlush_.clear();
}

bool LastingFiles::current(int file, std::string& bytes) const {
    // A descriptor is tried first because it reaches the file even when it has no name left.
    for (const auto& [fd, reached] : fileOf_) {
        if (reached != file) continue;
        bytes = contentOf(fd);
        return true;
    }
    for (const auto& [name, reached] : names_) {
        if (reached != file) continue;
        const int fd = ::openat(directory_, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) return false;
        bytes = contentOf(fd);
        ::close(fd);
        return true;
    }
    return false;
}

// With blocks of 4, "aaaaaaaa" rewritten as "aaaabbbbbbbb" first differs at 4; halfway to 12 is 8,
// so "aaaabbbb" lasts. For "old" to "new" halfway is 1, rounded down to 0, and the old content
// stays whole.
std::string LastingFiles::afterCut(int file, std::size_t block) const {
    const std::string& old = files_.at(file).lasting;
    std::string now;
    if (block == 0 || !current(file, now)) return old;
    const auto differ =
        std::mismatch(old.begin(), old.begin() + std::min(old.size(), now.size()), now.begin());
    const std::size_t first = static_cast<std::size_t>(differ.first - old.begin());
    const std::size_t middle = (first + std::max(old.size(), now.size())) / 2;
    const std::size_t boundary = std::min(middle - middle % block, now.size());
    if (boundary <= first) return old;
    std::string torn = now.substr(0, boundary);
    if (old.size() > boundary) torn += old.substr(boundary);
    return torn;
}

void LastingFiles::cut(const Cut& cut) {
    std::map<std::string, int> lasting = lastingNames_;
    for (std::size_t i = 0; i < sinceFlush_.size(); ++i) {
        // Shifting an unsigned by 32 or more is undefined, so operations from the 33rd on count as
        // undone.
        if (i >= 32 || !(cut.lastingOperations >> i & 1)) continue;
        const Operation& op = sinceFlush_[i];
        const auto standing = lasting.find(op.name);
        // With an earlier operation undone, the name may stand for another file. If OLD's removal
        // and its new create are undone but the new file's removal is kept, the original OLD must
        // stay.
        const bool ours = standing != lasting.end() && standing->second == op.file;
        if (op.kind == Operation::create) lasting[op.name] = op.file;
        if (op.kind == Operation::rename) {
            if (ours) lasting.erase(standing);
            lasting[op.to] = op.file;
        }
        if (op.kind == Operation::remove && ours) lasting.erase(standing);
    }
    std::map<std::string, std::string> contents;
    // All contents are worked out before anything is unlinked, as afterCut may have to read a file
    // by its name.
    for (const auto& [name, file] : lasting) contents[name] = afterCut(file, cut.tornAtBlocksOf);
    for (const auto& [name, file] : names_) ::unlinkat(directory_, name.c_str(), 0);
    for (const auto& [name, file] : lasting) {
        ::unlinkat(directory_, name.c_str(), 0);
        const mode_t mode = files_.at(file).mode;
        // The file is made anew, so descriptors the program still holds reach the old one. Its
        // mode is set afterwards by fchmod, which the umask does not narrow.
        const int fd = ::openat(directory_, name.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) continue;
        const std::string& bytes = contents[name];
        [[maybe_unused]] const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        ::fchmod(fd, mode);
        ::close(fd);
    }
}
