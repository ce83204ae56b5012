#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "database/file_steps.h"
#include "database/history_games.h"

// One game's history as it stands on disk.
struct StoredHistory {
    bool fileExists = false;
    bool readable = false;  // read in full; a history we cannot read is never rewritten
    int error = 0;          // why it could not be read
    std::string fileBytes;
    int recordLength = 1;
    long wholeRecords = 0;
    float count = 0;  // as BATCH.DAT has it
    // The draws the analysis reads: records 1 up to the count, as far as the file has them.
    long draws = 0;

    std::string_view drawBytes() const;
    std::string_view lastDraw() const;
};

StoredHistory readStoredHistory(const DrawCounts& counts, HistoryGame game);

// Why a change did not happen; restored tells whether the files are as they were before.
struct WriteFailure {
    std::string fileName;
    int error = 0;
    bool restored = true;
};

// Makes records (whole records, one after another) the game's history and its count, in the
// order that keeps the pair readable after a crash at any step: a growing count is written
// after the history, a shrinking one before it. On success counts holds the new count.
std::optional<WriteFailure> storeHistory(FileSteps& steps, CountsFile& countsFile,
                                         DrawCounts& counts, HistoryGame game,
                                         std::string_view records);

// Puts a history back as readStoredHistory found it, its count included, in the same safe
// order; a file that was missing comes back empty, which reads the same.
std::optional<WriteFailure> putBackHistory(FileSteps& steps, CountsFile& countsFile,
                                           DrawCounts& counts, HistoryGame game,
                                           const StoredHistory& old);

// Why the game's history or BATCH.DAT cannot be changed at all, found before anything is written.
std::optional<WriteFailure> cannotStore(const StoredHistory& old, HistoryGame game);
