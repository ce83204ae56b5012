/*
 * Checks how a history is opened and read for figures: in blocks, with the keyboard looked at
 * between them, and with a message when there is nothing to read or the file ends early. The tests
 * write DRAW1.DAT and a matching count, open the file with openForFigures and count the records
 * that reach the callback. A daily 3 record is 3 bytes, so bytes divided by 3 give draws.
 */
#include "data_base/figures_reading.h"

#include <gtest/gtest.h>

#include "history/testing/counts_bytes.h"
#include "screen_kit/testing/program_fixture.h"

namespace {

class HistoryReadingTest : public ProgramTest {
protected:
    void writeCounts(float daily3) { writeFile("BATCH.DAT", countsBytes({daily3, 0, 0, 0})); }
};

TEST_F(HistoryReadingTest, ReadsEveryDrawInBlocksWithALookAtTheKeyboardBetween) {
    // Three full blocks and a last one of 5 records make four blocks, and so four looks at the
    // keyboard below.
    const std::int64_t records = 3 * kBlockRecords + 5;
    writeFile("DRAW1.DAT", std::string(static_cast<std::size_t>(records) * 3, '7'));
    writeCounts(static_cast<float>(records));
    HistoryFile file(files, HistoryGame::daily3);
    ASSERT_TRUE(openForFigures(program, HistoryGame::daily3, file));
    std::int64_t read = 0, looks = 0;
    EXPECT_TRUE(readBlocks(
        file,
        [&](std::int64_t, std::span<const char> records) {
            read += static_cast<std::int64_t>(records.size()) / 3;
        },
        [&] {
            // Counts the looks and never asks to stop, so the reading runs to its end.
            ++looks;
            return false;
        }));
    EXPECT_EQ(read, records);
    EXPECT_EQ(looks, 4);
}

TEST_F(HistoryReadingTest, F10EndsTheProgramPartWayThroughTheReading) {
    const std::int64_t records = 6 * kBlockRecords;
    writeFile("DRAW1.DAT", std::string(static_cast<std::size_t>(records) * 3, '1'));
    writeCounts(static_cast<float>(records));
    console.trapExitKey([] {});
    HistoryFile file(files, HistoryGame::daily3);
    ASSERT_TRUE(openForFigures(program, HistoryGame::daily3, file));
    std::int64_t read = 0;
    // The key is held back so that it arrives during the reading and not before it.
    device.pressKeyAfter(2, kKeyF10);
    EXPECT_EQ(run([&] {
                  readForFigures(program, HistoryGame::daily3, file,
                                 [&](std::int64_t, std::span<const char> records) {
                                     read += static_cast<std::int64_t>(records.size()) / 3;
                                 });
              }),
              Outcome::ended);
    // Half of the six blocks were handed on before F10 ended the program from inside the look at
    // the keyboard.
    EXPECT_EQ(read, 3 * kBlockRecords);
}

TEST_F(HistoryReadingTest, AHistoryThatShrinksWhileItIsReadGetsAMessage) {
    const std::int64_t records = 3 * kBlockRecords;
    writeFile("DRAW1.DAT", std::string(static_cast<std::size_t>(records) * 3, '5'));
    writeCounts(static_cast<float>(records));
    HistoryFile file(files, HistoryGame::daily3);
    ASSERT_TRUE(openForFigures(program, HistoryGame::daily3, file));
    // Cut to 1000 records after the opening, so the open file still expects three full blocks.
    std::filesystem::resize_file(directory / "DRAW1.DAT", 3 * 1000);
    std::int64_t read = 0;
    // The message waits for a key, which the script does not give.
    ASSERT_EQ(run([&] {
                  readForFigures(program, HistoryGame::daily3, file,
                                 [&read](std::int64_t, std::span<const char> records) {
                                     read += static_cast<std::int64_t>(records.size()) / 3;
                                 });
              }),
              Outcome::scriptEnded);
    // Although 1000 records are still there, none is handed on: the first block cannot be filled,
    // and a block that falls short is not passed to the callback.
    EXPECT_EQ(read, 0);
    EXPECT_EQ(text(20, 14, 35), "DRAW1.DAT cannot be read to its end");
}

TEST_F(HistoryReadingTest, SaysSoWhenThereIsNoDrawToRead) {
    // With a count of 0 the two whole records in the file do not matter; with a count of 5 it is
    // the file that has too little, 2 bytes or none.
    const struct {
        const char* label;
        float count;
        std::string bytes;
    } cases[] = {{"count 0", 0, "123456"}, {"no whole record", 5, "12"}, {"empty", 5, ""}};
    for (const auto& c : cases) {
        writeFile("DRAW1.DAT", c.bytes);
        writeCounts(c.count);
        // Answers the strike-any-key prompt, so that openForFigures can return instead of ending
        // the script.
        device.pressKeys({"x"});
        HistoryFile file(files, HistoryGame::daily3);
        // Starts as true, so that the false checked below must come from the call.
        bool opened = true;
        ASSERT_EQ(run([&] { opened = openForFigures(program, HistoryGame::daily3, file); }),
                  Outcome::returned)
            << c.label;
        EXPECT_FALSE(opened) << c.label;
        // The strike-any-key prompt took the key and wiped the message.
        EXPECT_EQ(device.idles, 1 + (&c - cases)) << c.label;
    }
    // A count of 0 leaves a missing file alone, as the analysis does.
    std::filesystem::remove(directory / "DRAW2.DAT");
    device.pressKeys({"x"});
    // Daily 4 has a count of 0 from writeCounts, so its file is not opened and must not be
    // created.
    HistoryFile file(files, HistoryGame::daily4);
    ASSERT_EQ(run([&] { openForFigures(program, HistoryGame::daily4, file); }), Outcome::returned);
    EXPECT_FALSE(fileExists("DRAW2.DAT"));
}

}  // namespace
