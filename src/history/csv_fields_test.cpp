/*
 * Checks csvFields on a table of lines and once with a limit, which exercises CsvFields::read
 * underneath.
 */
#include "history/csv_fields.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Fields = std::vector<std::string>;

TEST(CsvFields, SplitsFields) {
    // A comma outside quotes opens another field, even at the end of the line: "a,,c," gives four
    // fields, and the empty line gives one empty field.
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
    // A row of a thousand commas costs no more than the fields wanted.
    EXPECT_EQ(csvFields("a,b" + std::string(1000, ','), 2), (Fields{"a", "b"}));
}

}  // namespace
