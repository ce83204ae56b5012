#pragma once

#include <sys/stat.h>

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_replacement.h"
#include "files/file_steps.h"
#include "history/draw_counts.h"
#include "history/history_game.h"
#include "upkeep/added_draws.h"

// Which file a history is and how it stood: a change builds on it only while it is that.
struct FileIdentity {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
};

// What the player was shown of a game's history before a change to it was asked for.
struct ShownHistory {
    FileIdentity file;
    float count = 0;
};

// One game's history as it stands on disk.
struct StoredHistory {
    FileIdentity file;
    bool fileExists = false;
    bool readable = false;  // a history we cannot read is never rewritten
    bool tooLarge = false;  // nor one over the size cap, which is read all the same
    int error = 0;          // why it could not be read
    long wholeRecords = 0;
    float count = 0;  // as BATCH.DAT has it
    // The draws the analysis reads: records 1 up to the count, as far as the file has them.
    long draws = 0;
    std::string lastDraw;  // record number draws; empty when there is none
    // Its dates file: whether one stands, its whole records, and why it cannot be read (0 when
    // it can or there is none).
    bool datesFileExists = false;
    long dateRecords = 0;
    int datesError = 0;

    // Whole records beyond the count, which a change drops.
    long recordsBeyondCount() const { return wholeRecords - draws; }
    ShownHistory shown() const { return {file, count}; }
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
    std::string reason = "";   // said in place of the error's text where there is one
    std::string message = "";  // said in place of the whole text where there is one
};

// One game's new history: the first keptRecords records of the file as it stands, then the
// added draws. shown is what the player decided on. Its dates file keeps the dates of the kept
// records and gains one for each added draw, or none at all when no added draw has a date.
struct HistoryReplacement {
    HistoryGame game;
    long keptRecords = 0;
    AddedDraws added;
    ShownHistory shown;
};

// Makes the new histories and their counts the data base all together, or changes nothing: the
// new histories go to temporary files, a change record renamed into place commits them, and
// only then do they take the old ones' places and the counts follow. A change cut off before
// that rename is undone by recoverChange, one cut off after it is finished there. On success
// data.counts holds the new counts; a failure after the commit point leaves the change for
// recoverChange to finish. The whole change, from reading what it builds on to the record's
// removal, holds the change lock; when another copy holds it, or the history or its count is no
// longer what the player was shown, nothing changes. Each file is read through one descriptor
// checked to be what it should. The change is made through steps: the program's files in a
// run, a scripted change in a test.
std::optional<WriteFailure> changeHistories(DataBase data, FileSteps& steps,
                                            const std::vector<HistoryReplacement>& replacements);

// Why the game's history, its dates file or BATCH.DAT cannot be changed at all, found before
// anything is written: any of them is a link, has no write permission left (for root too), the
// directory may not be written, a file of someone else's stands where the change would write,
// or a change cut off earlier could not be finished.
std::optional<WriteFailure> cannotStore(FileSteps& files, const StoredHistory& old,
                                        HistoryGame game);
// The same, from the names alone, before the history itself is read.
std::optional<WriteFailure> cannotStoreNames(FileSteps& files, HistoryGame game);
// The same but for a change left unfinished, which a change settles first.
std::optional<WriteFailure> refusedByName(FileSteps& files, HistoryGame game);

// What every rewrite of a data file keeps to.
// Why a file that stands may not be changed; 0 when it may. Root may write anything, so a file
// with no write permission left is taken as the player's wish that it stay as it is. Another
// name for the same file would change with it, so a hard link counts as a link.
int refusal(FileSteps& files, const std::string& name, const struct stat& info);
