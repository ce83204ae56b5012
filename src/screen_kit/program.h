#pragma once

#include <array>
#include <string>

#include "console/console.h"
#include "console/environment.h"
#include "files/file_steps.h"
#include "history/draw_counts.h"
#include "history/hit_result.h"
#include "picks/game_state.h"
#include "picks/keep_pick.h"
#include "picks/selection_store.h"
#include "screen_kit/settings.h"
#include "upkeep/history_store.h"

// The colour the game menu's banner last took, and when, for the calm banner.
struct BannerLook {
    int colour = -1;  // none yet
    float changedAt = 0;
};

// The records the program's routines share, handed to each of them by reference.
struct Program {
    Program(Console& c, FileSteps& f) : console(c), files(f) {}

    Console& console;
    // Every data file is read and written through these.
    FileSteps& files;
    // Where the files are, as the status screen shows it.
    std::string dataDirectory = ".";
    Environment environment;
    BannerLook banner;
    Settings settings;
    ColourScheme colours = kColourScheme;
    GameSelection game;
    PickState pick;
    SelectionStore store;
    // The games of this run the pick book could not keep.
    UnkeptPicks unkept;
    DrawCounts counts;
    CountsFile countsFile{files};
    float lottoNumber = 0;
    HitResult hit;
    std::array<Ball, 10> balls;  // [index - 1]

    DataBase dataBase() { return {files, countsFile, counts}; }
};
