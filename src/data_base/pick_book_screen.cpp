/*
 * Shows the kept games a page at a time, newest first, each with its result, and lets the player
 * remove one or write or print the whole list. A page is fixed by a byte offset into the book: the
 * moving keys change that offset or the cursor, load() reads the entries before it and checks them
 * against the draw histories, and drawPage() shows what load() left. The summary goes through the
 * whole book, so it is drawn after the first page and again only after a removal. Writing and
 * printing fetch the list in chunks through nextRows(), so the rows of a large book are never all
 * held at once.
 */
#include "data_base/pick_book_screen.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "console/print_line_at.h"
#include "files/file_replacement.h"
#include "history/csv_fields.h"
#include "picks/dated_history.h"
#include "picks/pick_book_reader.h"
#include "picks/pick_book_text.h"
#include "picks/pick_check.h"
#include "picks/remove_pick.h"
#include "screen_kit/data_base_frame.h"
#include "screen_kit/line_editor.h"
#include "screen_kit/program.h"
#include "screen_kit/prompts.h"
#include "screen_kit/typed_path.h"
#include "upkeep/change_record.h"

namespace {

// These keys arrive as two bytes, the first of them zero. The length must be given, because a
// string built from the characters alone would stop at the zero, and all six keys would be equal
// and empty.
const std::string kKeyHome("\0G", 2);
const std::string kKeyUp("\0H", 2);
const std::string kKeyPageUp("\0I", 2);
const std::string kKeyEnd("\0O", 2);
const std::string kKeyDown("\0P", 2);
const std::string kKeyPageDown("\0Q", 2);

// The rows must not overlap: the summary may take rows 2 to 4, the heading is on 5, the 13 entries
// fill 6 to 18, and the games not kept have row 19. A longer page would need the later rows moved
// too.
constexpr int kFirstSummaryRow = 2;
constexpr int kSummaryRow = 3;
constexpr int kHeadingRow = 5;
constexpr int kFirstRow = 6;
constexpr std::size_t kPageRows = 13;
constexpr int kUnkeptRow = 19;
constexpr int kLeftColumn = 1;
constexpr LineField kPathField{kSecondMessageRow, kMessageColumn, 65, 4096};
// The games checked at once when the whole list is written or printed.
constexpr std::size_t kListChunk = 512;
// Lines on a printed page, its heading included.
constexpr std::size_t kPrintedPageLines = 60;
constexpr char kFormFeed[] = "\f";

// ELOOP gets words of its own, since the system's text speaks of too many levels of links, which
// would puzzle a player whose path is simply a link.
std::string reasonText(int error) { return error == ELOOP ? "it is a link" : std::strerror(error); }

// Holds one visit to the screen. page_, results_ and cursor_ belong together and are brought into
// line by load(), so code that changes top_ or reads the book again must call load() before the
// next drawPage().
class PickBookScreen {
public:
    explicit PickBookScreen(Program& program) : program_(program), book_(program.files) {}

    // A key is tried as a move first and as a command second; one that is neither leaves the
    // screen. The page is redrawn after each handled key, but the frame is not, so commands have
    // to clear away their own messages.
    void run() {
        reopen();
        drawFrame();
        drawPage();
        // The page is there at once; the summary reads the whole book and every history.
        program_.console.showScreen();
        drawSummary();
        for (;;) {
            const std::string key = waitForKey(program_, Banner::none);
            if (!moved(key) && !acted(key)) return;
            drawPage();
        }
    }

private:
    // The histories as far back as the games asked for need them.
    const DatedHistories& histories(std::span<const Pick> picks) {
        // Fills the shared dated_ and hands out a reference to it, so a later call may change what
        // an earlier caller still holds.
        readDatedDrawsFor(dated_, program_.files, program_.counts, picks, stopForF10());
        return dated_;
    }
    // Asks with one empty pick for each game, dated with nothing, so that the histories serve
    // every entry of the book and not just those on the page.
    const DatedHistories& allHistories() {
        std::vector<Pick> whole;
        for (HistoryGame game : kHistoryGames) whole.push_back(Pick{{}, game, {}});
        return histories(whole);
    }
    // F10 ends the program from inside checkInput, however long a reading takes.
    std::function<bool()> stopForF10() {
        // Returning false lets the reading go on; the call is there only to give checkInput its
        // turn. The console is captured by reference and has to outlive the function returned.
        return [&con = program_.console] {
            con.checkInput();
            return false;
        };
    }

