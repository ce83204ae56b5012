#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "history/draw_date.h"
#include "history/history_game.h"

struct PickedAt;

// When a draw counts as held, local time, as HHMM: a game picked before then was played for it.
inline constexpr int kMiddayDrawTime = 1430;
inline constexpr int kEveningDrawTime = 2230;
inline constexpr int kUntimedDrawTime = 2359;

// Whether draw a was held before draw b, both dated.
bool heldBefore(const DrawDate& a, const DrawDate& b);

// One game's dated draws in the order they were held, each kept as a code that a game is
// checked against at once: 12 bytes a draw.
class DatedDraws {
public:
    explicit DatedDraws(HistoryGame game) : game_(game) {}

    // Only the draws held from the day of the moment on are kept: games picked since then are
    // checked as if every draw were, the earlier draws only counted. A moment of year 0 keeps
    // them all.
    void keepFrom(const PickedAt& moment);
    // Whether every draw held after the moment is kept.
    bool keepsAfter(const PickedAt& moment) const;

    // Room for as many draws as the history holds, so that adding them moves none.
    void reserve(std::size_t records);
    // One draw record as the history holds it, with its date, in record order. A draw without
    // a date, or with no real one, cannot be placed in time and is left out.
    void add(const DrawDate& date, std::string_view record);
    // Once every draw is in: puts them in the order held where their dates did not come in it,
    // draws of the same time keeping their record order.
    void finish();

    HistoryGame game() const { return game_; }
    // Whether records were added and none of them could be placed in time.
    bool noneDated() const { return records_ > 0 && dated_ == 0; }
    std::size_t size() const { return held_.size(); }
    // The first draw held after the moment; size() when there is none yet.
    std::size_t firstAfter(const PickedAt& moment) const;
    DrawDate date(std::size_t draw) const;
    std::uint64_t code(std::size_t draw) const { return codes_[draw]; }

    // The code of a game's numbers, or of a record's fields: for the daily games the digits in
    // order in the low 16 bits and how often each occurs above them, for the lotto games a bit
    // for each number.
    static std::uint64_t dailyCode(const std::array<int, 4>& digits, int count);
    static std::uint64_t lottoCode(const std::array<int, 6>& numbers);

private:
    HistoryGame game_;
    std::int64_t records_ = 0;
    std::int64_t dated_ = 0;
    std::uint32_t keptFrom_ = 0;       // the first held key kept
    std::vector<std::uint32_t> held_;  // when held: date and time slot, larger is later
    std::vector<std::uint64_t> codes_;
};

// The dated draws of the four games.
struct DatedHistories {
    std::array<DatedDraws, 4> games{
        DatedDraws(HistoryGame::daily3), DatedDraws(HistoryGame::daily4),
        DatedDraws(HistoryGame::cash40), DatedDraws(HistoryGame::lotto54)};

    // Which games' draws were read from their files.
    std::array<bool, 4> read{};

    const DatedDraws& of(HistoryGame game) const { return games[static_cast<std::size_t>(game)]; }
    DatedDraws& of(HistoryGame game) { return games[static_cast<std::size_t>(game)]; }
};
