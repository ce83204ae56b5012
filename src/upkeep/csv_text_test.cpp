/*
 * Checks line splitting, column lookup and date reading against expected results. The short
 * splitting cases run once for each piece size up to the whole text, so that line ends and the
 * byte order mark are cut at every place, while the overlong line goes through in one piece. A
 * failed splitting or date case prints its text and the loop goes on.
 */
#include "upkeep/csv_text.h"

#include <gtest/gtest.h>

namespace {

using Fields = std::vector<std::string>;

using Lines = std::vector<std::pair<std::string, bool>>;

// The lines of the text fed in pieces of every size, which must not change them.
std::vector<Lines> splitInPieces(std::string_view text) {
    std::vector<Lines> results;
    // The lower bound of 1 lets an empty text run once, with finish called and nothing fed, so
    // that the case of no lines is really tested.
    for (std::size_t size = 1; size <= std::max<std::size_t>(text.size(), 1); ++size) {
        Lines lines;
        auto onLine = [&](std::string_view line, bool whole) { lines.emplace_back(line, whole); };
        LineSplitter splitter;
        for (std::size_t at = 0; at < text.size(); at += size)
            splitter.feed(text.substr(at, size), onLine);
        splitter.finish(onLine);
        results.push_back(lines);
    }
    return results;
}

TEST(CsvText, SplitsLinesOfEitherEndingHoweverTheTextArrives) {
    const std::vector<std::pair<std::string, Lines>> cases = {
        {"a\r\nb\nc", {{"a", true}, {"b", true}, {"c", true}}},
        {"a\r\n\r\n", {{"a", true}, {"", true}}},
        {"\xEF\xBB\xBF"
         "Draw Date\n",
         {{"Draw Date", true}}},
        {"x\xEF\xBB\xBF\n", {{"x\xEF\xBB\xBF", true}}},
        {"", {}},
    };
    for (const auto& [text, lines] : cases)
        for (const Lines& split : splitInPieces(text)) EXPECT_EQ(split, lines) << text;
}

TEST(CsvText, CutsALineTooLongToBeADrawShort) {
    const std::size_t longest = LineSplitter::kLongestLine;
    // The five extra commas and the carriage return all fall past the limit, so exactly longest
    // commas are kept; "next" coming out whole shows that the cut mark is cleared between lines.
    const std::string text = std::string(longest + 5, ',') + "\r\nnext";
    Lines lines;
    forEachLine(text, [&](std::string_view line, bool whole) { lines.emplace_back(line, whole); });
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].first.size(), longest);
    EXPECT_FALSE(lines[0].second);
    EXPECT_EQ(lines[1], (std::pair<std::string, bool>{"next", true}));
}

TEST(CsvText, FindsColumnsByName) {
    const Fields header = {"Draw Date", " midday daily # ", "Evening Daily #"};
    // The second name differs from the one asked for in case and in outer blanks.
    EXPECT_EQ(columnOf(header, "Draw Date"), 0u);
    EXPECT_EQ(columnOf(header, "Midday Daily #"), 1u);
    EXPECT_EQ(columnOf(header, "Midday Win 4 #"), std::nullopt);
}

TEST(CsvText, ReadsDates) {
    // Leap years follow the century rule: 1900 has no 29 February, 2000 has one. Year 0000 is
    // accepted, giving 0 * 10000 + 1 * 100 + 1 = 101.
    const std::vector<std::pair<std::string, std::optional<int>>> cases = {
        {"09/01/2023", 20230901},
        {"9/1/2023", 20230901},
        {" 12/31/1999 ", 19991231},
        {"02/29/2024", 20240229},
        {"02/29/2023", std::nullopt},
        {"02/29/1900", std::nullopt},
        {"02/29/2000", 20000229},
        {"13/01/2023", std::nullopt},
        {"00/10/2023", std::nullopt},
        {"04/31/2023", std::nullopt},
        {"09/01/23", std::nullopt},
        {"2023-09-01", std::nullopt},
        {"09/01/2023 12:00:00 AM", 20230901},
        {"09/01/20234", std::nullopt},
        {"09/01/2023T00:00:00", 20230901},
        {"09/01/2023x", std::nullopt},
        {"09/0a/2023", std::nullopt},
        {"09/01/2a23", std::nullopt},
        {"12/00/2023", std::nullopt},
        {"11/31/2023", std::nullopt},
        {"01/01/0000", 101},
        {"09/1/2023", 20230901},
        {"", std::nullopt},
    };
    for (const auto& [text, key] : cases) EXPECT_EQ(dateKey(text), key) << text;
}

}  // namespace
