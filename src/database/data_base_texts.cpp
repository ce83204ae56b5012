/*
 * Turns counts and failed writes into the words the player reads.
 */
#include <cmath>
#include <cstring>

#include "console/number_format.h"
#include "database/data_base_screen.h"
#include "database/data_base_screens.h"
#include "shell/message_line.h"

std::string countText(float count) {
    // Floats hold whole numbers exactly in this range, so 12.0 gives "12"; fractions, negatives,
    // NaN and larger values go to numberText.
    if (count >= 0 && count < 1e7f && std::floor(count) == count)
        return std::to_string(static_cast<long>(count));
    std::string text = numberText(count);
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

void reportFailure(Program& program, const WriteFailure& failure) {
    // Copied at once, since a later strerror call may overwrite its text.
    const std::string why = std::strerror(failure.error);
    showFailure(program, failure.fileName + " not written (" + why + "); " +
                             (failure.restored ? "nothing changed" : "see the status screen"));
    strikeAnyKey(program);
}
