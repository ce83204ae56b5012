// A CSV with a "Winning Numbers" column, read for each game.
#include "support/fuzz_support.h"
#include "upkeep/import_formats.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = inputText(data, size);
    importFormat(text);
    for (HistoryGame game : kHistoryGames) {
        const ImportedDraws draws = readWinningNumbers(text, game);
        requireImportable(game, draws);
        requireDatesInOrder(draws.dates, " ");
    }
    return 0;
}
