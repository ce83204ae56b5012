#include "data_base/import_screen.h"

#include <malloc.h>

#include <cstdlib>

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
    std::string records;
    PackedDates dates;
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

std::size_t drawCountOf(const Replacement& r) {
    return r.records.size() / static_cast<std::size_t>(gameRecords(r.game).recordLength());
}

// How many draws the file gives the game, and from when to when where it tells.
std::string drawsReadText(const Replacement& r) {
    const std::string dates = importedDatesText(r.dates);
    return std::string(gameRecords(r.game).name) +
           " draws read: " + std::to_string(drawCountOf(r)) + (dates.empty() ? "" : ", " + dates);
}

std::string skippedText(long lines) { return "Lines skipped: " + std::to_string(lines); }

// Enough draws that a LOTTO 54 history without a number above 40 cannot be chance: each draw
// holds none with a chance of about 0.15, twenty in a row with one below 1e-16.
constexpr std::size_t kDrawsToTellCash40 = 20;

// LOTTO 54 draws of which not one holds a number above 40: a CASH 40 history, most likely,
// taken for the wrong game.
bool looksLikeCash40(const Replacement& r) {
    if (r.game != HistoryGame::lotto54 || drawCountOf(r) < kDrawsToTellCash40) return false;
    for (std::size_t i = 0; i + 1 < r.records.size(); i += 2) {
        const int number =
            (r.records[i] == ' ' ? 0 : r.records[i] - '0') * 10 + (r.records[i + 1] - '0');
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
        StateDailyReader reader;
        outcome.problem = readInto(program.files, reader, path);
        if (!outcome.problem.empty()) return outcome;
        const DailyRows& rows = reader.finish();
        StateDailyDraws draws;
        draws.skipped = reader.skipped();
        for (const HistoryGame game : {HistoryGame::daily3, HistoryGame::daily4}) {
            std::string& records = game == HistoryGame::daily3 ? draws.daily3 : draws.daily4;
            PackedDates& dates =
                game == HistoryGame::daily3 ? draws.daily3Dates : draws.daily4Dates;
            rows.writeRecords(game, [&](std::string_view piece) {
                records += piece;
                return true;
            });
            rows.forEachDraw(game, [&](int, std::uint32_t day, std::uint32_t time) {
                dates.pushPacked(day == 0 ? 0 : day << 2 | time);
            });
        }
        Replacement daily3{HistoryGame::daily3, std::move(draws.daily3),
                           std::move(draws.daily3Dates)};
        Replacement daily4{HistoryGame::daily4, std::move(draws.daily4),
                           std::move(draws.daily4Dates)};
        printAt(program, 16, 6, drawsReadText(daily3));
        printAt(program, 17, 6, drawsReadText(daily4));
        printAt(program, 18, 6, skippedText(draws.skipped));
        // A game the file has no draws for keeps its history.
        for (Replacement* r : {&daily3, &daily4})
            if (!r->records.empty()) outcome.replacements.push_back(std::move(*r));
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
    Replacement replacement{*game, std::move(draws.records), std::move(draws.dates)};
    printAt(program, 16, 6, drawsReadText(replacement));
    printAt(program, 17, 6, skippedText(draws.skipped));
    if (looksLikeCash40(replacement)) {
        printHighlightAt(program, 18, 6,
                         "No number above 40 in " + drawsText(drawCountOf(replacement)) +
                             " - is this a CASH 40 file?");
    }
    if (!replacement.records.empty()) outcome.replacements.push_back(std::move(replacement));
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
                drawsText(drawCountOf(r));
        changes.push_back({r.game, 0,
                           heldDraws(std::move(r.records), std::move(r.dates),
                                     gameRecords(r.game).recordLength()),
                           r.shown});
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
