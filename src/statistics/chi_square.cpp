/*
 * Tells how likely chance alone is to spread hits as unevenly as a game's numbers show. spreadOf
 * sums the squared distances from an even share and passes the figure to chiSquareTail, which
 * halves it and the degrees of freedom for the incomplete gamma function. That function picks
 * whichever of two expansions converges fast for its arguments.
 */
#include "statistics/chi_square.h"

#include <cmath>
#include <limits>

#include "history/history_game.h"

namespace {

constexpr double kPrecision = 1e-15;
constexpr int kMostTerms = 10000;

// x^a e^-x / Gamma(a), the factor both expansions share.
double gammaFactor(double a, double x) { return std::exp(a * std::log(x) - x - std::lgamma(a)); }

// The series of the lower function P(a, x); it converges fast for x < a + 1.
double lowerSeries(double a, double x) {
    double term = 1 / a;
    double sum = term;
    for (int n = 1; n < kMostTerms && std::fabs(term) > std::fabs(sum) * kPrecision; ++n) {
        // For a = 1 and x = 1 the terms are 1, 1/2, 1/6 and so on; their sum 1.718 times the
        // factor 0.368 gives 0.632.
        term *= x / (a + n);
        sum += term;
    }
    return sum * gammaFactor(a, x);
}

// The continued fraction of Q(a, x), by Lentz's method; it converges fast for x >= a + 1.
double upperFraction(double a, double x) {
    // Takes the place of a denominator near zero, so that no step divides by zero.
    constexpr double tiny = std::numeric_limits<double>::min() / kPrecision;
    double b = x + 1 - a;
    double c = 1 / tiny;
    double d = 1 / b;
    double fraction = d;
    for (int i = 1; i < kMostTerms; ++i) {
        const double an = -i * (i - a);
        b += 2;
        d = an * d + b;
        if (std::fabs(d) < tiny) d = tiny;
        c = b + an / c;
        if (std::fabs(c) < tiny) c = tiny;
        d = 1 / d;
        const double step = d * c;
        fraction *= step;
        if (std::fabs(step - 1) < kPrecision) break;
    }
    return fraction * gammaFactor(a, x);
}

}  // namespace

double regularisedUpperGamma(double a, double x) {
    // Written as a negation so that a NaN also gives 1.
    if (!(x > 0)) return 1;
    // Infinity would make the factor infinity less infinity, a NaN.
    if (std::isinf(x)) return 0;
    return x < a + 1 ? 1 - lowerSeries(a, x) : upperFraction(a, x);
}

double chiSquareTail(double chiSquare, int degreesOfFreedom) {
    return regularisedUpperGamma(degreesOfFreedom / 2.0, chiSquare / 2.0);
}

std::optional<Spread> spreadOf(HistoryGame game, const std::vector<NumberFigures>& numbers) {
    double total = 0;
    for (const NumberFigures& figures : numbers) total += static_cast<double>(figures.hits);
    // No hits would mean dividing by an expected 0, and a single number leaves no degree of
    // freedom.
    if (total == 0 || numbers.size() < 2) return std::nullopt;
    const double k = static_cast<double>(numbers.size());
    const double expected = total / k;
    double chiSquare = 0;
    for (const NumberFigures& figures : numbers) {
        const double off = static_cast<double>(figures.hits) - expected;
        // Hits of 8 and 12 have 10 expected, and give 0.4 + 0.4 = 0.8.
        chiSquare += off * off / expected;
    }
    const GameRecords& records = gameRecords(game);
    // With 40 numbers and 6 fields the figure grows by 39/34, about 1.15; k has to be above the
    // field count.
    if (records.lotto()) chiSquare *= (k - 1) / (k - records.fields);
    Spread spread;
    spread.chiSquare = chiSquare;
    spread.degreesOfFreedom = static_cast<int>(numbers.size()) - 1;
    spread.p = chiSquareTail(chiSquare, spread.degreesOfFreedom);
    spread.expectedHits = expected;
    return spread;
}
