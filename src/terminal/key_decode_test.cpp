/*
 * Checks how terminal input becomes the console's keys, first on the decoder alone and then
 * through the curses library itself. The first tests pass codes straight to decodeKey and compare
 * whole KeyEvents. The later ones write raw bytes into a pipe that curses reads as a terminal of a
 * given type, so a description from the system's terminal database, the taught sequences and
 * decodeKey all have to agree. Those tests need the descriptions installed, and each screen must
 * be set up and taught before bytes are sent to it.
 */
#include "terminal/key_decode.h"

#include <curses.h>
#include <gtest/gtest.h>
#include <term.h>
#include <unistd.h>

#include <cstdio>
#include <set>
#include <string_view>
#include <vector>

namespace {

// Built from a character list because the string starts with NUL, which would end a plain C string
// at once. The cast matches the decoder's, so scan codes above 127, such as F12's 134, compare
// equal whether or not char is signed.
std::string ext(int scanCode) { return std::string{'\0', static_cast<char>(scanCode)}; }

struct KeyCase {
    const char* name;
    bool isKeyCode;
    unsigned code;
    KeyEvent expected;
};

KeyEvent keyOf(std::string text) { return {KeyEvent::Kind::Key, std::move(text)}; }

}  // namespace

// Stands outside the unnamed namespace because GoogleTest finds it by argument-dependent lookup in
// the namespace of KeyEvent, the global one.
void PrintTo(const KeyEvent& e, std::ostream* os) {
    *os << "kind " << static_cast<int>(e.kind) << " key";
    // Printed as numbers, since keys hold NUL and control characters; unsigned char keeps F11's
    // second byte at 133 instead of a negative value.
    for (unsigned char c : e.key) *os << ' ' << static_cast<int>(c);
}

namespace {

TEST(KeyDecode, TerminalKeysBecomeTheConsolesKeys) {
    // F1 to F10 count up from 59, so F5 is 59 + 4 = 63, while F11 jumps to 133. Empty braces as
    // the expected event mean Kind::None with no key text.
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
    // The range runs past KEY_MAX (511 in ncurses) and the keypad codes above it, up to 638, so
    // every branch of the decoder is reached. Code 512 as a key code gives a string of one NUL,
    // which still counts as non-empty.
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
        // The + 1 skips the escape character, so a failure message does not send a live sequence
        // to the terminal showing it.
        EXPECT_TRUE(seen.insert(k.sequence).second) << "twice: " << k.sequence + 1;
        EXPECT_EQ(k.sequence[0], '\033');
        const KeyEvent e = decodeKey(true, static_cast<unsigned>(k.keyCode));
        EXPECT_EQ(e.kind, KeyEvent::Kind::Key) << k.sequence + 1;
        // Two bytes are NUL and a scan code; a key code missing from the scan code table would
        // give Kind::None and an empty key.
        EXPECT_EQ(e.key.size(), 2u) << k.sequence + 1;
    }
    EXPECT_TRUE(seen.count("\033[21~"));  // F10 as most terminals send it
}

// The terminal library on a pipe for one terminal type, taught as the session teaches it: what
// the bytes a terminal sends become, all the way through.
class PipedTerminal {
public:
    // Any early return leaves pad_ null, which is what ok() reports. The order matters: newterm
    // makes the screen current, keypad loads the description's keys, and only then can
    // teachKeySequences see which sequences are already defined.
    explicit PipedTerminal(const char* type) {
        if (pipe(pipe_) != 0) return;
        input_ = fdopen(pipe_[0], "r");
        output_ = std::fopen("/dev/null", "w");
        if (!input_ || !output_) return;
        screen_ = newterm(type, output_, input_);
        if (!screen_) return;
        pad_ = newpad(1, 1);
        keypad(pad_, TRUE);
        // Makes a read on an empty pipe return ERR, which ends the loop in keysFor instead of
        // blocking the test.
        nodelay(pad_, TRUE);
        teachKeySequences();
    }
    ~PipedTerminal() {
        if (pad_) delwin(pad_);
        // The screen still uses both streams, so it is torn down before they are closed. Closing
        // input_ also closes the pipe's read end, leaving only the write end to close by hand.
        if (screen_) {
            endwin();
            delscreen(screen_);
        }
        if (input_) std::fclose(input_);
        if (output_) std::fclose(output_);
        if (pipe_[1] >= 0) close(pipe_[1]);
    }
    bool ok() const { return pad_ != nullptr; }

