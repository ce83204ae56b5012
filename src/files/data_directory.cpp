/*
 * Creates the data directory one level at a time, then checks that it can be used, and gives its
 * resolved name for display.
 */
#include "files/data_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

bool makeDataDirectory(const std::string& path, std::string& problem) {
    if (path.empty()) {
        problem = "an empty name is no directory";
        return false;
    }
    // For /a/b the parts are /a and /a/b; searching from 1 keeps a leading slash from giving an
    // empty part.
    for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
        const std::string part = path.substr(0, end);
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            problem = std::strerror(errno);
            return false;
        }
        if (end == std::string::npos) break;
    }
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        problem = std::strerror(errno);
        return false;
    }
    // Needed because mkdir also says EEXIST where a plain file has the name.
    if (!S_ISDIR(info.st_mode)) {
        problem = std::strerror(ENOTDIR);
        return false;
    }
    if (::access(path.c_str(), X_OK) != 0) {
        problem = std::strerror(errno);
        return false;
    }
    return true;
}

std::string shownDirectory(const std::string& path) {
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) return path;
    std::string shown(resolved);
    // realpath allocated the buffer, so it is freed here.
    std::free(resolved);
    return shown;
}
