#pragma once

#include <string_view>

#include "picks/pick_book_reader.h"

class FileSteps;

struct PickRemoval {
    bool removed = false;
    // Why not: an error, or 0 when the line no longer stands where the entry was read.
    int error = 0;
};

// Writes the pick book again without the entry's line: the new book goes to a temporary file
// with the old one's owner and mode, is flushed, and its rename over the old one is the commit
// point; never through a link. A removal cut off before the rename leaves the old book whole.
PickRemoval removePick(FileSteps& steps, const PickEntry& entry);
