#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "history/csv_fields.h"
#include "history/draw_date.h"
#include "history/history_game.h"
#include "upkeep/added_draws.h"
#include "upkeep/chunked_keys.h"

namespace daily_rows_detail {

// A row's key: 17 bits of day above 47 of draws, Daily 4's pair above Daily 3's.
inline constexpr int kDrawBits = 47;
// Rows come in stretches of 4096, each day told from the stretch's first: a few decades of the
// state's draws, or a few years of rows many a day, all lie within the 17 bits. A day further
// away is kept apart.
inline constexpr int kStretchBits = 12;
inline constexpr std::uint64_t kFar = (std::uint64_t{1} << (64 - kDrawBits)) - 1;
inline constexpr std::int64_t kBias = std::int64_t{1} << (64 - kDrawBits - 1);
inline constexpr std::uint64_t kDrawMask = (std::uint64_t{1} << kDrawBits) - 1;
inline constexpr int kDaily3Bits = 20;
inline constexpr std::uint64_t kDaily3Mask = (std::uint64_t{1} << kDaily3Bits) - 1;
// A pair of draws as one number, a missing draw as one above the highest.
inline constexpr std::uint32_t kDaily3None = 1000, kDaily4None = 10000;
// Rows keyed by their number within the sorted keys.
inline constexpr int kRowBits = 42;
inline constexpr std::uint64_t kRowMask = (std::uint64_t{1} << kRowBits) - 1;
// A draw's time as PackedDates holds it.
inline constexpr std::uint32_t kMiddayTime = 1, kEveningTime = 2;

}  // namespace daily_rows_detail

// Both daily games' draws from the rows of the state's CSV, a row in eight bytes: its four
// draws and its day, told as the distance from the first day of its stretch of rows. Rows that
// come in order of day, or in exactly the reverse order, as the state's file does, are never
// moved; others are put in order through a key a row. The records and their dates are spelled
// out only as they are written, so that the largest file needs no more than its rows in memory.
class DailyRows {
public:
    // A column with no draw in it.
    static constexpr int kNoDraw = -1;

    DailyRows() = default;
    DailyRows(const DailyRows&) = delete;
    DailyRows& operator=(const DailyRows&) = delete;

    // The value of a field as a draw of so many digits: kNoDraw when it is blank, nullopt when
    // it is no draw. The state's file drops leading zeros, so "7" in a Daily 3 column is 007.
    static std::optional<int> drawIn(std::string_view field, int digits) {
        field = trimBlanks(field);
        if (field.empty()) return kNoDraw;
        if (field.size() > static_cast<std::size_t>(digits)) return std::nullopt;
        int value = 0;
        for (char c : field) {
            if (c < '0' || c > '9') return std::nullopt;
            value = value * 10 + (c - '0');
        }
        return value;
    }

    // A row's draws, each a value or kNoDraw, of the day PackedDates gives a date (without its
    // time), 0 for a date that is not real. Throws bad_alloc when no more rows can be held.
    void add(std::uint32_t day, int daily3Midday, int daily3Evening, int daily4Midday,
             int daily4Evening);
    // Puts the rows in order of day, rows of one day keeping the order they came in. Once the
    // last row is added, before any is spelled out.
    void sort();

    // How many draws the game has, and the first and last date known of them.
    std::size_t draws(HistoryGame game) const { return games_[index(game)].draws; }
    std::optional<DrawDate> firstDate(HistoryGame game) const;
    std::optional<DrawDate> lastDate(HistoryGame game) const;

    // The game's draws in order by day, then midday before evening, each as visit(draw, day,
    // time) with the day and time as PackedDates holds them (day 0 when the row's date is not
    // real). A day on several rows gives all its midday draws first; a row without a real date
    // keeps its two together.
    template <typename Visit>
    void forEachDraw(HistoryGame game, Visit&& visit) const;

