#include "upkeep/added_draws.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

#include "history/date_record.h"

namespace {

// What a source spells out, each piece as it came.
std::vector<std::string> piecesOf(const std::function<bool(const PieceSink&)>& source) {
    std::vector<std::string> pieces;
    EXPECT_TRUE(source([&](std::string_view piece) {
        pieces.emplace_back(piece);
        return true;
    }));
    return pieces;
}

std::string joined(const std::vector<std::string>& pieces) {
    std::string all;
    for (const std::string& piece : pieces) all += piece;
    return all;
}

PackedDates packed(const std::vector<DrawDate>& dates) {
    PackedDates packed;
    for (const DrawDate& date : dates) packed.push_back(date);
    return packed;
}

TEST(AddedDrawsTest, HeldDrawsSpellOutTheirRecordsAndADateRecordForEachDraw) {
    struct Case {
        const char* what;
        std::string records;
        std::vector<DrawDate> dates;
        std::size_t draws;
        bool anyDated;
        std::string dateRecords;
    };
    const std::vector<Case> cases = {
        {"none", "", {}, 0, false, ""},
        {"undated", "111222", {}, 2, false, "                  "},
        {"one dated", "111", {{2024, 6, 13, 'E'}}, 1, true, "20240613E"},
        {"a date not known", "111222", {{}, {2024, 1, 2, 'M'}}, 2, true, "         20240102M"},
        {"fewer dates than draws", "111222", {{2024, 1, 2, ' '}}, 2, true, "20240102          "},
    };
    for (const Case& c : cases) {
        const AddedDraws added = heldDraws(c.records, packed(c.dates), 3);
        EXPECT_EQ(added.draws, c.draws) << c.what;
        EXPECT_EQ(added.anyDated, c.anyDated) << c.what;
        // A copy spells out the same, from the same held draws.
        const AddedDraws copy = added;
        for (const AddedDraws* draws : {&added, &copy}) {
            EXPECT_EQ(joined(piecesOf(draws->writeRecords)), c.records) << c.what;
            EXPECT_EQ(joined(piecesOf(draws->writeDates)), c.dateRecords) << c.what;
        }
        // Nothing added is no piece at all, not an empty one.
        if (c.records.empty()) {
            EXPECT_TRUE(piecesOf(added.writeRecords).empty()) << c.what;
        }
    }
    const AddedDraws nothing;
    EXPECT_EQ(nothing.draws, 0u);
    EXPECT_FALSE(nothing.anyDated);
    EXPECT_TRUE(piecesOf(nothing.writeRecords).empty());
    EXPECT_TRUE(piecesOf(nothing.writeDates).empty());
}

// The dates of a large import are spelled out a block at a time, never all at once, and each
// block ends on a record's edge.
TEST(AddedDrawsTest, ManyDatesComeInBlocksOfWholeRecords) {
    constexpr std::size_t kDraws = 20000;
    PackedDates dates;
    for (std::size_t i = 0; i < kDraws; ++i)
        dates.push_back({2000 + static_cast<int>(i / 730), static_cast<int>(i / 60 % 12) + 1,
                         static_cast<int>(i / 2 % 28) + 1, i % 2 ? 'E' : 'M'});
    std::string whole;
    dates.records(0, kDraws, whole);
    const AddedDraws added = heldDraws(std::string(kDraws * 3, '1'), dates, 3);
    const std::vector<std::string> pieces = piecesOf(added.writeDates);
    EXPECT_GT(pieces.size(), 1u);
    for (const std::string& piece : pieces) EXPECT_EQ(piece.size() % kDateRecordLength, 0u);
    EXPECT_EQ(joined(pieces), whole);
}

// A sink that fails stops the source at once, and errno is left as the sink set it.
TEST(AddedDrawsTest, ASinkThatFailsStopsTheSourceAtOnce) {
    const AddedDraws added = heldDraws(std::string(60000, '1'),
                                       packed(std::vector<DrawDate>(20000, {2024, 1, 2, 'M'})), 3);
    for (const auto* source : {&added.writeRecords, &added.writeDates}) {
        int calls = 0;
        errno = 0;
        EXPECT_FALSE((*source)([&](std::string_view) {
            ++calls;
            errno = ENOSPC;
            return false;
        }));
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(errno, ENOSPC);
    }
}

}  // namespace
