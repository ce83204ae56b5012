/*
 * Collects the bytes of a line arriving in pieces, finds a column by its header name and turns a
 * date into a sortable number. The date reader tries the fixed two-digit form first, then parses
 * part by part, each helper taking what it accepts off the front of the view.
 */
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

}  // namespace

void LineSplitter::take(std::string_view part) {
    // line_ never holds more than kLongestLine bytes, so this cannot wrap; once it is full, room
    // is 0 and further bytes only set cut_.
    const std::size_t room = kLongestLine - line_.size();
    if (part.size() > room) cut_ = true;
    line_.append(part.substr(0, room));
}

std::optional<std::size_t> columnOf(const std::vector<std::string>& header, std::string_view name) {
    for (std::size_t i = 0; i < header.size(); ++i)
        if (sameName(trimBlanks(header[i]), name)) return i;
    return std::nullopt;
}

std::optional<int> dateKey(std::string_view text) {
    text = trimBlanks(text);
    // Two-digit month and day, as the state writes every date, read at once.
    if (text.size() >= 10 && (text.size() == 10 || text[10] == ' ' || text[10] == 'T'))
        if (const auto key = slashedDateKey(text.data())) return key;
    const auto month = number(text, 2);
    if (!month || !skip(text, '/')) return std::nullopt;
    const auto day = number(text, 2);
    if (!day || !skip(text, '/')) return std::nullopt;
    // number() also accepts a shorter year such as 23, so the characters taken must come to
    // exactly 4; a fifth digit stays in text and fails the check after.
    const std::size_t before = text.size();
    const auto year = number(text, 4);
    if (!year || before - text.size() != 4) return std::nullopt;
    if (!text.empty() && text.front() != ' ' && text.front() != 'T') return std::nullopt;
    // The month is checked before the day because daysInMonth indexes its table with month - 1.
    if (*month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*month, *year))
        return std::nullopt;
    return *year * 10000 + *month * 100 + *day;
}
