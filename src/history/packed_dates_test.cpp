/*
 * Puts dates through PackedDates and checks what comes back from at(), records() and the packed
 * numbers themselves. Unreal dates must read as no date, leading unknown ones must keep their
 * places once a real date arrives, and the numbers must sort in draw order.
 */
#include "history/packed_dates.h"

#include <gtest/gtest.h>

#include "history/date_record.h"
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
    // Takes dates 2 to 5; the last is the unreal 29 February, so its record is nine blanks.
    packed.records(2, 4, out);
    EXPECT_EQ(out, "00010101 99991231M20240229M         ");
    packed.records(0, 0, out);
    EXPECT_EQ(out, "");
}

TEST(PackedDates, HoldsNothingButTheirNumberUntilADateIsKnown) {
    PackedDates packed;
    packed.reserve(4);
    packed.push_back({});
    // Month 13 packs to 0, so it adds to the number only.
    packed.push_back({2024, 13, 1, ' '});
    EXPECT_FALSE(packed.anyKnown());
    EXPECT_EQ(packed.size(), 2u);
    std::string out;
    packed.records(0, 2, out);
    EXPECT_EQ(out, std::string(18, ' '));
    // The first known date makes the string, with zeros filled in for the two before it.
    packed.push_back({2024, 12, 1, 'E'});
    packed.pushPacked(PackedDates::pack({2024, 12, 2, 'M'}));
    EXPECT_TRUE(packed.anyKnown());
    ASSERT_EQ(packed.size(), 4u);
    packed.records(0, 4, out);
    EXPECT_EQ(out, "                  20241201E20241202M");
}

TEST(PackedDates, BitsThatNoDatePacksToAreNoDate) {
    PackedDates packed;
    packed.pushPacked(PackedDates::pack({2024, 1, 1, 'M'}));
    // 0xFFFFFF >> 2 is 4194303, and divided by 416 that gives year 10082, past 9999, so
    // spellRecord writes blanks.
    packed.pushPacked(0xFFFFFF);
    std::string out;
    packed.records(0, 2, out);
    EXPECT_EQ(out.substr(0, 9), "20240101M");
    EXPECT_EQ(decodeDateRecord(out.substr(9)), DrawDate{});
}

TEST(PackedDates, PackedDatesSortAsTheDrawsWereHeld) {
    const std::vector<DrawDate> held = {
        {},
        {1, 1, 1, ' '},
        {2024, 2, 29, ' '},
        {2024, 2, 29, 'M'},
        {2024, 2, 29, 'E'},
        {2024, 3, 1, 'M'},
        {2024, 12, 31, 'E'},
        {2025, 1, 1, ' '},
        {9999, 12, 31, 'E'},
    };
    for (std::size_t i = 1; i < held.size(); ++i)
        EXPECT_LT(PackedDates::pack(held[i - 1]), PackedDates::pack(held[i])) << held[i];
    // Only three bytes are stored, so a higher bit would be lost. The largest here is 4159999 * 4
    // + 2 = 16639998, below 16777216.
    EXPECT_LT(PackedDates::pack(held.back()), 1u << 24);
}
