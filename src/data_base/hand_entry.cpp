/*
 * Takes draws typed by hand and adds each to the end of the chosen game's stored history.
 * Everything that could refuse the history is checked before the first draw is asked for. Then
 * each round reads a draw and its date, writes them as one change, and reads the history back, so
 * that the next draw goes after what is now stored. An empty draw line, Escape at the draw or a
 * failed write ends the loop; Escape at the date drops only that draw.
 */
#include "data_base/hand_entry.h"

#include <array>

#include "data_base/data_base_texts.h"
#include "data_base/date_texts.h"
#include "history/date_proposal.h"
#include "history/date_text.h"
#include "history/draw_calendar.h"
#include "screen_kit/data_base_frame.h"
#include "screen_kit/game_choice.h"
#include "screen_kit/line_editor.h"
#include "screen_kit/program.h"
#include "screen_kit/prompts.h"
#include "upkeep/draw_record.h"
#include "upkeep/history_store.h"

namespace {

// The fields start one blank after their labels, which are five characters long and printed at
// column 6 of the same rows.
constexpr LineField kDrawField{17, 12, 40, 40};
constexpr LineField kDateField{18, 12, 40, 40};

// How a draw of each game is typed, in game order: the example shown and the entry error a
// wrong one gets.
struct DrawTyping {
    const char* example;
    EntryError wrongDraw;
};

constexpr std::array<DrawTyping, 4> kDrawTyping{{
    {"A draw is 3 digits, such as 0 4 7.", EntryError::daily3Draw},
    {"A draw is 4 digits, such as 0 4 7 1.", EntryError::daily4Draw},
    {"A draw is 6 different numbers from 1 to 40, such as 3 11 17 25 32 40.",
     EntryError::cash40Draw},
    {"A draw is 6 different numbers from 1 to 54, such as 3 11 17 25 32 54.",
     EntryError::lotto54Draw},
}};

// The game's value is the index, so the table must keep the order of the enumerators and have an
// entry for each game.
const DrawTyping& typingOf(HistoryGame game) { return kDrawTyping[static_cast<std::size_t>(game)]; }

}  // namespace

std::string drawExample(HistoryGame game) { return typingOf(game).example; }

std::optional<std::string> typeDraw(Program& program, HistoryGame game, const LineField& field,
                                    void (*onWrongDraw)(Program&)) {
    std::string wrong;
    for (;;) {
        const auto line = editLine(program, field, "", wrong);
        // The test for Escape comes first, as there is no line to look into then. A line of only
        // blanks and tabs counts as empty.
        if (!line || line->find_first_not_of(" \t") == std::string::npos) return std::nullopt;
        if (auto record = drawRecord(game, *line)) return record;
        if (onWrongDraw) onWrongDraw(program);
        showEntryError(program, typingOf(game).wrongDraw);
        // The wait keeps the error on the screen until a key is struck; that key is not part of
        // the next line.
        strikeAnyKey(program);
        wrong = *line;
    }
}

namespace {

void showHistoryLines(Program& program, HistoryGame game, const StoredHistory& history) {
    const DrawDate date = drawDateOf(program.files, game, history.draws, history.draws);
    const std::string last =
        history.draws > 0 ? datedDrawText(game, history.lastDraw, date) : "none";
    // The blanks after the count, and after the last draw below, wipe what a longer earlier text
    // would leave behind.
    printAt(program, 13, 6,
            "Draws in the history: " + std::to_string(history.draws) + "          ");
    printAt(program, 14, 6, "Last draw: " + last + std::string(20, ' '));
}

// The date of the draw just typed, the proposal filled in to be taken or mended; an empty line
// gives a draw without a date, Escape none at all. A date before the latest dated draw is
// taken only after a yes.
std::optional<DrawDate> typeDate(Program& program, const DrawDate& proposal,
                                 const DrawDate& latest) {
    std::string typed = drawDateText(proposal);
    for (;;) {
        // Unlike a wrong draw, a wrong date is put back in the field itself, so the last argument
        // has nothing to offer.
        const auto line = editLine(program, kDateField, typed, "");
        if (!line) return std::nullopt;
        typed = *line;  // left to be mended
        if (line->find_first_not_of(" \t") == std::string::npos) return DrawDate{};
        const auto date = drawDateFromText(*line);
        if (!date) {
            showEntryError(program, EntryError::drawDate);
            strikeAnyKey(program);
            continue;
        }
        // Without a dated draw there is nothing to compare with and no question is asked. A date
        // equal to the latest passes too; only an earlier one needs the yes, and a no goes back to
        // the typed text.
        if (latest.known() && drawOrder(*date, latest) < 0 &&
            !askYesNo(program, "This date is earlier than the last draw. Keep it? (Y or N)"))
            continue;
        return date;
    }
}

}  // namespace

void enterDraws(Program& program, FileSteps& steps) {
    const auto game = chooseGame(program, "Enter Draws by Hand");
    if (!game) return;
    const GameRecords& records = gameRecords(*game);
    drawDataBaseScreen(program, "Enter Draws - " + std::string(records.name));
    printAt(program, 8, 6, "Type a draw and press Enter to add it to the history.");
    printAt(program, 9, 6, drawExample(*game));
    printAt(program, 10, 6, "An empty line or Escape ends.");
    printAt(program, 17, 6, "Draw:");
    printAt(program, 18, 6, "Date:");
    // The counts are loaded first because reading the stored history takes them as input.
    loadDrawCounts(program.counts, program.countsFile);
    StoredHistory history = readStoredHistory(program.files, program.counts, *game);
    showHistoryLines(program, *game, history);
    if (auto failure = cannotStore(program.files, history, *game)) {
        reportFailure(program, *failure);
        return;
    }
    if (!acceptDroppedRecords(program, history)) return;
    // Kept through the loop as the base for the proposed date and for the check on earlier dates.
    DrawDate latest = readDatesSummary(program, *game, history.draws).latest;

    for (;;) {
        const auto record = typeDraw(program, *game, kDrawField);
        if (!record) return;
        const auto date =
            typeDate(program, proposedDrawDate(*game, latest, todayOf(program)), latest);
        showLine(program, kDateField, "");
        if (!date) {
            showLine(program, kDrawField, "");
            showNotice(program, "The draw was not added");
            continue;
        }
        PackedDates dates;
        dates.push_back(*date);
        // The replacement starts at the number of draws already held, so the new one goes in
        // behind them and none is overwritten. The history as it was shown goes along with it.
        const HistoryReplacement added{*game, history.draws,
                                       heldDraws(*record, std::move(dates), records.recordLength()),
                                       history.shown()};
        if (auto failure = changeHistories(program.dataBase(), steps, {added})) {
            reportFailure(program, *failure);
            return;
        }
        // A draw kept under an earlier date leaves this alone, so later proposals still go by the
        // latest date.
        if (drawOrder(*date, latest) > 0) latest = *date;
        // Both the draw count and the shown state have changed with the write; the next
        // replacement must be built from the new ones.
        history = readStoredHistory(program.files, program.counts, *game);
        showHistoryLines(program, *game, history);
        showNotice(program, "Draw " + std::to_string(history.draws) +
                                " added: " + datedDrawText(*game, *record, *date));
    }
}
