// A draw typed by hand, as every game's entry line reads it.
#include "history/history_game.h"
#include "support/fuzz_support.h"
#include "upkeep/draw_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view typed = inputText(data, size);
    for (HistoryGame game : kHistoryGames) {
        if (const auto record = drawRecord(game, typed))
            require(validRecord(game, *record), "a typed draw gives a record the game can hold");
    }
    return 0;
}
