/*
 * Checks that keeping a pick adds exactly one line to the book and that a failure costs none of
 * the lines before it. The tests run keepPick on real files in the fixture's directory, then
 * compare the raw bytes or read the book back through PickBookReader. Scripted file steps stand in
 * where a disk must fail or a run must be cut off at a chosen step.
 */
#include "picks/keep_pick.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "files/testing/files_fixture.h"
#include "picks/pick_book_reader.h"

namespace {

// One game of each kind, with zeros, repeated digits and unsorted numbers, so that a line which
// dropped or reordered them would show. The tests pick games by index.
const std::vector<Pick> kGames = {
    {{2024, 5, 1, 9, 4, 3}, HistoryGame::daily3, {0, 7, 0}},
    {{2024, 5, 1, 9, 5, 0}, HistoryGame::daily4, {9, 1, 1, 0}},
    {{2024, 5, 1, 9, 6, 0}, HistoryGame::cash40, {40, 1, 17, 3, 22, 9}},
    {{2024, 5, 1, 9, 7, 0}, HistoryGame::lotto54, {54, 5, 12, 33, 1, 48}},
};

class KeepPickTest : public FilesTest {
protected:
    // The book's entries, oldest first: a game as its line, a damaged line marked.
    std::vector<std::string> entries() {
        // A new reader for each call, so that it sees the book as it is after the last write.
        PickBookReader book(files);
        EXPECT_EQ(book.open(), 0);
        std::vector<std::string> seen;
        book.forEach(
            [&](const PickEntry& e) { seen.push_back(e.pick ? pickLine(*e.pick) : "damaged"); });
        return seen;
    }
};

TEST_F(KeepPickTest, ANewBookBeginsWithItsHeaderAndEachGameAddsALine) {
    for (const Pick& game : kGames) EXPECT_EQ(keepPick(files, game), 0);
    EXPECT_EQ(readFile(kPickBookName),
              "Picked,Game,Numbers\r\n"
              "2024-05-01 09:04:03,Daily 3,0 7 0\r\n"
              "2024-05-01 09:05:00,Daily 4,9 1 1 0\r\n"
              "2024-05-01 09:06:00,CASH 40,40 1 17 3 22 9\r\n"
              "2024-05-01 09:07:00,LOTTO 54,54 5 12 33 1 48\r\n");
}

TEST_F(KeepPickTest, AGameAfterALineCutOffStartsALineOfItsOwn) {
    // The last byte is a 7, not a line end, so keepPick puts a line end before its own line. The
    // half line then stays one damaged entry instead of swallowing the new game.
    writeFile(kPickBookName, "Picked,Game,Numbers\n2024-05-01 09:04:03,Daily 3,0 7");
    EXPECT_EQ(keepPick(files, kGames[3]), 0);
    EXPECT_EQ(entries(), (std::vector<std::string>{"damaged", pickLine(kGames[3])}));
}

TEST_F(KeepPickTest, ABookThatMayNotBeWrittenIsLeftAsItIsAndSaysWhy) {
    const std::string book = "Picked,Game,Numbers\r\n" + pickLine(kGames[0]) + "\r\n";
    const auto path = directory / kPickBookName;
    struct Refusal {
        const char* what;
        std::function<void()> make;
        int error;
    };
    // The refusals come from different places: links and the directory already fail to open for
    // appending, while the pipe is turned away for not being a regular file. The read-only book is
    // refused even for root, whose open would succeed, because its mode has no write bit.
    const std::vector<Refusal> cases = {
        {"read-only",
         [&] {
             writeFile(kPickBookName, book);
             std::filesystem::permissions(path, std::filesystem::perms::owner_read);
         },
         EACCES},
        {"a link",
         [&] {
             writeFile("elsewhere.csv", book);
             std::filesystem::create_symlink("elsewhere.csv", path);
         },
         ELOOP},
        {"a dangling link", [&] { std::filesystem::create_symlink("nowhere.csv", path); }, ELOOP},
        {"a directory", [&] { std::filesystem::create_directory(path); }, EISDIR},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo((directory / kPickBookName).c_str(), 0666), 0); },
         EINVAL},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        EXPECT_EQ(keepPick(files, kGames[1]), c.error);
        if (c.error == EACCES) {
            EXPECT_EQ(readFile(kPickBookName), book);
        }
        // An open that followed the dangling link could have created its target.
        EXPECT_FALSE(fileExists("nowhere.csv"));
        if (fileExists("elsewhere.csv")) {
            EXPECT_EQ(readFile("elsewhere.csv"), book);
        }
        // Removing a link leaves its target, so elsewhere.csv needs a removal of its own before
        // the next case.
        std::filesystem::remove_all(path);
        std::filesystem::remove("elsewhere.csv");
    }
}

