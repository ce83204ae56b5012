#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The text without blanks or tabs at either end.
inline std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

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

// The fields of one CSV line: separated by commas, a field in double quotes may hold commas and
// doubled quotes. Blanks around a field are dropped. No more than limit fields are read.
std::vector<std::string> csvFields(std::string_view line, std::size_t limit = SIZE_MAX);

// The same fields as views into the line, or for a quoted field into a buffer kept here, each
// valid until the next line is read. Kept from row to row, it reads rows without allocating.
class CsvFields {
public:
    std::span<const std::string_view> read(std::string_view line, std::size_t limit = SIZE_MAX);

private:
    std::vector<std::string_view> fields_;
    std::string unquoted_;
};

// Where the header names a column, compared without regard to case or surrounding blanks.
std::optional<std::size_t> columnOf(const std::vector<std::string>& header, std::string_view name);

// A date written MM/DD/YYYY (one-digit month and day too; a time after it is ignored), as the
// number YYYYMMDD that sorts in date order. None when it is no real date.
std::optional<int> dateKey(std::string_view text);
