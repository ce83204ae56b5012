#pragma once

#include <array>
#include <cstdint>
#include <string>

// The text screen as the program sees it: three display pages of 80x25 cells.
inline constexpr int kRows = 25;
inline constexpr int kColumns = 80;
inline constexpr int kPageCount = 3;

struct Cell {
    char32_t glyph = U' ';
    int foreground = 7;  // 0-15, plus 16 when blinking (terminal/blink.h shows it)
    int background = 0;  // 0-7
    bool operator==(const Cell&) const = default;
};

struct Page {
    std::array<std::array<Cell, kColumns>, kRows> cells{};
    int cursorRow = 1;
    int cursorColumn = 1;
    // Cell of row and column, both 1-based.
    Cell& at(int row, int column) { return cells[row - 1][column - 1]; }
    const Cell& at(int row, int column) const { return cells[row - 1][column - 1]; }
};

class Screen {
public:
    Page& page(int n) { return pages_[n]; }
    const Page& page(int n) const { return pages_[n]; }

    int activePage = 0;
    int visiblePage = 0;
    int foreground = 7;
    int background = 0;
    int border = 0;

    Page& active() { return pages_[activePage]; }
    const Page& visible() const { return pages_[visiblePage]; }

    // Bumped on every change that may alter what is shown, so a device can skip idle frames.
    std::uint64_t version = 0;

    // Reading the model, for tests and for the print-screen copy: glyphs as UTF-8.
    std::string text(int row, int column, int length, int pageNumber) const;
    std::string text(int row, int column, int length) const {
        return text(row, column, length, visiblePage);
    }
    std::string rowText(int row, int pageNumber) const;

private:
    std::array<Page, kPageCount> pages_{};
};

std::string utf8(char32_t glyph);
