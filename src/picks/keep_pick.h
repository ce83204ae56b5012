#pragma once

#include <cstdint>
#include <vector>

#include "picks/pick_line.h"

class FileSteps;

// Adds the game to the end of the pick book in one write, flushed, never through a link; a new
// book begins with its header. 0 when the game is kept, else why not; a failed write leaves the
// book as it was.
int keepPick(FileSteps& steps, const Pick& pick);

// The games of this run the pick book could not keep, and why, for the pick book screen to say.
struct UnkeptPicks {
    // Enough to tell what happened; a book that stays unwritable adds only to the total.
    static constexpr std::size_t kMostListed = 100;

    struct Unkept {
        Pick pick;
        int error = 0;
    };
    std::vector<Unkept> listed;  // the first ones, in the order played
    std::int64_t total = 0;

    void add(const Pick& pick, int error) {
        if (listed.size() < kMostListed) listed.push_back({pick, error});
        ++total;
    }
};
