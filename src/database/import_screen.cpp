/*
 * Leads the player through replacing draw histories from a file: ask for a path, read the file,
 * show what it holds, ask, then write. Nothing is written before the player answers yes, and the
 * histories are changed in a single changeHistories call. A file that cannot be read or holds no
 * draws brings the player back to the path, while going back from the choice of game ends the
 * import.
 */
#include "database/csv_text.h"
#include "database/data_base_screen.h"
#include "database/data_base_screens.h"
#include "database/import_file.h"
#include "database/import_formats.h"
#include "database/line_editor.h"
#include "shell/program.h"

namespace {

constexpr LineField kPathField{14, 10, 68, 4096};

// What one import would give one game.
struct Replacement {
    HistoryGame game;
    std::vector<std::string> records;
};

void drawImportScreen(Program& program) {
    drawDataBaseScreen(program, "Import a History File");
    printAt(program, 8, 6, "The state's CSV of the daily numbers fills Daily 3 and Daily 4.");
    printAt(program, 9, 6, "A CSV with a Winning Numbers column, or a text file with one draw");
    printAt(program, 10, 6, "per line, fills the game you choose.");
    printAt(program, 12, 6, "Type the file's path and press Enter; an empty line or Escape ends.");
    printAt(program, 14, 4, "File:");
}

// Makes the form a history has on disk, whole records with nothing between them: 123 and 456
// become 123456.
std::string joined(const std::vector<std::string>& records) {
    std::string bytes;
    for (const std::string& r : records) bytes += r;
    return bytes;
}

std::string readLine(HistoryGame game, std::size_t draws) {
    return std::string(gameRecords(game).name) + " draws read: " + std::to_string(draws);
}

// The draws the file holds, shown on the screen; none when the player goes back.
std::optional<std::vector<Replacement>> readDraws(Program& program, const std::string& path,
                                                  const std::string& text) {
    std::vector<Replacement> replacements;
    // The state's file names its games by column, so the player is not asked for one; the other
    // two formats do not say which game they are for.
    if (importFormat(text) == ImportFormat::stateDaily) {
        StateDailyDraws draws = readStateDaily(text);
        printAt(program, 16, 6, readLine(HistoryGame::daily3, draws.daily3.size()));
        printAt(program, 17, 6, readLine(HistoryGame::daily4, draws.daily4.size()));
        printAt(program, 18, 6, "Entries skipped: " + std::to_string(draws.skipped));
        // A game the file has no draws for keeps its history.
        if (!draws.daily3.empty())
            replacements.push_back({HistoryGame::daily3, std::move(draws.daily3)});
        if (!draws.daily4.empty())
            replacements.push_back({HistoryGame::daily4, std::move(draws.daily4)});
        return replacements;
    }
    const bool csv = importFormat(text) == ImportFormat::winningNumbers;
    const auto game = chooseGame(program, "Import a History File");
    // No value means that the player went back, which the caller must tell from an empty list,
    // meaning a file without draws.
    if (!game) return std::nullopt;
    // The counts below belong under the import form, so the form and the path are put back after
    // the choice of game.
    drawImportScreen(program);
    showLine(program, kPathField, path);
    ImportedDraws draws = csv ? readWinningNumbers(text, *game) : readPlainText(text, *game);
    printAt(program, 16, 6, readLine(*game, draws.records.size()));
    printAt(program, 17, 6, "Lines skipped: " + std::to_string(draws.skipped));
    if (!draws.records.empty()) replacements.push_back({*game, std::move(draws.records)});
    return replacements;
}

std::string question(const std::vector<Replacement>& replacements) {
    // The caller turns an empty list away, and only the state's file gives two entries, so any
    // size other than 1 here means both daily games.
    if (replacements.size() == 1)
        return "Replace the " + std::string(gameRecords(replacements[0].game).name) +
               " history? (Y or N)";
    return "Replace the Daily 3 and Daily 4 histories? (Y or N)";
}

void replace(Program& program, FileSteps& steps, std::vector<Replacement>& replacements) {
    std::vector<HistoryReplacement> changes;
    std::string done;
    for (Replacement& r : replacements) {
        // Builds the list for the notice, such as two games parted by a comma. It needs the number
        // of records, so it must come before they are cleared below.
        done += (done.empty() ? "" : ", ") + std::string(gameRecords(r.game).name) + " " +
                drawsText(r.records.size());
        changes.push_back({r.game, 0, joined(r.records)});
        r.records = {};
    }
    // Both games go in one call, so there is one outcome to report, and the notice of success is
    // shown only when no failure came back.
    if (auto failure = changeHistories(steps, program.countsFile, program.counts, changes)) {
        reportFailure(program, *failure);
        return;
    }
    showNotice(program, "History replaced: " + done);
    strikeAnyKey(program);
}

}  // namespace

void importHistory(Program& program, FileSteps& steps) {
    drawImportScreen(program);
    // Kept outside the loop so that after a failure the editor starts with the path last typed,
    // and a slip can be corrected without typing it all again.
    std::string path;
    for (;;) {
        const auto line = editLine(program, kPathField, path);
        // Blanks alone count as an empty line and end the import, as Escape does.
        if (!line || trimBlanks(*line).empty()) return;
        path = *line;
        const ImportFile file = readImportFile(path);
        if (!file.text) {
            showFailure(program, file.problem);
            strikeAnyKey(program);
            continue;
        }
        const auto replacements = readDraws(program, path, *file.text);
        if (!replacements) return;
        if (replacements->empty()) {
            showNotice(program, "No draws found in the file; nothing was changed");
            strikeAnyKey(program);
            drawImportScreen(program);
            continue;
        }
        if (askYesNo(program, question(*replacements))) {
            replace(program, steps, const_cast<std::vector<Replacement>&>(*replacements));
        } else {
            showNotice(program, "Nothing was changed");
            strikeAnyKey(program);
        }
        // Either answer ends the import; only a file that gave nothing to replace leads to another
        // try.
        return;
    }
}
