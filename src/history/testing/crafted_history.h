#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Histories that hold every spelling a field can have, for checking a fast count against the
// field-by-field reading: mostly the common spellings, in long stretches of nothing else, with
// stretches of odd ones (leading blanks, letters, NUL, signs, any byte at all) between them.
std::string craftedDailyHistory(std::size_t bytes, std::uint32_t seed);
std::string craftedLottoHistory(std::size_t bytes, std::uint32_t seed);
