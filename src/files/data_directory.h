#pragma once

#include <string>

// Makes the data directory and any parent it lacks, each for this user alone (mode 0700); a
// directory that stands, or a link to one, is taken as it is. True when the directory stands
// and may be entered; otherwise problem says why not.
bool makeDataDirectory(const std::string& path, std::string& problem);

// The directory as the player reads it: absolute, with links resolved; the path as given when
// that cannot be told.
std::string shownDirectory(const std::string& path);
