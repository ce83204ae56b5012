/*
 * Times the frequency report and the combination check over a million draws of each game. The
 * first call of histories writes the files to a temporary directory, and readInto reads one of
 * them in blocks into a fresh tally or check. Opening and reading the file belong to each measured
 * round; writing the histories does not. The directory is removed when the static object is
 * destroyed at exit.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <random>
#include <string>

#include "files/file_steps.h"
#include "history/history_file.h"
#include "history/history_game.h"
#include "statistics/chi_square.h"
#include "statistics/combination_check.h"
#include "statistics/number_frequency.h"

namespace {

constexpr std::int64_t kDraws = 1000000;

// All four histories of a million draws each, written once into a directory of their own.
// Lotto draws hold six different numbers, as real ones do.
class MillionDrawHistories {
public:
    MillionDrawHistories() {
        // mkdtemp replaces the six X in place, so the name must be a writable array.
        char name[] = "/tmp/numberdrome-statistics-XXXXXX";
        if (::mkdtemp(name) == nullptr) std::abort();
        directory_ = name;
        // A fixed seed gives the same draws on each run. The games share one generator in turn, so
        // a change in their order changes the files.
        std::mt19937 random(2026);
        for (HistoryGame game : kHistoryGames) write(game, random);
    }
    ~MillionDrawHistories() { std::filesystem::remove_all(directory_); }
    const std::filesystem::path& directory() const { return directory_; }

private:
    void write(HistoryGame game, std::mt19937& random) const {
        const GameRecords& records = gameRecords(game);
        std::string bytes;
        bytes.reserve(static_cast<std::size_t>(kDraws * records.recordLength()));
        std::vector<int> numbers(static_cast<std::size_t>(records.highest - records.lowest + 1));
        std::iota(numbers.begin(), numbers.end(), records.lowest);
        for (std::int64_t r = 0; r < kDraws; ++r) {
            if (!records.lotto()) {
                for (int f = 0; f < records.fields; ++f) bytes += char('0' + random() % 10);
                continue;
            }
            // The first six of a partial shuffle.
            for (int f = 0; f < 6; ++f) {
                // Place f takes one of the numbers from f onwards, so the six are different: with
                // 40 numbers, f = 5 picks among places 5 to 39. The list stays a permutation and
                // need not be reset between draws.
                std::swap(numbers[f], numbers[f + random() % (numbers.size() - f)]);
                bytes += char('0' + numbers[f] / 10);
                bytes += char('0' + numbers[f] % 10);
            }
        }
        // The temporary stream is flushed and closed at the end of this statement.
        std::ofstream(directory_ / records.fileName, std::ios::binary) << bytes;
    }

    std::filesystem::path directory_;
};

const MillionDrawHistories& histories() {
    static const MillionDrawHistories made;
    return made;
}

template <typename Tally>
void readInto(HistoryGame game, Tally& tally) {
    FileSteps files(histories().directory());
    HistoryFile file(files, game);
    // A float holds whole numbers exactly up to 2^24 = 16777216, so a million loses nothing.
    file.open(static_cast<float>(kDraws));
    readBlocks(
        file,
        [&tally](std::int64_t first, std::span<const char> records) { tally.add(records, first); },
        [] { return false; });
}

void frequencyReport(benchmark::State& state, HistoryGame game) {
    // Called before the loop to keep the writing out of the timing.
    histories();
    for (auto _ : state) {
        // A new tally each round, or the hits would pile up from one round to the next.
        FrequencyTally tally(game);
        readInto(game, tally);
        benchmark::DoNotOptimize(spreadOf(game, tally.numbers()));
    }
    state.SetItemsProcessed(state.iterations() * kDraws);
}

void combinationCheck(benchmark::State& state, HistoryGame game) {
    histories();
    // All lie within 1 to 40, so the same six numbers suit both lotto games.
    const std::array<int, 6> lotto{3, 11, 17, 25, 32, 38};
    const std::array<int, 4> daily{1, 1, 2, 7};
    for (auto _ : state) {
        if (gameRecords(game).lotto()) {
            LottoCheck check(game, lotto);
            readInto(game, check);
            benchmark::DoNotOptimize(check.bestMatch());
        } else {
            // DailyCheck matches nothing unless there is one digit a field, so daily3 gets 1, 1, 2
            // and daily4 all four.
            const std::span<const int> digits(daily.data(),
                                              static_cast<std::size_t>(gameRecords(game).fields));
            DailyCheck check(game, digits);
            readInto(game, check);
            benchmark::DoNotOptimize(check.boxed().draws);
        }
    }
    state.SetItemsProcessed(state.iterations() * kDraws);
}

}  // namespace

BENCHMARK_CAPTURE(frequencyReport, daily3, HistoryGame::daily3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(frequencyReport, daily4, HistoryGame::daily4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(frequencyReport, cash40, HistoryGame::cash40)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(frequencyReport, lotto54, HistoryGame::lotto54)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(combinationCheck, daily3, HistoryGame::daily3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(combinationCheck, daily4, HistoryGame::daily4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(combinationCheck, cash40, HistoryGame::cash40)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(combinationCheck, lotto54, HistoryGame::lotto54)->Unit(benchmark::kMillisecond);
