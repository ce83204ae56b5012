#include "files/file_replacement.h"

#include <unistd.h>

std::string temporaryName(std::string_view fileName) { return std::string(fileName) + ".new"; }

bool removeIfThere(FileSteps& steps, const std::string& name) {
    struct stat info {};
    return !steps.linkStatus(name, info) || steps.remove(name);
}

void keepOwnerAndMode(FileSteps& steps, int fd, const struct stat& old) {
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid())
        steps.setOwner(fd, old.st_uid, old.st_gid);
    steps.setMode(fd, old.st_mode & 07777);
}
