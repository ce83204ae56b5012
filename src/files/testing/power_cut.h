#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

#include "files/testing/lasting_files.h"
#include "files/testing/scripted_file_steps.h"

// Whether a step on a name outlasts the power cut that stopped the program: never when the step
// was not finished, surely once a later flush of the directory finished, and otherwise as the
// cut chooses.
enum class Outlasts { never, perhaps, surely };

inline Outlasts outlasts(const ScriptedFileSteps& steps, const std::string& step) {
    // The last step taken is the one the power cut stopped, if it came.
    const auto finished = steps.taken.end() - (steps.powerWasCut() ? 1 : 0);
    const auto at = std::find(steps.taken.begin(), finished, step);
    if (at == finished) return Outlasts::never;
    return std::find(at, finished, "flushDirectory .") == finished ? Outlasts::perhaps
                                                                   : Outlasts::surely;
}

// One power cut for every choice of what outlasts it: each choice of the operations on names
// that waited for a flush of the directory, with the data not flushed lost whole or torn at a
// block. cutAt(cut) runs the program into the cut and gives back how many operations waited.
template <typename CutAt>
void tryEveryPowerCut(CutAt cutAt) {
    for (std::size_t block : {std::size_t{0}, std::size_t{4}}) {
        std::size_t waiting = 0;
        for (unsigned kept = 0; kept == 0 || kept < (1u << std::min<std::size_t>(waiting, 8));
             ++kept)
            waiting = cutAt(LastingFiles::Cut{kept, block});
    }
}
