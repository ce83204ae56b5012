/*
 * Checks the console's drawing, key queue, exit path and device calls against a scripted fake
 * device, and the random generator by its numbers alone. Keys reach the console only when an
 * operation takes input, so some tests call setCursor or checkInput just to let scripted keys in.
 * ScriptEnded from readKey shows that no key is left to read; EndProgram shows that the exit
 * sequence ran to its end.
 */
#include "console/console.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "console/testing/fake_device.h"

namespace {

class ConsoleTest : public ::testing::Test {
protected:
    FakeDevice device;
    Random random{7};
    Console console{device, random};
    const Screen& screen() const { return console.screen(); }
};

TEST_F(ConsoleTest, PrintingPlacesTextInTheCurrentColoursAndMovesTheCursor) {
    console.setColours(14, 1, 0);
    console.setCursor(3, 78);
    console.printText("abcd");  // wraps after column 80
    EXPECT_EQ(screen().text(3, 78, 3), "abc");
    EXPECT_EQ(screen().text(4, 1, 1), "d");
    EXPECT_EQ(screen().page(0).at(3, 78).foreground, 14);
    EXPECT_EQ(screen().page(0).at(3, 78).background, 1);
    // These glyphs take two and three bytes in UTF-8 but one cell each, and follow the d already
    // in column 1.
    console.printLine("é═");
    EXPECT_EQ(screen().text(4, 2, 2), "é═");
    EXPECT_EQ(screen().page(0).cursorRow, 5);
    EXPECT_EQ(screen().page(0).cursorColumn, 1);
    console.setCursor(25, 1);
    console.printLine("x");
    EXPECT_EQ(screen().page(0).cursorRow, 25);  // never scrolls
}

TEST_F(ConsoleTest, ColoursOutsideTheirRangesAndOmittedOnesAreKept) {
    console.setColours(30, 4, 2);
    // Each value is one past its highest, 31, 7 and 15.
    console.setColours(32, 8, 16);
    EXPECT_EQ(screen().foreground, 30);
    EXPECT_EQ(screen().background, 4);
    EXPECT_EQ(screen().border, 2);
    console.setColours(5);
    EXPECT_EQ(screen().foreground, 5);
    EXPECT_EQ(screen().background, 4);
}

TEST_F(ConsoleTest, ClearScreenFillsTheActivePageOnly) {
    console.printText("zero");
    // Page 1 is drawn on while page 2 is shown, so page 0 tells whether clearing strayed from the
    // active page.
    console.selectScreen(0, 1, 2);
    console.setColours(7, 3);
    console.printText("one");
    console.clearScreen();
    EXPECT_EQ(screen().text(1, 1, 4, 0), "zero");
    EXPECT_EQ(screen().text(1, 1, 3, 1), "   ");
    EXPECT_EQ(screen().page(1).at(25, 80).background, 3);
    EXPECT_EQ(screen().page(1).cursorRow, 1);
}

TEST_F(ConsoleTest, PagesTheDisplayLacksFailTheCallAndChangeNothing) {
    EXPECT_TRUE(console.selectScreen(0, 1, 2));
    EXPECT_FALSE(console.selectScreen(0, 3));
    // The active page is valid here and only the visible one is not; activePage staying 1 shows
    // that the call is not half applied.
    EXPECT_FALSE(console.selectScreen({}, 0, -1));
    EXPECT_EQ(screen().activePage, 1);
    EXPECT_EQ(screen().visiblePage, 2);
    EXPECT_TRUE(console.selectScreen(0, 0));  // no visible page: the active one
    EXPECT_EQ(screen().visiblePage, 0);
    device.pageCount = 1;
    EXPECT_FALSE(console.selectScreen({}, 1, 1));
    EXPECT_EQ(screen().activePage, 0);
}

TEST_F(ConsoleTest, ReadKeyNeverWaitsAndKeepsKeysInOrder) {
    // No handler is armed, so F10 is read like any other key.
    device.pressKeys({"a", kKeyF10, "\r"});
    EXPECT_EQ(console.readKey(), "a");
    EXPECT_EQ(console.readKey(), kKeyF10);
    EXPECT_EQ(console.readKey(), "\r");
    EXPECT_THROW(console.readKey(), ScriptEnded);
}

TEST_F(ConsoleTest, ArmedF10RunsTheHandlerAtTheNextOperation) {
    int handled = 0;
    console.trapExitKey([&] { ++handled; });
    // Two looks at the input pass without the key: both setCursor calls return, and printText, the
    // third, takes it.
    device.pressKeyAfter(2, kKeyF10);
    console.setCursor(1, 1);
    console.setCursor(1, 1);
    EXPECT_THROW(console.printText("x"), EndProgram);
    EXPECT_EQ(handled, 1);
}

TEST_F(ConsoleTest, HandlerThatDrawsDoesNotRunItselfAgain) {
    int handled = 0;
    console.trapExitKey([&] {
        ++handled;
        // The second F10 arrives while the handler runs; clearScreen takes it in and must return,
        // so that endProgram below is reached.
        device.pressKeyAfter(0, kKeyF10);
        console.clearScreen();
        console.endProgram();
    });
    device.pressKeys({kKeyF10});
    EXPECT_THROW(console.readKey(), EndProgram);
    EXPECT_EQ(handled, 1);
}

TEST_F(ConsoleTest, WaitingKeysAreHeldFifteenAtMostAsAKeyboardBufferHoldsThem) {
    std::vector<std::string> paste;
    // Key 3 is an extended key of two characters and still fills one place: the limit counts keys,
    // not characters.
    for (int i = 0; i < 100; ++i)
        paste.push_back(i == 3 ? std::string("\0;", 2)
                               : std::string(1, static_cast<char>('!' + i)));
    device.keysArriveNow(paste);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(console.readKey(), paste[i]) << i;
    EXPECT_THROW(console.readKey(), ScriptEnded);  // the other 85 were dropped

    // Reading makes room again, and only as much as it made.
    device.keysArriveNow({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"});
    EXPECT_EQ(console.readKey(), "a");
    EXPECT_EQ(console.readKey(), "b");
    // Eight keys still wait, c to j, so seven of these nine fit and 8 and 9 are lost.
    device.keysArriveNow({"1", "2", "3", "4", "5", "6", "7", "8", "9"});
    std::string read;
    for (int i = 0; i < 15; ++i) read += console.readKey();
    EXPECT_EQ(read, "cdefghij1234567");
    EXPECT_THROW(console.readKey(), ScriptEnded);
}

TEST_F(ConsoleTest, ALinePastedIntoATextFieldWaitsWholeAndTheLimitComesBackAfter) {
    // 41 is the length of 40 given below and one place for Enter.
    const std::vector<std::string> line(41, "7");
    {
        const LineTyping typing(console, 40);
        device.keysArriveNow(line);
        device.keysArriveNow({"x"});  // beyond the line and its Enter
        for (int i = 0; i < 41; ++i) EXPECT_EQ(console.readKey(), "7") << i;
        EXPECT_THROW(console.readKey(), ScriptEnded);
    }
    device.keysArriveNow(line);
    for (int i = 0; i < 15; ++i) EXPECT_EQ(console.readKey(), "7") << i;
    EXPECT_THROW(console.readKey(), ScriptEnded);
}

TEST_F(ConsoleTest, ALineTooLongToWaitLosesItsEndButNotItsEnterAndSaysSo) {
    // 41 of the 60 sevens fit. The first Enter is let in over the limit because a seven is last in
    // the queue; the next two find an Enter last and are dropped, as is x.
    std::vector<std::string> paste(60, "7");
    paste.insert(paste.end(), {"\r", "\n", "\r", "x"});  // lines after it give one Enter only
    LineTyping typing(console, 40);
    EXPECT_FALSE(typing.takeKeysDropped());
    device.keysArriveNow(paste);
    for (int i = 0; i < 41; ++i) EXPECT_EQ(console.readKey(), "7") << i;
    EXPECT_EQ(console.readKey(), "\r");
    EXPECT_THROW(console.readKey(), ScriptEnded);
    EXPECT_TRUE(typing.takeKeysDropped());
    EXPECT_FALSE(typing.takeKeysDropped());
}

TEST_F(ConsoleTest, TheExitKeyAndPrintScreenStillActWhenTheBufferIsFull) {
    int handled = 0;
    console.trapExitKey([&] { ++handled; });
    // Fifteen of these fill the queue, so the next keys arrive with no room left.
    device.keysArriveNow(std::vector<std::string>(20, "x"));
    console.setCursor(1, 1);
    device.keysArriveNow({std::string(1, kPrintScreenKey), kKeyF10});
    EXPECT_THROW(console.setCursor(1, 1), EndProgram);
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(device.printed.size(), 25u * 2);  // an empty page: 25 bare line ends
}

TEST_F(ConsoleTest, WhileKeysAreIgnoredTheyAreDroppedButTheExitKeyAndPrintScreenAct) {
    device.keysArriveNow({"a", "b"});
    console.setCursor(1, 1);  // both wait now
    {
        const KeysIgnored ignored(console);
        device.keysArriveNow({"c", std::string("\0;", 2), std::string(1, kPrintScreenKey)});
        console.checkInput();
        EXPECT_FALSE(device.printed.empty());
        // One inside another leaves them ignored when it ends.
        { const KeysIgnored again(console); }
        // This key arrives after the inner guard has ended and must still be lost, which holds
        // only if that guard put back true.
        device.keysArriveNow({"d"});
        console.checkInput();
    }
    device.keysArriveNow({"e"});
    EXPECT_EQ(console.readKey(), "e");
    EXPECT_THROW(console.readKey(), ScriptEnded);

    int handled = 0;
    console.trapExitKey([&] { ++handled; });
    const KeysIgnored ignored(console);
    device.keysArriveNow({"f", kKeyF10});
    EXPECT_THROW(console.checkInput(), EndProgram);
    EXPECT_EQ(handled, 1);
}

TEST_F(ConsoleTest, PrinterTonesAndBeepReportFailure) {
    EXPECT_TRUE(console.printerLine("\f"));
    EXPECT_EQ(device.printed, "\f\r\n");
    device.printerReady = false;
    EXPECT_FALSE(console.printerLine("x"));
    EXPECT_TRUE(console.playTone(523, 9));
    EXPECT_FALSE(console.playTone(0, 9));
    device.soundAvailable = false;
    EXPECT_FALSE(console.playTone(523, 9));
    EXPECT_TRUE(console.beep());
}

TEST_F(ConsoleTest, ClockTexts) {
    // 07:05:09 is 25509 seconds after midnight; the half second is kept in the reading but not in
    // the text.
    device.clock = LocalTime{2026, 12, 2, 7, 5, 9, 25509.5};
    EXPECT_EQ(console.dateText(), "12-02-2026");
    EXPECT_EQ(console.timeText(), "07:05:09");
    EXPECT_FLOAT_EQ(console.secondsSinceMidnight(), 25509.5f);
}

TEST(RandomTest, UnitIsUniformInTheHalfOpenIntervalWith24Bits) {
    Random r(99);
    int buckets[10] = {};
    std::set<float> seen;
    const int n = 200000;
    for (int i = 0; i < n; ++i) {
        const float u = r.unit();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
        // 16777216 is 2 to the power 24, so a unit made of 24 bits becomes whole when multiplied
        // by it.
        ASSERT_EQ(u * 16777216.0f, std::floor(u * 16777216.0f));
        ++buckets[static_cast<int>(u * 10)];
        seen.insert(u);
    }
    double chi = 0;
    for (int b : buckets) chi += (b - n / 10.0) * (b - n / 10.0) / (n / 10.0);
    EXPECT_LT(chi, 40.0);  // 9 degrees of freedom; far beyond any chance value
    // 200000 draws from 2 to the power 24 values should repeat about 1200 times by chance, so
    // asking for more than 198000 different ones leaves room.
    EXPECT_GT(seen.size(), n * 99 / 100);
}

TEST(RandomTest, ReseedWithOneReadingStillGivesNewNumbers) {
    Random a(5), b(5);
    EXPECT_EQ(a.unit(), b.unit());
    a.reseed(3600.5f);
    const float first = a.unit();
    // The same reading again: the numbers can differ only if something besides the reading goes
    // into the new state.
    a.reseed(3600.5f);
    EXPECT_NE(a.unit(), first);
    // The reading matters: two generators in one state part ways with different readings.
    Random c(5), d(5);
    c.reseed(1.0f);
    d.reseed(2.0f);
    EXPECT_NE(c.unit(), d.unit());
}

}  // namespace
