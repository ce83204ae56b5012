/*
 * Writes dates for the player and reads them back from text. Reading works by taking pieces off
 * the front of a string_view: leadingDrawDate drops blanks, takeDay takes the date, takeTime an
 * optional time word, and whatever is left becomes the rest, still a view into the caller's text,
 * which must outlive it. drawDateFromText builds on this and accepts only a text with nothing left
 * over.
 */
#include "history/date_text.h"

#include "history/draw_calendar.h"

namespace {

bool isSeparator(char c) { return c == ' ' || c == '\t' || c == ','; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

void skipSeparators(std::string_view& text) {
    while (!text.empty() && isSeparator(text.front())) text.remove_prefix(1);
}

// The number of fewest to most digits at the front of the text, taken off it.
std::optional<int> takeNumber(std::string_view& text, std::size_t fewest, std::size_t most) {
    // Digits beyond most stay in the text for the caller to deal with: "20245" with most 4 gives
    // 2024 and leaves "5". The callers here ask for at most four digits, so value cannot overflow.
    std::size_t n = 0;
    int value = 0;
    while (n < text.size() && n < most && isDigit(text[n])) value = value * 10 + (text[n++] - '0');
    if (n < fewest) return std::nullopt;
    text.remove_prefix(n);
    return value;
}

bool takeChar(std::string_view& text, char c) {
    if (text.empty() || text.front() != c) return false;
    text.remove_prefix(1);
    return true;
}

std::optional<DrawDate> takeDay(std::string_view& text) {
    // Works on a copy, so a failed attempt leaves the caller's text as it was.
    std::string_view t = text;
    DrawDate date;
    if (t.size() >= 5 && isDigit(t[0]) && isDigit(t[1]) && isDigit(t[2]) && isDigit(t[3]) &&
        t[4] == '-') {
        date.year = *takeNumber(t, 4, 4);
        t.remove_prefix(1);
        const auto month = takeNumber(t, 2, 2);
        if (!month || !takeChar(t, '-')) return std::nullopt;
        const auto day = takeNumber(t, 2, 2);
        if (!day) return std::nullopt;
        date.month = *month;
        date.day = *day;
    } else {
        const auto month = takeNumber(t, 1, 2);
        if (!month || !takeChar(t, '/')) return std::nullopt;
        const auto day = takeNumber(t, 1, 2);
        if (!day || !takeChar(t, '/')) return std::nullopt;
        const auto year = takeNumber(t, 4, 4);
        if (!year) return std::nullopt;
        date = {*year, *month, *day, ' '};
    }
    // The date must end at a separator or at the end of the text; this refuses the "5" left over
    // from "06/13/20245".
    if (!t.empty() && !isSeparator(t.front())) return std::nullopt;
    if (!realDrawDate(date)) return std::nullopt;
    text = t;
    return date;
}

bool sameWord(std::string_view word, std::string_view lower) {
    if (word.size() != lower.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        // Only ASCII capitals are lowered, 'E' (69) to 'e' (101), so lower must hold small letters
        // already.
        const char c = word[i] >= 'A' && word[i] <= 'Z' ? static_cast<char>(word[i] + 32) : word[i];
        if (c != lower[i]) return false;
    }
    return true;
}

// The time word at the front of the text, taken off it; a blank when there is none.
char takeTime(std::string_view& text) {
    std::size_t end = 0;
    while (end < text.size() && !isSeparator(text[end])) ++end;
    const std::string_view word = text.substr(0, end);
    char time = ' ';
    if (sameWord(word, "m") || sameWord(word, "midday")) time = 'M';
    if (sameWord(word, "e") || sameWord(word, "evening")) time = 'E';
    // A word that is no time stays in the text: "M123" is compared whole and not taken as an M.
    if (time != ' ') text.remove_prefix(end);
    return time;
}

}  // namespace

std::string drawDateText(const DrawDate& date) {
    if (!date.known()) return {};
    const auto two = [](int n) {
        return std::string{static_cast<char>('0' + n / 10 % 10), static_cast<char>('0' + n % 10)};
    };
    // Splitting the year into halves pads it to four digits: 987 gives 09 and 87, so "0987".
    std::string text =
        two(date.month) + "/" + two(date.day) + "/" + two(date.year / 100) + two(date.year % 100);
    if (date.time == 'M') text += " Midday";
    if (date.time == 'E') text += " Evening";
    return text;
}

std::optional<LeadingDate> leadingDrawDate(std::string_view line) {
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    auto date = takeDay(line);
    if (!date) return std::nullopt;
    skipSeparators(line);
    date->time = takeTime(line);
    skipSeparators(line);
    return LeadingDate{*date, line};
}

std::optional<DrawDate> drawDateFromText(std::string_view text) {
    const auto leading = leadingDrawDate(text);
    if (!leading) return std::nullopt;
    for (char c : leading->rest)
        if (c != ' ' && c != '\t') return std::nullopt;
    return leading->date;
}
