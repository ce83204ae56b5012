/*
 * Pins contentCheck to known CRC-32C values, then checks that a check carried across a split
 * equals that of one pass.
 */
#include "upkeep/change_record.h"

#include <gtest/gtest.h>

#include <string>

TEST(ContentCheck, IsTheCrc32cOfTheBytesInPiecesOfAnySize) {
    EXPECT_EQ(contentCheck(""), 0u);
    EXPECT_EQ(contentCheck("123456789"), 0xE3069283u);
    EXPECT_EQ(contentCheck(std::string(32, '\0')), 0x8A9136AAu);
    EXPECT_EQ(contentCheck(std::string(32, '\xFF')), 0x62A8AB43u);
    std::string bytes;
    for (int i = 0; i < 100; ++i) bytes += static_cast<char>(i * 37 + 11);
    const std::uint32_t whole = contentCheck(bytes);
    // Cuts 0 and 100 leave one piece empty, which must pass the carried check through unchanged.
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
        const std::string_view view(bytes);
        EXPECT_EQ(contentCheck(view.substr(cut), contentCheck(view.substr(0, cut))), whole) << cut;
    }
}
