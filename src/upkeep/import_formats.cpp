#include "upkeep/import_formats.h"

#include <algorithm>

#include "upkeep/csv_text.h"
#include "upkeep/draw_record.h"

namespace {

constexpr std::string_view kDrawDate = "Draw Date";
constexpr std::string_view kWinningNumbers = "Winning Numbers";
// Midday before evening, so the draws of one day keep the order they were drawn in.
constexpr std::array<std::string_view, 4> kDailyColumns{"Midday Daily #", "Evening Daily #",
                                                        "Midday Win 4 #", "Evening Win 4 #"};

// A packed key: 22 bits of date, 26 of order of arrival, 15 of the record's digits as a number.
// Any import the size cap lets through has far fewer than 2^26 draws of one game.
constexpr int kValueBits = 15;
constexpr int kPackedArrivalBits = 26;
constexpr int kArrivalBits = 40;  // where the record is held apart

std::uint64_t dateBits(int date) {
    const int year = date / 10000, month = date / 100 % 100, day = date % 100;
    return static_cast<std::uint64_t>((year * 13 + month) * 32 + day);
}

std::string_view fieldAt(std::span<const std::string_view> fields, std::optional<std::size_t> c) {
    return c && *c < fields.size() ? fields[*c] : std::string_view();
}

// The fields a row needs read: up to the last of the columns wanted.
template <typename Columns>
std::size_t fieldsWanted(const Columns& columns) {
    std::size_t wanted = 0;
    for (const auto& column : columns)
        if (column) wanted = std::max(wanted, *column + 1);
    return wanted;
}

// The state's file drops leading zeros, so "7" in a Daily 3 column is the draw 007.
std::optional<std::string> paddedDigits(std::string_view field, std::size_t width) {
    if (field.empty() || field.size() > width) return std::nullopt;
    for (char c : field)
        if (c < '0' || c > '9') return std::nullopt;
    return std::string(width - field.size(), '0') + std::string(field);
}

template <typename Reader>
void readAll(Reader& reader, std::string_view text) {
    forEachLine(text, [&](std::string_view line, bool whole) { reader.addLine(line, whole); });
}

}  // namespace

bool isBlankCsvLine(std::string_view line) {
    return line.find_first_not_of(" \t,\"") == std::string_view::npos;
}

ImportFormat headerFormat(std::string_view line) {
    const std::vector<std::string> header = csvFields(line);
    const bool daily = std::any_of(kDailyColumns.begin(), kDailyColumns.end(),
                                   [&](auto name) { return columnOf(header, name); });
    if (daily && columnOf(header, kDrawDate)) return ImportFormat::stateDaily;
    if (columnOf(header, kWinningNumbers)) return ImportFormat::winningNumbers;
    return ImportFormat::plainText;
}

ImportFormat importFormat(std::string_view text) {
    std::optional<ImportFormat> format;
    forEachLine(text, [&](std::string_view line, bool) {
        if (!format && !isBlankCsvLine(line)) format = headerFormat(line);
    });
    return format.value_or(ImportFormat::plainText);
}

DatedDraws::DatedDraws(HistoryGame game, bool dated)
    : recordLength_(gameRecords(game).recordLength()),
      packed_(!gameRecords(game).lotto()),
      dated_(dated) {}

bool DatedDraws::add(int date, std::string_view record) {
    if (!dated_) {
        records_ += record;
        return true;
    }
    if (packed_) {
        if (arrived_ >> kPackedArrivalBits) return false;
        std::uint64_t value = 0;
        for (char c : record) value = value * 10 + static_cast<std::uint64_t>(c - '0');
        keys_.push_back(dateBits(date) << (kPackedArrivalBits + kValueBits) |
                        arrived_++ << kValueBits | value);
        return true;
    }
    keys_.push_back(dateBits(date) << kArrivalBits | arrived_++);
    records_ += record;
    return true;
}

