#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "history/draw_date.h"
#include "history/history_game.h"
#include "history/packed_dates.h"
#include "upkeep/chunked_keys.h"
#include "upkeep/csv_text.h"
#include "upkeep/daily_rows.h"

// The kinds of file an import reads, told apart by the first line.
enum class ImportFormat {
    stateDaily,      // the state's CSV of the midday and evening daily numbers
    winningNumbers,  // a CSV with a "Winning Numbers" column, for one game
    plainText,       // one draw per line, for one game
};

// The format of a text: what its first line that is not blank tells.
ImportFormat importFormat(std::string_view text);
// A line a CSV passes over: nothing but blanks, commas and quotes.
bool isBlankCsvLine(std::string_view line);
// The format a first line tells.
ImportFormat headerFormat(std::string_view line);

// One game's draws as history records, oldest first, one after another, the entries that made
// no valid draw, and the draws' dates: one for each draw, or none known.
struct ImportedDraws {
    std::string records;
    long skipped = 0;
    PackedDates dates = {};
};

// Both daily games from the state's CSV, each draw with its date and its time, midday or
// evening. An entry that is skipped counts once: a bad number in one column, or a line whose
// date cannot be read.
struct StateDailyDraws {
    std::string daily3;
    std::string daily4;
    long skipped = 0;
    PackedDates daily3Dates = {};
    PackedDates daily4Dates = {};
};

// One game's draws, put in the order they were held once all are read: by date, then a blank
// time, midday, evening; draws of one date and time keep the order they came in. A draw is
// held in eight bytes with its date, so that the largest import stays small in memory; the
// records and dates are spelled out only once the draws are in order.
class DrawsInDateOrder {
public:
    // Without dates, the draws keep the order they came in.
    DrawsInDateOrder(HistoryGame game, bool dated);
    // A record as drawRecord spells it: digits, or lotto numbers of two digits up to 63.
    void add(const DrawDate& date, std::string_view record);
    // The records and, where the draws were dated, their dates.
    ImportedDraws take();

private:
    const GameRecords& layout_;
    bool dated_;
    ChunkedKeys keys_;     // date, then the record's fields
    std::string records_;  // without dates, in the order they came
};

// The readers take a file one line at a time, as LineSplitter gives them, so that only the
// draws are held.
class StateDailyReader {
public:
    void addLine(std::string_view line, bool whole);
    // The rows in order of day, held by the reader.
    const DailyRows& finish();
    long skipped() const { return skipped_; }

private:
    // What a field is to the reading: a draw column 0 to 3, the date, or one passed over.
    static constexpr signed char kDate = 4, kPassedOver = 5;

    void readHeader(std::string_view line);
    void addRow(std::string_view row);
    // A row as the state writes them, digits and commas only, read in one pass; false, having
    // taken nothing, for any other, which is then read field by field.
    bool addPlainRow(std::string_view row);
    void addDrawsOf(int date, const std::array<int, 4>& draws);

    bool headerFound_ = false;
    std::optional<std::size_t> dateColumn_;
    std::array<std::optional<std::size_t>, 4> columns_;
    std::size_t fieldsWanted_ = 0;
    std::vector<signed char> roles_;  // of each field up to the last wanted
    CsvFields row_;
    DailyRows rows_;
    long skipped_ = 0;
};

class WinningNumbersReader {
public:
    explicit WinningNumbersReader(HistoryGame game) : game_(game) {}
    void addLine(std::string_view line, bool whole);
    ImportedDraws finish();

private:
    void addRow(std::string_view row);

    HistoryGame game_;
    bool headerFound_ = false;
    std::optional<std::size_t> numbersColumn_;
    std::optional<std::size_t> dateColumn_;
    std::size_t fieldsWanted_ = 0;
    CsvFields row_;
    std::optional<DrawsInDateOrder> draws_;
    long skipped_ = 0;
};

class PlainTextReader {
public:
    explicit PlainTextReader(HistoryGame game) : game_(game) {}
    void addLine(std::string_view line, bool whole);
    ImportedDraws finish() { return std::move(draws_); }

private:
    HistoryGame game_;
    ImportedDraws draws_;
};

// The same readers over a whole text, the state's daily draws spelled out whole.
StateDailyDraws readStateDaily(std::string_view text);
ImportedDraws readWinningNumbers(std::string_view text, HistoryGame game);
ImportedDraws readPlainText(std::string_view text, HistoryGame game);
