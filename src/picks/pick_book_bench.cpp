#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "files/file_steps.h"
#include "history/date_record.h"
#include "history/history_file.h"
#include "picks/dated_history.h"
#include "picks/pick_book_reader.h"
#include "picks/pick_check.h"

namespace {

constexpr int kDraws = 1000000;
constexpr int kGames = 100000;
constexpr std::size_t kPage = 20;

// The n-th day from the year 1000 on, 28 days a month, so that a million of them stay in order.
DrawDate nthDay(int n, char time) { return {1000 + n / 336, 1 + n / 28 % 12, 1 + n % 28, time}; }

// A million LOTTO 54 draws, one a day, and a million Daily 3 draws, two a day.
DatedHistories millionDrawHistories() {
    DatedHistories histories;
    std::mt19937 generator(7);
    std::uniform_int_distribution<int> lotto(1, 54), digit(0, 9);
    for (int d = 0; d < kDraws; ++d) {
        std::string record;
        for (int f = 0; f < 6; ++f) {
            const int n = lotto(generator);
            record += {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
        }
        histories.of(HistoryGame::lotto54).add(nthDay(d, ' '), record);
        const std::string digits = {static_cast<char>('0' + digit(generator)),
                                    static_cast<char>('0' + digit(generator)),
                                    static_cast<char>('0' + digit(generator))};
        histories.of(HistoryGame::daily3).add(nthDay(d / 2, d % 2 ? 'E' : 'M'), digits);
    }
    for (DatedDraws& draws : histories.games) draws.finish();
    return histories;
}

// The records of a million draws of the game, as its history file holds them.
std::string millionDrawRecords(HistoryGame game) {
    const GameRecords& layout = gameRecords(game);
    std::mt19937 generator(7);
    std::uniform_int_distribution<int> number(layout.lowest, layout.highest);
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(kDraws * layout.recordLength()));
    for (int r = 0; r < kDraws * layout.fields; ++r) {
        const int n = number(generator);
        if (layout.fieldWidth == 2) bytes += n < 10 ? '0' : static_cast<char>('0' + n / 10);
        bytes += static_cast<char>('0' + n % 10);
    }
    return bytes;
}

// The dates of a million draws: LOTTO 54 one a day, Daily 3 two a day.
std::string millionDrawDates(HistoryGame game) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(kDraws) * kDateRecordLength);
    for (int d = 0; d < kDraws; ++d)
        bytes += game == HistoryGame::lotto54 ? dateRecord(nthDay(d, ' '))
                                              : dateRecord(nthDay(d / 2, d % 2 ? 'E' : 'M'));
    return bytes;
}

