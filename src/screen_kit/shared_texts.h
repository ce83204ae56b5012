/*
 * Texts that screens share, with runs of blanks for wiping part of a row.
 */
#pragma once

#include <string_view>

inline constexpr std::string_view blanks65 =
    "                                                                 ";
inline constexpr std::string_view blanks20 = "                    ";
inline constexpr std::string_view blanks15 = "               ";
inline constexpr std::string_view blanks10 = "          ";
/* Eleven characters with the closing blank: from column 3 it ends at 13, just before the message
   at 14. */
inline constexpr std::string_view messageCaption = "Messages : ";
inline constexpr std::string_view mainMenuTitle = "Main  Menu";
inline constexpr std::string_view selectionMenuTitle = "Number Selection Menu";
