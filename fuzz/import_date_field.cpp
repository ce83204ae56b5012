// The date field of each import: the first line of the input as the "Draw Date" of a row of the
// state's CSV and of a "Winning Numbers" CSV, and as the start of a line of plain text. A draw
// is read with the date the field spells, or not at all; no other date is ever made up.
#include "history/date_text.h"
#include "history/draw_calendar.h"
#include "support/fuzz_support.h"
#include "upkeep/csv_text.h"
#include "upkeep/import_formats.h"

namespace {

// The field as a CSV row holds it: one field, whatever the input.
std::string csvField(std::string_view line) {
    std::string field;
    for (char c : line)
        if (c != ',' && c != '"') field += c;
    return field;
}

// The date a real date key spells, as a dates file keeps it.
DrawDate keptDate(int key, char time) {
    const DrawDate date{key / 10000, key / 100 % 100, key % 100, time};
    return realDrawDate(date) ? date : DrawDate{};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view line = inputText(data, size);
    line = line.substr(0, line.find_first_of("\r\n"));
    const std::string field = csvField(line);
    const auto key = dateKey(field);

    const StateDailyDraws daily =
        readStateDaily("Draw Date,Midday Daily #,Evening Daily #\n" + field + ",1,2\n");
    require(daily.daily3 == (key ? "001002" : ""), "a row of a real date gives its draws");
    if (key) {
        require(daily.daily3Dates.at(0) == keptDate(*key, 'M'), "midday is dated M");
        require(daily.daily3Dates.at(1) == keptDate(*key, 'E'), "evening is dated E");
    }

    const ImportedDraws winning =
        readWinningNumbers("Draw Date,Winning Numbers\n" + field + ",1 2 3\n", HistoryGame::daily3);
    require(winning.records == (key ? "123" : ""), "a row of a real date gives its draw");
    if (key) require(winning.dates.at(0) == keptDate(*key, ' '), "the date has a blank time");

    const std::string text = std::string(line) + " 4 5 6";
    const ImportedDraws plain = readPlainText(text, HistoryGame::daily3);
    // The line as the reader takes it, without the byte order mark a file may start with.
    const std::string_view seen =
        text.starts_with("\xEF\xBB\xBF") ? std::string_view(text).substr(3) : text;
    const auto leading = leadingDrawDate(seen);
    if (!leading)
        require(!plain.dates.anyKnown(), "a line that starts with no date gives no date");
    else if (!plain.records.empty())
        require(plain.dates.at(0) == leading->date, "the draw has the date the line starts with");
    if (leading && leading->rest == "4 5 6")
        require(plain.records == "456", "a dated draw is read");
    return 0;
}