    // Call only when ok() is true. All bytes are in the pipe before the first read, so a sequence
    // arrives whole. One that curses does not know comes out as several events: an unknown ESC O p
    // would give Escape, O and p, and so fail a comparison with a single key.
    std::vector<KeyEvent> keysFor(std::string_view bytes) {
        if (write(pipe_[1], bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            return {};
        std::vector<KeyEvent> events;
        wint_t c = 0;
        for (int status; (status = wget_wch(pad_, &c)) != ERR;)
            events.push_back(decodeKey(status == KEY_CODE_YES, static_cast<unsigned>(c)));
        return events;
    }

private:
    int pipe_[2] = {-1, -1};
    FILE* input_ = nullptr;
    FILE* output_ = nullptr;
    SCREEN* screen_ = nullptr;
    WINDOW* pad_ = nullptr;
};

struct KeypadKey {
    const char* name;
    const char* application;  // with the keypad in application mode
    const char* numeric;      // in numeric mode, Num Lock on
    // In the console's form, so Enter is a carriage return.
    const char* gives;
};

// As xterm, tmux, screen and rxvt send them.
constexpr KeypadKey kKeypad[] = {
    {"0", "\033Op", "0", "0"}, {"1", "\033Oq", "1", "1"},          {"2", "\033Or", "2", "2"},
    {"3", "\033Os", "3", "3"}, {"4", "\033Ot", "4", "4"},          {"5", "\033Ou", "5", "5"},
    {"6", "\033Ov", "6", "6"}, {"7", "\033Ow", "7", "7"},          {"8", "\033Ox", "8", "8"},
    {"9", "\033Oy", "9", "9"}, {".", "\033On", ".", "."},          {"Enter", "\033OM", "\r", "\r"},
    {"+", "\033Ok", "+", "+"}, {"-", "\033Om", "-", "-"},          {"*", "\033Oj", "*", "*"},
    {"/", "\033Oo", "/", "/"}, {"+ as comma", "\033Ol", "+", "+"},
};

// The Linux console differs in + - * /.
constexpr KeypadKey kLinuxConsoleKeypad[] = {
    {"1", "\033Oq", "1", "1"},       {"9", "\033Oy", "9", "9"}, {".", "\033On", ".", "."},
    {"Enter", "\033OM", "\r", "\r"}, {"+", "\033Ol", "+", "+"}, {"-", "\033OS", "-", "-"},
    {"*", "\033OR", "*", "*"},       {"/", "\033OQ", "/", "/"},
};

TEST(KeyDecode, KeypadKeysGiveTheirCharactersInEveryTerminalAndMode) {
    struct Terminal {
        const char* type;
        std::span<const KeypadKey> keys;
    } const terminals[] = {
        {"xterm", kKeypad},
        {"xterm-256color", kKeypad},
        {"tmux-256color", kKeypad},
        {"screen", kKeypad},
        {"rxvt", kKeypad},
        {"vt100", kKeypad},
        {"linux", kLinuxConsoleKeypad},
    };
    for (const Terminal& terminal : terminals) {
        PipedTerminal piped(terminal.type);
        if (!piped.ok()) {
            // A missing description fails the test but lets the remaining types run.
            ADD_FAILURE() << "no terminal description for " << terminal.type;
            continue;
        }
        for (const KeypadKey& k : terminal.keys) {
            for (const char* bytes : {k.application, k.numeric}) {
                // On xterm, ESC O l becomes the code KEY_MAX + 1 + '+', from which decodeKey takes
                // KEY_MAX + 1 away again to give "+".
                EXPECT_EQ(piped.keysFor(bytes), std::vector{keyOf(k.gives)})
                    << terminal.type << ": keypad " << k.name << " as "
                    << (bytes == k.application ? "application" : "numeric");
            }
        }
    }
}

TEST(KeyDecode, FunctionKeysKeepTheirMeaningBesideTheKeypad) {
    for (const char* type : {"xterm", "tmux-256color", "screen", "linux", "vt100"}) {
        PipedTerminal piped(type);
        // Has to come before tigetstr, which reads the description of the terminal newterm has
        // just set up.
        ASSERT_TRUE(piped.ok()) << type;
        // The terminal's own F2, whatever it is, and F10 as most terminals send it.
        const char* f2 = tigetstr("kf2");
        // tigetstr returns null for a capability the terminal lacks and -1 for a name that is no
        // string capability.
        ASSERT_TRUE(f2 != nullptr && f2 != reinterpret_cast<char*>(-1)) << type;
        // F2 is 59 + 1 = 60. On the Linux console ESC O Q is taught as the keypad's /, so this
        // also shows that F2 does not depend on that sequence there.
        EXPECT_EQ(piped.keysFor(f2), std::vector{keyOf(ext(60))}) << type << ": F2";
        EXPECT_EQ(piped.keysFor("\033[21~"), std::vector{keyOf(ext(68))}) << type << ": F10";
        EXPECT_EQ(piped.keysFor("\033[A"), std::vector{keyOf(ext(72))}) << type << ": Up";
    }
}

}  // namespace
