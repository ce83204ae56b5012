// A text file of one draw per line, read for each game.
#include "support/fuzz_support.h"
#include "upkeep/import_formats.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = inputText(data, size);
    importFormat(text);
    for (HistoryGame game : kHistoryGames) requireImportable(game, readPlainText(text, game));
    return 0;
}
