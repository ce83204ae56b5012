/*
 * Makes repeatable pseudo-random histories for the tests. Both functions append stretch after
 * stretch until the size is reached, deciding for each stretch whether odd spellings may occur in
 * it. The daily history is made of single bytes, the lotto history of two-byte spellings.
 */
#include "history/testing/crafted_history.h"

#include <random>
#include <string_view>

namespace {

// Counted in spellings: 5000 bytes of a daily history, 10000 of a lotto one.
constexpr std::size_t kStretch = 5000;

}  // namespace

std::string craftedDailyHistory(std::size_t bytes, std::uint32_t seed) {
    // The standard fixes this engine's output for a given seed, and the plain remainders below
    // keep it so; the same seed gives the same history again.
    std::mt19937 random(seed);
    std::string history;
    while (history.size() < bytes) {
        // About one stretch in three is odd, and in it about half the bytes can be anything.
        const bool odd = random() % 3 == 0;
        for (std::size_t i = 0; i < kStretch && history.size() < bytes; ++i)
            history +=
                static_cast<char>(odd && random() % 2 ? random() % 256 : '0' + random() % 10);
    }
    return history;
}

// The kOdd entries with a NUL carry their length, as a view made from a bare literal would end at
// the NUL.
std::string craftedLottoHistory(std::size_t bytes, std::uint32_t seed) {
    // Two-byte spellings that are neither two digits nor a blank and a digit.
    static constexpr std::string_view kOdd[] = {"7 ",
                                                "7A",
                                                "A7",
                                                std::string_view("7\0", 2),
                                                std::string_view("\0"
                                                                 "7",
                                                                 2),
                                                "-7",
                                                "+7",
                                                ".5",
                                                "5.",
                                                "  ",
                                                "\t9",
                                                "9\n",
                                                "AB"};
    std::mt19937 random(seed);
    std::string history;
    while (history.size() < bytes) {
        const bool odd = random() % 3 == 0;
        for (std::size_t i = 0; i < kStretch && history.size() < bytes; ++i) {
            const int n = static_cast<int>(random() % 100);
            // Drawn for common spellings too, where it chooses between a blank and a zero: 7
            // becomes " 7" for an odd pick and "07" for an even one, while 42 is "42" either way.
            const unsigned pick = random() % 8;
            if (odd && pick == 0) {
                history += kOdd[random() % std::size(kOdd)];
            } else if (odd && pick == 1) {
                history += static_cast<char>(random() % 256);
                history += static_cast<char>(random() % 256);
            } else {
                history += n < 10 && pick % 2 ? ' ' : static_cast<char>('0' + n / 10);
                history += static_cast<char>('0' + n % 10);
            }
        }
    }
    // Spellings are two bytes long, so an odd size is overshot by one byte, cut off here.
    history.resize(bytes);
    return history;
}
