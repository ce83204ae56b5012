// The state's CSV of the midday and evening daily numbers, as the import reads it.
#include "database/import_formats.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = inputText(data, size);
    importFormat(text);
    const StateDailyDraws draws = readStateDaily(text);
    for (const auto& record : draws.daily3)
        require(validRecord(HistoryGame::daily3, record), "a Daily 3 record of three digits");
    for (const auto& record : draws.daily4)
        require(validRecord(HistoryGame::daily4, record), "a Daily 4 record of four digits");
    require(draws.skipped >= 0, "the skipped entries are counted up");
    return 0;
}
