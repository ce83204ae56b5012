#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_steps.h"
#include "history/draw_counts.h"
#include "history/history_game.h"

// One game's history as it stands on disk.
struct StoredHistory {
    bool fileExists = false;
    bool readable = false;  // a history we cannot read is never rewritten
    bool tooLarge = false;  // nor one over the size cap, which is read all the same
    int error = 0;          // why it could not be read
    long wholeRecords = 0;
    float count = 0;  // as BATCH.DAT has it
    // The draws the analysis reads: records 1 up to the count, as far as the file has them.
    long draws = 0;
    std::string lastDraw;  // record number draws; empty when there is none

    // Whole records beyond the count, which a change drops.
    long recordsBeyondCount() const { return wholeRecords - draws; }
};

StoredHistory readStoredHistory(FileSteps& files, const DrawCounts& counts, HistoryGame game);

// The data base as a change finds and leaves it: the files read through, BATCH.DAT kept open and
// the counts the program holds.
struct DataBase {
    FileSteps& files;
    CountsFile& countsFile;
    DrawCounts& counts;
};

// Why a change did not happen. attempted tells a write that was tried from a refusal found
// before; restored whether the files are as they were before.
struct WriteFailure {
    std::string fileName;
    int error = 0;
    bool restored = true;
    bool attempted = true;
    std::string reason = "";  // said in place of the error's text where there is one
};

// One game's new history: the first keptRecords records of the file as it stands, then added
// (whole records, one after another).
struct HistoryReplacement {
    HistoryGame game;
    long keptRecords = 0;
    std::string added;
};

// Makes the new histories and their counts the data base all together, or changes nothing: the
// new histories go to temporary files, a change record renamed into place commits them, and
// only then do they take the old ones' places and the counts follow. A change cut off before
// that rename is undone by recoverChange, one cut off after it is finished there. On success
// data.counts holds the new counts; a failure after the commit point leaves the change for
// recoverChange to finish. What the change builds on is read through data.files, the
// change itself is made through steps: the same steps in a run, a scripted change in a test.
std::optional<WriteFailure> changeHistories(DataBase data, FileSteps& steps,
                                            const std::vector<HistoryReplacement>& replacements);

// Why the game's history or BATCH.DAT cannot be changed at all, found before anything is
// written: either is a link, has no write permission left (for root too), the directory may
// not be written, or a change cut off earlier could not be finished.
std::optional<WriteFailure> cannotStore(FileSteps& files, const StoredHistory& old,
                                        HistoryGame game);

// What every rewrite of a data file keeps to.
// Why a file that stands may not be changed; 0 when it may. Root may write anything, so a file
// with no write permission left is taken as the player's wish that it stay as it is.
int refusal(FileSteps& files, const std::string& name, const struct stat& info);
// The new version stays the old file's: its mode, which the umask would narrow, and its owner,
// which only root can keep for someone else; anyone else's new version is simply their own.
void keepOwnerAndMode(FileSteps& steps, int fd, const struct stat& old);
