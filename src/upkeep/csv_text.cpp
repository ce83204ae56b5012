#include "upkeep/csv_text.h"

#include <algorithm>
#include <cctype>

namespace {

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// Reads one to maxDigits digits from the front of s.
std::optional<int> number(std::string_view& s, std::size_t maxDigits) {
    std::size_t n = 0;
    int value = 0;
    while (n < s.size() && n < maxDigits && s[n] >= '0' && s[n] <= '9')
        value = value * 10 + (s[n++] - '0');
    if (n == 0) return std::nullopt;
    s.remove_prefix(n);
    return value;
}

bool skip(std::string_view& s, char c) {
    if (s.empty() || s.front() != c) return false;
    s.remove_prefix(1);
    return true;
}

int daysIn(int month, int year) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

}  // namespace

void LineSplitter::take(std::string_view part) {
    const std::size_t room = kLongestLine - line_.size();
    if (part.size() > room) cut_ = true;
    line_.append(part.substr(0, room));
}

std::span<const std::string_view> CsvFields::read(std::string_view line, std::size_t limit) {
    fields_.clear();
    // Room for every quoted character at once, so that no view into it moves.
    unquoted_.clear();
    unquoted_.reserve(line.size());
    std::size_t i = 0;
    while (fields_.size() < limit) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i < line.size() && line[i] == '"') {
            const std::size_t start = unquoted_.size();
            // An unclosed quote runs to the end of the line rather than swallowing the next one.
            for (++i; i < line.size(); ++i) {
                if (line[i] != '"') {
                    unquoted_ += line[i];
                } else if (i + 1 < line.size() && line[i + 1] == '"') {
                    unquoted_ += '"';
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
            fields_.push_back(std::string_view(unquoted_).substr(start));
            while (i < line.size() && line[i] != ',') ++i;
        } else {
            // Fields are a few bytes long: a plain scan beats a library call for each.
            std::size_t end = i;
            while (end < line.size() && line[end] != ',') ++end;
            std::size_t last = end;
            while (last > i && (line[last - 1] == ' ' || line[last - 1] == '\t')) --last;
            fields_.push_back(line.substr(i, last - i));
            i = end;
        }
        if (i >= line.size()) break;
        ++i;  // the comma
    }
    return fields_;
}

std::vector<std::string> csvFields(std::string_view line, std::size_t limit) {
    CsvFields fields;
    const std::span<const std::string_view> views = fields.read(line, limit);
    return {views.begin(), views.end()};
}

std::optional<std::size_t> columnOf(const std::vector<std::string>& header, std::string_view name) {
    for (std::size_t i = 0; i < header.size(); ++i)
        if (sameName(trimBlanks(header[i]), name)) return i;
    return std::nullopt;
}

std::optional<int> dateKey(std::string_view text) {
    text = trimBlanks(text);
    const auto month = number(text, 2);
    if (!month || !skip(text, '/')) return std::nullopt;
    const auto day = number(text, 2);
    if (!day || !skip(text, '/')) return std::nullopt;
    const std::size_t before = text.size();
    const auto year = number(text, 4);
    if (!year || before - text.size() != 4) return std::nullopt;
    if (!text.empty() && text.front() != ' ' && text.front() != 'T') return std::nullopt;
    if (*month < 1 || *month > 12 || *day < 1 || *day > daysIn(*month, *year)) return std::nullopt;
    return *year * 10000 + *month * 100 + *day;
}
