/*
 * Reads a whole file into memory, or says in words for the player why it cannot. The result has
 * either text or a problem set, and an empty file gives empty text, not a problem.
 */
#include "database/import_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Decades of every game's draws are well under a megabyte.
constexpr off_t kLargestImport = 64 << 20;

// Reads errno, so it must be called straight after the failed call, before another one can change
// it.
std::string because(const char* what) {
    return std::string(what) + " (" + std::strerror(errno) + ")";
}

}  // namespace

ImportFile readImportFile(const std::string& path) {
    ImportFile file;
    // Not blocking, so that a pipe or a device named by mistake cannot hang the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        file.problem = because("The file cannot be opened");
        return file;
    }
    struct stat info {};
    // Asks about the open descriptor, not the path, so the answer is about the very file that is
    // read below.
    if (::fstat(fd, &info) != 0) {
        file.problem = because("The file cannot be read");
    } else if (!S_ISREG(info.st_mode)) {
        file.problem = "That is not a plain file";
    } else if (info.st_size > kLargestImport) {
        file.problem = "The file is too large to be a draw history";
    } else {
        std::string text;
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                file.problem = because("The file cannot be read");
                break;
            }
            if (n == 0) {
                file.text = std::move(text);
                break;
            }
            text.append(buffer, static_cast<std::size_t>(n));
            // Checked again while reading, since the file may have grown after its size was taken.
            if (static_cast<off_t>(text.size()) > kLargestImport) {
                file.problem = "The file is too large to be a draw history";
                break;
            }
        }
    }
    ::close(fd);
    return file;
}
