/*
 * Turns a game into its line of the pick book and back. On reading, the line is split into fields,
 * then the date, the game's name and the numbers are each read by a helper of their own, the
 * numbers last because their count and range depend on the game. The helpers eat a string_view
 * from the front, and one that fails makes the whole line no game.
 */
#include "picks/pick_line.h"

#include <cstdio>

#include "history/csv_fields.h"

namespace {

// Exactly `digits` digits from the front of s, as a number; none otherwise.
std::optional<int> digitsAt(std::string_view& s, std::size_t digits) {
    // The prefix is removed only on success, so a failure leaves s as it was. A sign is refused
    // like any other character that is no digit.
    if (s.size() < digits) return std::nullopt;
    int value = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        if (s[i] < '0' || s[i] > '9') return std::nullopt;
        value = value * 10 + (s[i] - '0');
    }
    s.remove_prefix(digits);
    return value;
}

bool skip(std::string_view& s, char c) {
    if (s.empty() || s.front() != c) return false;
    s.remove_prefix(1);
    return true;
}

bool realDate(int year, int month, int day) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is checked before it is used as an index below.
    if (year < 1 || month < 1 || month > 12 || day < 1) return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // 2000 and 2024 have a 29 February; 1900 and 2023 do not.
    return day <= (month == 2 && leap ? 29 : kDays[month - 1]);
}

std::optional<PickedAt> readPickedAt(std::string_view s) {
    const auto year = digitsAt(s, 4);
    if (!year || !skip(s, '-')) return std::nullopt;
    const auto month = digitsAt(s, 2);
    if (!month || !skip(s, '-')) return std::nullopt;
    const auto day = digitsAt(s, 2);
    if (!day || !skip(s, ' ')) return std::nullopt;
    const auto hour = digitsAt(s, 2);
    if (!hour || !skip(s, ':')) return std::nullopt;
    const auto minute = digitsAt(s, 2);
    if (!minute || !skip(s, ':')) return std::nullopt;
    const auto second = digitsAt(s, 2);
    if (!second || !s.empty()) return std::nullopt;
    // The parts hold digits only and cannot be negative, so the time needs just its upper limits.
    if (!realDate(*year, *month, *day) || *hour > 23 || *minute > 59 || *second > 59)
        return std::nullopt;
    return PickedAt{*year, *month, *day, *hour, *minute, *second};
}

std::optional<HistoryGame> gameNamed(std::string_view name) {
    // The name must match to the letter: "daily 3" is no game.
    for (HistoryGame game : kHistoryGames)
        if (gameRecords(game).name == name) return game;
    return std::nullopt;
}

// The game's numbers, separated by blanks: one digit each in the daily games, a number of one
// or two digits in the lotto games, all different there.
bool readNumbers(std::string_view s, Pick& pick) {
    const GameRecords& records = gameRecords(pick.game);
    // Bit n is set once the number n has been read. The range check comes before the shift, as two
    // digits could reach 99, more than 64 bits allow.
    std::uint64_t seen = 0;
    int count = 0;
    for (;;) {
        while (skip(s, ' ')) {
        }
        if (s.empty()) break;
        // Without another blank, find gives npos and the rest of the text is the number.
        const std::size_t length = std::min(s.find(' '), s.size());
        // Stopping at the game's count also keeps the store below inside the array.
        if (length > (records.lotto() ? 2u : 1u) || count == records.fields) return false;
        const auto n = digitsAt(s, length);
        if (!n || *n < records.lowest || *n > records.highest) return false;
        if (records.lotto() && (seen >> *n & 1)) return false;
        seen |= std::uint64_t{1} << *n;
        pick.numbers[static_cast<std::size_t>(count++)] = *n;
    }
    // Too many numbers failed above; too few fail here.
    return count == records.fields;
}

}  // namespace

std::string pickLine(const Pick& pick) {
    const PickedAt& t = pick.picked;
    char picked[32];
    std::snprintf(picked, sizeof picked, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    std::string numbers;
    for (int n : pick.drawn()) {
        if (!numbers.empty()) numbers += ' ';
        numbers += std::to_string(n);
    }
    // No field can hold a comma, a quote or a line end, so none needs quotes.
    return std::string(picked) + ',' + std::string(gameRecords(pick.game).name) + ',' + numbers;
}

std::optional<Pick> readPickLine(std::string_view line, CsvFields& csv) {
    const std::span<const std::string_view> fields = csv.read(line);
    if (fields.size() < 3) return std::nullopt;
    // A spreadsheet may end a line with empty fields, as in "1 2 3,,"; those are let through.
    for (std::size_t i = 3; i < fields.size(); ++i)
        if (!trimBlanks(fields[i]).empty()) return std::nullopt;
    Pick pick;
    const auto picked = readPickedAt(trimBlanks(fields[0]));
    const auto game = gameNamed(trimBlanks(fields[1]));
    if (!picked || !game) return std::nullopt;
    pick.picked = *picked;
    pick.game = *game;
    // This field needs no trimming, as readNumbers skips blanks itself.
    if (!readNumbers(fields[2], pick)) return std::nullopt;
    return pick;
}
