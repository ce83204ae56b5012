#include "data_base/settings_screen.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "data_base/data_base_texts.h"
#include "screen_kit/data_base_frame.h"
#include "screen_kit/program.h"
#include "screen_kit/prompts.h"
#include "screen_kit/settings.h"
#include "upkeep/settings_file.h"

namespace {

const std::string kKeyUp("\0H", 2);
const std::string kKeyDown("\0P", 2);

// What a byte beyond the end of a short file becomes: read as the file's lack of it was, as
// neither Y nor N.
constexpr char kAbsentByte = ' ';

struct SettingValue {
    std::string_view words;
    char byte;  // written for this value
};

// One byte of the file: its values in the order a change steps through them. A byte that is
// none of theirs reads as the value at readsOtherwise.
struct SettingRow {
    std::string_view label;
    std::size_t byte;
    std::vector<SettingValue> values;
    std::size_t readsOtherwise;

    std::size_t valueOf(char b) const {
        for (std::size_t i = 0; i < values.size(); ++i)
            if (values[i].byte == b) return i;
        return readsOtherwise;
    }
};

const std::array<SettingRow, 6>& settingRows() {
    static const std::array<SettingRow, 6> rows{{
        {"Colour", 0, {{"colour", 'Y'}, {"monochrome", 'N'}}, 0},
        {"Chute pause", 1, {{"on", 'Y'}, {"off", 'N'}}, 1},
        {"Analysis against past draws", 2, {{"on", 'Y'}, {"off", 'N'}}, 0},
        {"Sound", 3, {{"beeps and tune", 'Y'}, {"tune only", ' '}, {"none", 'N'}}, 1},
        {"Banner", 5, {{"changing", 'N'}, {"calm", 'Y'}}, 0},
        {"Pick book", 6, {{"kept", 'Y'}, {"not kept", 'N'}}, 0},
    }};
    return rows;
}

constexpr int kFirstRow = 11;
constexpr int kMarkerColumn = 6;
constexpr int kLabelColumn = 8;
constexpr int kValueColumn = 38;
constexpr std::size_t kValueWidth = 16;

void drawRow(Program& program, std::size_t index, const std::string& record, bool chosen) {
    const SettingRow& row = settingRows()[index];
    const int at = kFirstRow + static_cast<int>(index);
    const std::string_view words = row.values[row.valueOf(record[row.byte])].words;
    printHighlightAt(program, at, kMarkerColumn, chosen ? ">" : " ");
    printAt(program, at, kLabelColumn, row.label);
    const std::string value = std::string(words) + std::string(kValueWidth - words.size(), ' ');
    if (chosen)
        printHighlightAt(program, at, kValueColumn, value);
    else
        printAt(program, at, kValueColumn, value);
}

void drawSettingsScreen(Program& program, const std::string& record, std::size_t chosen) {
    drawDataBaseScreen(program, "Settings");
    printAt(program, 8, 6, "Up and Down choose a setting; Space or Enter changes it.");
    printAt(program, 9, 6, "S or Escape returns, and a change is saved in NDSETUP.DAT.");
    for (std::size_t i = 0; i < settingRows().size(); ++i) drawRow(program, i, record, i == chosen);
}

// The next value of the row; back at the value the file had, its own byte comes back, so that
// stepping round changes nothing.
void stepValue(const SettingRow& row, std::string& record, const std::string& original) {
    const std::size_t next = (row.valueOf(record[row.byte]) + 1) % row.values.size();
    record[row.byte] =
        next == row.valueOf(original[row.byte]) ? original[row.byte] : row.values[next].byte;
}

}  // namespace

void changeSettings(Program& program, FileSteps& steps) {
    std::string original = readSettingBytes(program.files);
    original.resize(kSettingBytes, kAbsentByte);
    std::string record = original;
    std::size_t chosen = 0;
    drawSettingsScreen(program, record, chosen);
    for (;;) {
        showNotice(program, "Up, Down, Space or Enter; S or Escape returns");
        const std::string key = waitForKey(program, Banner::none);
        const std::size_t was = chosen;
        if (key == kKeyUp) {
            chosen = (chosen + settingRows().size() - 1) % settingRows().size();
        } else if (key == kKeyDown) {
            chosen = (chosen + 1) % settingRows().size();
        } else if (key == " " || key == "\r" || key == "\n") {
            stepValue(settingRows()[chosen], record, original);
        } else if (key == "S" || key == "s" || key == "\x1b") {
            break;
        }
        drawRow(program, was, record, false);
        drawRow(program, chosen, record, true);
    }
    if (record == original) return;
    if (auto failure = rewriteSettings(steps, record)) {
        reportFailure(program, *failure);
        return;
    }
    readSettings(program);
}
