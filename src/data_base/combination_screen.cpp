/*
 * Counts how often a typed draw has come up in a game's history and how long ago it last did. A
 * loop takes one draw at a time, builds a new check for it, feeds the history through that check
 * and prints the figures below the field. Daily and lotto games differ in how the record is split
 * into numbers and in which rows are printed; the reading, the heading and the dates are shared.
 * Record numbers count from 1, so the number of draws read is also the number of the latest draw.
 */
#include "data_base/combination_screen.h"

#include <string>
#include <vector>

#include "data_base/data_base_texts.h"
#include "data_base/figures_reading.h"
#include "data_base/hand_entry.h"
#include "history/date_text.h"
#include "history/draw_dates_file.h"
#include "screen_kit/data_base_frame.h"
#include "screen_kit/line_editor.h"
#include "statistics/combination_check.h"
#include "upkeep/draw_record.h"

namespace {

constexpr LineField kDrawField{11, 12, 40, 40};
constexpr int kCheckedRow = 13;
// The figures start on the row below this one: a lotto check fills rows 15 to 19, a daily check
// only 15 and 16.
constexpr int kHeadingRow = 14;
constexpr int kLastResultRow = 19;
// From the first column of a result to the frame's edge.
constexpr std::size_t kResultWidth = 73;

// The draws of the history read for the check, and their dates where its dates file has them.
struct CheckedHistory {
    std::int64_t draws;
    // Borrowed from checkHistory, whose local object lives until show has printed.
    DrawDatesFile& dates;
};

std::string agoText(const Occurrences& occurrences, const CheckedHistory& history) {
    if (occurrences.draws == 0) return "never";
    // With 6 draws read and record 5 the last match this gives 1, shown as "1 draw ago"; a match
    // in record 6 gives 0.
    const std::int64_t ago = history.draws - occurrences.lastRecord;
    const std::string text =
        ago == 0 ? "in the latest draw" : drawsText(static_cast<std::size_t>(ago)) + " ago";
    const DrawDate date = history.dates.date(occurrences.lastRecord);
    return date.known() ? text + ", " + drawDateText(date) : text;
}

std::string resultLine(const std::string& label, const Occurrences& occurrences,
                       const CheckedHistory& history) {
    // The label is padded to 26 columns and the count to 9, which lines both up with the heading
    // from showChecked. The size test keeps the unsigned subtraction from wrapping on a longer
    // label.
    std::string line = label + std::string(label.size() < 26 ? 26 - label.size() : 0, ' ') +
                       rightAligned(std::to_string(occurrences.draws), 9) + "   " +
                       agoText(occurrences, history);
    return line.substr(0, kResultWidth);
}

void clearResults(Program& program) {
    for (int row = kCheckedRow; row <= kLastResultRow; ++row)
        printAt(program, row, 6, std::string(72, ' '));
}

void showChecked(Program& program, HistoryGame game, const std::string& record,
                 std::int64_t draws) {
    clearResults(program);
    printAt(program, kCheckedRow, 6,
            drawText(game, record) + " in " + drawsText(static_cast<std::size_t>(draws)) + ":");
    printHighlightAt(program, kHeadingRow, 6, std::string(26, ' ') + "    Draws   Last time");
}

// Reads the whole history into the check, then shows its heading and, through show, its
// figures with the dates of the draws they name.
template <typename Check, typename Show>
bool checkHistory(Program& program, HistoryGame game, HistoryFile& file, const std::string& record,
                  Check& check, Show show) {
    if (!readForFigures(program, game, file,
                        [&check](std::int64_t first, std::span<const char> records) {
                            check.add(records, first);
                        }))
        return false;
    // This has to come before show, because showChecked blanks the rows that show prints on.
    showChecked(program, game, record, check.draws());
    DrawDatesFile dates(program.files, game);
    dates.open(check.draws());
    show(CheckedHistory{check.draws(), dates});
    return true;
}

bool checkDaily(Program& program, HistoryGame game, HistoryFile& file, const std::string& record) {
    std::vector<int> digits;
    // Relies on the record holding digits only: "112" becomes 1, 1, 2.
    for (char c : record) digits.push_back(c - '0');
    DailyCheck check(game, digits);
    return checkHistory(program, game, file, record, check, [&](const CheckedHistory& history) {
        printAt(program, kHeadingRow + 1, 6,
                resultLine("Straight (in this order)", check.straight(), history));
        // Straight matches count here too: 112 against the draws 112, 121, 211, 122, 112 and 345
        // is 2 straight and 4 boxed.
        printAt(program, kHeadingRow + 2, 6,
                resultLine("Boxed (in any order)", check.boxed(), history));
    });
}

bool checkLotto(Program& program, HistoryGame game, HistoryFile& file, const std::string& record) {
    std::vector<int> numbers;
    // Two characters make one number, so "031117" gives 3, 11 and 17. Testing i + 1 keeps the
    // second index inside the record.
    for (std::size_t i = 0; i + 1 < record.size(); i += 2)
        numbers.push_back((record[i] - '0') * 10 + (record[i + 1] - '0'));
    LottoCheck check(game, numbers);
    return checkHistory(program, game, file, record, check, [&](const CheckedHistory& history) {
        // Each row counts draws that matched exactly n numbers, so a draw with four is not among
        // the threes. The row is 14 + 7 - n: six goes on row 15, three on row 18.
        for (int n = 6; n >= 3; --n)
            printAt(program, kHeadingRow + 7 - n, 6,
                    resultLine(std::to_string(n) + " of the 6 numbers", check.matched(n), history));
        // This can be 1 or 2, which have no row of their own above. Zero is handled apart, as
        // there is then no match to date.
        const int best = check.bestMatch();
        printAt(program, kLastResultRow, 6,
                best == 0 ? std::string("No past draw held any of these numbers")
                          : "Best match: " + std::to_string(best) + " of the 6 numbers, " +
                                agoText(check.matched(best), history));
    });
}

void checkAgainst(Program& program, HistoryGame game, HistoryFile& file) {
    printAt(program, 8, 6, "Type a draw and press Enter; an empty line or Escape returns.");
    printAt(program, 9, 6, drawExample(game));
    printAt(program, kDrawField.row, 6, "Draw:");
    for (;;) {
        // The figures of the last draw checked are no answer to a wrong one.
        const auto record = typeDraw(program, game, kDrawField, clearResults);
        if (!record) return;
        const bool checked = gameRecords(game).lotto() ? checkLotto(program, game, file, *record)
                                                       : checkDaily(program, game, file, *record);
        // When the history could not be read through there are no figures to show, so the screen
        // is left instead of asking for another draw.
        if (!checked) return;
    }
}

}  // namespace

void checkCombinations(Program& program) {
    showFigures(program, "Check a Combination", checkAgainst);
}
