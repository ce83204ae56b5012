/*
 * Goes through the draws once in record order, keeping the first and last known date by drawOrder
 * and counting the unknown ones.
 */
#include "history/dates_summary.h"

#include "history/draw_calendar.h"
#include "history/draw_dates_file.h"

namespace {

constexpr std::int64_t kRecordsBetweenStops = 65536;

}  // namespace

DatesSummary summarizeDates(DrawDatesFile& file, const std::function<bool()>& stop) {
    DatesSummary summary;
    for (std::int64_t r = 1; r <= file.draws(); ++r) {
        // Holds for records 1, 65537, 131073 and so on, so a short history still asks once, before
        // its first date.
        if (r % kRecordsBetweenStops == 1 && stop()) {
            summary.complete = false;
            break;
        }
        const DrawDate date = file.date(r);
        if (!date.known()) {
            ++summary.undated;
            continue;
        }
        if (!summary.earliest.known() || drawOrder(date, summary.earliest) < 0)
            summary.earliest = date;
        // An unknown latest orders before every known date, so the first dated draw replaces it
        // without the extra test that earliest needs.
        if (drawOrder(date, summary.latest) > 0) summary.latest = date;
    }
    return summary;
}
