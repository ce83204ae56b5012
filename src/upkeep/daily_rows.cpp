#include "upkeep/daily_rows.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <type_traits>
#include <vector>

#include "history/date_record.h"
#include "history/packed_dates.h"

using namespace daily_rows_detail;

namespace {

// Every draw spelled out with four digits, so that a record is one copy.
constexpr std::array<char, 40000> kFourDigits = [] {
    std::array<char, 40000> digits{};
    for (std::size_t n = 0; n < 10000; ++n)
        for (std::size_t d = 0, rest = n; d < 4; ++d, rest /= 10)
            digits[4 * n + 3 - d] = static_cast<char>('0' + rest % 10);
    return digits;
}();

std::uint64_t pairOf(int midday, int evening, std::uint32_t none) {
    const auto value = [&](int draw) {
        return draw == DailyRows::kNoDraw ? std::uint64_t{none} : static_cast<std::uint64_t>(draw);
    };
    return value(midday) * static_cast<std::uint64_t>(none + 1) + value(evening);
}

DrawDate dateOfDay(std::uint32_t day, char time) {
    return PackedDates::unpack(day << 2 | (time == 'M' ? 1u : 2u));
}

// A draw as the rows give it, held until a batch of them is spelled out at once: the spelling
// then runs over plain values, with nothing it writes able to stand for its own place.
struct Given {
    std::uint32_t draw;
    std::uint32_t date;  // PackedDates' bits, 0 when not real
};

// Draws spelled out at a time: a piece of 24 to 72 KB written at once.
constexpr std::size_t kBatch = 8192;

// Gathers the draws in batches; spell(batch, out) spells a batch out at out, and each piece
// goes to put.
template <typename Spell>
bool writeInPieces(const DailyRows& rows, HistoryGame game, std::size_t length, Spell&& spell,
                   const PieceSink& put) {
    std::vector<Given> batch(kBatch);
    std::string piece(kBatch * length, '\0');
    std::size_t held = 0;
    bool written = true;
    const auto flush = [&] {
        spell(std::span<const Given>(batch).first(held), piece.data());
        written = put({piece.data(), held * length});
        held = 0;
    };
    rows.forEachDraw(game, [&](int draw, std::uint32_t day, std::uint32_t time) {
        if (!written) return;
        batch[held++] = {static_cast<std::uint32_t>(draw), day == 0 ? 0 : day << 2 | time};
        if (held == kBatch) flush();
    });
    if (written && held > 0) flush();
    return written;
}

}  // namespace

void DailyRows::note(GameDraws& game, std::uint32_t day, int midday, int evening) {
    const int drawn = (midday != kNoDraw) + (evening != kNoDraw);
    game.draws += static_cast<std::size_t>(drawn);
    if (drawn == 0 || day == 0) return;
    if (game.firstDay == 0 || day < game.firstDay) {
        game.firstDay = day;
        game.middayOnFirst = false;
    }
    if (day == game.firstDay) game.middayOnFirst = game.middayOnFirst || midday != kNoDraw;
    if (day > game.lastDay) {
        game.lastDay = day;
        game.eveningOnLast = false;
    }
    if (day == game.lastDay) game.eveningOnLast = game.eveningOnLast || evening != kNoDraw;
}

void DailyRows::add(std::uint32_t day, int daily3Midday, int daily3Evening, int daily4Midday,
                    int daily4Evening) {
    const std::size_t row = rows_.size();
    if (row >> kStretchBits == bases_.size()) bases_.push_back(day);
    const std::int64_t distance =
        static_cast<std::int64_t>(day) - static_cast<std::int64_t>(bases_.back()) + kBias;
    std::uint64_t field = static_cast<std::uint64_t>(distance);
    if (distance < 0 || static_cast<std::uint64_t>(distance) >= kFar) {
        faraway_.push_back(std::uint64_t{row} << 22 | day);
        field = kFar;
    }
    const std::uint64_t draws = pairOf(daily4Midday, daily4Evening, kDaily4None) << kDaily3Bits |
                                pairOf(daily3Midday, daily3Evening, kDaily3None);
    rows_.push_back(field << kDrawBits | draws);
    if (row > 0) {
        ascending_ = ascending_ && day >= lastDay_;
        descending_ = descending_ && day <= lastDay_;
    }
    lastDay_ = day;
    note(games_[0], day, daily3Midday, daily3Evening);
    note(games_[1], day, daily4Midday, daily4Evening);
}

