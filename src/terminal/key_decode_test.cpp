#include "terminal/key_decode.h"

#include <curses.h>
#include <gtest/gtest.h>

#include <set>

namespace {

std::string ext(int scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

struct KeyCase {
    const char* name;
    bool isKeyCode;
    unsigned code;
    KeyEvent expected;
};

KeyEvent keyOf(std::string text) { return {KeyEvent::Kind::Key, std::move(text)}; }

TEST(KeyDecode, TerminalKeysBecomeTheConsolesKeys) {
    const KeyCase cases[] = {
        {"digit", false, '1', keyOf("1")},
        {"letter", false, 'y', keyOf("y")},
        {"blank", false, ' ', keyOf(" ")},
        {"Enter as CR", false, '\r', keyOf("\r")},
        {"Enter as LF", false, '\n', keyOf("\r")},
        {"keypad Enter", true, KEY_ENTER, keyOf("\r")},
        {"Backspace as DEL", false, 127, keyOf("\b")},
        {"Backspace as BS", false, 8, keyOf("\b")},
        {"Backspace key code", true, KEY_BACKSPACE, keyOf("\b")},
        {"Escape", false, 27, keyOf("\x1b")},
        {"Tab", false, '\t', keyOf("\t")},
        {"Ctrl+P reaches the console", false, 16, keyOf("\x10")},
        {"non-ASCII letter as UTF-8", false, 0xE9, keyOf("\xC3\xA9")},
        {"F1", true, static_cast<unsigned>(KEY_F(1)), keyOf(ext(59))},
        {"F5", true, static_cast<unsigned>(KEY_F(5)), keyOf(ext(63))},
        {"F10", true, static_cast<unsigned>(KEY_F(10)), keyOf(ext(68))},
        {"F11", true, static_cast<unsigned>(KEY_F(11)), keyOf(ext(133))},
        {"F12", true, static_cast<unsigned>(KEY_F(12)), keyOf(ext(134))},
        {"Home", true, KEY_HOME, keyOf(ext(71))},
        {"Up", true, KEY_UP, keyOf(ext(72))},
        {"PgUp", true, KEY_PPAGE, keyOf(ext(73))},
        {"Left", true, KEY_LEFT, keyOf(ext(75))},
        {"Right", true, KEY_RIGHT, keyOf(ext(77))},
        {"End", true, KEY_END, keyOf(ext(79))},
        {"Down", true, KEY_DOWN, keyOf(ext(80))},
        {"PgDn", true, KEY_NPAGE, keyOf(ext(81))},
        {"Ins", true, KEY_IC, keyOf(ext(82))},
        {"Del", true, KEY_DC, keyOf(ext(83))},
        {"keypad Home", true, KEY_A1, keyOf(ext(71))},
        {"keypad PgDn", true, KEY_C3, keyOf(ext(81))},
        {"Ctrl-C asks to end", false, 3, {KeyEvent::Kind::Quit, {}}},
        {"Ctrl-Z suspends", false, 26, {KeyEvent::Kind::Suspend, {}}},
        {"resize", true, KEY_RESIZE, {KeyEvent::Kind::Resize, {}}},
        {"F13 is dropped", true, static_cast<unsigned>(KEY_F(13)), {}},
        {"mouse is dropped", true, KEY_MOUSE, {}},
        {"NUL is dropped", false, 0, {}},
        {"C1 control is dropped", false, 0x85, {}},
        {"surrogate is dropped", false, 0xD800, {}},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(decodeKey(c.isKeyCode, c.code), c.expected) << c.name;
    }
}

TEST(KeyDecode, NoKeyIsEverEmpty) {
    for (unsigned code = 0; code < 0x300; ++code) {
        for (bool isKeyCode : {false, true}) {
            const KeyEvent e = decodeKey(isKeyCode, code);
            if (e.kind == KeyEvent::Kind::Key) {
                EXPECT_FALSE(e.key.empty()) << code;
            } else {
                EXPECT_TRUE(e.key.empty()) << code;
            }
        }
    }
}

TEST(KeyDecode, CommonSequencesAreUniqueAndNameExtendedKeys) {
    std::set<std::string> seen;
    for (const KeySequence& k : commonKeySequences()) {
        EXPECT_TRUE(seen.insert(k.sequence).second) << "twice: " << k.sequence + 1;
        EXPECT_EQ(k.sequence[0], '\033');
        const KeyEvent e = decodeKey(true, static_cast<unsigned>(k.keyCode));
        EXPECT_EQ(e.kind, KeyEvent::Kind::Key) << k.sequence + 1;
        EXPECT_EQ(e.key.size(), 2u) << k.sequence + 1;
    }
    EXPECT_TRUE(seen.count("\033[21~"));  // F10 as most terminals send it
}

}  // namespace