    void reopen() {
        // The counts are loaded before load() runs, because reading the histories depends on them.
        loadDrawCounts(program_.counts, program_.countsFile);
        openError_ = book_.open();
        top_ = book_.size();
        cursor_ = 0;
        load();
    }

    // Reads the page that top_ asks for and checks its games, then makes the cursor valid for it.
    void load() {
        page_ = book_.older(top_, kPageRows);
        // An offset with nothing before it would show an empty page although the book has entries,
        // so the page falls back to the newest ones.
        if (page_.empty() && top_ != book_.size()) {
            top_ = book_.size();
            page_ = book_.older(top_, kPageRows);
        }
        std::vector<Pick> picks;
        for (const PickEntry& e : page_)
            if (e.pick) picks.push_back(*e.pick);
        const std::vector<PickResult> checked = checkPicks(histories(picks), picks);
        results_.clear();
        // checkPicks is given only the entries that hold a pick, so its results are shorter than
        // the page. next walks through them while the others get a blank result: for pick, no
        // pick, pick the rows take result 0, a blank and result 1.
        std::size_t next = 0;
        for (const PickEntry& e : page_)
            results_.push_back(e.pick ? checked[next++] : PickResult{});
        // Callers may set the cursor past the end to mean the last row. With five entries on the
        // page, a cursor of 13 becomes 4.
        if (cursor_ >= page_.size()) cursor_ = page_.empty() ? 0 : page_.size() - 1;
    }

    void drawFrame() {
        Console& con = program_.console;
        const ColourScheme& c = program_.colours;
        con.setColours(c.normalColour, c.backgroundColour, c.borderColour);
        con.clearScreen();
        printHighlightAt(program_, 1, 37, "My Picks");
        printAt(program_, kHeadingRow, kLeftColumn, pickRowHeading());
        printAt(program_, 22, kLeftColumn,
                "Up Down PgUp PgDn Home End move    D remove    W write to a file    P print");
        printAt(program_, 23, kLeftColumn, "Any other key returns to the Data Base Menu");
        drawUnkept();
    }

    void drawUnkept() {
        const UnkeptPicks& unkept = program_.unkept;
        if (unkept.total == 0) return;
        // Relies on listed holding at least one game whenever total is not zero.
        const auto& last = unkept.listed.back();
        const std::string count = std::to_string(unkept.total) + " not kept, last: ";
        // The first ten characters of the row are dropped to make room for the count, and the
        // whole is cut to the row width so that it stays on one line.
        printHighlightAt(
            program_, kUnkeptRow, kLeftColumn,
            (count + unkeptRow(last.pick, last.error).substr(10)).substr(0, kPickRowWidth));
    }

    void drawSummary() {
        // All three rows are blanked first, since a new summary may be shorter than the one it
        // replaces or start one row lower.
        for (int row = kFirstSummaryRow; row < kHeadingRow; ++row)
            printAt(program_, row, kLeftColumn, std::string(kPickRowWidth, ' '));
        std::vector<std::string> rows;
        if (openError_ != 0) {
            rows.push_back(
                (std::string(kPickBookName) + " cannot be read (" + reasonText(openError_) + ")")
                    .substr(0, kPickRowWidth));
        } else {
            // A reader of its own goes through the whole book, apart from the book_ that serves
            // the page.
            PickBookReader whole(program_.files);
            whole.open();
            rows = pickSummaryRows(summarisePickBook(whole, allHistories(), stopForF10()));
        }
        // The two rows above the heading, and the one above them for the longest.
        int row = rows.size() > 2 ? kFirstSummaryRow : kSummaryRow;
        // One or two rows start on row 3 and three start on row 2. Anything beyond row 4 is left
        // out rather than written over the heading.
        for (std::size_t r = 0; r < rows.size() && row < kHeadingRow; ++r, ++row)
            printAt(program_, row, kLeftColumn, rows[r]);
    }

    void drawPage() {
        for (std::size_t r = 0; r < kPageRows; ++r) {
            const int row = kFirstRow + static_cast<int>(r);
            // The row is blanked before it is used, so a shorter text or a shorter page leaves
            // nothing of the old one behind.
            printAt(program_, row, kLeftColumn, std::string(kPickRowWidth, ' '));
            if (r >= page_.size()) continue;
            const std::string text = pickRow(page_[r], results_[r]);
            if (r == cursor_)
                printHighlightAt(program_, row, kLeftColumn, text);
            else
                printAt(program_, row, kLeftColumn, text);
        }
        // An empty page also results from a book that cannot be read; the summary gives that
        // reason, so the page must not claim that there are no games.
        if (page_.empty() && openError_ == 0)
            printAt(program_, kFirstRow, kLeftColumn, "No games kept yet");
    }

