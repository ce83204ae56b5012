#pragma once

#include <span>
#include <string>

// What one read from the terminal library means to the program.
struct KeyEvent {
    enum class Kind { None, Key, Quit, Suspend, Resize };
    Kind kind = Kind::None;
    std::string key;  // in the console's form, for Kind::Key

    bool operator==(const KeyEvent&) const = default;
};

// `isKeyCode` tells a key code of the terminal library (KEY_F(1), KEY_UP, ...) from a character.
// Keys the program cannot name come out as Kind::None and are dropped.
KeyEvent decodeKey(bool isKeyCode, unsigned code);

// Sequences that common terminals send for the keys the program knows, taught to the terminal
// library where TERM's own description lacks them, so F10 works when TERM is not quite right.
struct KeySequence {
    const char* sequence;
    int keyCode;
};
std::span<const KeySequence> commonKeySequences();

// Teaches the terminal library of the current screen the common sequences and the keypad's:
// its digits, point, Enter and + - * / give their characters in application mode too. Once a
// window is in keypad mode: the library learns the description's keys only then.
void teachKeySequences();
