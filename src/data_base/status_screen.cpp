/*
 * Sets the count kept for each game beside the number of whole records its history file holds, and
 * warns of files and changes that need attention. The counts are loaded again first, so the
 * figures come from the counts file and not from what an earlier screen left in memory. Each game
 * takes two rows, the second free for a warning about its temporary file; the footnote and the
 * state of the change record come below. The screen stands until a key is struck.
 */
#include "data_base/status_screen.h"

#include <algorithm>

#include "data_base/data_base_texts.h"
#include "screen_kit/data_base_frame.h"
#include "screen_kit/program.h"
#include "screen_kit/prompts.h"
#include "upkeep/change_record.h"
#include "upkeep/history_store.h"

namespace {

std::string leftAloneText(const LeftAlone& file) {
    return file.name + " left alone (" + file.why + ")";
}

// The directory in use; a path too long for the row shows its end.
std::string directoryLine(const std::string& directory) {
    constexpr std::size_t kRoom = 72;
    const std::string label = "Data directory: ";
    if (label.size() + directory.size() <= kRoom) return label + directory;
    // The label takes 16 of the 72 columns and the dots 3, which leaves room for the last 53
    // characters of the path.
    return label + "..." + directory.substr(directory.size() - (kRoom - label.size() - 3));
}

}  // namespace

void showHistoryStatus(Program& program) {
    loadDrawCounts(program.counts, program.countsFile);
    const std::vector<LeftAlone> leftAlone = filesLeftAlone(program.files);
    drawDataBaseScreen(program, "Status of the Draw History");
    printAt(program, 7, 6, directoryLine(program.dataDirectory));
    printHighlightAt(program, 8, 6,
                     "Game      File        Count in BATCH.DAT   Records in the file");
    bool anyDiffer = false;
    int row = 10;
    for (HistoryGame game : kHistoryGames) {
        const GameRecords& records = gameRecords(game);
        const StoredHistory history = readStoredHistory(program.files, program.counts, game);
        std::string held = std::to_string(history.wholeRecords);
        if (!history.fileExists)
            held = history.readable ? "no file" : "cannot be opened";
        else if (!history.readable)
            held = "cannot be read";
        // A count with a fraction differs too: 2.5 equals no whole number of records.
        const bool differ = history.count != static_cast<float>(history.wholeRecords);
        anyDiffer = anyDiffer || differ;
        // Names must stay within 10 characters, as a longer one would wrap the unsigned
        // subtraction.
        std::string line = std::string(records.name) + std::string(10 - records.name.size(), ' ') +
                           std::string(records.fileName) + "   " +
                           rightAligned(countText(history.count), 18) + "   " +
                           rightAligned(held, 19);
        printAt(program, row, 6, line);
        if (differ) printHighlightAt(program, row, 70, "*");
        // Someone else's file where this game's new history would wait.
        for (const LeftAlone& file : leftAlone)
            if (file.name == temporaryName(records.fileName))
                printHighlightAt(program, row + 1, 8, leftAloneText(file));
        row += 2;
    }
    if (anyDiffer)
        printAt(program, 18, 6, "* They differ: the analysis reads the smaller number of draws.");
    // The change record, or its temporary where the next change would write it.
    const auto record = std::find_if(leftAlone.begin(), leftAlone.end(), [](const LeftAlone& file) {
        return file.name.starts_with(kChangeRecordName);
    });
    // Both texts share row 19, so a record left alone takes the place of the notice about an
    // unfinished change.
    if (record != leftAlone.end())
        printHighlightAt(program, 19, 6,
                         leftAloneText(*record) +
                             (record->name == kChangeRecordName ? "; changes must wait" : ""));
    else if (changeUnfinished(program.files))
        printHighlightAt(program, 19, 6,
                         "A change was cut off and is unfinished; it is tried again at start-up.");
    strikeAnyKey(program);
}
