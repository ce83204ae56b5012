// The program's own code doing each job bench/limits.sh measures, timed inside the process
// after one warm-up, so that starting a process is not counted.
//   numberdrome_limits make GAME FILE BYTES   writes a history of random draws
//   numberdrome_limits count|report|check GAME DIR   prints a checksum and the nanoseconds
//   numberdrome_limits import FILE [written]   prints draws, peak and resident KB once the
//                                               import is read and in order, or also spelled
//                                               out as a change writes it
#include <malloc.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <string_view>

#include "files/file_steps.h"
#include "history/field_value.h"
#include "history/history_file.h"
#include "history/hit_count.h"
#include "statistics/combination_check.h"
#include "statistics/number_frequency.h"
#include "upkeep/added_draws.h"
#include "upkeep/csv_text.h"
#include "upkeep/import_file.h"
#include "upkeep/import_formats.h"

namespace {

// The stop check given to the block readers; it answers false each time, so a job goes through the
// whole history.
const std::function<bool()> kNeverStop = [] { return false; };

// Pairs a command-line name with the game at the same index of kHistoryGames, so kNames has to
// keep that array's order. An unlisted name gives nullopt, which main turns into exit status 2.
std::optional<HistoryGame> gameNamed(std::string_view name) {
    constexpr std::array<std::string_view, 4> kNames{"daily3", "daily4", "cash40", "lotto54"};
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return kHistoryGames[i];
    return std::nullopt;
}

// Random draws, the one-digit lotto numbers spelled "07" and " 7" alike.
int makeHistory(HistoryGame game, const char* path, std::int64_t bytes) {
    const GameRecords& layout = gameRecords(game);
    // A fixed seed, so the same arguments give the same history again with the same standard
    // library.
    std::mt19937 generator(7);
    std::uniform_int_distribution<int> number(layout.lowest, layout.highest);
    std::string text;
    // Dividing first drops a partial record: 100 bytes at 12 characters and 6 fields a record give
    // 8 records, so 48 fields and 96 characters.
    const std::int64_t fields = bytes / layout.recordLength() * layout.fields;
    text.reserve(static_cast<std::size_t>(fields * layout.fieldWidth));
    for (std::int64_t f = 0; f < fields; ++f) {
        const int n = number(generator);
        // The tens place, for lotto only: 27 gives '2' here and '7' below, while 7 gets '0' at an
        // even field index and a blank at an odd one.
        if (layout.lotto()) text += n < 10 ? (f % 2 ? ' ' : '0') : char('0' + n / 10);
        text += char('0' + n % 10);
    }
    std::ofstream(path, std::ios::binary) << text;
    return 0;
}

// The job runs twice and only the second run is timed, so it has to be repeatable; the jobs passed
// in open their own HistoryFile each time. The checksum left behind is the timed run's.
template <typename Job>
std::int64_t timed(Job&& job, std::int64_t& checksum) {
    checksum = job();  // warm
    const auto start = std::chrono::steady_clock::now();
    checksum = job();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() -
                                                                start)
        .count();
}

std::int64_t reportJob(FileSteps& files, HistoryGame game) {
    HistoryFile file(files, game);
    file.open(INFINITY);
    FrequencyTally tally(game);
    readBlocks(
        file, [&](std::int64_t first, std::span<const char> records) { tally.add(records, first); },
        kNeverStop);
    // Both figures of a number go into the checksum: 10 hits last seen at record 4 add 10 * 31 + 4
    // = 314.
    std::int64_t sum = 0;
    for (const NumberFigures& n : tally.numbers()) sum += n.hits * 31 + n.lastRecord;
    return sum;
}

std::int64_t checkJob(FileSteps& files, HistoryGame game) {
    HistoryFile file(files, game);
    file.open(INFINITY);
    if (gameRecords(game).lotto()) {
        const int numbers[] = {3, 7, 12, 19, 25, 33};
        LottoCheck check(game, numbers);
        readBlocks(
            file,
            [&](std::int64_t first, std::span<const char> records) { check.add(records, first); },
            kNeverStop);
        return check.matched(2).draws * 7 + check.matched(3).lastRecord;
    }
    const int digits[] = {1, 2, 3, 4};
    // Takes as many digits as the game has fields, so three fields are checked against 1 2 3; the
    // array covers at most four.
    DailyCheck check(game, std::span(digits, static_cast<std::size_t>(gameRecords(game).fields)));
    readBlocks(
        file, [&](std::int64_t first, std::span<const char> records) { check.add(records, first); },
        kNeverStop);
    return check.straight().draws * 7 + check.boxed().draws + check.boxed().lastRecord;
}

