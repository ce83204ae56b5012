/*
 * Turns what curses reads into the console's keys, or into a quit, suspend or resize event.
 * isKeyCode must come from the read itself, since curses numbers its named keys in a range that
 * characters also use. A default KeyEvent is returned for input that gives no key.
 */
#include "console/key_decode.h"

#include <curses.h>

#include "console/screen.h"

namespace {

KeyEvent key(std::string text) { return {KeyEvent::Kind::Key, std::move(text)}; }

// Built from a list of characters, because a string made from a C string would stop at the leading
// null.
KeyEvent extended(int scanCode) { return key(std::string{'\0', static_cast<char>(scanCode)}); }

// The PC scan code of each key the terminal library names; 0 for keys the program never sees.
int scanCodeOf(unsigned code) {
    // F1 to F10 run on from 59, so F10 gives 68; F11 and F12 stand apart below.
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

}  // namespace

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
        const int scanCode = scanCodeOf(code);
        // 0 means no scan code, so it must not become a key.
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
    // Numbers beyond Unicode, surrogates and the control codes from 0x80 to 0x9F give no key.
    if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) || (code >= 0x80 && code < 0xA0))
        return {};
    return key(utf8(static_cast<char32_t>(code)));
}
