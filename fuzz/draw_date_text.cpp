// A date at the start of an imported line or typed by hand, and a dates file record.
#include "history/date_proposal.h"
#include "history/date_record.h"
#include "history/date_text.h"
#include "history/draw_calendar.h"
#include "support/fuzz_support.h"

namespace {

void requireKeeps(const DrawDate& date) {
    require(realDrawDate(date), "a date read is a real date");
    require(decodeDateRecord(dateRecord(date)) == date, "a date reads back from its record");
    require(drawDateFromText(drawDateText(date)) == date, "a date reads back as shown");
    const DrawDate proposed = proposedDrawDate(HistoryGame::daily3, date, {2025, 1, 1, ' '});
    require(realDrawDate(proposed), "the proposed date is a real date");
    // 9999-12-31 is exempt because no later date fits in a four-digit year.
    const bool lastDay = date.year == 9999 && date.month == 12 && date.day == 31;
    require(lastDay || drawOrder(proposed, date) > 0, "the proposed date follows the latest");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = inputText(data, size);
    const auto leading = leadingDrawDate(text);
    if (leading) {
        requireKeeps(leading->date);
        require(text.ends_with(leading->rest), "the rest is what follows the date");
        // A match that took no characters would leave the rest as long as the line, so the size
        // has to shrink.
        require(leading->rest.size() < text.size(), "the date takes something of the line");
    }
    const auto whole = drawDateFromText(text);
    // Holds one way only: a line with more text after its date has a leading date but need not be
    // a whole one.
    if (whole) require(leading && leading->date == *whole, "a whole date is a leading date");

    // substr stops at the end of a shorter input, so an incomplete record reaches the decoder too.
    const std::string_view record = text.substr(0, kDateRecordLength);
    const DrawDate decoded = decodeDateRecord(record);
    if (decoded.known()) {
        requireKeeps(decoded);
        // Decoding and encoding again must give the same characters, so a second spelling of a
        // date is not accepted.
        require(dateRecord(decoded) == record, "a record is read only as it is written");
    }
    return 0;
}
