#include "upkeep/import_formats.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "history/date_text.h"
#include "upkeep/csv_text.h"
#include "upkeep/draw_record.h"

namespace {

constexpr std::string_view kDrawDate = "Draw Date";
constexpr std::string_view kWinningNumbers = "Winning Numbers";
// Midday before evening, so the draws of one day keep the order they were drawn in.
constexpr std::array<std::string_view, 4> kDailyColumns{"Midday Daily #", "Evening Daily #",
                                                        "Midday Win 4 #", "Evening Win 4 #"};

// A key: the 24 bits of a packed date above the record, each field in bits of its own: four
// for a digit, six for a lotto number. The sort is stable, so draws of one date and time keep
// the order they came in without a word of it in the key.
constexpr int kDateShift = 40;

constexpr int fieldBits(const GameRecords& layout) { return layout.lotto() ? 6 : 4; }

constexpr std::size_t kLongestRecord = 12;
static_assert(std::all_of(kGameRecords.begin(), kGameRecords.end(), [](const GameRecords& g) {
    return static_cast<std::size_t>(g.recordLength()) <= kLongestRecord &&
           g.fields * fieldBits(g) <= kDateShift;
}));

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

// A run of digits: how many, eight at most, and the value of the first four.
struct DigitRun {
    std::size_t length;
    int value;
};

// The digits at `at`, eight bytes read at once, so that fields of one to four digits cost no
// guess at their length.
DigitRun digitRunAt(const char* at) {
    std::uint64_t bytes;
    std::memcpy(&bytes, at, sizeof bytes);
    // '0' to '9' become 0 to 9 and every other byte 10 or more.
    const std::uint64_t values = bytes ^ 0x3030303030303030;
    const std::uint64_t other =
        (((values & 0x7F7F7F7F7F7F7F7F) + 0x7676767676767676) | values) & 0x8080808080808080;
    const auto length = static_cast<std::size_t>(other ? std::countr_zero(other) / 8 : 8);
    if (length > 4) return {length, 0};
    // The digits in the top of four bytes, first the most significant, then in pairs, then whole.
    std::uint64_t digits = (values & ((std::uint64_t{1} << (8 * length)) - 1))
                           << (8 * (4 - length));
    digits = (digits * 10 + (digits >> 8)) & 0x00FF00FF;
    digits = (digits * 100 + (digits >> 16)) & 0xFFFF;
    return {length, static_cast<int>(digits)};
}

// The same one byte at a time, for digits that end before `end`.
DigitRun digitRunBefore(const char* at, const char* end) {
    DigitRun run{0, 0};
    for (; at != end && run.length < 8 && *at >= '0' && *at <= '9'; ++at, ++run.length)
        if (run.length < 4) run.value = run.value * 10 + (*at - '0');
    return run;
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
    : layout_(gameRecords(game)), dated_(dated) {}

void DrawsInDateOrder::add(const DrawDate& date, std::string_view record) {
    if (!dated_) {
        records_ += record;
        return;
    }
    std::uint64_t fields = 0;
    const auto width = static_cast<std::size_t>(layout_.fieldWidth);
    for (std::size_t at = 0; at < record.size(); at += width) {
        int value = 0;
        for (char c : record.substr(at, width)) value = value * 10 + (c - '0');
        fields = fields << fieldBits(layout_) | static_cast<std::uint64_t>(value);
    }
    keys_.push_back(std::uint64_t{PackedDates::pack(date)} << kDateShift | fields);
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
    const auto length = static_cast<std::size_t>(layout_.recordLength());
    // Reserved, not filled: the records take memory only as the keys give theirs back.
    draws.records.reserve(keys_.size() * length);
    draws.dates.reserve(keys_.size());
    std::array<char, kLongestRecord> out;
    const int bits = fieldBits(layout_);
    const std::uint64_t mask = (std::uint64_t{1} << bits) - 1;
    keys_.drain([&](std::uint64_t key) {
        draws.dates.pushPacked(static_cast<std::uint32_t>(key >> kDateShift));
        // The last field in the lowest bits.
        for (int f = layout_.fields; f-- > 0; key >>= bits) {
            const auto value = static_cast<int>(key & mask);
            if (layout_.fieldWidth == 2) {
                out[2 * f] = static_cast<char>('0' + value / 10);
                out[2 * f + 1] = static_cast<char>('0' + value % 10);
            } else {
                out[f] = static_cast<char>('0' + value);
            }
        }
        draws.records.append(out.data(), length);
    });
    return draws;
}

void StateDailyReader::addLine(std::string_view line, bool whole) {
    if (isBlankCsvLine(line) && whole) return;
    if (!headerFound_) {
        readHeader(line);
        headerFound_ = true;
    } else if (!whole) {
        ++skipped_;  // no row of draws is that long
    } else {
        addRow(line);
    }
}

void StateDailyReader::readHeader(std::string_view line) {
    const std::vector<std::string> header = csvFields(line);
    dateColumn_ = columnOf(header, kDrawDate);
    for (std::size_t i = 0; i < columns_.size(); ++i)
        columns_[i] = columnOf(header, kDailyColumns[i]);
    fieldsWanted_ = std::max(fieldsWanted(columns_), fieldsWanted(std::array{dateColumn_}));
    roles_.assign(fieldsWanted_, kPassedOver);
    if (dateColumn_) roles_[*dateColumn_] = kDate;
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i]) roles_[*columns_[i]] = static_cast<signed char>(i);
}