TEST_F(KeepPickTest, AFullDiskLeavesTheBookAsItWas) {
    const std::string book = "Picked,Game,Numbers\r\n" + pickLine(kGames[0]) + "\r\n";
    writeFile(kPickBookName, book);
    // A failed write and a failed flush both have to end in the cut back to the old size; at the
    // flush the new line is already in the file.
    for (const char* step : {"write", "flush"}) {
        SCOPED_TRACE(step);
        ScriptedFileSteps steps{directory};
        steps.failEvery(step, kPickBookName, ENOSPC);
        EXPECT_EQ(keepPick(steps, kGames[1]), ENOSPC);
        EXPECT_EQ(readFile(kPickBookName), book);
    }
}

TEST_F(KeepPickTest, CutOffAtAnyStepTheGamesKeptBeforeStayAndTheNextGameIsKept) {
    const std::string book = "Picked,Game,Numbers\r\n" + pickLine(kGames[0]) + "\r\n";
    for (auto mode : {ScriptedFileSteps::Mode::fail, ScriptedFileSteps::Mode::crash}) {
        // Has no upper bound of its own: the step number grows until a run takes fewer steps than
        // that, which means the failure was never reached and every step has had its turn.
        for (int step = 1;; ++step) {
            SCOPED_TRACE(step);
            writeFile(kPickBookName, book);
            int error = 0;
            {
                ScriptedFileSteps steps(directory, step, mode);
                try {
                    error = keepPick(steps, kGames[1]);
                } catch (const SimulatedCrash&) {
                    // Marks a crash. keepPick had no chance to cut the book back then, so a
                    // partial line may remain, and only errors above 0 promise an unchanged book.
                    error = -1;
                }
                if (static_cast<int>(steps.taken.size()) < step) break;
            }
            auto seen = entries();
            ASSERT_FALSE(seen.empty());
            EXPECT_EQ(seen.front(), pickLine(kGames[0]));
            if (error > 0) {
                EXPECT_EQ(readFile(kPickBookName), book);
            }
            // Uses the fixture's own steps, as a later run would, on whatever the failure left
            // behind.
            EXPECT_EQ(keepPick(files, kGames[2]), 0);
            seen = entries();
            EXPECT_EQ(seen.back(), pickLine(kGames[2]));
        }
    }
}

TEST(UnkeptPicks, ListsTheFirstGamesAndCountsThemAll) {
    UnkeptPicks unkept;
    // Five games more than fit. Only the first has ENOSPC, so finding it at the front shows that
    // the list keeps the oldest and drops the later ones.
    for (std::size_t i = 0; i < UnkeptPicks::kMostListed + 5; ++i)
        unkept.add(kGames[i % kGames.size()], i == 0 ? ENOSPC : EACCES);
    EXPECT_EQ(unkept.total, static_cast<std::int64_t>(UnkeptPicks::kMostListed + 5));
    ASSERT_EQ(unkept.listed.size(), UnkeptPicks::kMostListed);
    EXPECT_EQ(unkept.listed[0].error, ENOSPC);
    EXPECT_EQ(unkept.listed[0].pick, kGames[0]);
}

}  // namespace
