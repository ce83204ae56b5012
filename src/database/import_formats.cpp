/*
 * Turns the text of an import file into fixed-width history records, oldest first where the file
 * gives dates. importFormat looks at the header to tell which of the three readers fits, and the
 * caller then passes the same text to that reader. The CSV readers share one path: split off the
 * header, find columns by name, give each row a date key and sort by it. Entries that make no
 * valid draw are counted and left out, so one bad line does not stop an import.
 */
#include "database/import_formats.h"

#include <algorithm>
#include <array>
#include <optional>

#include "database/csv_text.h"
#include "database/draw_record.h"

namespace {

constexpr std::string_view kDrawDate = "Draw Date";
constexpr std::string_view kWinningNumbers = "Winning Numbers";
// Midday before evening, so the draws of one day keep the order they were drawn in.
constexpr std::array<std::string_view, 4> kDailyColumns{"Midday Daily #", "Evening Daily #",
                                                        "Midday Win 4 #", "Evening Win 4 #"};

// Commas and quotes count as blank too, so a spreadsheet's empty row such as ,,, is neither taken
// for the header nor counted as skipped.
bool isBlank(std::string_view line) {
    return line.find_first_not_of(" \t,\"") == std::string_view::npos;
}

// The header of a CSV: its first line that is not blank, and the lines after it.
struct CsvTable {
    std::vector<std::string> header;
    // These are views, so the text given to csvTable must outlive the table.
    std::vector<std::string_view> rows;
};

CsvTable csvTable(std::string_view text) {
    CsvTable table;
    bool headerFound = false;
    for (std::string_view line : textLines(text)) {
        if (isBlank(line)) continue;
        if (headerFound) {
            table.rows.push_back(line);
        } else {
            table.header = csvFields(line);
            headerFound = true;
        }
    }
    return table;
}

// A column the header lacks and a row too short to reach it both give an empty field, so callers
// need no bounds checks. The view points into fields and must not outlive it.
std::string_view fieldAt(const std::vector<std::string>& fields, std::optional<std::size_t> c) {
    return c && *c < fields.size() ? std::string_view(fields[*c]) : std::string_view();
}

// The state's file drops leading zeros, so "7" in a Daily 3 column is the draw 007.
std::optional<std::string> paddedDigits(std::string_view field, std::size_t width) {
    if (field.empty() || field.size() > width) return std::nullopt;
    for (char c : field)
        if (c < '0' || c > '9') return std::nullopt;
    // For "7" and a width of 3 this is two zeros and the 7. The length check above keeps the
    // subtraction from wrapping round.
    return std::string(width - field.size(), '0') + std::string(field);
}

// Rows in date order, oldest first; rows of one date keep the file's order.
template <typename Row>
void sortByDate(std::vector<std::pair<int, Row>>& rows) {
    // Only the dates are compared, and the sort must be stable: the draws of one day have equal
    // keys, and a plain sort could swap them.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

}  // namespace

ImportFormat importFormat(std::string_view text) {
    const CsvTable table = csvTable(text);
    const bool daily = std::any_of(kDailyColumns.begin(), kDailyColumns.end(),
                                   [&](auto name) { return columnOf(table.header, name); });
    // The daily columns are tested first and count only together with a draw date, so a file that
    // also has a Winning Numbers column is still read as the state's.
    if (daily && columnOf(table.header, kDrawDate)) return ImportFormat::stateDaily;
    if (columnOf(table.header, kWinningNumbers)) return ImportFormat::winningNumbers;
    return ImportFormat::plainText;
}

StateDailyDraws readStateDaily(std::string_view text) {
    const CsvTable table = csvTable(text);
    const auto dateColumn = columnOf(table.header, kDrawDate);
    std::array<std::optional<std::size_t>, 4> columns;
    for (std::size_t i = 0; i < columns.size(); ++i)
        columns[i] = columnOf(table.header, kDailyColumns[i]);

    StateDailyDraws draws;
    std::vector<std::pair<int, std::vector<std::string>>> dated;
    for (std::string_view row : table.rows) {
        std::vector<std::string> fields = csvFields(row);
        const auto date = dateKey(fieldAt(fields, dateColumn));
        if (!date) {
            // The whole line counts as one skipped entry, even if all four of its daily columns
            // are filled.
            ++draws.skipped;
            continue;
        }
        dated.emplace_back(*date, std::move(fields));
    }
    // Sorting whole rows before they are split by game puts both lists in date order at once, with
    // midday ahead of evening within a row.
    sortByDate(dated);
    for (const auto& [date, fields] : dated) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const std::string_view field = trimBlanks(fieldAt(fields, columns[i]));
            // An empty column means that the row has no such draw, so it is not counted as
            // skipped.
            if (field.empty()) continue;
            // Follows the order of kDailyColumns: the first two are Daily 3, the last two Daily 4.
            const bool daily3 = i < 2;
            const auto record = paddedDigits(field, daily3 ? 3 : 4);
            if (!record) {
                ++draws.skipped;
                continue;
            }
            (daily3 ? draws.daily3 : draws.daily4).push_back(*record);
        }
    }
    return draws;
}

ImportedDraws readWinningNumbers(std::string_view text, HistoryGame game) {
    const CsvTable table = csvTable(text);
    const auto numbersColumn = columnOf(table.header, kWinningNumbers);
    // A draw date, where the file has one, puts the draws in order whatever the file's order.
    const auto dateColumn = columnOf(table.header, kDrawDate);

    ImportedDraws draws;
    std::vector<std::pair<int, std::string>> dated;
    for (std::string_view row : table.rows) {
        const std::vector<std::string> fields = csvFields(row);
        const auto record = drawRecord(game, fieldAt(fields, numbersColumn));
        // Without a date column every row gets the key 0, and the stable sort leaves the file's
        // order alone. With one, a row whose date cannot be read is skipped even if its numbers
        // are good, as it has no place in the order.
        const auto date = dateColumn ? dateKey(fieldAt(fields, dateColumn)) : std::optional(0);
        if (!record || !date) {
            ++draws.skipped;
            continue;
        }
        dated.emplace_back(*date, *record);
    }
    sortByDate(dated);
    for (auto& [date, record] : dated) draws.records.push_back(std::move(record));
    return draws;
}

// Lines carry no date here, so the records keep the file's order, which has to be oldest first
// already.
ImportedDraws readPlainText(std::string_view text, HistoryGame game) {
    ImportedDraws draws;
    for (std::string_view line : textLines(text)) {
        if (trimBlanks(line).empty()) continue;
        if (auto record = drawRecord(game, line)) {
            draws.records.push_back(std::move(*record));
        } else {
            ++draws.skipped;
        }
    }
    return draws;
}