// The field name needs its colon, since the number is read from right after it: atol skips the
// blanks and stops before the unit, so "VmRSS:   5120 kB" gives 5120. A field that is not listed
// gives -1.
long statusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with(field))
            return std::atol(line.c_str() + std::string_view(field).size());
    return -1;
}

std::size_t importJob(const std::string& path, bool written) {
    FileSteps files(".");
    std::optional<ImportFormat> format;
    // The first of two passes: blank lines are passed over and the first other line decides the
    // format; returning false ends the reading there.
    readImportLines(files, path, [&](std::string_view line, bool) {
        if (isBlankCsvLine(line)) return true;
        format = headerFormat(line);
        return false;
    });
    const auto feed = [&](auto& reader) {
        return readImportLines(files, path, [&](std::string_view line, bool whole) {
            reader.addLine(line, whole);
            return true;
        });
    };
    // Each piece the change would write, dropped here.
    std::size_t bytes = 0;
    const auto drop = [&](std::string_view piece) {
        bytes += piece.size();
        return true;
    };
    // Any other outcome, a header that names no format included, goes on to the lotto54 reader
    // below.
    if (format == ImportFormat::stateDaily) {
        StateDailyReader reader;
        feed(reader);
        const DailyRows& rows = reader.finish();
        std::size_t draws = 0;
        for (const HistoryGame game : {HistoryGame::daily3, HistoryGame::daily4}) {
            if (written) {
                rows.writeRecords(game, drop);
                rows.writeDates(game, drop);
            }
            draws += rows.draws(game);
        }
        // Ties the result to the bytes written: a written run that produced no text reports 0
        // draws.
        return written && bytes == 0 ? 0 : draws;
    }
    WinningNumbersReader reader(HistoryGame::lotto54);
    feed(reader);
    ImportedDraws draws = reader.finish();
    const AddedDraws added = heldDraws(std::move(draws.records), std::move(draws.dates), 12);
    if (written) {
        added.writeRecords(drop);
        added.writeDates(drop);
    }
    return added.draws;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view job = argc > 1 ? argv[1] : "";
    // Handled before the game lookup because argv[2] is a file name here.
    if (job == "import" && (argc == 3 || (argc == 4 && argv[3] == std::string_view("written")))) {
        const std::size_t draws = importJob(argv[2], argc == 4);
        // Free heap pages go back first, so VmRSS shows what is left after the import while VmHWM
        // still holds the peak.
        malloc_trim(0);  // as the import screen does once the import ends
        std::printf("%zu %ld %ld\n", draws, statusKb("VmHWM:"), statusKb("VmRSS:"));
        return 0;
    }
    const auto game = argc > 2 ? gameNamed(argv[2]) : std::nullopt;
    if (!game) return 2;
    if (job == "make" && argc == 5) return makeHistory(*game, argv[3], std::atoll(argv[4]));
    if (argc != 4) return 2;
    // The history is looked up in ".", so the directory has to change first. The make job has
    // returned by now, so its FILE stays relative to the starting directory.
    if (chdir(argv[3]) != 0) return 1;
    FileSteps files(".");
    std::int64_t checksum = 0, ns = 0;
    if (job == "count") {
        // The file is opened inside the job, so opening it is part of the measured time.
        ns = timed(
            [&] {
                HistoryFile file(files, *game);
                file.open(INFINITY);
                return countHits(file, 7, kNeverStop).hits;
            },
            checksum);
    } else if (job == "report") {
        ns = timed([&] { return reportJob(files, *game); }, checksum);
    } else if (job == "check") {
        ns = timed([&] { return checkJob(files, *game); }, checksum);
    } else {
        return 2;
    }
    std::printf("%lld %lld\n", static_cast<long long>(checksum), static_cast<long long>(ns));
    return 0;
}
