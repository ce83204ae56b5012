/*
 * Turns the dates of the draws into the short texts of the data base screens. The dates come from
 * a game's dates file, opened with the number of draws in its history, and today's date from the
 * console's clock. An unknown date is not an error here: the texts leave it out or come back
 * empty.
 */
#include "data_base/date_texts.h"

#include "history/date_text.h"
#include "history/draw_calendar.h"
#include "history/draw_dates_file.h"
#include "screen_kit/program.h"
#include "upkeep/draw_record.h"

DatesSummary readDatesSummary(Program& program, HistoryGame game, long draws) {
    DrawDatesFile file(program.files, game);
    file.open(draws);
    Console& con = program.console;
    // Every console operation looks at the keyboard first, and F10 ends the program from inside
    // it; this one changes nothing else.
    return summarizeDates(file, [&con] {
        // Called for its look at the keyboard; false lets the reading go on.
        con.setColours(std::nullopt);
        return false;
    });
}

DrawDate todayOf(Program& program) {
    // MM-DD-YYYY, as the date appears everywhere else in the program.
    const std::string text = program.console.dateText();
    // Reads digits without checking them and stops at the end of a short text; the check for a
    // real date below catches what comes of that.
    auto number = [&text](std::size_t at, std::size_t length) {
        int value = 0;
        for (std::size_t i = at; i < at + length && i < text.size(); ++i)
            value = value * 10 + (text[i] - '0');
        return value;
    };
    // "06-13-2024" gives year 2024 from position 6, month 6 from position 0 and day 13 from
    // position 3.
    const DrawDate today{number(6, 4), number(0, 2), number(3, 2), ' '};
    return realDrawDate(today) ? today : DrawDate{};
}

std::string daysAgoText(const DrawDate& date, const DrawDate& today) {
    if (!date.known() || !today.known()) return "";
    // Positive when the date is before today; -2 becomes "2 days from now".
    const std::int64_t days = daysBetween(date, today);
    if (days == 0) return "today";
    const std::int64_t count = days < 0 ? -days : days;
    return std::to_string(count) + (count == 1 ? " day" : " days") +
           (days < 0 ? " from now" : " ago");
}

std::string datesLine(const DatesSummary& summary, const DrawDate& today, std::size_t width) {
    if (!summary.latest.known()) return "";
    const std::string latest = "latest " + drawDateText(summary.latest);
    // Empty when today is unknown, and the line then leaves that part out with its comma.
    const std::string behind = daysAgoText(summary.latest, today);
    const std::string undated =
        summary.undated > 0 ? ", " + std::to_string(summary.undated) + " undated" : "";
    auto line = [&](const std::string& first) {
        return "first " + first + ", " + latest + (behind.empty() ? "" : ", " + behind) + undated;
    };
    // The line is built with the time first and again without it if it is too wide; whatever is
    // still too long is cut at the end.
    std::string text = line(drawDateText(summary.earliest));
    // The time of the first draw matters least.
    if (text.size() > width)
        text = line(drawDateText(
            {summary.earliest.year, summary.earliest.month, summary.earliest.day, ' '}));
    return text.substr(0, width);
}

std::string importedDatesText(const PackedDates& dates) {
    // Has to come before the scans: a known date is what stops both of them inside the list, and
    // an empty list would make size() - 1 wrap round.
    if (!dates.anyKnown()) return "";
    std::size_t first = 0, last = dates.size() - 1;
    while (!dates.at(first).known()) ++first;
    while (!dates.at(last).known()) --last;
    return importedDatesText(dates.at(first), dates.at(last));
}

std::string importedDatesText(const std::optional<DrawDate>& first,
                              const std::optional<DrawDate>& last) {
    // One missing end is enough for an empty text, so half a range is never shown.
    if (!first || !last) return "";
    return drawDateText(*first) + " to " + drawDateText(*last);
}

DrawDate drawDateOf(FileSteps& files, HistoryGame game, std::int64_t draws, std::int64_t r) {
    DrawDatesFile file(files, game);
    // The file is opened for the history's number of draws before record r is asked for.
    file.open(draws);
    return file.date(r);
}

std::string datedDrawText(HistoryGame game, const std::string& record, const DrawDate& date) {
    const std::string text = drawText(game, record);
    return date.known() ? text + ", " + drawDateText(date) : text;
}
