#include "upkeep/import_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "files/file_steps.h"
#include "upkeep/csv_text.h"

namespace {

// Decades of every game's draws are well under a megabyte.
constexpr off_t kLargestImport = 64 << 20;
constexpr const char* kTooLarge = "The file is too large to be a draw history";

std::string because(const char* what) {
    return std::string(what) + " (" + std::strerror(errno) + ")";
}

// Closes the file however the reading ends, an allocation that fails included.
struct OpenFile {
    FileSteps& files;
    int fd;
    ~OpenFile() {
        if (fd >= 0) files.close(fd);
    }
};

std::string readLines(const OpenFile& file,
                      const std::function<bool(std::string_view, bool)>& onLine) {
    LineSplitter lines;
    bool wanted = true;
    auto give = [&](std::string_view line, bool whole) {
        if (wanted) wanted = onLine(line, whole);
    };
    std::string buffer(1 << 16, '\0');
    off_t total = 0;
    while (wanted) {
        const ssize_t n = file.files.read(file.fd, buffer.data(), buffer.size());
        if (n < 0) return because("The file cannot be read");
        if (n == 0) break;
        total += n;
        // It may have grown since it was measured.
        if (total > kLargestImport) return kTooLarge;
        lines.feed(std::string_view(buffer.data(), static_cast<std::size_t>(n)), give);
    }
    lines.finish(give);
    return "";
}

}  // namespace

std::string readImportLines(FileSteps& files, const std::string& path,
                            const std::function<bool(std::string_view, bool)>& onLine) {
    // Not blocking, so that a pipe or a device named by mistake cannot hang the open.
    const OpenFile file{files, files.openToRead(path)};
    if (file.fd < 0) return because("The file cannot be opened");
    struct stat info {};
    if (!files.status(file.fd, info)) return because("The file cannot be read");
    if (!S_ISREG(info.st_mode)) return "That is not a plain file";
    if (info.st_size > kLargestImport) return kTooLarge;
    return readLines(file, onLine);
}
