#include "history/packed_dates.h"

#include <gtest/gtest.h>

#include "history/testing/draw_date_printer.h"

TEST(PackedDates, EveryDateComesBackAsItWasPutAndAsItsRecord) {
    const std::vector<DrawDate> dates = {
        {2024, 6, 13, 'E'},  {}, {1, 1, 1, ' '}, {9999, 12, 31, 'M'}, {2024, 2, 29, 'M'},
        {2023, 2, 29, 'E'},  // no such day: not known
        {1999, 12, 31, ' '},
    };
    PackedDates packed;
    for (const DrawDate& date : dates) packed.push_back(date);
    ASSERT_EQ(packed.size(), dates.size());
    for (std::size_t i = 0; i < dates.size(); ++i)
        EXPECT_EQ(packed.at(i), i == 5 ? DrawDate{} : dates[i]) << i;
    std::string out = "what was there";
    packed.records(2, 4, out);
    EXPECT_EQ(out, "00010101 99991231M20240229M         ");
    packed.records(0, 0, out);
    EXPECT_EQ(out, "");
}

TEST(PackedDates, KnowsWhetherAnyDateIsKnown) {
    PackedDates packed;
    EXPECT_FALSE(packed.anyKnown());
    packed.push_back({});
    packed.push_back({2024, 13, 1, ' '});
    EXPECT_FALSE(packed.anyKnown());
    packed.push_back({2024, 12, 1, ' '});
    EXPECT_TRUE(packed.anyKnown());
}
