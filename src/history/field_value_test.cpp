/*
 * Checks the field scan against a table of spellings, then at the two ends of its range, and last
 * compares the lookup tables with the scan for every possible index. The scan is the reference for
 * the tables, so the table of spellings has to hold first for the last test to mean anything.
 */
#include "history/field_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

TEST(FieldValue, ReadsTheNumberItsCharactersSpell) {
    using namespace std::string_literals;
    const struct {
        std::string characters;
        float value;
    } cases[] = {
        // One-byte fields of the daily games.
        {"7", 7},
        {"0", 0},
        {" ", 0},
        {"A", 0},
        {"\0"s, 0},
        {"-", 0},
        {".", 0},
        // Two-byte fields of the lotto games.
        {" 7", 7},
        {"07", 7},
        {"7 ", 7},
        {"40", 40},
        {"54", 54},
        {"  ", 0},
        {"\t9", 9},
        {"9\n", 9},
        {"7A", 7},
        {"A7", 0},
        {"7\0"s, 7},
        {"\0"s
         "7",
         0},
        {"-7", -7},
        {"+7", 7},
        {".5", 0.5f},
        {"5.", 5},
        {"7-", 7},
        {"\r7", 0},
        // Longer texts follow the same rules.
        {"1 2\t3\n4", 1234},
        {"- 1 2", -12},
        {"+-5", 0},
        {"-+5", 0},
        {".-5", 0},
        {"-.25", -0.25f},
        {"1.2.3", 1.2f},
        {"12e3", 12},
        {"0012", 12},
        {"3.14159", 3.14159f},
        {"0.000001", 0.000001f},
        {"123456789012345678901234567890", 1.2345679e29f},
        {"0." + std::string(400, '0') + "1", 0},
        {"9." + std::string(400, '9'), 10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fieldValue(c.characters), c.value) << '"' << c.characters << '"';
}

TEST(FieldValue, MinusZeroEqualsZeroAndTooManyDigitsIsInfinite) {
    EXPECT_EQ(fieldValue("-0"), 0.0f);
    // Minus zero compares equal to zero, so only the sign bit shows that the sign was kept.
    EXPECT_TRUE(std::signbit(fieldValue("-0")));
    // Sixty nines still fit a double, about 1e60, and become infinite only at the limit of float.
    // With 400 nines the exponent is 385, and the power of ten itself is already infinite.
    EXPECT_EQ(fieldValue(std::string(60, '9')), std::numeric_limits<float>::infinity());
    EXPECT_EQ(fieldValue("-" + std::string(400, '9')), -std::numeric_limits<float>::infinity());
}

TEST(FieldValue, EverySpellingOfOneOrTwoBytesHasTheValueItsCharactersSpell) {
    for (const int width : {1, 2}) {
        const std::vector<float>& values = spellingValues(width);
        // 256 entries for one byte and 65,536 for two.
        ASSERT_EQ(values.size(), std::size_t{1} << (8 * width));
        for (std::size_t spelling = 0; spelling < values.size(); ++spelling) {
            std::string field;
            // Rebuilds the characters from the index, lowest byte first, as the table does.
            for (int i = 0; i < width; ++i) field += static_cast<char>(spelling >> (8 * i));
            ASSERT_EQ(values[spelling], fieldValue(field)) << width << " " << spelling;
        }
    }
    // The first character is the lowest byte: "12" is twelve, not twenty-one.
    EXPECT_EQ(spellingValues(2)['1' | '2' << 8], 12);
}
