/*
 * Checks that a book gives the same entries whether it is paged from the newest, paged from the
 * oldest or walked one entry at a time. read() writes the bytes, compares these walks with one
 * another and returns the list, which the table of cases then compares with the expected one. The
 * other tests take a book many blocks long, things that are not a plain file, and a read that
 * fails.
 */
#include "picks/pick_book_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "files/testing/files_fixture.h"

namespace {

constexpr const char* kGame1 = "2024-05-01 09:04:03,Daily 3,0 7 0";
constexpr const char* kGame2 = "2024-05-01 21:00:00,LOTTO 54,1 2 3 4 5 6";
// The expected lists hold these same strings, so a game must come back from pickLine() byte for
// byte, with its numbers in the order written, as here.
constexpr const char* kGame3 = "2024-05-02 10:30:00,CASH 40,40 1 17 3 22 9";

// An entry as a test compares it: a game as its line, a damaged line marked.
std::string shown(const PickEntry& entry) {
    return entry.pick ? pickLine(*entry.pick) : "damaged: " + entry.text;
}

class PickBookReaderTest : public FilesTest {
protected:
    // Every entry, newest first, a page of `page` at a time from the newest.
    std::vector<std::string> pagedBack(PickBookReader& book, std::size_t page) {
        std::vector<std::string> seen;
        for (off_t before = book.size();;) {
            const auto entries = book.older(before, page);
            for (const PickEntry& e : entries) seen.push_back(shown(e));
            // A page that is not full is the last. Four entries in pages of two come as 2, 2 and
            // 0, and the empty page ends the loop before back() is called on it.
            if (entries.size() < page) break;
            // The last of a page is its oldest entry, and the next page ends where that one
            // begins.
            before = entries.back().start;
        }
        return seen;
    }
    // The same, a page at a time from the oldest.
    std::vector<std::string> pagedForward(PickBookReader& book, std::size_t page) {
        std::vector<std::string> seen;
        for (off_t from = 0;;) {
            const auto entries = book.newer(from, page);
            // newer() gives its page newest first, so it is read backwards here to gather the
            // whole book oldest first; the reversal at the end then makes the list comparable with
            // pagedBack().
            for (auto e = entries.rbegin(); e != entries.rend(); ++e) seen.push_back(shown(*e));
            if (entries.size() < page) break;
            from = entries.front().end;
        }
        std::reverse(seen.begin(), seen.end());
        return seen;
    }
    // Pages of 2 put page breaks inside the longer cases, while a page of 100 takes any of them
    // whole; the two must agree.
    std::vector<std::string> read(const std::string& bytes) {
        writeFile(kPickBookName, bytes);
        PickBookReader book(files);
        EXPECT_EQ(book.open(), 0);
        const auto seen = pagedBack(book, 2);
        EXPECT_EQ(pagedBack(book, 100), seen);
        EXPECT_EQ(pagedForward(book, 2), seen);
        std::vector<std::string> all;
        // forEach() goes from the oldest on, so inserting at the front gives newest first.
        book.forEach([&](const PickEntry& e) { all.insert(all.begin(), shown(e)); });
        EXPECT_EQ(all, seen);
        return seen;
    }
};

struct BookCase {
    const char* what;
    std::string bytes;
    std::vector<std::string> newestFirst;
};

TEST_F(PickBookReaderTest, ReadsEveryLineOnceNewestFirstFromEitherEnd) {
    const std::string g1 = kGame1, g2 = kGame2, g3 = kGame3;
    const std::string longLine(300, 'x');
    // A quoted line end gives two damaged entries, because lines are split whatever the quotes
    // say. The 201 bytes are one more than kShownLength, so the last is cut off. The line of NUL
    // bytes stands first and is no game, so it is dropped as a header; its string needs the
    // explicit length, or it would end at the first NUL.
    const std::vector<BookCase> cases = {
        {"CRLF", "Picked,Game,Numbers\r\n" + g1 + "\r\n" + g2 + "\r\n" + g3 + "\r\n", {g3, g2, g1}},
        {"LF", "Picked,Game,Numbers\n" + g1 + "\n" + g2 + "\n", {g2, g1}},
        {"no header", g1 + "\r\n" + g2 + "\r\n", {g2, g1}},
        {"an odd header", "When,What,Which\r\n" + g1 + "\r\n", {g1}},
        {"a byte order mark", "\xEF\xBB\xBFPicked,Game,Numbers\r\n" + g1 + "\r\n", {g1}},
        {"a byte order mark, no header", "\xEF\xBB\xBF" + g1 + "\r\n", {g1}},
        {"damage and blank lines",
         "Picked,Game,Numbers\r\n" + g1 + "\r\n\r\n  \r\nrubbish\r\n" + g2 + "\r\n\n",
         {g2, "damaged: rubbish", g1}},
        {"a last line cut off",
         "Picked,Game,Numbers\r\n" + g1 + "\r\n" + g2,
         {"damaged: " + g2, g1}},
        {"quoted fields",
         "\"Picked\",\"Game\",\"Numbers\"\r\n\"2024-05-01 09:04:03\",\"Daily 3\","
         "\"0 7 0\"\r\n",
         {g1}},
        {"a quoted line end",
         g1 + "\r\n\"2024-05-01 09:04:03\",\"Daily\r\n3\",\"0 7 0\"\r\n",
         {"damaged: 3\",\"0 7 0\"", "damaged: \"2024-05-01 09:04:03\",\"Daily", g1}},
        {"a long line",
         g1 + "\n" + longLine + "\n" + g2 + "\n",
         {g2, "damaged: " + longLine.substr(0, PickBookReader::kShownLength), g1}},
        {"a line one too long, cut off",
         g1 + "\n" + longLine.substr(0, 201),
         {"damaged: " + longLine.substr(0, PickBookReader::kShownLength), g1}},
        {"only the header", "Picked,Game,Numbers\r\n", {}},
        {"empty", "", {}},
        {"NUL bytes", std::string("\0\0\0\n", 4) + g1 + "\n", {g1}},
    };
    for (const BookCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(read(c.bytes), c.newestFirst);
    }
}

TEST_F(PickBookReaderTest, AHundredThousandGamesAreReadAPageAtATime) {
    std::string bytes = "Picked,Game,Numbers\r\n";
    std::vector<std::string> lines;
    for (int i = 0; i < 100000; ++i) {
        // The values stay valid for any i: days run from 1 to 28, and the six lotto numbers
        // differ, the first being 10 to 18 and the fifth 20 to 49. For i = 54321 this is
        // 2005-07-02 09:21 with 16 2 3 4 41 6.
        const PickedAt at{2000 + i / 10000, 1 + i / 1000 % 12, 1 + i % 28, i % 24, i % 60, 0};
        const Pick pick =
            i % 2 ? Pick{at, HistoryGame::lotto54, {10 + i % 9, 2, 3, 4, 20 + i % 30, 6}}
                  : Pick{at, HistoryGame::daily4, {i % 10, 2, 3, i / 10 % 10}};
        // One line damaged, far from either end.
        const std::string line = pickLine(pick) + (i == 54321 ? " x" : "");
        // The lines are kept in the order of the file, so the first page is compared from the back
        // and the list is reversed only for the full walks.
        lines.push_back(i == 54321 ? "damaged: " + line : line);
        bytes += line + "\r\n";
    }
    writeFile(kPickBookName, bytes);
    PickBookReader book(files);
    ASSERT_EQ(book.open(), 0);
    const auto first = book.older(book.size(), 20);
    ASSERT_EQ(first.size(), 20u);
    for (std::size_t i = 0; i < 20; ++i) EXPECT_EQ(shown(first[i]), lines[lines.size() - 1 - i]);
    std::reverse(lines.begin(), lines.end());
    // The 100000 entries make 5000 full pages, then an empty one that ends the walk.
    EXPECT_EQ(pagedBack(book, 20), lines);
    EXPECT_EQ(pagedForward(book, 20), lines);
}

TEST_F(PickBookReaderTest, AMissingBookIsEmptyAndNothingButAPlainFileIsRead) {
    // One reader is opened again for each kind of file, so open() must also start afresh after a
    // refusal.
    PickBookReader book(files);
    EXPECT_EQ(book.open(), 0);
    EXPECT_TRUE(book.older(book.size(), 20).empty());
    EXPECT_FALSE(fileExists(kPickBookName));

    // The link leads to a good book, so that only its being a link can cause the refusal.
    writeFile("elsewhere.csv", std::string(kGame1) + "\r\n");
    std::filesystem::create_symlink("elsewhere.csv", directory / kPickBookName);
    EXPECT_EQ(book.open(), ELOOP);
    std::filesystem::remove(directory / kPickBookName);

    // The pipe has no writer, so an open that waited for one would hang here instead of returning
    // EINVAL.
    ASSERT_EQ(::mkfifo((directory / kPickBookName).c_str(), 0666), 0);
    EXPECT_EQ(book.open(), EINVAL);
    std::filesystem::remove(directory / kPickBookName);

    std::filesystem::create_directory(directory / kPickBookName);
    EXPECT_EQ(book.open(), EISDIR);
}

TEST_F(PickBookReaderTest, AFailingReadEndsThePageAndSaysWhy) {
    writeFile(kPickBookName, std::string(kGame1) + "\r\n" + kGame2 + "\r\n");
    PickBookReader book(files);
    ASSERT_EQ(book.open(), 0);
    // Set after open() has succeeded, so that the failure falls on the reading of lines. The book
    // holds two good games, so an empty page can only come from it.
    files.failEvery("readAt", kPickBookName, EIO);
    EXPECT_TRUE(book.older(book.size(), 20).empty());
    EXPECT_EQ(book.error(), EIO);
}

}  // namespace
