#pragma once

#include <array>
#include <string>
#include <string_view>

#include "history/draw_date.h"
#include "history/history_game.h"

// Beside each history a dates file, record i giving the date of record i of the history:
// YYYYMMDD and a time byte, 'M', 'E' or a blank; nine blanks for a date that is not known.
inline constexpr int kDateRecordLength = 9;

inline constexpr std::array<const char*, 4> kDatesFileNames{"DATE1.DAT", "DATE2.DAT", "DATE3.DAT",
                                                            "DATE4.DAT"};

constexpr const char* datesFileName(HistoryGame game) {
    return kDatesFileNames[static_cast<std::size_t>(game)];
}

// The record of a date; nine blanks for one that is not known or not real.
std::string dateRecord(const DrawDate& date);

// The date a record holds; unknown for nine blanks and for anything that is not a real date
// so written, a record of the wrong length included.
DrawDate decodeDateRecord(std::string_view record);
