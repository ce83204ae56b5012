/*
 * Runs a table of variable values through environmentFrom and checks that null and empty text both
 * count as not set.
 */
#include "console/environment.h"

#include <gtest/gtest.h>

namespace {

TEST(Environment, NoColourNeedsAValueAndAnEmptyHomeIsNone) {
    struct Case {
        const char* noColour;
        const char* home;
        bool wantsNoColour;
        std::optional<std::string> home_;
    };
    const Case cases[] = {
        {nullptr, nullptr, false, std::nullopt},
        {"", "", false, std::nullopt},
        {"1", "/home/player", true, "/home/player"},
        {"0", "/", true, "/"},  // any value at all, even one that reads as "no"
    };
    for (const Case& c : cases) {
        const Environment e = environmentFrom(c.noColour, c.home);
        // The message names the input, which tells the failing row of the table.
        EXPECT_EQ(e.noColour, c.wantsNoColour) << (c.noColour ? c.noColour : "unset");
        EXPECT_EQ(e.home, c.home_) << (c.home ? c.home : "unset");
    }
}

}  // namespace
