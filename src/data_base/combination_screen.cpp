#include "data_base/combination_screen.h"

#include <string>
#include <vector>

#include "data_base/data_base_texts.h"
#include "data_base/figures_reading.h"
#include "data_base/hand_entry.h"
#include "screen_kit/data_base_frame.h"
#include "screen_kit/line_editor.h"
#include "statistics/combination_check.h"
#include "upkeep/draw_record.h"

namespace {

constexpr LineField kDrawField{11, 12, 40, 40};
constexpr int kCheckedRow = 13;
constexpr int kHeadingRow = 14;
constexpr int kLastResultRow = 19;

std::string agoText(const Occurrences& occurrences, std::int64_t draws) {
    if (occurrences.draws == 0) return "never";
    const std::int64_t ago = draws - occurrences.lastRecord;
    if (ago == 0) return "in the latest draw";
    return drawsText(static_cast<std::size_t>(ago)) + " ago";
}

std::string resultLine(const std::string& label, const Occurrences& occurrences,
                       std::int64_t draws) {
    return label + std::string(label.size() < 26 ? 26 - label.size() : 0, ' ') +
           rightAligned(std::to_string(occurrences.draws), 9) + "   " + agoText(occurrences, draws);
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

bool checkDaily(Program& program, HistoryGame game, HistoryFile& file, const std::string& record) {
    std::vector<int> digits;
    for (char c : record) digits.push_back(c - '0');
    DailyCheck check(game, digits);
    if (!readForFigures(program, game, file,
                        [&check](std::int64_t first, std::span<const char> records) {
                            check.add(records, first);
                        }))
        return false;
    showChecked(program, game, record, check.draws());
    printAt(program, kHeadingRow + 1, 6,
            resultLine("Straight (in this order)", check.straight(), check.draws()));
    printAt(program, kHeadingRow + 2, 6,
            resultLine("Boxed (in any order)", check.boxed(), check.draws()));
    return true;
}

bool checkLotto(Program& program, HistoryGame game, HistoryFile& file, const std::string& record) {
    std::vector<int> numbers;
    for (std::size_t i = 0; i + 1 < record.size(); i += 2)
        numbers.push_back((record[i] - '0') * 10 + (record[i + 1] - '0'));
    LottoCheck check(game, numbers);
    if (!readForFigures(program, game, file,
                        [&check](std::int64_t first, std::span<const char> records) {
                            check.add(records, first);
                        }))
        return false;
    showChecked(program, game, record, check.draws());
    for (int n = 6; n >= 3; --n)
        printAt(
            program, kHeadingRow + 7 - n, 6,
            resultLine(std::to_string(n) + " of the 6 numbers", check.matched(n), check.draws()));
    const int best = check.bestMatch();
    printAt(program, kLastResultRow, 6,
            best == 0 ? std::string("No past draw held any of these numbers")
                      : "Best match: " + std::to_string(best) + " of the 6 numbers, " +
                            agoText(check.matched(best), check.draws()));
    return true;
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
        if (!checked) return;
    }
}

}  // namespace

void checkCombinations(Program& program) {
    showFigures(program, "Check a Combination", checkAgainst);
}