    // The moving keys; false for any other.
    bool moved(const std::string& key) {
        if (key == kKeyHome) {
            top_ = book_.size();
            cursor_ = 0;
        } else if (key == kKeyEnd) {
            // Reading forward from offset 0 gives the oldest entries, and the end of the first one
            // returned becomes the new top, so the last page is full whenever the book has enough
            // entries. The cursor is set past the end for load() to bring back to the last row.
            const auto oldest = book_.newer(0, kPageRows);
            if (!oldest.empty()) top_ = oldest.front().end;
            cursor_ = kPageRows;
        } else if (key == kKeyDown) {
            // Moving inside the page needs no reading, so it returns before load().
            if (cursor_ + 1 < page_.size()) {
                ++cursor_;
                return true;
            }
            // On the last row the list scrolls by one: with top_ at the start of the newest entry
            // shown, that entry drops out and one older comes in below. A page that is not full
            // already ends with the oldest entry, so it stays.
            if (page_.size() == kPageRows && !book_.older(page_.back().start, 1).empty())
                top_ = page_.front().start;
        } else if (key == kKeyUp) {
            if (cursor_ > 0) {
                --cursor_;
                return true;
            }
            const auto newer = book_.newer(top_, 1);
            if (!newer.empty()) top_ = newer.front().end;
        } else if (key == kKeyPageDown) {
            // The next page begins where the oldest entry shown starts, so nothing is skipped or
            // repeated. With nothing older, the key takes the cursor to the last row instead.
            if (page_.size() == kPageRows && !book_.older(page_.back().start, 1).empty())
                top_ = page_.back().start;
            else
                cursor_ = kPageRows;
        } else if (key == kKeyPageUp) {
            // With fewer than 13 newer entries the page moves up by just those and overlaps the
            // one before. With none, the cursor goes to the first row.
            const auto newer = book_.newer(top_, kPageRows);
            if (!newer.empty())
                top_ = newer.front().end;
            else
                cursor_ = 0;
        } else {
            return false;
        }
        load();
        return true;
    }

    // D, W and P; false for any other key.
    bool acted(const std::string& key) {
        if (key == "D" || key == "d") {
            removeUnderCursor();
        } else if (key == "W" || key == "w") {
            writeList();
        } else if (key == "P" || key == "p") {
            printList();
        } else {
            return false;
        }
        clearMessageLines(program_.console);
        return true;
    }

    void removeUnderCursor() {
        if (cursor_ >= page_.size()) return;
        if (!askYesNo(program_, "Remove the game under the cursor? (Y or N)")) return;
        // Taken after the answer, so that others are not held up while the player thinks, and kept
        // until the function ends.
        const ChangeLock lock(program_.files);
        if (const auto refused = lock.failure()) {
            showFailure(program_, refused->message.empty()
                                      ? std::string(kPickBookName) + " not written (" +
                                            reasonText(refused->error) + "); nothing changed"
                                      : refused->message);
            strikeAnyKey(program_);
            return;
        }
        const PickRemoval removal = removePick(program_.files, page_[cursor_]);
        if (!removal.removed) {
            // Not removed with an error of 0 means that the entry was no longer as the page had
            // it; another value is the system's reason for the failed write.
            showFailure(program_, removal.error == 0
                                      ? "The book changed meanwhile; nothing was removed"
                                      : std::string(kPickBookName) + " not written (" +
                                            reasonText(removal.error) + "); nothing changed");
            strikeAnyKey(program_);
        }
        const off_t top = top_;
        const std::size_t cursor = cursor_;
        // The book is read again even when the removal failed, since it may have been changed from
        // elsewhere. It may now be shorter, so top_ is held to its new end, and load() does the
        // same for the cursor.
        openError_ = book_.open();
        top_ = std::min(top, book_.size());
        cursor_ = cursor;
        load();
        drawSummary();
    }

    // The rows of the next chunk of the list, newest first, from `before` back; before moves
    // past them. False once the book has no more.
    bool nextRows(off_t& before, std::vector<std::string>& rows) {
        rows.clear();
        if (before < 0) return false;
        const std::vector<PickEntry> entries = book_.older(before, kListChunk);
        std::vector<Pick> picks;
        for (const PickEntry& e : entries)
            if (e.pick) picks.push_back(*e.pick);
        const std::vector<PickResult> checked = checkPicks(allHistories(), picks);
        std::size_t next = 0;
        for (const PickEntry& e : entries)
            rows.push_back(pickRow(e, e.pick ? checked[next++] : PickResult{}));
        // Fewer entries than asked for means the oldest has been reached, and -1 marks that for
        // the next call. A book of exactly 1024 gives two full chunks and then an empty one, which
        // ends the list as well.
        before = entries.size() < kListChunk ? -1 : entries.back().start;
        return !rows.empty();
    }