bool StateDailyReader::addPlainRow(std::string_view row) {
    std::array<int, 4> draws{DailyRows::kNoDraw, DailyRows::kNoDraw, DailyRows::kNoDraw,
                             DailyRows::kNoDraw};
    std::array<bool, 4> tooLong{};
    int date = -1;
    const char* at = row.data();
    const char* const end = at + row.size();
    for (std::size_t column = 0; column < fieldsWanted_; ++column) {
        const signed char role = roles_[column];
        if (role == kDate) {
            if (end - at < 10 || (end - at > 10 && at[10] != ',')) return false;
            const auto key = slashedDateKey(at);
            if (!key) return false;
            date = *key;
            at += 10;
        } else if (role == kPassedOver) {
            for (; at != end && *at != ','; ++at)
                if (*at == '"') return false;
        } else {
            // Eight bytes at once where the row has them; its last field, most often, one by one.
            const DigitRun run = end - at >= 8 ? digitRunAt(at) : digitRunBefore(at, end);
            const auto r = static_cast<std::size_t>(role);
            at += run.length;
            // More digits than a draw has: the field is no draw.
            for (; at < end && *at != ','; ++at)
                if (*at < '0' || *at > '9') return false;
            tooLong[r] = run.length > (role < 2 ? 3u : 4u);
            if (run.length > 0 && !tooLong[r]) draws[r] = run.value;
        }
        if (at == end) break;
        ++at;  // the comma
    }
    if (date < 0) return false;
    for (const bool skipped : tooLong) skipped_ += skipped;
    addDrawsOf(date, draws);
    return true;
}

void StateDailyReader::addDrawsOf(int date, const std::array<int, 4>& draws) {
    // The date is real but for a year 0, which no dates file holds.
    const int year = date / 10000;
    const std::uint32_t day =
        year == 0 ? 0 : PackedDates::packReal(year, date / 100 % 100, date % 100, ' ') >> 2;
    rows_.add(day, draws[0], draws[1], draws[2], draws[3]);
}

void StateDailyReader::addRow(std::string_view row) {
    if (addPlainRow(row)) return;
    const std::span<const std::string_view> fields = row_.read(row, fieldsWanted_);
    const auto date = dateKey(fieldAt(fields, dateColumn_));
    if (!date) {
        ++skipped_;
        return;
    }
    std::array<int, 4> draws{};
    for (std::size_t i = 0; i < columns_.size(); ++i) {
        const auto draw = DailyRows::drawIn(fieldAt(fields, columns_[i]), i < 2 ? 3 : 4);
        if (!draw) ++skipped_;
        draws[i] = draw.value_or(DailyRows::kNoDraw);
    }
    addDrawsOf(*date, draws);
}

const DailyRows& StateDailyReader::finish() {
    rows_.sort();
    return rows_;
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
    if (!record || !date) {
        ++skipped_;
        return;
    }
    draws_->add(dateOfKey(*date, ' '), *record);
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
    const DailyRows& rows = reader.finish();
    StateDailyDraws draws;
    draws.skipped = reader.skipped();
    for (const HistoryGame game : {HistoryGame::daily3, HistoryGame::daily4}) {
        std::string& records = game == HistoryGame::daily3 ? draws.daily3 : draws.daily4;
        PackedDates& dates = game == HistoryGame::daily3 ? draws.daily3Dates : draws.daily4Dates;
        rows.writeRecords(game, [&](std::string_view piece) {
            records += piece;
            return true;
        });
        rows.forEachDraw(game, [&](int, std::uint32_t day, std::uint32_t time) {
            dates.pushPacked(day == 0 ? 0 : day << 2 | time);
        });
    }
    return draws;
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
