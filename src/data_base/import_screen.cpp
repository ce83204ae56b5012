#include "data_base/import_screen.h"

#include <malloc.h>

#include <cstdlib>
#include <memory>

#include "data_base/data_base_texts.h"
#include "data_base/date_texts.h"
#include "screen_kit/data_base_frame.h"
#include "screen_kit/game_choice.h"
#include "screen_kit/line_editor.h"
#include "screen_kit/program.h"
#include "screen_kit/prompts.h"
#include "screen_kit/typed_path.h"
#include "upkeep/csv_text.h"
#include "upkeep/history_store.h"
#include "upkeep/import_file.h"
#include "upkeep/import_formats.h"

namespace {

constexpr LineField kPathField{14, 10, 68, 4096};

// What one import would give one game, and the history it would replace as the player was
// asked about it.
struct Replacement {
    HistoryGame game;
    AddedDraws added;
    std::string datesText;  // the first and last date known, as the player is told them
    ShownHistory shown{};
};

void drawImportScreen(Program& program) {
    drawDataBaseScreen(program, "Import a History File");
    printAt(program, 8, 6, "The state's CSV of the daily numbers fills Daily 3 and Daily 4.");
    printAt(program, 9, 6, "A CSV with a Winning Numbers column, or a text file with one draw");
    printAt(program, 10, 6, "per line, fills the game you choose.");
    printAt(program, 12, 6, "Type the file's path and press Enter; an empty line or Escape ends.");
    printAt(program, 14, 4, "File:");
}

// How many draws the file gives the game, and from when to when where it tells.
std::string drawsReadText(const Replacement& r) {
    return std::string(gameRecords(r.game).name) + " draws read: " + std::to_string(r.added.draws) +
           (r.datesText.empty() ? "" : ", " + r.datesText);
}

std::string skippedText(long lines) { return "Lines skipped: " + std::to_string(lines); }

// Enough draws that a LOTTO 54 history without a number above 40 cannot be chance: each draw
// holds none with a chance of about 0.15, twenty in a row with one below 1e-16.
constexpr std::size_t kDrawsToTellCash40 = 20;

// LOTTO 54 draws of which not one holds a number above 40: a CASH 40 history, most likely,
// taken for the wrong game.
bool looksLikeCash40(HistoryGame game, const std::string& records) {
    const auto draws = records.size() / static_cast<std::size_t>(gameRecords(game).recordLength());
    if (game != HistoryGame::lotto54 || draws < kDrawsToTellCash40) return false;
    for (std::size_t i = 0; i + 1 < records.size(); i += 2) {
        const int number = (records[i] == ' ' ? 0 : records[i] - '0') * 10 + (records[i + 1] - '0');
        if (number > 40) return false;
    }
    return true;
}

// Every line of the file to the reader; the problem when it could not be read.
template <typename Reader>
std::string readInto(FileSteps& files, Reader& reader, const std::string& path) {
    return readImportLines(files, path, [&](std::string_view line, bool whole) {
        reader.addLine(line, whole);
        return true;
    });
}

struct ReadOutcome {
    std::vector<Replacement> replacements;
    std::string problem;  // when the file could not be read
    bool back = false;    // the player went back instead of choosing a game
    // The state's daily rows, from which the change spells out both games' draws.
    std::unique_ptr<StateDailyReader> daily;
};

// The draws the file holds, shown on the screen.
ReadOutcome readFileDraws(Program& program, const std::string& path, const std::string& typed) {
    ReadOutcome outcome;
    std::optional<ImportFormat> format;
    outcome.problem = readImportLines(program.files, path, [&](std::string_view line, bool) {
        if (isBlankCsvLine(line)) return true;
        format = headerFormat(line);
        return false;
    });
    if (!outcome.problem.empty()) return outcome;
    if (format == ImportFormat::stateDaily) {
        // The rows stay with the outcome: the change spells the draws out from them.
        outcome.daily = std::make_unique<StateDailyReader>();
        outcome.problem = readInto(program.files, *outcome.daily, path);
        if (!outcome.problem.empty()) return outcome;
        const DailyRows& rows = outcome.daily->finish();
        int row = 16;
        for (const HistoryGame game : {HistoryGame::daily3, HistoryGame::daily4}) {
            const Replacement r{game, addedDraws(rows, game),
                                importedDatesText(rows.firstDate(game), rows.lastDate(game))};
            printAt(program, row++, 6, drawsReadText(r));
            // A game the file has no draws for keeps its history.
            if (r.added.draws > 0) outcome.replacements.push_back(r);
        }
        printAt(program, 18, 6, skippedText(outcome.daily->skipped()));
        return outcome;
    }
    const auto game = chooseGame(program, "Import a History File");
    if (!game) {
        outcome.back = true;
        return outcome;
    }
    drawImportScreen(program);
    showLine(program, kPathField, typed);
    ImportedDraws draws;
    if (format == ImportFormat::winningNumbers) {
        WinningNumbersReader reader(*game);
        outcome.problem = readInto(program.files, reader, path);
        draws = reader.finish();
    } else {
        PlainTextReader reader(*game);
        outcome.problem = readInto(program.files, reader, path);
        draws = reader.finish();
    }
    if (!outcome.problem.empty()) return outcome;
    const bool cash40 = looksLikeCash40(*game, draws.records);
    const std::string dates = importedDatesText(draws.dates);
    const int length = gameRecords(*game).recordLength();
    Replacement replacement{
        *game, heldDraws(std::move(draws.records), std::move(draws.dates), length), dates};
    printAt(program, 16, 6, drawsReadText(replacement));
    printAt(program, 17, 6, skippedText(draws.skipped));
    if (cash40) {
        printHighlightAt(program, 18, 6,
                         "No number above 40 in " + drawsText(replacement.added.draws) +
                             " - is this a CASH 40 file?");
    }
    if (replacement.added.draws > 0) outcome.replacements.push_back(std::move(replacement));
    return outcome;
}

std::string question(const std::vector<Replacement>& replacements) {
    if (replacements.size() == 1)
        return "Replace the " + std::string(gameRecords(replacements[0].game).name) +
               " history? (Y or N)";
    return "Replace the Daily 3 and Daily 4 histories? (Y or N)";
}

void replace(Program& program, FileSteps& steps, std::vector<Replacement>& replacements) {
    std::vector<HistoryReplacement> changes;
    std::string done;
    for (Replacement& r : replacements) {
        done += (done.empty() ? "" : ", ") + std::string(gameRecords(r.game).name) + " " +
                drawsText(r.added.draws);
        changes.push_back({r.game, 0, r.added, r.shown});
    }
    if (auto failure = changeHistories(program.dataBase(), steps, changes)) {
        reportFailure(program, *failure);
        return;
    }
    showNotice(program, "History replaced: " + done);
    strikeAnyKey(program);
}

void importFromTypedPaths(Program& program, FileSteps& steps) {
    drawImportScreen(program);
    // After a failure the line starts empty, and Up brings the path back to be mended.
    std::string lastTyped;
    for (;;) {
        const auto line = editLine(program, kPathField, "", lastTyped);
        if (!line || trimBlanks(*line).empty()) return;
        lastTyped = *line;
        const auto path = expandedPath(program.environment, *line);
        if (!path) {
            showFailure(program, "HOME is not set, so ~ names no directory");
            strikeAnyKey(program);
            drawImportScreen(program);
            continue;
        }
        ReadOutcome read = readFileDraws(program, *path, *line);
        if (read.back) return;
        if (!read.problem.empty()) {
            showFailure(program, read.problem);
            strikeAnyKey(program);
            drawImportScreen(program);
            continue;
        }
        if (read.replacements.empty()) {
            showNotice(program, "No draws found in the file; nothing was changed");
            strikeAnyKey(program);
            drawImportScreen(program);
            continue;
        }
        loadDrawCounts(program.counts, program.countsFile);
        for (Replacement& r : read.replacements)
            r.shown = readStoredHistory(program.files, program.counts, r.game).shown();
        if (askYesNo(program, question(read.replacements))) {
            replace(program, steps, read.replacements);
        } else {
            showNotice(program, "Nothing was changed");
            strikeAnyKey(program);
        }
        return;
    }
}
}  // namespace

void importHistory(Program& program, FileSteps& steps) {
    importFromTypedPaths(program, steps);
    // The largest import holds tens of megabytes of draws at once; once they are written or
    // dropped, they go back to the system rather than stay with the program.
    malloc_trim(0);
}
