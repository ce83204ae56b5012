/*
 * Turns entries, their results and the summary into text for rows of at most kPickRowWidth
 * characters. The heading and the rows are padded to the same column widths, so a change to one
 * width moves both. Rows and summary share the helpers for scores and dates, and so word a result
 * alike.
 */
#include "picks/pick_book_text.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// The widths fit the longest usual texts: "05/01/24 09:04" is 14, "LOTTO 54" is 8, six numbers of
// two digits with five spaces are 17, and "no match 06/13/24 E" is 19. With a space after each
// column they take 62, which leaves 17 of the 79 for a best later draw such as "straight
// 06/13/24".
constexpr std::size_t kPickedWidth = 14;
constexpr std::size_t kGameWidth = 8;
constexpr std::size_t kNumbersWidth = 17;
constexpr std::size_t kPlayedForWidth = 19;

// A longer text is not cut; it pushes the later columns to the right.
std::string padded(std::string text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

std::string twoDigits(int n) {
    char text[8];
    // The remainder shortens a year, 2024 to "24", and leaves months, days, hours and minutes as
    // they are.
    std::snprintf(text, sizeof text, "%02d", n % 100);
    return text;
}

std::string pickedText(const PickedAt& t) {
    return twoDigits(t.month) + "/" + twoDigits(t.day) + "/" + twoDigits(t.year) + " " +
           twoDigits(t.hour) + ":" + twoDigits(t.minute);
}

std::string dateText(const DrawDate& date) {
    return twoDigits(date.month) + "/" + twoDigits(date.day) + "/" + twoDigits(date.year);
}

std::string scoreText(HistoryGame game, int score) {
    if (gameRecords(game).lotto()) return std::to_string(score) + " of 6";
    if (score == kStraightMatch) return "straight";
    return score == kBoxMatch ? "box" : "no match";
}

std::string numbersText(const Pick& pick) {
    std::string text;
    for (int n : pick.drawn()) {
        if (!text.empty()) text += ' ';
        text += std::to_string(n);
    }
    return text;
}

std::string playedForText(HistoryGame game, const PickResult& result) {
    // playedFor is filled in only for a checked pick, so the other two states return before it is
    // used.
    if (result.status == PickStatus::waiting) return "waiting";
    if (result.status == PickStatus::noDates) return "no dates";
    std::string text =
        scoreText(game, result.playedFor.score) + " " + dateText(result.playedFor.date);
    // The daily games draw twice a day.
    if (!gameRecords(game).lotto() && result.playedFor.date.time != ' ')
        text += std::string(" ") + result.playedFor.date.time;
    return text;
}

std::string bestLaterText(HistoryGame game, const PickResult& result) {
    if (!result.bestLater) return "";
    return scoreText(game, result.bestLater->score) + " " + dateText(result.bestLater->date);
}

}  // namespace

std::string pickRowHeading() {
    return padded("Picked", kPickedWidth + 1) + padded("Game", kGameWidth + 1) +
           padded("Numbers", kNumbersWidth + 1) + padded("Played for", kPlayedForWidth + 1) +
           "Best later";
}

std::string pickRow(const PickEntry& entry, const PickResult& result) {
    // The label takes 9 of the 79 characters, which leaves 70 for the line's own text.
    if (!entry.pick) return ("damaged: " + entry.text).substr(0, kPickRowWidth);
    const Pick& pick = *entry.pick;
    std::string row = padded(pickedText(pick.picked), kPickedWidth + 1) +
                      padded(std::string(gameRecords(pick.game).name), kGameWidth + 1) +
                      padded(numbersText(pick), kNumbersWidth + 1) +
                      padded(playedForText(pick.game, result), kPlayedForWidth + 1) +
                      bestLaterText(pick.game, result);
    // Without a best later draw the row would end in the padding of the column before.
    row.erase(row.find_last_not_of(' ') + 1);
    return row;
}

std::vector<std::string> pickSummaryRows(const PickSummary& summary) {
    std::string text = std::to_string(summary.kept) + (summary.kept == 1 ? " game" : " games") +
                       " kept, " + std::to_string(summary.matched) + " matched";
    // Built apart from the counts, so that the damaged lines, counted below, still come before the
    // best matches.
    std::string best;
    for (HistoryGame game : kHistoryGames) {
        const auto& match = summary.best[static_cast<std::size_t>(game)];
        if (!match) continue;
        best += (best.empty() ? "; best: " : ", ") + std::string(gameRecords(game).name) + " " +
                scoreText(game, match->score) + " " + dateText(match->date);
    }
    if (summary.damaged > 0) text += ", " + std::to_string(summary.damaged) + " damaged";
    text += best;
    std::vector<std::string> rows;
    while (text.size() > kPickRowWidth) {
        // The search starts at the last character that fits, so the comma or semicolon found stays
        // on this row. With none there the text is cut at the full width, so each turn shortens
        // it.
        std::size_t cut = text.find_last_of(",;", kPickRowWidth - 1);
        cut = cut == std::string::npos ? kPickRowWidth : cut + 1;
        rows.push_back(text.substr(0, cut));
        text.erase(0, text.find_first_not_of(' ', cut));
    }
    rows.push_back(text);
    return rows;
}

std::string unkeptRow(const Pick& pick, int error) {
    // A LOTTO 54 game with numbers of two digits takes 53 characters up to the bracket, so a
    // reason longer than the 26 left is cut.
    return ("not kept: " + pickedText(pick.picked) + " " +
            std::string(gameRecords(pick.game).name) + " " + numbersText(pick) + " (" +
            (error == ELOOP ? "it is a link" : std::strerror(error)) + ")")
        .substr(0, kPickRowWidth);
}