    // What the list begins with, written or printed: the summary, then the games not kept.
    std::vector<std::string> listOpening() {
        PickBookReader whole(program_.files);
        whole.open();
        std::vector<std::string> lines =
            pickSummaryRows(summarisePickBook(whole, allHistories(), stopForF10()));
        for (const auto& u : program_.unkept.listed) lines.push_back(unkeptRow(u.pick, u.error));
        return lines;
    }

    void writeList() {
        clearMessageLines(program_.console);
        showMessageCaption(program_);
        printMessage(program_.console, "Write the list to which file? (Enter; Escape ends)");
        const auto line = editLine(program_, kPathField, "", lastTyped_);
        if (!line || trimBlanks(*line).empty()) return;
        // Remembered before the path is tried, so that it can be brought back and mended after a
        // failure.
        lastTyped_ = *line;
        const auto typed = expandedPath(program_.environment, *line);
        if (!typed) {
            showFailure(program_, "HOME is not set, so ~ names no directory");
            strikeAnyKey(program_);
            return;
        }
        const std::string& path = *typed;
        struct stat there {};
        // Only something other than a link leads to the question. A link goes on to
        // replaceTypedFile without it.
        if (program_.files.typedLinkStatus(path, there) && !S_ISLNK(there.st_mode) &&
            !askYesNo(program_, "The file is there. Replace it? (Y or N)"))
            return;
        std::vector<std::string> rows = listOpening();
        rows.push_back(pickRowHeading());
        off_t before = book_.size();
        bool opened = false;
        // The file is asked for piece by piece. The first call hands over the summary and heading
        // already in rows, and each later one fetches a chunk; returning false ends the file. The
        // heading therefore appears once, unlike in print.
        const int error = replaceTypedFile(program_.files, path, [&](std::string& piece) {
            if (opened && !nextRows(before, rows)) return false;
            opened = true;
            for (const std::string& row : rows) piece += row + "\n";
            return true;
        });
        clearMessageLines(program_.console);
        if (error == 0)
            showNotice(program_, "The list was written");
        else
            showFailure(program_,
                        ("Not written (" + reasonText(error) + ")").substr(0, kMessageWidth));
        strikeAnyKey(program_);
    }

    // Pages of the list, each with the heading on top, each ended by a form feed.
    void printList() {
        Console& con = program_.console;
        std::size_t onPage = 0;
        bool printed = true;
        const auto print = [&](const std::string& text) {
            if (onPage == 0) printed = printed && con.printerLine(pickRowHeading());
            printed = printed && con.printerLine(text);
            // onPage leaves out the heading, which the added one makes up for: after 59 lines of
            // text the page has its 60 and is ended. The next line then finds onPage at 0 and
            // prints the heading again.
            if (++onPage + 1 >= kPrintedPageLines) {
                printed = printed && con.printerLine(kFormFeed);
                onPage = 0;
            }
        };
        for (const std::string& text : listOpening()) print(text);
        std::vector<std::string> rows;
        // Once a line is refused, printed stays false, so nothing more is sent and no further
        // chunks are read.
        for (off_t before = book_.size(); printed && nextRows(before, rows);)
            for (const std::string& row : rows) print(row);
        // Ends a page that is only partly filled. A page that was just completed has had its form
        // feed, and a second would push out a blank sheet.
        if (onPage > 0) printed = printed && con.printerLine(kFormFeed);
        if (printed)
            showNotice(program_, "The list was sent to the printer");
        else
            showFailure(program_, "The printer did not take the list");
        strikeAnyKey(program_);
    }

    Program& program_;
    PickBookReader book_;
    int openError_ = 0;
    off_t top_ = 0;  // the page is the entries that begin before it
    // The row of page_ under the cursor, counted from 0; it may point past the end until load()
    // has run.
    std::size_t cursor_ = 0;
    std::vector<PickEntry> page_;
    // Runs parallel to page_, one result for each entry, including a blank one where the entry
    // holds no pick.
    std::vector<PickResult> results_;
    DatedHistories dated_;
    std::string lastTyped_;
};

}  // namespace

// The screen object lasts for this one call, so the place in the list and the last path typed are
// forgotten on leaving.
void showPickBook(Program& program) { PickBookScreen(program).run(); }
