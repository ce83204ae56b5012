#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "history/draw_date.h"
#include "picks/dated_draws.h"
#include "picks/pick_line.h"

// How a game fared in one draw: in the daily games one of the three below, in the lotto games
// how many of its numbers the draw held.
inline constexpr int kNoMatch = 0;
inline constexpr int kBoxMatch = 1;       // the same digits in another order, each as often
inline constexpr int kStraightMatch = 2;  // the same digits in the same order
// The fewest lotto numbers that count as a match.
inline constexpr int kLottoMatchToTell = 3;

struct DrawMatch {
    DrawDate date;
    int score = kNoMatch;
};

// Whether a game's score in a draw is a match worth telling.
bool matchedSomething(HistoryGame game, int score);

enum class PickStatus { checked, waiting, noDates };

// A game against the draws held after it was picked.
struct PickResult {
    PickStatus status = PickStatus::waiting;
    DrawMatch playedFor;  // the first draw held after the game was picked, when checked
    // The best of the draws held after that one, the latest of equals; none while there is
    // none, and none from checkPlayedFor.
    std::optional<DrawMatch> bestLater;
};

// The draw played for only: a search, however long the history.
PickResult checkPlayedFor(const DatedDraws& draws, const Pick& pick);
// A page of games, each with its best later draw too: one pass, for each game on the page, over
// the draws held after the earliest of its games.
std::vector<PickResult> checkPicks(const DatedHistories& histories, std::span<const Pick> picks);

// The whole book in a line, built a game at a time: nothing is kept of the games themselves.
struct PickSummary {
    std::int64_t kept = 0;     // games
    std::int64_t damaged = 0;  // lines that are no game
    std::int64_t matched = 0;  // games whose draw played for was a match worth telling
    // For each game, the best match worth telling among the draws played for, the latest of
    // equals.
    std::array<std::optional<DrawMatch>, 4> best;

    void add(const Pick& pick, const PickResult& result);
};

class PickBookReader;
// The summary of the book from its first line to its last, each game checked against the draw
// it was played for: one pass over the book and a search in the history per game. A summary
// whose reading shouldStop, asked now and then, ends counts the games read before.
PickSummary summarisePickBook(
    PickBookReader& book, const DatedHistories& histories,
    const std::function<bool()>& shouldStop = [] { return false; });
