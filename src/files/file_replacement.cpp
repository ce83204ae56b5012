/*
 * Replaces a file by way of a new one beside it, so that the old content stands until a rename
 * puts the new in its place. replaceTypedFile goes through the whole course: check the target,
 * clear the temporary name, create, write, flush, close, rename, flush the directory. Owner and
 * mode are set on the open descriptor, before the file appears under its real name.
 */
#include "files/file_replacement.h"

#include <unistd.h>

#include <cerrno>

std::string temporaryName(std::string_view fileName) { return std::string(fileName) + ".new"; }

bool removeIfThere(FileSteps& steps, const std::string& name) {
    struct stat info {};
    return !steps.linkStatus(name, info) || steps.remove(name);
}

namespace {

mode_t creationMask() {
    // The mask can be read only by setting one, so it is put back at once.
    const mode_t mask = ::umask(077);
    ::umask(mask);
    return mask;
}

// A file the player named stays the old file's, wherever it stands.
void keepOwnerAndMode(FileSteps& steps, int fd, const struct stat& old) {
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid())
        steps.setOwner(fd, old.st_uid, old.st_gid);
    // Set after the owner, since changing the owner can clear the set-user and set-group bits.
    steps.setMode(fd, old.st_mode & 07777);
}

}  // namespace

NewOwnership newOwnership(FileSteps& steps, const struct stat* old) {
    NewOwnership chosen{::geteuid(), ::getegid(), 0666 & ~creationMask()};
    if (!old) return chosen;
    chosen.mode = old->st_mode & 0777;
    struct stat directory {};
    // A directory whose status cannot be had counts as shared.
    const bool shared = !steps.status(".", directory) || (directory.st_mode & 022) != 0;
    if (::geteuid() == 0 && shared) return chosen;
    chosen.owner = old->st_uid;
    chosen.group = old->st_gid;
    return chosen;
}

void giveOwnership(FileSteps& steps, int fd, const NewOwnership& chosen) {
    if (chosen.owner != ::geteuid() || chosen.group != ::getegid())
        steps.setOwner(fd, chosen.owner, chosen.group);
    steps.setMode(fd, chosen.mode);
}

int replaceTypedFile(FileSteps& steps, const std::string& path,
                     const std::function<bool(std::string& piece)>& next) {
    struct stat old {};
    const bool existed = steps.typedLinkStatus(path, old);
    if (existed && S_ISLNK(old.st_mode)) return ELOOP;
    if (existed && !S_ISREG(old.st_mode)) return EINVAL;
    const std::string fresh = temporaryName(path);
    struct stat leftover {};
    if (steps.typedLinkStatus(fresh, leftover) && !steps.removeTyped(fresh)) return errno;
    const int fd = steps.createTyped(fresh, existed ? old.st_mode & 07777 : 0666);
    if (fd < 0) return errno;
    if (existed) keepOwnerAndMode(steps, fd, old);
    bool written = true;
    for (std::string piece; written && next(piece); piece.clear()) written = steps.write(fd, piece);
    written = written && steps.flush(fd);
    // Kept before close, which may change errno; an error from close counts only when the writing
    // went well.
    int error = errno;
    if (!steps.close(fd) && written) {
        written = false;
        error = errno;
    }
    if (written && steps.renameTyped(fresh, path)) {
        // Written whatever this says; a failure only leaves it less sure to outlast a power cut.
        steps.flushTypedDirectory(path);
        return 0;
    }
    if (written) error = errno;
    steps.removeTyped(fresh);
    return error;
}
