#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "history/csv_fields.h"

// Cuts a text, given piece by piece as it is read, into lines without their line ends (LF or
// CRLF) and without a leading UTF-8 byte order mark. Only kLongestLine bytes of a line are
// kept: a longer one is given cut short and marked as not whole.
class LineSplitter {
public:
    static constexpr std::size_t kLongestLine = 1 << 20;

    // Each whole line in the piece goes to onLine(line, whole) as it is found.
    template <typename OnLine>
    void feed(std::string_view piece, OnLine&& onLine) {
        while (!piece.empty()) {
            const std::size_t end = piece.find('\n');
            if (end == std::string_view::npos) {
                take(piece);
                return;
            }
            // A line that lies whole in the piece is given where it stands, without a copy.
            if (line_.empty() && !cut_ && end <= kLongestLine) {
                give(onLine, piece.substr(0, end));
            } else {
                take(piece.substr(0, end));
                give(onLine, line_);
            }
            piece.remove_prefix(end + 1);
        }
    }
    // The last line, when the text does not end with a line end.
    template <typename OnLine>
    void finish(OnLine&& onLine) {
        if (!line_.empty() || cut_) give(onLine, line_);
    }

private:
    void take(std::string_view part);
    template <typename OnLine>
    void give(OnLine& onLine, std::string_view line) {
        if (!started_ && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
        started_ = true;
        if (line.ends_with('\r') && !cut_) line.remove_suffix(1);
        onLine(line, !cut_);
        line_.clear();
        cut_ = false;
    }

    std::string line_;
    bool cut_ = false;
    bool started_ = false;
};

// Every line of a whole text, as LineSplitter gives them.
template <typename OnLine>
void forEachLine(std::string_view text, OnLine&& onLine) {
    LineSplitter lines;
    lines.feed(text, onLine);
    lines.finish(onLine);
}

// Where the header names a column, compared without regard to case or surrounding blanks.
std::optional<std::size_t> columnOf(const std::vector<std::string>& header, std::string_view name);

// A date written MM/DD/YYYY (one-digit month and day too; a time after it is ignored), as the
// number YYYYMMDD that sorts in date order. None when it is no real date.
std::optional<int> dateKey(std::string_view text);

inline int daysInMonth(int month, int year) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// The same for the ten characters at text, a date written MM/DD/YYYY as the state writes it;
// read for every row of the largest import.
inline std::optional<int> slashedDateKey(const char* text) {
    const auto digit = [&](std::size_t i) { return static_cast<unsigned>(text[i] - '0') < 10; };
    if (text[2] != '/' || text[5] != '/' || !digit(0) || !digit(1) || !digit(3) || !digit(4) ||
        !digit(6) || !digit(7) || !digit(8) || !digit(9))
        return std::nullopt;
    const auto at = [&](std::size_t i) { return text[i] - '0'; };
    const int month = at(0) * 10 + at(1), day = at(3) * 10 + at(4);
    const int year = ((at(6) * 10 + at(7)) * 10 + at(8)) * 10 + at(9);
    if (month < 1 || month > 12 || day < 1 || (day > 28 && day > daysInMonth(month, year)))
        return std::nullopt;
    return year * 10000 + month * 100 + day;
}
