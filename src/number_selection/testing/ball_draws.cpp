/*
 * Builds the random values that make a draw, or a whole machine run, come out as chosen.
 */
#include "number_selection/testing/ball_draws.h"

// Aims at the middle of a step, so rounding cannot reach a neighbour.
float drawGiving(int whole, int range) {
    return (static_cast<float>(whole) + 0.5f) / static_cast<float>(range);
}

std::vector<float> runWhereBallLeaves(int k) {
    std::vector<float> draws;
    for (int j = 1; j <= 10; ++j) draws.push_back(drawGiving(j == k ? 21 : 4 * (j - 1), 43));
    const std::vector<float> standStill{0, 0, 0, 0};
    const std::vector<float> riseFour{0, drawGiving(4, 5), 0, 0.9f};
    for (int pass = 1; pass <= 2; ++pass) {
        // The second pass stops at ball k: for 7 that makes 10 + 40 + 28 = 78 values.
        for (int j = 1; j <= (pass == 1 ? 10 : k); ++j) {
            const auto& step = j == k ? riseFour : standStill;
            draws.insert(draws.end(), step.begin(), step.end());
        }
    }
    return draws;
}
