#include "screen_kit/line_editor.h"

#include "screen_kit/program.h"
#include "screen_kit/prompts.h"

namespace {

const std::string kKeyUp("\0H", 2);  // scan code 72

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Printable ASCII, or one whole UTF-8 character, such as a path may hold.
bool isTypable(const std::string& key) {
    if (key.empty()) return false;
    const auto first = static_cast<unsigned char>(key[0]);
    if (key.size() == 1) return first >= 0x20 && first < 0x7F;
    const std::size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC2 ? 2 : 0;
    if (length != key.size() || first > 0xF4) return false;
    for (std::size_t i = 1; i < key.size(); ++i)
        if (!isContinuation(key[i])) return false;
    return true;
}

std::size_t glyphCount(const std::string& text) {
    std::size_t n = 0;
    for (char c : text)
        if (!isContinuation(c)) ++n;
    return n;
}

// The end of the text that fits in cells glyphs.
std::string tail(const std::string& text, std::size_t cells) {
    std::size_t skip = glyphCount(text) > cells ? glyphCount(text) - cells : 0;
    std::size_t i = 0;
    while (skip > 0) {
        ++i;
        while (i < text.size() && isContinuation(text[i])) ++i;
        --skip;
    }
    return text.substr(i);
}

// While typing goes on, a marker shows where; one cell is kept for it.
void drawField(Program& program, const LineField& field, const std::string& text, bool marker) {
    Console& con = program.console;
    const std::string shown = tail(text, static_cast<std::size_t>(field.width - 1));
    con.setColours(program.colours.normalColour);
    con.setCursor(field.row, field.column);
    con.printText(shown);
    con.setColours(program.colours.highlightColour);
    con.printText(marker ? "_" : " ");
    con.setColours(program.colours.normalColour);
    con.printText(std::string(field.width - 1 - glyphCount(shown), ' '));
    con.setCursor(field.row, field.column + static_cast<int>(glyphCount(shown)));
}

}  // namespace

void showLine(Program& program, const LineField& field, const std::string& text) {
    drawField(program, field, text, false);
}

std::optional<std::string> editLine(Program& program, const LineField& field, std::string text,
                                    const std::string& recalled) {
    LineTyping typing(program.console, field.maxLength);
    // Keys did not fit, and nothing was taken away since: the line is not the one typed.
    bool cut = false;
    for (;;) {
        drawField(program, field, text, true);
        const std::string key = waitForKey(program, Banner::none);
        if (key == kKeyUp && !recalled.empty()) {
            text = recalled;
            cut = false;
        } else if (key == "\b" || key == "\x7f") {
            while (!text.empty() && isContinuation(text.back())) text.pop_back();
            if (!text.empty()) text.pop_back();
            cut = false;
        } else if (isTypable(key)) {
            if (text.size() + key.size() <= field.maxLength)
                text += key;
            else
                cut = true;
        }
        // What the keyboard buffer lost came after this key.
        cut = typing.takeKeysDropped() || cut;
        const bool entered = key == "\r" || key == "\n";
        if (entered && cut) {
            showMessage(
                program,
                "Too long: the line holds " + std::to_string(field.maxLength) + " bytes at most",
                Beep::yes);
            strikeAnyKey(program);
            cut = false;
        } else if (entered || key == "\x1b") {
            showLine(program, field, text);
            return entered ? std::optional(text) : std::nullopt;
        }
    }
}