// A book of a hundred thousand games, half LOTTO 54 and half Daily 3, picked on the days from
// firstDay on, one day after another, in a directory of its own that is the current one.
class SyntheticBook {
public:
    explicit SyntheticBook(int firstDay) : previous_(std::filesystem::current_path()) {
        directory_ = std::filesystem::temp_directory_path() /
                     ("numberdrome-bench-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(directory_);
        std::filesystem::current_path(directory_);
        std::string bytes = std::string(kPickBookHeader) + "\r\n";
        for (int g = 0; g < kGames; ++g) {
            const DrawDate day = nthDay(
                firstDay + static_cast<int>(std::int64_t{g} * (kDraws - firstDay) / kGames), ' ');
            const PickedAt at{day.year, day.month, day.day, 10, g % 60, 0};
            const Pick pick = g % 2 ? Pick{at, HistoryGame::lotto54, {3, 14, 15, 26, 35, 48}}
                                    : Pick{at, HistoryGame::daily3, {g % 10, 4, 1}};
            bytes += pickLine(pick) + "\r\n";
        }
        std::ofstream(kPickBookName, std::ios::binary) << bytes;
    }
    // The book beside the million-draw histories of its two games and their dates files.
    void addHistories() const {
        for (HistoryGame game : {HistoryGame::daily3, HistoryGame::lotto54}) {
            std::ofstream(gameRecords(game).fileName, std::ios::binary) << millionDrawRecords(game);
            std::ofstream(datesFileName(game), std::ios::binary) << millionDrawDates(game);
        }
    }
    ~SyntheticBook() {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(directory_);
    }

private:
    std::filesystem::path previous_, directory_;
};

const DatedHistories& histories() {
    static const DatedHistories built = millionDrawHistories();
    return built;
}

// The newest page of the book, each game checked with its best later draw. The games of the
// last page are picked at the end of the history, as a player's are; with firstDay 0 they all
// come before every draw, so that each reads the million draws for its best later one.
void openTheFirstPage(benchmark::State& state, int firstDay) {
    const DatedHistories& dated = histories();
    const SyntheticBook book(firstDay);
    FileSteps files{"."};
    for (auto _ : state) {
        PickBookReader reader(files);
        reader.open();
        std::vector<Pick> page;
        for (const PickEntry& e : reader.older(reader.size(), kPage)) page.push_back(*e.pick);
        benchmark::DoNotOptimize(checkPicks(dated, page));
    }
}

// What the screen does before it shows anything: the newest page of the book read, the
// history and the dates of each game on it read from their files, and the page checked.
void BM_FirstPageFromTheFiles(benchmark::State& state) {
    const SyntheticBook book(kDraws - 1000);
    book.addHistories();
    FileSteps files{"."};
    DrawCounts counts;
    for (HistoryGame game : kHistoryGames) drawCount(counts, game) = static_cast<float>(kDraws);
    for (auto _ : state) {
        PickBookReader reader(files);
        reader.open();
        std::vector<Pick> page;
        for (const PickEntry& e : reader.older(reader.size(), kPage)) page.push_back(*e.pick);
        DatedHistories dated;
        readDatedDrawsFor(dated, files, counts, page);
        benchmark::DoNotOptimize(checkPicks(dated, page));
    }
}
BENCHMARK(BM_FirstPageFromTheFiles)->Unit(benchmark::kMillisecond);

void BM_FirstPageOfAHundredThousandGames(benchmark::State& state) {
    openTheFirstPage(state, kDraws - 1000);
}
BENCHMARK(BM_FirstPageOfAHundredThousandGames)->Unit(benchmark::kMillisecond);

void BM_FirstPageOfGamesPickedBeforeAMillionDraws(benchmark::State& state) {
    const DatedHistories& dated = histories();
    const SyntheticBook book(0);
    FileSteps files{"."};
    PickBookReader reader(files);
    reader.open();
    // The same games, moved back before the first draw.
    std::vector<Pick> page;
    for (const PickEntry& e : reader.older(reader.size(), kPage)) {
        page.push_back(*e.pick);
        page.back().picked.year = 999;
    }
    for (auto _ : state) benchmark::DoNotOptimize(checkPicks(dated, page));
}
BENCHMARK(BM_FirstPageOfGamesPickedBeforeAMillionDraws)->Unit(benchmark::kMillisecond);

void BM_SummaryOfAHundredThousandGames(benchmark::State& state) {
    const DatedHistories& dated = histories();
    const SyntheticBook book(0);
    FileSteps files{"."};
    for (auto _ : state) {
        PickBookReader reader(files);
        reader.open();
        benchmark::DoNotOptimize(summarisePickBook(reader, dated));
    }
}
BENCHMARK(BM_SummaryOfAHundredThousandGames)->Unit(benchmark::kMillisecond);

// What the screen pays to have a game's million dated draws ready, the history once read.
void BM_DatedDrawsOfAMillionLottoDraws(benchmark::State& state) {
    std::mt19937 generator(7);
    std::uniform_int_distribution<int> lotto(1, 54);
    std::string records;
    for (int f = 0; f < 6 * kDraws; ++f) {
        const int n = lotto(generator);
        records += {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
    }
    for (auto _ : state) {
        DatedDraws draws(HistoryGame::lotto54);
        draws.reserve(kDraws);
        for (int d = 0; d < kDraws; ++d)
            draws.add(nthDay(d, ' '), std::string_view(records).substr(12 * d, 12));
        draws.finish();
        benchmark::DoNotOptimize(draws.size());
    }
    state.SetItemsProcessed(state.iterations() * kDraws);
}
BENCHMARK(BM_DatedDrawsOfAMillionLottoDraws)->Unit(benchmark::kMillisecond);

}  // namespace
