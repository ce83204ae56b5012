/*
 * Turns typed or imported text into the fixed-width digits of a history record, and a record back
 * into text for the screen. drawRecord picks one of two parsers by the kind of game, and each
 * returns a whole record or none. drawText does not validate what it is given, so it can show a
 * damaged record as well.
 */
#include "upkeep/draw_record.h"

#include <algorithm>
#include <array>
#include <span>

namespace {

bool isSeparator(char c) { return c == ' ' || c == '\t' || c == ','; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Separators are dropped wherever they stand, so "0,4,7" gives 047, while "47" is refused rather
// than padded.
std::optional<std::string> dailyRecord(const GameRecords& game, std::string_view text) {
    std::string digits;
    for (char c : text) {
        if (isSeparator(c)) continue;
        if (!isDigit(c)) return std::nullopt;
        digits += c;
    }
    if (static_cast<int>(digits.size()) != game.fields) return std::nullopt;
    return digits;
}

std::optional<std::string> lottoRecord(const GameRecords& game, std::string_view text) {
    // Read for every line of the largest import, so held without an allocation.
    std::array<int, 6> held{};
    const auto fields = static_cast<std::size_t>(game.fields);
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (isSeparator(text[i])) {
            ++i;
            continue;
        }
        int value = 0;
        std::size_t start = i;
        // Stops at a separator or the end of the text, where the outer loop goes on. With three
        // digits at most, value cannot pass 999.
        for (; i < text.size() && !isSeparator(text[i]); ++i) {
            if (!isDigit(text[i])) return std::nullopt;
            // Leading zeros are fine; anything with more than three digits is out of range.
            if (i - start >= 3) return std::nullopt;
            value = value * 10 + (text[i] - '0');
        }
        // One number too many is refused here, before it could be written past the end of held.
        if (value < game.lowest || value > game.highest || count == fields || count == held.size())
            return std::nullopt;
        // Only the numbers read so far are searched, as the rest of held is still zero.
        const auto numbers = std::span(held).first(count);
        if (std::find(numbers.begin(), numbers.end(), value) != numbers.end()) return std::nullopt;
        held[count++] = value;
    }
    if (count != fields) return std::nullopt;
    std::string record;
    // Numbers keep the order they were given in, and 3 becomes 03. Two digits are enough only
    // while the game's highest number is below 100.
    for (int n : std::span(held).first(count)) {
        record += static_cast<char>('0' + n / 10);
        record += static_cast<char>('0' + n % 10);
    }
    return record;
}

}  // namespace

std::optional<std::string> drawRecord(HistoryGame game, std::string_view text) {
    const GameRecords& records = gameRecords(game);
    return records.lotto() ? lottoRecord(records, text) : dailyRecord(records, text);
}

std::string drawText(HistoryGame game, std::string_view record) {
    const GameRecords& records = gameRecords(game);
    std::string text;
    for (std::size_t i = 0; i < record.size(); ++i) {
        if (records.lotto() && i > 0 && i % 2 == 0) text += ' ';
        const char c = record[i];
        // A damaged record must not put control bytes on the screen.
        text += (c >= ' ' && c <= '~') ? c : '?';
    }
    return text;
}
