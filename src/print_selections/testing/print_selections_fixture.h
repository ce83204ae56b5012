/*
 * Keeps the expected page as data and compares the screen with it, text by row and colour by cell.
 * Normal and highlighted texts stand in two lists; expectedPage lays both and the number rows on a
 * blank page, while expectPage takes the colours from the highlight list alone. The positions are
 * written out separately from the drawing code, so a text that moves there has to move here too.
 * The fixture class fixes the clock and runs the screen.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "picks/selection_store.h"
#include "print_selections/print_selections_screen.h"
#include "screen_kit/testing/program_fixture.h"

// The print selections page as the player should see it, and a program that shows it.
inline const std::string kCtrlP(1, kPrintScreenKey);
// What the printer receives for one form feed, with the line end that printerLine adds.
inline const std::string kFormFeedLine = "\f\r\n";

// Row and column count from 1, and the column is that of the first character.
struct Placed {
    int row, column;
    std::string text;
};

// Whole lines, including the words that are highlighted. Those words appear again in the next list
// at their own columns.
inline const std::vector<Placed> kNormalTexts = {
    {3, 37, "New York"},
    {5, 3, "Numbers  Selected for:"},
    {8, 3, "3 Digit Daily Numbers:"},
    {10, 3, "4 Digit Daily Numbers:"},
    {12, 3, "Cash    40    Numbers:"},
    {15, 3, "Lotto   54    Numbers:"},
    {20, 14, "Hold down the 'SHIFT' key and strike the 'PRTSC' key"},
    {21, 14, "for a printed copy of your numbers."},
    {22, 14, "[Q]uit to bypass the print command and return to Main Menu."},
    {23, 14, "[E]xit to leave the print selections menu after printing."},
};

// Settles colour as well as text: a cell inside one of these entries must have the highlight
// colour, and any other cell the normal one.
inline const std::vector<Placed> kHighlightTexts = {
    {2, 35, "NUMBERDROME"},
    {20, 3, "Messages:"},
    {18, 3, "MAKE SURE THAT YOUR PRINTER IS ONLINE - OR THIS SCREEN WILL NOT WORK"},
    {20, 29, "SHIFT"},
    {20, 56, "PRTSC"},
    {22, 15, "Q"},
    {22, 63, "Main Menu"},
    {23, 15, "E"},
};

// The number rows of an empty store, from column 30.
inline const std::vector<Placed> kEmptyNumbers = {
    {8, 30, "   0   0   0"},
    {10, 30, "   0   0   0   0"},
    {12, 30, "   0   0   0   0   0   0"},
    {13, 30, "   0   0   0   0   0   0"},
    {15, 30, "   0   0   0   0   0   0"},
    {16, 30, "   0   0   0   0   0   0"},
};

using PageText = std::array<std::string, kRows>;

inline PageText expectedPage(const std::string& date, const std::string& time,
                             const std::vector<Placed>& numbers) {
    PageText page;
    page.fill(std::string(kColumns, ' '));
    auto place = [&page](const Placed& p) {
        // Strings count from 0, hence the two subtractions. As many characters go out as come in,
        // so a row keeps its width as long as the text ends inside it.
        page[p.row - 1].replace(p.column - 1, p.text.size(), p.text);
    };
    // Highlights repeat letters that the normal texts have already placed, so laying them on top
    // does not change the wording.
    for (const auto* texts : {&kNormalTexts, &kHighlightTexts, &numbers})
        for (const Placed& p : *texts) place(p);
    place({5, 36, date});
    place({6, 37, time});
    return page;
}

// What the print-screen key hands the printer for that page.
inline std::string printerCopy(const PageText& page) {
    std::string copy;
    for (std::string line : page) {
        // In a blank row nothing is found, and npos + 1 wraps round to 0, so the whole line is
        // erased and only its line end is copied.
        line.erase(line.find_last_not_of(' ') + 1);
        copy += line + "\r\n";
    }
    return copy;
}

// Each row holds something other than 0 and both counters stand at 2, so a reset that misses one
// of them is noticed.
inline void fillStore(SelectionStore& store) {
    store.daily3Digits = {4, 0, 7};
    store.daily4Digits = {9, 0, 0, 1};
    store.cash40Numbers = {{{5, 38, 1, 40, 12, 9}, {10, 2, 33, 7, 20, 39}}};
    store.lotto54Numbers = {{{54, 3, 27, 11, 6, 49}, {1, 2, 3, 4, 5, 53}}};
    store.cashGame = 2;
    store.lottoGame = 2;
}

inline void expectEmptied(const SelectionStore& store, const std::string& key) {
    // Generic because the rows differ in length and so in type.
    auto allZero = [](const auto& slots) {
        return std::all_of(slots.begin(), slots.end(), [](float v) { return v == 0; });
    };
    EXPECT_TRUE(allZero(store.daily3Digits)) << key;
    EXPECT_TRUE(allZero(store.daily4Digits)) << key;
    for (int game = 0; game < 2; ++game) {
        EXPECT_TRUE(allZero(store.cash40Numbers[game])) << key;
        EXPECT_TRUE(allZero(store.lotto54Numbers[game])) << key;
    }
    EXPECT_EQ(store.cashGame, 1) << key;
    EXPECT_EQ(store.lottoGame, 1) << key;
}

class PrintSelectionsTest : public ProgramTest {
protected:
    // The last number is the same time in seconds since midnight: 9 * 3600 + 26 * 60 + 53 = 34013.
    PrintSelectionsTest() { device.clock = {1995, 3, 14, 9, 26, 53, 34013}; }

    Outcome show() {
        // The outcome tells a screen that returned from one still waiting when the keys ran out.
        return run([this] { showPrintSelections(program); });
    }

    void expectPage(const PageText& page, const ColourScheme& scheme) {
        for (int row = 1; row <= kRows; ++row)
            EXPECT_EQ(text(row, 1, kColumns), page[row - 1]) << "row " << row;
        auto highlighted = [](int row, int column) {
            return std::any_of(kHighlightTexts.begin(), kHighlightTexts.end(),
                               [&](const Placed& p) {
                                   // The end column is excluded: the nine letters of "Main Menu"
                                   // at 63 cover columns 63 to 71.
                                   return p.row == row && column >= p.column &&
                                          column < p.column + static_cast<int>(p.text.size());
                               });
        };
        int wrong = 0;
        for (int row = 1; row <= kRows; ++row) {
            for (int column = 1; column <= kColumns; ++column) {
                const int foreground =
                    highlighted(row, column) ? scheme.highlightColour : scheme.normalColour;
                const Cell& c = cell(row, column);
                if (c.foreground != foreground || c.background != scheme.backgroundColour) {
                    // A wrong scheme can spoil the whole page, so only the first five cells are
                    // reported in detail; the rest are still counted for the check at the end.
                    if (++wrong <= 5)
                        ADD_FAILURE() << "row " << row << " column " << column << ": colours "
                                      << c.foreground << "/" << c.background << ", want "
                                      << foreground << "/" << scheme.backgroundColour;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
};
