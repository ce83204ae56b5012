#include "history/hit_count.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "history/field_value.h"
#include "history/history_file.h"

namespace {

// One-byte fields. The bytes that spell the value lie in a run or two (a digit is one byte; 0 is
// every byte but 1 to 9, which is one run left out), and a run is counted with a compare the
// compiler does many bytes at a time.
class ByteFieldCounter {
public:
    static constexpr int kWidth = 1;

    explicit ByteFieldCounter(float value) {
        const std::vector<float>& values = spellingValues(kWidth);
        std::vector<Run> matching, others;
        for (std::size_t byte = 0; byte < values.size(); ++byte)
            extend(values[byte] == value ? matching : others, static_cast<unsigned char>(byte));
        countOthers_ = others.size() < matching.size();
        runs_ = countOthers_ ? others : matching;
    }

    std::int64_t count(std::span<const char> fields) const {
        std::int64_t inRuns = 0;
        for (const Run& run : runs_) inRuns += bytesIn(fields, run);
        return countOthers_ ? static_cast<std::int64_t>(fields.size()) - inRuns : inRuns;
    }

private:
    struct Run {
        unsigned char first, last;
    };

    static void extend(std::vector<Run>& runs, unsigned char byte) {
        if (!runs.empty() && runs.back().last + 1 == byte)
            runs.back().last = byte;
        else
            runs.push_back({byte, byte});
    }

    static std::int64_t bytesIn(std::span<const char> fields, Run run) {
        const auto inRun = [first = run.first, span = run.last - run.first](char c) {
            return static_cast<unsigned char>(static_cast<unsigned char>(c) - first) <= span;
        };
        // Slices of a fixed length are what the compiler turns into wide compares; a 32-bit
        // tally keeps them wide, and one block is far below 4 GB.
        constexpr std::size_t kSlice = 64;
        std::uint32_t n = 0;
        std::size_t i = 0;
        for (; i + kSlice <= fields.size(); i += kSlice)
            for (std::size_t k = 0; k < kSlice; ++k) n += inRun(fields[i + k]);
        for (; i < fields.size(); ++i) n += inRun(fields[i]);
        return n;
    }

    std::vector<Run> runs_;
    bool countOthers_ = false;
};

// Two-byte fields: whether each of the 65536 spellings matches, looked up field by field.
class PairFieldCounter {
public:
    static constexpr int kWidth = 2;

    explicit PairFieldCounter(float value) {
        const std::vector<float>& values = spellingValues(kWidth);
        matching_.resize(values.size());
        for (std::size_t spelling = 0; spelling < values.size(); ++spelling)
            matching_[spelling] = values[spelling] == value;
    }

    std::int64_t count(std::span<const char> fields) const {
        std::int64_t hits = 0;
        for (std::size_t i = 0; i + kWidth <= fields.size(); i += kWidth) {
            const std::size_t first = static_cast<unsigned char>(fields[i]);
            const std::size_t second = static_cast<unsigned char>(fields[i + 1]);
            hits += matching_[first | second << 8];
        }
        return hits;
    }

private:
    std::vector<unsigned char> matching_;
};

template <typename Counter>
HitCount countFields(HistoryFile& file, float value, const std::function<bool()>& shouldStop) {
    // The count treats every field of a record alike, and the records lie back to back, so the
    // draws are one run of fields, block after block.
    const Counter counter(value);
    HitCount count;
    const bool whole = readBlocks(
        file,
        [&](std::int64_t, std::span<const char> bytes) { count.hits += counter.count(bytes); },
        shouldStop);
    if (!whole) return {};
    count.draws = file.draws();
    return count;
}

}  // namespace

HitCount countHits(HistoryFile& file, float value, const std::function<bool()>& shouldStop) {
    return file.records().fieldWidth == ByteFieldCounter::kWidth
               ? countFields<ByteFieldCounter>(file, value, shouldStop)
               : countFields<PairFieldCounter>(file, value, shouldStop);
}

float hitsPerHundred(std::int64_t hits, std::int64_t draws) {
    if (hits <= 0 || draws <= 0) return 0;
    return static_cast<float>(static_cast<double>(hits) * 100.0 / static_cast<double>(draws));
}
