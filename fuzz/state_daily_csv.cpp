// The state's CSV of the midday and evening daily numbers, as the import reads it.
#include "support/fuzz_support.h"
#include "upkeep/import_formats.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = inputText(data, size);
    importFormat(text);
    const StateDailyDraws draws = readStateDaily(text);
    requireImportable(HistoryGame::daily3, {draws.daily3, draws.skipped, draws.daily3Dates});
    requireImportable(HistoryGame::daily4, {draws.daily4, draws.skipped, draws.daily4Dates});
    requireDatesInOrder(draws.daily3Dates, "ME");
    requireDatesInOrder(draws.daily4Dates, "ME");
    return 0;
}
