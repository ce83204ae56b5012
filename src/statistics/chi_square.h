#pragma once

#include <optional>
#include <vector>

#include "history/history_game.h"
#include "statistics/number_frequency.h"

// Q(a, x), the regularised upper incomplete gamma function, for a > 0 and x >= 0.
double regularisedUpperGamma(double a, double x);
// The chance that chance alone gives a chi-square figure of at least this much.
double chiSquareTail(double chiSquare, int degreesOfFreedom);

// How far the hits of a game's numbers lie from an even spread.
struct Spread {
    double chiSquare = 0;
    int degreesOfFreedom = 0;
    double p = 1;
    // The hits an even spread gives each number; below 5 the figure tells nothing.
    double expectedHits = 0;
    bool withinChance() const { return p >= 0.05; }
    bool enoughHits() const { return expectedHits >= 5; }
};

// None when no field of the history holds one of the game's numbers. The six numbers of a lotto
// draw are all different, which makes the plain figure run low; it is scaled by (k - 1)/(k - 6)
// for k numbers so that it follows the chi-square table all the same.
std::optional<Spread> spreadOf(HistoryGame game, const std::vector<NumberFigures>& numbers);