std::string DatedDraws::takeRecords() {
    if (!dated_) return std::move(records_);
    keys_.sortStablyAbove(packed_ ? kPackedArrivalBits + kValueBits : kArrivalBits);
    std::string sorted;
    sorted.reserve(keys_.size() * static_cast<std::size_t>(recordLength_));
    const auto length = static_cast<std::size_t>(recordLength_);
    keys_.drain([&](std::uint64_t key) {
        if (packed_) {
            std::uint64_t value = key & ((1u << kValueBits) - 1);
            const std::size_t at = sorted.size();
            sorted.append(length, '0');
            for (std::size_t d = length; d-- > 0; value /= 10)
                sorted[at + d] = static_cast<char>('0' + value % 10);
        } else {
            const std::uint64_t arrival = key & ((std::uint64_t{1} << kArrivalBits) - 1);
            sorted.append(records_, static_cast<std::size_t>(arrival) * length, length);
        }
    });
    records_ = {};
    return sorted;
}

StateDailyReader::StateDailyReader()
    : daily3_(HistoryGame::daily3, true), daily4_(HistoryGame::daily4, true) {}

void StateDailyReader::addLine(std::string_view line, bool whole) {
    if (isBlankCsvLine(line) && whole) return;
    if (!headerFound_) {
        const std::vector<std::string> header = csvFields(line);
        dateColumn_ = columnOf(header, kDrawDate);
        for (std::size_t i = 0; i < columns_.size(); ++i)
            columns_[i] = columnOf(header, kDailyColumns[i]);
        fieldsWanted_ = std::max(fieldsWanted(columns_), fieldsWanted(std::array{dateColumn_}));
        headerFound_ = true;
    } else if (!whole) {
        ++skipped_;  // no row of draws is that long
    } else {
        addRow(line);
    }
}

void StateDailyReader::addRow(std::string_view row) {
    const std::span<const std::string_view> fields = row_.read(row, fieldsWanted_);
    const auto date = dateKey(fieldAt(fields, dateColumn_));
    if (!date) {
        ++skipped_;
        return;
    }
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const std::string_view field = trimBlanks(fieldAt(fields, columns_[i]));
        if (field.empty()) continue;
        const bool daily3 = i < 2;
        const auto record = paddedDigits(field, daily3 ? 3 : 4);
        if (!record || !(daily3 ? daily3_ : daily4_).add(*date, *record)) ++skipped_;
    }
}

StateDailyDraws StateDailyReader::finish() {
    StateDailyDraws draws;
    draws.daily3 = daily3_.takeRecords();
    draws.daily4 = daily4_.takeRecords();
    draws.skipped = skipped_;
    return draws;
}

void WinningNumbersReader::addLine(std::string_view line, bool whole) {
    if (isBlankCsvLine(line) && whole) return;
    if (!headerFound_) {
        const std::vector<std::string> header = csvFields(line);
        numbersColumn_ = columnOf(header, kWinningNumbers);
        // A draw date, where the file has one, puts the draws in order whatever the file's order.
        dateColumn_ = columnOf(header, kDrawDate);
        fieldsWanted_ = fieldsWanted(std::array{numbersColumn_, dateColumn_});
        draws_.emplace(game_, dateColumn_.has_value());
        headerFound_ = true;
    } else if (!whole) {
        ++skipped_;
    } else {
        addRow(line);
    }
}

void WinningNumbersReader::addRow(std::string_view row) {
    const std::span<const std::string_view> fields = row_.read(row, fieldsWanted_);
    const auto record = drawRecord(game_, fieldAt(fields, numbersColumn_));
    const auto date = dateColumn_ ? dateKey(fieldAt(fields, dateColumn_)) : std::optional(0);
    if (!record || !date || !draws_->add(*date, *record)) ++skipped_;
}

ImportedDraws WinningNumbersReader::finish() {
    ImportedDraws draws;
    if (draws_) draws.records = draws_->takeRecords();
    draws.skipped = skipped_;
    return draws;
}

void PlainTextReader::addLine(std::string_view line, bool whole) {
    if (trimBlanks(line).empty() && whole) return;
    const auto record = whole ? drawRecord(game_, line) : std::nullopt;
    if (record) {
        draws_.records += *record;
    } else {
        ++draws_.skipped;
    }
}

StateDailyDraws readStateDaily(std::string_view text) {
    StateDailyReader reader;
    readAll(reader, text);
    return reader.finish();
}

ImportedDraws readWinningNumbers(std::string_view text, HistoryGame game) {
    WinningNumbersReader reader(game);
    readAll(reader, text);
    return reader.finish();
}

ImportedDraws readPlainText(std::string_view text, HistoryGame game) {
    PlainTextReader reader(game);
    readAll(reader, text);
    return reader.finish();
}
