#pragma once

#include <sys/stat.h>

#include <functional>
#include <string>
#include <string_view>

#include "files/file_steps.h"

// A file is changed by writing its new version beside it and renaming that over it.

// Where the new version of a file is written before it takes the old one's place.
std::string temporaryName(std::string_view fileName);

// Removes the name, a link itself and not what it points at, where one stands; true when none
// is left.
bool removeIfThere(FileSteps& steps, const std::string& name);

// Whom the new version of a data file belongs to once in place, and its mode: the old file's,
// which only root can keep for someone else. Where others may write the data directory, root
// keeps the file its own, since the old one may be a file planted there for root to give away.
// A file that was not there (old null) is made as the umask has it.
struct NewOwnership {
    uid_t owner;
    gid_t group;
    mode_t mode;
};
NewOwnership newOwnership(FileSteps& steps, const struct stat* old);
// Gives a new file, still under its temporary name, the owner and mode chosen for it.
void giveOwnership(FileSteps& steps, int fd, const NewOwnership& chosen);

// Writes a file the player named, the pieces next() gives until it gives false, to a new file
// beside it that is flushed and renamed over the old one: the rename is the commit point, and
// a file that is there is replaced, never written through. A link in its place is refused
// (ELOOP). Whatever stands under the new file's name, left by a write cut off, is removed first
// (a link itself, not what it points at). 0, or why it could not be written; the old file then
// stays as it was.
int replaceTypedFile(FileSteps& steps, const std::string& path,
                     const std::function<bool(std::string& piece)>& next);
