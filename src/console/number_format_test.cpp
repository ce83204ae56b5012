/*
 * Tables pair each input with the exact text expected, blanks included, and a loop compares them.
 * EXPECT_EQ does not stop a test, so one wrong row is reported with its value or template and the
 * rest still run. The rounding helpers are checked call by call.
 */
#include "console/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(NumberText, SignPlaceDigitsAndTrailingBlank) {
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0, " 0 "},
        {7, " 7 "},
        {-3, "-3 "},
        {54, " 54 "},
        {0.5f, " .5 "},
        {-0.25f, "-.25 "},
        {1234567, " 1234567 "},
        {12345678, " 1.234568E+07 "},
        {2.5f, " 2.5 "},
        {100, " 100 "},
        {1.0f / 3, " .3333333 "},
    };
    for (const auto& c : cases) EXPECT_EQ(numberText(c.value), c.text) << c.value;
}

// A minus sign uses up a digit place: -5 fits "##", while -15 needs three and comes out as "%-15".
// Halves also differ from nearestWhole: 2.5 through "#" gives 3, not 2.
TEST(FormattedText, TemplatesRoundAlignAndOverflow) {
    const struct {
        const char* pattern;
        std::vector<float> values;
        const char* text;
    } cases[] = {
        {"   #", {4, 0, 7}, "   4   0   7"},
        {"  ##", {5, 38}, "   5  38"},
        {"  ##", {0}, "   0"},
        {"  ##", {123}, "  %123"},
        {"_Draws _= ####", {3}, "Draws =    3"},
        {"_Draws _= ####", {10000}, "Draws = %10000"},
        {"_Hits  _= ####", {0}, "Hits  =    0"},
        {"_for ###.####_%", {100}, "for 100.0000%"},
        {"_for ###.####_%", {150}, "for 150.0000%"},
        {"_for ###.####_%", {0}, "for   0.0000%"},
        {"_for ###.####_%", {100.0f / 3}, "for  33.3333%"},
        {"_for ###.####_%", {200.0f / 3}, "for  66.6667%"},
        {"_for ###.####_%", {1234.5f}, "for %1234.5000%"},
        {"##", {-5}, "-5"},
        {"##", {-15}, "%-15"},
        {"#", {2.5f}, "3"},
        {".##", {0.5f}, ".50"},
        {"no places", {1}, "no places"},
    };
    for (const auto& c : cases) EXPECT_EQ(formattedText(c.pattern, c.values), c.text) << c.pattern;
}

TEST(WholeNumbers, NearestHalvesToEvenAndFloor) {
    EXPECT_EQ(nearestWhole(2.5f), 2);
    EXPECT_EQ(nearestWhole(3.5f), 4);
    EXPECT_EQ(nearestWhole(-2.5f), -2);
    EXPECT_EQ(nearestWhole(2.4f), 2);
    EXPECT_EQ(floorWhole(2.9f), 2);
    EXPECT_EQ(floorWhole(-0.1f), -1);
    // The product is about 14.999985, so the floor is 14 where rounding to nearest would give 15.
    EXPECT_EQ(floorWhole(0.999999f * 15), 14);
}
