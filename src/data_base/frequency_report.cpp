/*
 * Draws a one-screen table of how often the numbers of a chosen game came up, and redraws it in
 * the other order on request. The records are read once into a tally, and the spread is worked out
 * from it once; each redraw uses both as they are, so changing the order reads nothing again. A
 * redraw makes a list of indices for the order, builds whole columns of text from it, then cuts
 * each entry across those columns. Every text but the shaded rule goes through one clipping
 * printer, which keeps long figures inside their group.
 */
#include "data_base/frequency_report.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "console/glyphs.h"
#include "console/number_format.h"
#include "data_base/data_base_texts.h"
#include "data_base/figures_reading.h"
#include "history/hit_count.h"
#include "screen_kit/data_base_frame.h"
#include "screen_kit/game_choice.h"
#include "screen_kit/prompts.h"
#include "statistics/chi_square.h"
#include "statistics/number_frequency.h"

namespace {

enum class Order { byNumber, byHits };

constexpr int kFirstEntryRow = 4;
constexpr int kSpreadRow = 22;
constexpr int kKeysRow = 23;
constexpr int kFirstColumn = 2;
constexpr int kLastColumn = 78;

// Where the entries stand: the daily games in one wide group, the lotto games in three, filled
// down first.
struct Grid {
    int groups;
    int rows;
    int groupWidth;  // the last cell of a group is left blank
    std::size_t separator;
};

// The rows are rounded up, so the last group may be short: 40 numbers give 42 / 3 = 14 rows with
// 12 entries in the third group, 54 give 18 rows in each. A lotto group is 78 / 3 = 26 cells wide,
// which puts the groups at columns 2, 28 and 54.
Grid gridOf(const GameRecords& records, std::size_t numbers) {
    if (!records.lotto()) return {1, static_cast<int>(numbers), kLastColumn, 2};
    return {3, static_cast<int>((numbers + 2) / 3), kLastColumn / 3, 1};
}

// One column of figures: its heading and a text for each number, right-aligned to the widest.
struct Column {
    std::string heading;
    std::vector<std::string> cells;
    // The heading counts as well, so a column is at least as wide as its heading even when all its
    // figures are short.
    std::size_t width() const {
        std::size_t w = heading.size();
        for (const std::string& cell : cells) w = std::max(w, cell.size());
        return w;
    }
};

std::string percentText(float percent) {
    std::string text = formattedText("###.####", {percent});
    // The column does its own aligning, so leading blanks go. For a text of blanks alone the
    // search gives npos; the min turns that into an empty result, where substr would throw.
    return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

std::vector<Column> columnsOf(const std::vector<NumberFigures>& numbers, std::int64_t draws,
                              const GameRecords& records, const std::vector<std::size_t>& order) {
    std::vector<Column> columns = {
        {records.lotto() ? "No" : "Digit", {}}, {"Hits", {}}, {"Per 100", {}}, {"Ago", {}}};
    // Only four places have a name here, so a daily game may have at most four fields.
    const char* positions[] = {"1st", "2nd", "3rd", "4th"};
    if (!records.lotto())
        for (int p = 0; p < records.fields; ++p) columns.push_back({positions[p], {}});
    for (std::size_t i : order) {
        const NumberFigures& figures = numbers[i];
        const auto ago = drawsAgo(figures, draws);
        columns[0].cells.push_back(std::to_string(figures.number));
        columns[1].cells.push_back(std::to_string(figures.hits));
        columns[2].cells.push_back(percentText(hitsPerHundred(figures.hits, draws)));
        columns[3].cells.push_back(ago ? std::to_string(*ago) : "-");
        // Columns 0 to 3 are common to all games and column 4 is the first place of the draw,
        // hence p - 4. A lotto game has no column 4, and the loop does nothing.
        for (std::size_t p = 4; p < columns.size(); ++p)
            columns[p].cells.push_back(std::to_string(figures.byPosition[p - 4]));
    }
    return columns;
}

// The columns of one entry, or of the headings (entry -1), as one text.
std::string entryText(const std::vector<Column>& columns, int entry, std::size_t separator) {
    std::string text;
    for (const Column& column : columns) {
        if (!text.empty()) text += std::string(separator, ' ');
        const std::string& cell =
            entry < 0 ? column.heading : column.cells[static_cast<std::size_t>(entry)];
        // Headings and cells are padded to the same width, so each entry comes out as long as the
        // heading line. The bars rely on this to start in one column.
        text += rightAligned(cell, column.width());
    }
    return text;
}

// Solid blocks, and a shaded one for a remaining half; halves of cells in proportion to the hits.
std::string barText(std::int64_t hits, std::int64_t most, int cells) {
    if (most <= 0 || cells <= 0) return {};
    // Rounded to the nearest half cell: 3 hits against a most of 4 in 34 cells make 3 * 68 / 4 =
    // 51 halves, drawn as 25 solid blocks and a shaded one. The most frequent number fills its
    // cells exactly.
    const auto halves = static_cast<std::int64_t>(
        static_cast<double>(hits) * 2 * cells / static_cast<double>(most) + 0.5);
    std::string bar;
    for (std::int64_t i = 0; i < halves / 2; ++i) bar += kFullBlock;
    if (halves % 2) bar += kLightShade;
    return bar;
}

// The legend's line on the marked entries, the same in both schemes: each word is shown in the
// colour it names.
constexpr std::string_view kMostAndLeast = "Bright: the most frequent; dim: the least frequent.";
// This is index 27, which is column 29 for a line starting in column 2. Searching for the word
// keeps its colour in place if the line is reworded.
constexpr std::size_t kLeastWordAt = kMostAndLeast.find("dim");

// The least frequent stand out from the rest as the most frequent do, but the other way.
int leastColour(const ColourScheme& c) {
    // The scheme is told by its normal colour alone.
    return c.normalColour == kMonochromeScheme.normalColour ? 8 : 3;
}

// What the figures mean, as many lines as fit under the entries.
std::vector<std::string> legendOf(const GameRecords& records) {
    std::vector<std::string> lines = {
        "Per 100: hits per hundred draws, as the analysis shows them.",
        "Ago: draws since it last came up (0: in the latest draw; -: never).",
        std::string(kMostAndLeast)};
    // This line comes last, so it is the first to be dropped when the rows run short.
    if (!records.lotto())
        lines.push_back(std::string(records.fields == 3 ? "1st to 3rd" : "1st to 4th") +
                        ": hits in that place of the draw, what a straight bet depends on.");
    return lines;
}

std::vector<std::size_t> orderOf(const std::vector<NumberFigures>& numbers, Order order) {
    std::vector<std::size_t> indices(numbers.size());
    std::iota(indices.begin(), indices.end(), 0);
    // The indices start in the order of the numbers, and the stable sort keeps that order among
    // numbers with equal hits.
    if (order == Order::byHits)
        std::stable_sort(indices.begin(), indices.end(), [&](std::size_t a, std::size_t b) {
            return numbers[a].hits > numbers[b].hits;
        });
    return indices;
}

std::string spreadText(const std::optional<Spread>& spread) {
    if (!spread) return "Spread: no field holds a number of the game";
    if (!spread->enoughHits()) {
        char expected[64];
        std::snprintf(expected, sizeof expected, "%.1f", spread->expectedHits);
        return std::string("Spread: too few draws to judge (an even spread gives ") + expected +
               " hits a number)";
    }
    char figures[96];
    const double x = spread->chiSquare;
    // Two decimals below 1000 and none from there on: 15.00, but 2700.
    std::snprintf(figures, sizeof figures, "chi-square %.*f, %d d.f., ", x < 1000 ? 2 : 0, x,
                  spread->degreesOfFreedom);
    char p[24];
    // With three decimals a very small p could read 0.000, so it is given as a bound instead.
    if (spread->p < 0.001)
        std::snprintf(p, sizeof p, "p < 0.001");
    else
        std::snprintf(p, sizeof p, "p = %.3f", spread->p);
    return std::string("Spread: ") + figures + p +
           (spread->withinChance() ? " - within what chance gives" : " - beyond what chance gives");
}

// At most cells glyphs of the text: absurdly large figures are cut rather than run on into the
// next group or row.
void printClipped(Console& con, int row, int column, const std::string& text, int cells) {
    // A UTF-8 continuation byte has the form 10xxxxxx. Stepping over those counts glyphs rather
    // than bytes, so the cut cannot fall inside a bar's block, which takes several bytes.
    const auto continues = [&text](std::size_t i) {
        return i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
    };
    std::size_t end = 0;
    for (int n = 0; n < cells && end < text.size(); ++n) {
        ++end;
        while (continues(end)) ++end;
    }
    con.setCursor(row, column);
    con.printText(std::string_view(text).substr(0, end));
}

void drawReport(Program& program, HistoryGame game, const FrequencyTally& tally,
                const std::optional<Spread>& spread, Order order) {
    const std::vector<NumberFigures> numbers = tally.numbers();
    Console& con = program.console;
    const ColourScheme& c = program.colours;
    const GameRecords& records = gameRecords(game);
    const std::vector<std::size_t> entries = orderOf(numbers, order);
    const std::vector<Column> columns = columnsOf(numbers, tally.draws(), records, entries);
    const Grid grid = gridOf(records, entries.size());
    const HitsRange range = hitsRange(numbers);

    // Drawn out of sight, then shown whole.
    con.selectScreen({}, 1, 2);
    con.setColours(c.normalColour, c.backgroundColour, c.borderColour);
    con.clearScreen();
    const int wide = kLastColumn + 1 - kFirstColumn;
    con.setColours(c.highlightColour);
    printClipped(con, 1, kFirstColumn, "Number Frequency Report - " + std::string(records.name),
                 wide);
    con.setColours(c.normalColour);
    const std::string read = drawsText(static_cast<std::size_t>(tally.draws())) + " read, " +
                             (order == Order::byHits ? "most hits first" : "by number");
    // Right-aligned to end in column 78, so a text of 23 characters starts in column 56. It starts
    // no further left than column 40; a longer text is clipped on the right.
    const int readColumn = std::max(40, kLastColumn + 1 - static_cast<int>(read.size()));
    printClipped(con, 1, readColumn, read, kLastColumn + 1 - readColumn);
    con.setCursor(2, 1);
    for (int column = 1; column <= kLastColumn; ++column) con.printText(kLightShade);

    const std::string heading = entryText(columns, -1, grid.separator);
    const int room = grid.groupWidth - 1;
    // What a row has left after the figures: 77 - (41 + 2) = 34 cells for three-digit draws with
    // percentages eight wide, 25 - (19 + 1) = 5 for a lotto game with short figures. Wide figures
    // can bring this to zero or below, and then no bar is added.
    const int barCells = room - static_cast<int>(heading.size() + grid.separator);
    for (int g = 0; g < grid.groups; ++g) {
        const int column = kFirstColumn + g * grid.groupWidth;
        con.setColours(c.highlightColour);
        printClipped(con, 3, column, heading, room);
        for (int r = 0; r < grid.rows; ++r) {
            const auto entry = static_cast<std::size_t>(g * grid.rows + r);
            // The last group can run out before its rows do, as with 40 numbers after its twelfth
            // entry.
            if (entry >= entries.size()) break;
            const std::int64_t hits = numbers[entries[entry]].hits;
            // The most is tested first, so when all numbers have equally many hits they are all
            // bright and none is dim.
            con.setColours(hits == range.most    ? c.highlightColour
                           : hits == range.least ? leastColour(c)
                                                 : c.normalColour);
            std::string text = entryText(columns, static_cast<int>(entry), grid.separator);
            if (barCells > 0)
                text += std::string(grid.separator, ' ') + barText(hits, range.most, barCells);
            printClipped(con, kFirstEntryRow + r, column, text, room);
        }
    }

    con.setColours(c.normalColour);
    // One row stays blank under the entries. Ten digits put the legend in rows 15 to 18, and 14
    // rows of entries put it in 19 to 21; 18 rows would start it at 23, past the spread line, so
    // none of it is shown.
    int row = kFirstEntryRow + grid.rows + 1;
    for (const std::string& line : legendOf(records)) {
        if (row >= kSpreadRow) break;
        printClipped(con, row, kFirstColumn, line, wide);
        // The whole line already stands in the normal colour; the two words are printed over it in
        // theirs.
        if (line == kMostAndLeast) {
            con.setColours(c.highlightColour);
            printClipped(con, row, kFirstColumn, "Bright", 6);
            con.setColours(leastColour(c));
            printClipped(con, row, kFirstColumn + static_cast<int>(kLeastWordAt), "dim", 3);
            con.setColours(c.normalColour);
        }
        ++row;
    }
    printClipped(con, kSpreadRow, kFirstColumn, spreadText(spread), wide);
    printClipped(con, kKeysRow, kFirstColumn,
                 order == Order::byHits ? "Press S to order by number, any other key to return"
                                        : "Press S to order by hits, any other key to return",
                 wide);
    con.setColours(c.highlightColour);
    // Both texts begin with the same words, so the S is in column 2 + 6 = 8 in either order.
    printClipped(con, kKeysRow, 8, "S", 1);
    con.setColours(c.normalColour);
    con.selectScreen({}, 1, 1);
}

void reportOn(Program& program, HistoryGame game, HistoryFile& file) {
    showNotice(program, "Reading " + std::string(gameRecords(game).fileName) + " ...");
    FrequencyTally tally(game);
    if (!readForFigures(program, game, file,
                        [&tally](std::int64_t first, std::span<const char> records) {
                            tally.add(records, first);
                        }))
        return;
    // The tally holds all that the report needs, so the file is not kept open while the loop waits
    // for keys.
    file.close();
    const std::optional<Spread> spread = spreadOf(game, tally.numbers());
    Order order = Order::byNumber;
    for (;;) {
        drawReport(program, game, tally, spread, order);
        const std::string key = waitForKey(program, Banner::none);
        if (key != "S" && key != "s") return;
        order = order == Order::byHits ? Order::byNumber : Order::byHits;
    }
}

}  // namespace

void showFrequencyReport(Program& program) {
    showFigures(program, "Number Frequency Report", reportOn);
}
