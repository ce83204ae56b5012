#include "upkeep/settings_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/file_replacement.h"
#include "upkeep/change_record.h"

namespace {

constexpr const char* kDirectory = ".";
// The piece of the old file copied at a time: a huge file costs time, never memory.
constexpr std::size_t kCopyBlock = 1 << 16;

WriteFailure refused(int error, std::string reason = "") {
    return WriteFailure{kSettingsFileName, error, true, false, std::move(reason)};
}

// Why the file may not be replaced, found on the descriptor it is read through; none when it
// may. fd is -1, with openError telling why, for a file that could not be opened.
std::optional<WriteFailure> refusalOf(FileSteps& steps, int fd, int openError, struct stat& old) {
    const std::string fresh = temporaryName(kSettingsFileName);
    struct stat there {};
    if (steps.linkStatus(fresh, there))
        if (const std::string why = notOursBecause(there); !why.empty())
            return WriteFailure{fresh, 0, true, false, why};
    if (fd < 0) {
        if (openError != ENOENT) return refused(openError);
        return steps.mayWrite(kDirectory) ? std::nullopt : std::optional(refused(errno));
    }
    if (!steps.status(fd, old)) return refused(errno);
    if (!S_ISREG(old.st_mode)) return refused(S_ISDIR(old.st_mode) ? EISDIR : EINVAL);
    if ((old.st_mode & 0222) == 0) return refused(EACCES, "it is read-only");
    if (const int error = refusal(steps, kSettingsFileName, old)) return refused(error);
    if (!steps.mayWrite(kDirectory)) return refused(errno);
    return std::nullopt;
}

// Everything of the old file after its first skip bytes, to the end it has now.
bool copyRest(FileSteps& steps, int from, int to, off_t skip) {
    std::string buffer(kCopyBlock, '\0');
    for (off_t at = skip;; at += static_cast<off_t>(buffer.size())) {
        const ssize_t got = steps.readAt(from, buffer.data(), buffer.size(), at);
        if (got < 0) return false;
        if (got == 0) return true;
        if (!steps.write(to, {buffer.data(), static_cast<std::size_t>(got)})) return false;
        if (static_cast<std::size_t>(got) < buffer.size()) return true;
    }
}

// The new file under its temporary name, made ours alone until it has the old one's owner and
// mode, flushed and closed.
bool writeFresh(FileSteps& steps, const std::string& fresh, int old, const struct stat& oldInfo,
                std::string_view first) {
    const NewOwnership owner = newOwnership(steps, old >= 0 ? &oldInfo : nullptr);
    const int fd = steps.create(fresh, 0600);
    if (fd < 0) return false;
    giveOwnership(steps, fd, owner);
    const bool written = steps.write(fd, first) &&
                         (old < 0 || copyRest(steps, old, fd, static_cast<off_t>(first.size()))) &&
                         steps.flush(fd);
    const int error = errno;
    const bool closed = steps.close(fd);
    if (!written) errno = error;
    return written && closed;
}

// Under the lock: the old file checked and copied through one descriptor, the new one renamed
// into its place.
std::optional<WriteFailure> rewriteLocked(FileSteps& steps, std::string_view first) {
    const int old = steps.openToCheck(kSettingsFileName);
    const int openError = errno;
    struct stat oldInfo {};
    std::optional<WriteFailure> failure = refusalOf(steps, old, openError, oldInfo);
    const std::string fresh = temporaryName(kSettingsFileName);
    if (!failure) {
        const bool written = removeIfOurs(steps, fresh) &&
                             writeFresh(steps, fresh, old, oldInfo, first) &&
                             steps.rename(fresh, kSettingsFileName);
        if (!written) {
            failure = WriteFailure{kSettingsFileName, errno};
            removeIfOurs(steps, fresh);
        } else {
            // In place whatever this says; it only makes the rename surer to outlast a power cut.
            steps.flushDirectory();
        }
    }
    if (old >= 0) steps.close(old);
    return failure;
}

}  // namespace

std::string readSettingBytes(FileSteps& files) {
    std::string bytes(kSettingBytes, '\0');
    const int fd = files.openToCheck(kSettingsFileName);
    if (fd < 0) return {};
    const ssize_t got = files.readAt(fd, bytes.data(), bytes.size(), 0);
    files.close(fd);
    bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return bytes;
}

std::optional<WriteFailure> rewriteSettings(FileSteps& steps, std::string_view first) {
    // One change at a time across copies, settings and histories alike.
    const ChangeLock lock(steps);
    if (auto failure = lock.failure()) return failure;
    return rewriteLocked(steps, first);
}
