// BATCH.DAT as the analysis reads it, and the number of records each count lets it read.
#include "history/draw_counts.h"

#include <cstdint>

#include "files/file_steps.h"
#include "history/history_file.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ScratchDirectory& scratch = ScratchDirectory::shared();
    scratch.write("BATCH.DAT", inputText(data, size));
    DrawCounts counts;
    FileSteps files(scratch.path());
    CountsFile file(files);
    loadDrawCounts(counts, file);
    // The counts come from arbitrary file contents, so the bounds below have to hold whatever
    // value the loading leaves in them.
    for (float count :
         {counts.daily3Draws, counts.daily4Draws, counts.cash40Draws, counts.lotto54Draws}) {
        // An empty history, a single record and 2^40 of them: with 0 held the only passing answer
        // is 0, with 1 it is 0 or 1.
        for (std::int64_t whole : {std::int64_t{0}, std::int64_t{1}, std::int64_t{1} << 40}) {
            const std::int64_t records = drawRecordCount(count, whole);
            require(records >= 0 && records <= whole, "a count reads no more records than held");
        }
    }
    return 0;
}