std::uint32_t DailyRows::farDayOf(std::size_t row) const {
    const auto far = std::lower_bound(faraway_.begin(), faraway_.end(), std::uint64_t{row} << 22);
    return static_cast<std::uint32_t>(*far & ((std::uint64_t{1} << 22) - 1));
}

void DailyRows::sort() {
    if (ascending_ || descending_ || moved_) return;
    // The rows' numbers are in the order they came, so keys of one day keep it.
    for (std::size_t row = 0; row < rows_.size(); ++row)
        order_.push_back(std::uint64_t{dayOf(row)} << kRowBits | row);
    order_.sortStablyAbove(kRowBits);
    moved_ = true;
}

std::optional<DrawDate> DailyRows::firstDate(HistoryGame game) const {
    const GameDraws& g = games_[index(game)];
    if (g.firstDay == 0) return std::nullopt;
    return dateOfDay(g.firstDay, g.middayOnFirst ? 'M' : 'E');
}

std::optional<DrawDate> DailyRows::lastDate(HistoryGame game) const {
    const GameDraws& g = games_[index(game)];
    if (g.lastDay == 0) return std::nullopt;
    return dateOfDay(g.lastDay, g.eveningOnLast ? 'E' : 'M');
}

bool DailyRows::writeRecords(HistoryGame game, const PieceSink& put) const {
    const std::size_t length = game == HistoryGame::daily4 ? 4 : 3;
    // Each length a loop of its own, so that a record is a copy of a size known when compiled.
    const auto spellAs = [](std::span<const Given> batch, char* out, auto length) {
        for (const Given& given : batch) {
            std::memcpy(out, &kFourDigits[4 * given.draw + 4 - length], length);
            out += length;
        }
    };
    const auto spell = [&](std::span<const Given> batch, char* out) {
        if (length == 4)
            spellAs(batch, out, std::integral_constant<std::size_t, 4>{});
        else
            spellAs(batch, out, std::integral_constant<std::size_t, 3>{});
    };
    return writeInPieces(*this, game, length, spell, put);
}

bool DailyRows::writeDates(HistoryGame game, const PieceSink& put) const {
    const auto spell = [](std::span<const Given> batch, char* out) {
        // A day's draws follow one another, so its date is spelled out once for them all.
        std::uint32_t spelledDay = 0;
        char record[kDateRecordLength];
        PackedDates::spellRecord(0, record);
        for (const Given& given : batch) {
            const std::uint32_t day = given.date >> 2;
            if (day != spelledDay) {
                PackedDates::spellRecord(given.date, record);
                spelledDay = day;
            }
            std::memcpy(out, record, sizeof record);
            if (day != 0) out[8] = (given.date & 3) == kMiddayTime ? 'M' : 'E';
            out += kDateRecordLength;
        }
    };
    return writeInPieces(*this, game, kDateRecordLength, spell, put);
}

AddedDraws addedDraws(const DailyRows& rows, HistoryGame game) {
    AddedDraws added;
    added.draws = rows.draws(game);
    added.anyDated = rows.firstDate(game).has_value();
    added.writeRecords = [&rows, game](const PieceSink& put) {
        return rows.writeRecords(game, put);
    };
    added.writeDates = [&rows, game](const PieceSink& put) { return rows.writeDates(game, put); };
    return added;
}
