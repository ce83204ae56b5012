/*
 * Times countHits over a generated history of a million draws, once for each game and once more
 * for the value 0. SyntheticHistory writes the file to a directory of its own and removes it at
 * the end, and the timed loop opens and counts that file anew on each pass.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "files/file_steps.h"
#include "history/history_file.h"
#include "history/hit_count.h"

namespace {

constexpr std::int64_t kRecords = 1000000;

// A history of a million draws in a directory of its own.
class SyntheticHistory {
public:
    explicit SyntheticHistory(HistoryGame game) {
        // The random suffix keeps runs at the same time out of each other's directory.
        directory_ = std::filesystem::temp_directory_path() /
                     ("numberdrome-bench-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(directory_);
        const GameRecords& layout = gameRecords(game);
        // The fixed seed gives repeated runs of one build the same draws to count.
        std::mt19937 generator(7);
        std::uniform_int_distribution<int> number(layout.lowest, layout.highest);
        std::string bytes;
        bytes.reserve(kRecords * layout.recordLength());
        for (std::int64_t r = 0; r < kRecords * layout.fields; ++r) {
            const int n = number(generator);
            // Numbers below ten take turns by field, "07" in even ones and " 7" in odd ones, so
            // both spellings have to be matched.
            if (layout.fieldWidth == 2) bytes += n < 10 ? (r % 2 ? ' ' : '0') : char('0' + n / 10);
            bytes += char('0' + n % 10);
        }
        std::ofstream(directory_ / layout.fileName, std::ios::binary) << bytes;
        bytes_ = static_cast<std::int64_t>(bytes.size());
    }
    ~SyntheticHistory() { std::filesystem::remove_all(directory_); }
    const std::filesystem::path& directory() const { return directory_; }
    std::int64_t bytes() const { return bytes_; }

private:
    std::filesystem::path directory_;
    std::int64_t bytes_ = 0;
};

void countHitsOverAMillionDraws(benchmark::State& state, HistoryGame game, float value) {
    // Built before the loop, so writing the file is not timed.
    const SyntheticHistory history(game);
    FileSteps files(history.directory());
    for (auto _ : state) {
        // Opening and mapping are timed along with the count. The spelling tables are built on the
        // first pass only.
        HistoryFile file(files, game);
        file.open(static_cast<float>(kRecords));
        benchmark::DoNotOptimize(countHits(file, value, [] { return false; }));
    }
    // Items are draws, not fields.
    state.SetItemsProcessed(state.iterations() * kRecords);
    state.SetBytesProcessed(state.iterations() * history.bytes());
}

}  // namespace

BENCHMARK_CAPTURE(countHitsOverAMillionDraws, daily3, HistoryGame::daily3, 7)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(countHitsOverAMillionDraws, daily4, HistoryGame::daily4, 7)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(countHitsOverAMillionDraws, cash40, HistoryGame::cash40, 7)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(countHitsOverAMillionDraws, lotto54, HistoryGame::lotto54, 7)
    ->Unit(benchmark::kMillisecond);
// The digit 0 is spelled by every byte but 1 to 9, which the count goes about differently.
BENCHMARK_CAPTURE(countHitsOverAMillionDraws, daily3_zero, HistoryGame::daily3, 0)
    ->Unit(benchmark::kMillisecond);