    // The game's records, then its dates file records, in order, a piece at a time to put;
    // false as soon as put is.
    bool writeRecords(HistoryGame game, const PieceSink& put) const;
    bool writeDates(HistoryGame game, const PieceSink& put) const;

private:
    // What is known of one game's draws as the rows come.
    struct GameDraws {
        std::size_t draws = 0;
        std::uint32_t firstDay = 0, lastDay = 0;  // of a draw with a real date; 0 for none yet
        bool middayOnFirst = false, eveningOnLast = false;
    };
    static std::size_t index(HistoryGame game) { return game == HistoryGame::daily3 ? 0 : 1; }
    void note(GameDraws& game, std::uint32_t day, int midday, int evening);
    std::uint32_t dayOf(std::size_t row) const {
        using namespace daily_rows_detail;
        const std::uint64_t field = rows_[row] >> kDrawBits;
        if (field == kFar) return farDayOf(row);
        return static_cast<std::uint32_t>(static_cast<std::int64_t>(bases_[row >> kStretchBits]) +
                                          static_cast<std::int64_t>(field) - kBias);
    }
    std::uint32_t farDayOf(std::size_t row) const;
    template <bool kDaily3, typename Visit>
    void forEachDrawOf(Visit& visit) const;
    // The draws of rows of one day, rows first to end as rowAt(i) gives them.
    template <bool kDaily3, typename Visit, typename RowAt>
    void visitDay(std::uint32_t day, std::size_t first, std::size_t end, RowAt&& rowAt,
                  Visit& visit) const;

    ChunkedKeys rows_;                    // a row's day, then its four draws
    std::vector<std::uint32_t> bases_;    // the first day of each stretch of rows
    std::vector<std::uint64_t> faraway_;  // a row and its day, for a day too far from its base
    ChunkedKeys order_;                   // a row's day and number, once sorted, when moved
    bool ascending_ = true, descending_ = true, moved_ = false;
    std::uint32_t lastDay_ = 0;
    GameDraws games_[2];
};

// The game's draws as a change adds them, spelled out from the rows as they are written; the
// rows must outlast the change.
AddedDraws addedDraws(const DailyRows& rows, HistoryGame game);

template <bool kDaily3, typename Visit, typename RowAt>
void DailyRows::visitDay(std::uint32_t day, std::size_t first, std::size_t end, RowAt&& rowAt,
                         Visit& visit) const {
    using namespace daily_rows_detail;
    // Known when compiled, so that a pair is parted without a division.
    constexpr std::uint32_t none = kDaily3 ? kDaily3None : kDaily4None, span = none + 1;
    const auto pair = [&](std::size_t row) {
        const std::uint64_t draws = rows_[row] & kDrawMask;
        return static_cast<std::uint32_t>(kDaily3 ? draws & kDaily3Mask : draws >> kDaily3Bits);
    };
    const auto midday = [&](std::uint32_t both) {
        if (both / span != none) visit(static_cast<int>(both / span), day, kMiddayTime);
    };
    const auto evening = [&](std::uint32_t both) {
        if (both % span != none) visit(static_cast<int>(both % span), day, kEveningTime);
    };
    if (end - first == 1 || day == 0) {
        for (std::size_t i = first; i < end; ++i) {
            const std::uint32_t both = pair(rowAt(i));
            midday(both);
            evening(both);
        }
        return;
    }
    for (std::size_t i = first; i < end; ++i) midday(pair(rowAt(i)));
    for (std::size_t i = first; i < end; ++i) evening(pair(rowAt(i)));
}

template <typename Visit>
void DailyRows::forEachDraw(HistoryGame game, Visit&& visit) const {
    if (game == HistoryGame::daily3)
        forEachDrawOf<true>(visit);
    else
        forEachDrawOf<false>(visit);
}

template <bool kDaily3, typename Visit>
void DailyRows::forEachDrawOf(Visit& visit) const {
    using namespace daily_rows_detail;
    const std::size_t n = rows_.size();
    if (moved_) {
        const auto rowAt = [&](std::size_t i) {
            return static_cast<std::size_t>(order_[i] & kRowMask);
        };
        for (std::size_t first = 0, end; first < n; first = end) {
            const std::uint64_t day = order_[first] >> kRowBits;
            for (end = first + 1; end < n && order_[end] >> kRowBits == day;) ++end;
            visitDay<kDaily3>(static_cast<std::uint32_t>(day), first, end, rowAt, visit);
        }
        return;
    }
    const auto same = [](std::size_t i) { return i; };
    if (n == 0) return;
    // Each row's day read once: the one that ends a day's rows begins the next.
    if (ascending_) {
        std::uint32_t day = dayOf(0), next = 0;
        for (std::size_t first = 0, end; first < n; first = end, day = next) {
            for (end = first + 1; end < n && (next = dayOf(end)) == day;) ++end;
            visitDay<kDaily3>(day, first, end, same, visit);
        }
        return;
    }
    // Newest first: each day's rows, the last day's first, in the order they came.
    std::uint32_t day = dayOf(n - 1), before = 0;
    for (std::size_t end = n, first; end > 0; end = first, day = before) {
        for (first = end - 1; first > 0 && (before = dayOf(first - 1)) == day;) --first;
        visitDay<kDaily3>(day, first, end, same, visit);
    }
}
