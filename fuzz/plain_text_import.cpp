// A text file of one draw per line, read for each game.
#include "database/import_formats.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = inputText(data, size);
    importFormat(text);
    for (HistoryGame game : kHistoryGames) {
        const ImportedDraws draws = readPlainText(text, game);
        for (const auto& record : draws.records)
            require(validRecord(game, record), "an imported record the game can hold");
        require(draws.skipped >= 0, "the skipped entries are counted up");
    }
    return 0;
}
