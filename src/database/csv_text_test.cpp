/*
 * Holds the CSV helpers to inputs with known results, from line splitting through fields and
 * column lookup to dates. In the tables a failing row prints its input and the rows after it still
 * run.
 */
#include "database/csv_text.h"

#include <gtest/gtest.h>

namespace {

using Fields = std::vector<std::string>;

TEST(CsvText, SplitsLinesOfEitherEnding) {
    EXPECT_EQ(textLines("a\r\nb\nc"), (std::vector<std::string_view>{"a", "b", "c"}));
    // A line end closes a line and does not open another: two of them give two lines, the second
    // empty.
    EXPECT_EQ(textLines("a\r\n\r\n"), (std::vector<std::string_view>{"a", ""}));
    // The literal is split after \xBF because a hex escape takes in the hex digits that follow,
    // and the D of Draw is one.
    EXPECT_EQ(textLines("\xEF\xBB\xBF"
                        "Draw Date\n"),
              (std::vector<std::string_view>{"Draw Date"}));
    EXPECT_TRUE(textLines("").empty());
}

TEST(CsvText, SplitsFields) {
    // An empty line still gives one empty field, and a quote left open runs to the end of the
    // line.
    const std::vector<std::pair<std::string, Fields>> cases = {
        {"a,b,c", {"a", "b", "c"}},
        {" a , b ,c ", {"a", "b", "c"}},
        {"a,,c,", {"a", "", "c", ""}},
        {"", {""}},
        {"\"09/01/2023\",\"123\"", {"09/01/2023", "123"}},
        {"\"a,b\",c", {"a,b", "c"}},
        {"\"say \"\"hi\"\"\",x", {"say \"hi\"", "x"}},
        {" \"03 15 22\" ,x", {"03 15 22", "x"}},
        {"\"open,to the end", {"open,to the end"}},
    };
    for (const auto& [line, fields] : cases) EXPECT_EQ(csvFields(line), fields) << line;
}

TEST(CsvText, FindsColumnsByName) {
    const Fields header = {"Draw Date", " midday daily # ", "Evening Daily #"};
    EXPECT_EQ(columnOf(header, "Draw Date"), 0u);
    EXPECT_EQ(columnOf(header, "Midday Daily #"), 1u);
    EXPECT_EQ(columnOf(header, "Midday Win 4 #"), std::nullopt);
}

TEST(CsvText, ReadsDates) {
    // 1900 is no leap year but 2000 is. A time after the date is dropped, while a fifth digit in
    // the year spoils the date.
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
        {"", std::nullopt},
    };
    for (const auto& [text, key] : cases) EXPECT_EQ(dateKey(text), key) << text;
}

}  // namespace
