#pragma once

#include <array>
#include <string>

// The game chosen in the game menu.
struct GameSelection {
    int pickCount = 0;    // 3, 4 or 6; 0 while none is chosen
    int numberRange = 0;  // 40 or 54 for the lotto games, else 0
    int lottoMode = 0;    // 1 once the lotto sub-menu was shown
};

// The pick in progress.
struct PickState {
    int pickIndex = 0;
    int picksWanted = 0;
    int chosenBall = 0;
    std::array<float, 6> currentPicks{};  // [position - 1]
    std::string verdict;
};

struct Ball {
    int column = 17;
    int row = 18;
    int previousColumn = 17;
    int previousRow = 18;
    std::string label;
};

// The player answers "R" or "r" to throw a number back; anything else lets it stand.
inline bool isRejected(const PickState& pick) { return pick.verdict == "R" || pick.verdict == "r"; }
