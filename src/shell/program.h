#pragma once

#include <array>

#include "console/console.h"
#include "drawing/game_state.h"
#include "history/draw_counts.h"
#include "history/hit_result.h"
#include "selections/selection_store.h"
#include "shell/settings.h"

// The records the program's routines share, handed to each of them by reference.
struct Program {
    explicit Program(Console& c) : console(c) {}

    Console& console;
    Settings settings;
    ColourScheme colours = kColourScheme;
    GameSelection game;
    PickState pick;
    SelectionStore store;
    DrawCounts counts;
    CountsFile countsFile;
    float lottoNumber = 0;
    HitResult hit;
    std::array<Ball, 10> balls;  // [index - 1]
};
