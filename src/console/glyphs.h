#pragma once

#include <string_view>

// The code page 437 glyphs the screens use, as the UTF-8 the console's texts are written in.
inline constexpr std::string_view kLightShade = "\u2591";  // 176
inline constexpr std::string_view kFace = "\u263A";        // 1
inline constexpr std::string_view kFullBlock = "\u2588";   // 219
