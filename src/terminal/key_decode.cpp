#include "terminal/key_decode.h"

#include <curses.h>

#include <string_view>

#include "console/screen.h"

namespace {

KeyEvent key(std::string text) { return {KeyEvent::Kind::Key, std::move(text)}; }

KeyEvent extended(int scanCode) { return key(std::string{'\0', static_cast<char>(scanCode)}); }

// The PC scan code of each key the terminal library names; 0 for keys the program never sees.
int scanCodeOf(unsigned code) {
    if (code >= static_cast<unsigned>(KEY_F(1)) && code <= static_cast<unsigned>(KEY_F(10)))
        return 59 + static_cast<int>(code - KEY_F(1));
    switch (code) {
        case KEY_F(11):
            return 133;
        case KEY_F(12):
            return 134;
        case KEY_HOME:
        case KEY_A1:
        case KEY_FIND:
            return 71;
        case KEY_UP:
            return 72;
        case KEY_PPAGE:
        case KEY_A3:
            return 73;
        case KEY_LEFT:
            return 75;
        case KEY_RIGHT:
            return 77;
        case KEY_END:
        case KEY_C1:
        case KEY_SELECT:
            return 79;
        case KEY_DOWN:
            return 80;
        case KEY_NPAGE:
        case KEY_C3:
            return 81;
        case KEY_IC:
            return 82;
        case KEY_DC:
            return 83;
        case KEY_BTAB:
            return 15;
    }
    return 0;
}

constexpr KeySequence kCommonSequences[] = {
    {"\033OP", KEY_F(1)},    {"\033OQ", KEY_F(2)},    {"\033OR", KEY_F(3)},
    {"\033OS", KEY_F(4)},    {"\033[11~", KEY_F(1)},  {"\033[12~", KEY_F(2)},
    {"\033[13~", KEY_F(3)},  {"\033[14~", KEY_F(4)},  {"\033[[A", KEY_F(1)},
    {"\033[[B", KEY_F(2)},   {"\033[[C", KEY_F(3)},   {"\033[[D", KEY_F(4)},
    {"\033[[E", KEY_F(5)},   {"\033[15~", KEY_F(5)},  {"\033[17~", KEY_F(6)},
    {"\033[18~", KEY_F(7)},  {"\033[19~", KEY_F(8)},  {"\033[20~", KEY_F(9)},
    {"\033[21~", KEY_F(10)}, {"\033[23~", KEY_F(11)}, {"\033[24~", KEY_F(12)},
    {"\033[A", KEY_UP},      {"\033[B", KEY_DOWN},    {"\033[C", KEY_RIGHT},
    {"\033[D", KEY_LEFT},    {"\033OA", KEY_UP},      {"\033OB", KEY_DOWN},
    {"\033OC", KEY_RIGHT},   {"\033OD", KEY_LEFT},    {"\033[H", KEY_HOME},
    {"\033OH", KEY_HOME},    {"\033[1~", KEY_HOME},   {"\033[7~", KEY_HOME},
    {"\033[F", KEY_END},     {"\033OF", KEY_END},     {"\033[4~", KEY_END},
    {"\033[8~", KEY_END},    {"\033[2~", KEY_IC},     {"\033[3~", KEY_DC},
    {"\033[5~", KEY_PPAGE},  {"\033[6~", KEY_NPAGE},
};

// Key codes of our own, above the library's, for keypad keys that stand for a character.
constexpr int keypadCode(char c) { return KEY_MAX + 1 + c; }
constexpr unsigned kFirstKeypadCode = KEY_MAX + 1;
constexpr unsigned kLastKeypadCode = KEY_MAX + 0x7F;

// What the keypad sends in application mode. Descriptions name some of these as the keypad's
// corners (ESC O q as its lower left, End), but with Num Lock on they are the digits. ESC O l is
// the comma of a terminal's keypad, sent by the key in the place of a PC keypad's +.
constexpr KeySequence kKeypadSequences[] = {
    {"\033Op", keypadCode('0')}, {"\033Oq", keypadCode('1')}, {"\033Or", keypadCode('2')},
    {"\033Os", keypadCode('3')}, {"\033Ot", keypadCode('4')}, {"\033Ou", keypadCode('5')},
    {"\033Ov", keypadCode('6')}, {"\033Ow", keypadCode('7')}, {"\033Ox", keypadCode('8')},
    {"\033Oy", keypadCode('9')}, {"\033On", keypadCode('.')}, {"\033OM", keypadCode('\r')},
    {"\033Ok", keypadCode('+')}, {"\033Ol", keypadCode('+')}, {"\033Om", keypadCode('-')},
    {"\033Oj", keypadCode('*')}, {"\033Oo", keypadCode('/')},
};

// The Linux console sends these for the keypad's / * -, where other terminals send F2 to F4.
constexpr KeySequence kLinuxConsoleKeypadSequences[] = {
    {"\033OQ", keypadCode('/')},
    {"\033OR", keypadCode('*')},
    {"\033OS", keypadCode('-')},
};

}  // namespace

std::span<const KeySequence> commonKeySequences() { return kCommonSequences; }

void teachKeySequences() {
    for (const KeySequence& k : commonKeySequences()) {
        if (key_defined(k.sequence) == 0) define_key(k.sequence, k.keyCode);
    }
    // These replace whatever the description says the sequences are.
    for (const KeySequence& k : kKeypadSequences) define_key(k.sequence, k.keyCode);
    if (std::string_view(termname()).starts_with("linux")) {
        for (const KeySequence& k : kLinuxConsoleKeypadSequences) define_key(k.sequence, k.keyCode);
    }
}

KeyEvent decodeKey(bool isKeyCode, unsigned code) {
    if (isKeyCode) {
        switch (code) {
            case KEY_RESIZE:
                return {KeyEvent::Kind::Resize, {}};
            case KEY_ENTER:
                return key("\r");
            case KEY_BACKSPACE:
                return key("\b");
        }
        if (code >= kFirstKeypadCode && code <= kLastKeypadCode) {
            return key(std::string(1, static_cast<char>(code - kFirstKeypadCode)));
        }
        const int scanCode = scanCodeOf(code);
        return scanCode ? extended(scanCode) : KeyEvent{};
    }
    switch (code) {
        case 0:
            return {};  // Ctrl+Space: no key of its own on a PC keyboard
        case 3:
            return {KeyEvent::Kind::Quit, {}};
        case 26:
            return {KeyEvent::Kind::Suspend, {}};
        case '\n':
        case '\r':
            return key("\r");
        case 127:
        case '\b':
            return key("\b");
    }
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) || (code >= 0x80 && code < 0xA0))
        return {};
    return key(utf8(static_cast<char32_t>(code)));
}
