#include "files/file_steps.h"
#include "screen_kit/program.h"
#include "screen_kit/settings.h"

namespace {

// The first record of NDSETUP.DAT; bytes the file lacks, or a file that cannot be had, read as 0.
void readRecord(FileSteps& files, char (&record)[7]) {
    const int fd = files.openDataFile("NDSETUP.DAT");
    if (fd < 0) return;
    files.readAt(fd, record, sizeof record, 0);
    files.close(fd);
}

}  // namespace

void readSettings(Program& program) {
    char record[7] = {};
    readRecord(program.files, record);
    Settings& s = program.settings;
    s.colourFlag = record[0];
    s.delayFlag = record[1];
    s.analysisFlag = record[2];
    s.soundFlag = record[3];
    s.calmBanner = record[5] == 'Y';
    s.keepPickBook = record[6] != 'N';
    program.colours = s.colourFlag == 'N' ? kMonochromeScheme : kColourScheme;
}
