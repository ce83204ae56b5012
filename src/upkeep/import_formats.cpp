#include "upkeep/import_formats.h"

#include <algorithm>

#include "history/date_text.h"
#include "upkeep/csv_text.h"
#include "upkeep/draw_record.h"

namespace {

constexpr std::string_view kDrawDate = "Draw Date";
constexpr std::string_view kWinningNumbers = "Winning Numbers";
// Midday before evening, so the draws of one day keep the order they were drawn in.
constexpr std::array<std::string_view, 4> kDailyColumns{"Midday Daily #", "Evening Daily #",
                                                        "Midday Win 4 #", "Evening Win 4 #"};

// A key: the 24 bits of a packed date above 40 bits of order of arrival, or for a daily draw
// 26 of arrival and 14 of the record's digits as a number. Any import the size cap lets
// through has far fewer than 2^26 draws of one game.
constexpr int kDateShift = 40;
constexpr int kValueBits = 14;
constexpr int kPackedArrivalBits = kDateShift - kValueBits;
constexpr std::uint64_t kArrivalMask = (std::uint64_t{1} << kDateShift) - 1;

DrawDate dateOfKey(int key, char time) { return {key / 10000, key / 100 % 100, key % 100, time}; }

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

DrawsInDateOrder::DrawsInDateOrder(HistoryGame game, bool dated)
    : recordLength_(gameRecords(game).recordLength()),
      packed_(!gameRecords(game).lotto()),
      dated_(dated) {}

bool DrawsInDateOrder::add(const DrawDate& date, std::string_view record) {
    if (!dated_) {
        records_ += record;
        return true;
    }
    const std::uint64_t dateBits = std::uint64_t{PackedDates::pack(date)} << kDateShift;
    if (packed_) {
        if (arrived_ >> kPackedArrivalBits) return false;
        std::uint64_t value = 0;
        for (char c : record) value = value * 10 + static_cast<std::uint64_t>(c - '0');
        keys_.push_back(dateBits | arrived_++ << kValueBits | value);
        return true;
    }
    keys_.push_back(dateBits | arrived_++);
    records_ += record;
    return true;
}

ImportedDraws DrawsInDateOrder::take() {
    ImportedDraws draws;
    if (!dated_) {
        draws.records = std::move(records_);
        return draws;
    }
    // By day first, which the state's file, newest first with midday before evening in each
    // row, gives in one pass; a day's midday and evening are then in order already, and the
    // second sort only finds so, unless one day's draws came in on several rows.
    keys_.sortStablyAbove(kDateShift + 2);
    keys_.sortStablyAbove(kDateShift);
    draws.records.reserve(keys_.size() * static_cast<std::size_t>(recordLength_));
    draws.dates.reserve(keys_.size());
    const auto length = static_cast<std::size_t>(recordLength_);
    keys_.drain([&](std::uint64_t key) {
        draws.dates.pushPacked(static_cast<std::uint32_t>(key >> kDateShift));
        std::string& sorted = draws.records;
        if (packed_) {
            std::uint64_t value = key & ((1u << kValueBits) - 1);
            const std::size_t at = sorted.size();
            sorted.append(length, '0');
            for (std::size_t d = length; d-- > 0; value /= 10)
                sorted[at + d] = static_cast<char>('0' + value % 10);
        } else {
            const std::uint64_t arrival = key & kArrivalMask;
            sorted.append(records_, static_cast<std::size_t>(arrival) * length, length);
        }
    });
    records_ = {};
    return draws;
}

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
    std::array<int, 4> draws{};
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const auto draw = (i < 2 ? daily3_ : daily4_).drawIn(fieldAt(fields, columns_[i]));
        if (!draw) ++skipped_;
        draws[i] = draw.value_or(DailyRowDraws::kNoDraw);
    }
    // The date is real but for a year 0, which no dates file holds.
    const int year = *date / 10000;
    const std::uint32_t midday =
        year == 0 ? 0 : PackedDates::packReal(year, *date / 100 % 100, *date % 100, 'M');
    daily3_.add(midday, draws[0], draws[1]);
    daily4_.add(midday, draws[2], draws[3]);
}

StateDailyDraws StateDailyReader::finish() {
    StateDailyDraws draws;
    daily3_.take(draws.daily3, draws.daily3Dates);
    daily4_.take(draws.daily4, draws.daily4Dates);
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
    // One draw a day, or its time not known: the time is left blank.
    if (!record || !date || !draws_->add(dateOfKey(*date, ' '), *record)) ++skipped_;
}

ImportedDraws WinningNumbersReader::finish() {
    ImportedDraws draws;
    if (draws_) draws = draws_->take();
    draws.skipped = skipped_;
    return draws;
}

void PlainTextReader::addLine(std::string_view line, bool whole) {
    if (trimBlanks(line).empty() && whole) return;
    // A date the line starts with is the draw's; the draws keep the order of the lines.
    const auto dated = leadingDrawDate(line);
    const auto record = whole ? drawRecord(game_, dated ? dated->rest : line) : std::nullopt;
    if (record) {
        draws_.records += *record;
        draws_.dates.push_back(dated ? dated->date : DrawDate{});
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
