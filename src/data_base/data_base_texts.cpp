/*
 * Words the counts, draws and failures that the data base screens show, and asks before a change
 * drops surplus records. The text functions only build strings, while reportFailure and
 * acceptDroppedRecords also write to the message line and wait for a key.
 */
#include "data_base/data_base_texts.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "console/number_format.h"
#include "screen_kit/data_base_frame.h"
#include "screen_kit/prompts.h"
#include "upkeep/history_store.h"

std::string countText(float count) {
    // Below 1e7 a float holds whole numbers exactly and the cast to long cannot overflow. Thus 365
    // gives "365", while 12.5, negative counts and NaN go to numberText.
    if (count >= 0 && count < 1e7f && std::floor(count) == count)
        return std::to_string(static_cast<long>(count));
    std::string text = numberText(count);
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string rightAligned(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string drawsText(std::size_t draws) {
    return std::to_string(draws) + (draws == 1 ? " draw" : " draws");
}

void reportFailure(Program& program, const WriteFailure& failure) {
    if (!failure.message.empty()) {
        showFailure(program, failure.message);
        strikeAnyKey(program);
        return;
    }
    // Links are refused by name, and a link planted meanwhile is refused by the open.
    const std::string reason = !failure.reason.empty()  ? failure.reason
                               : failure.error == ELOOP ? "it is a link"
                                                        : std::string(std::strerror(failure.error));
    // The outcome matters only once writing was attempted; a refusal beforehand says "cannot be
    // written" and leaves it out.
    const std::string outcome = failure.restored ? "nothing changed" : "check the status";
    std::string text = failure.attempted
                           ? failure.fileName + " not written (" + reason + "); " + outcome
                           : failure.fileName + " cannot be written (" + reason + ")";
    // What became of the files matters more than why.
    if (text.size() > kMessageWidth)
        text = failure.attempted ? failure.fileName + " not written; " + outcome
                                 : failure.fileName + " cannot be written";
    showFailure(program, text);
    strikeAnyKey(program);
}

bool acceptDroppedRecords(Program& program, const StoredHistory& history) {
    // Zero or less means the count covers the whole records in the file, so nothing is lost and no
    // question is asked.
    const long beyond = history.recordsBeyondCount();
    if (beyond <= 0) return true;
    const std::string records = std::to_string(beyond) + (beyond == 1 ? " record" : " records");
    if (askYesNo(program, records + " beyond the count will be dropped. Go on? (Y or N)"))
        return true;
    showNotice(program, "Nothing was changed");
    strikeAnyKey(program);
    return false;
}
