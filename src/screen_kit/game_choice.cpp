/*
 * Offers the history games as a numbered menu whose last item leads back, and turns the answer
 * into a game or nothing.
 */
#include "screen_kit/game_choice.h"

#include "screen_kit/data_base_frame.h"
#include "screen_kit/prompts.h"

std::optional<HistoryGame> chooseGame(Program& program, std::string_view title) {
    drawDataBaseScreen(program, title);
    printAt(program, 8, 25, "Which game's history?");
    std::vector<std::string_view> items;
    for (HistoryGame game : kHistoryGames) items.push_back(gameRecords(game).name);
    items.push_back("Back to Data Base Menu");
    drawMenuItems(program, items);
    // The prompt, the limit and the test for 5 assume four games in kHistoryGames; choice 4 reads
    // index 3.
    const int choice = readChoice(program, "Enter 1, 2, 3, 4 or 5", 5, EntryError::menuChoice1to5);
    if (choice == 5) return std::nullopt;
    return kHistoryGames[choice - 1];
}
