#include "upkeep/added_draws.h"

#include <algorithm>
#include <memory>

#include "history/date_record.h"

namespace {

// The dates spelled out at a time.
constexpr std::size_t kBlockDates = (std::size_t{1} << 16) / kDateRecordLength;

struct Held {
    std::string records;
    PackedDates dates;
};

}  // namespace

AddedDraws heldDraws(std::string records, PackedDates dates, int recordLength) {
    AddedDraws added;
    added.draws = records.size() / static_cast<std::size_t>(recordLength);
    added.anyDated = dates.anyKnown();
    const auto held = std::make_shared<const Held>(Held{std::move(records), std::move(dates)});
    added.writeRecords = [held](const PieceSink& sink) {
        return held->records.empty() || sink(held->records);
    };
    // One record for every draw, so that the file's length follows from the draws alone; a draw
    // beyond the dates given has none.
    added.writeDates = [held, draws = added.draws](const PieceSink& sink) {
        std::string block;
        for (std::size_t first = 0; first < draws; first += kBlockDates) {
            const std::size_t count = std::min(kBlockDates, draws - first);
            const std::size_t given = held->dates.size();
            held->dates.records(first, first < given ? std::min(count, given - first) : 0, block);
            block.resize(count * kDateRecordLength, ' ');
            if (!sink(block)) return false;
        }
        return true;
    };
    return added;
}
