#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "shell/program.h"
#include "shell/start_up.h"

namespace {

// The first record of NDSETUP.DAT; bytes the file lacks, or a file that cannot be had, read as 0.
void readRecord(char (&record)[5]) {
    int fd = ::open("NDSETUP.DAT", O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) fd = ::open("NDSETUP.DAT", O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    std::size_t got = 0;
    while (got < sizeof record) {
        const ssize_t n = ::read(fd, record + got, sizeof record - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

}  // namespace

void readSettings(Program& program) {
    char record[5] = {};
    readRecord(record);
    Settings& s = program.settings;
    s.colourFlag = record[0];
    s.delayFlag = record[1];
    s.analysisFlag = record[2];
    s.soundFlag = record[3];
    program.colours = s.colourFlag == 'N' ? kMonochromeScheme : kColourScheme;
}
