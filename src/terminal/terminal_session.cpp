#include "terminal/terminal_session.h"

#include <curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>

#include "terminal/key_decode.h"

namespace {

// Long enough for an escape sequence to arrive whole, short enough that Escape feels at once.
constexpr int kEscapeDelayMs = 25;

}  // namespace

TerminalSession::TerminalSession() {
    screen_ = newterm(nullptr, stdout, stdin);
    if (!screen_) return;
    raw();  // Ctrl-C, Ctrl-Z and Ctrl-S arrive as keys; the device decides what they do
    noecho();
    nonl();
    leaveok(stdscr, TRUE);
    curs_set(0);
    set_escdelay(kEscapeDelayMs);
    if (has_colors() && start_color() == OK) {
        colourMode_ = colourModeFor(true, COLORS, COLOR_PAIRS);
    }
    input_ = newpad(1, 1);
    keypad(input_, TRUE);
    nodelay(input_, TRUE);
    teachKeySequences();
}

TerminalSession::~TerminalSession() {
    if (!screen_) return;
    if (input_) delwin(input_);
    // A terminal with no screen of its own for programs keeps the last picture, and that is
    // blank by now: blank it in the terminal's colours rather than the program's.
    if (colourMode_ != ColourMode::None) use_default_colors();
    bkgdset(' ' | A_NORMAL);
    erase();
    refresh();
    endwin();
    delscreen(screen_);
}

bool TerminalSession::readKey(bool& isKeyCode, unsigned& code) {
    wint_t c = 0;
    const int status = wget_wch(input_, &c);
    if (status == ERR) return false;
    isKeyCode = status == KEY_CODE_YES;
    code = static_cast<unsigned>(c);
    return true;
}

bool TerminalSession::waitForInput(std::chrono::nanoseconds longest) {
    pollfd terminal{STDIN_FILENO, POLLIN, 0};
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(longest);
    const timespec timeout{static_cast<time_t>(seconds.count()),
                           static_cast<long>((longest - seconds).count())};
    return ppoll(&terminal, 1, &timeout, nullptr) <= 0 ||
           (terminal.revents & (POLLHUP | POLLERR | POLLNVAL)) == 0;
}

bool TerminalSession::beep() { return ::beep() == OK; }

void TerminalSession::resume() { reset_prog_mode(); }

void TerminalSession::suspend(SignalHandlers& signals) {
    endwin();
    signals.stopProcess();
    // The terminal may have changed size while we were stopped, with no SIGWINCH sent to us.
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
        is_term_resized(size.ws_row, size.ws_col)) {
        resize_term(size.ws_row, size.ws_col);
    }
    clearok(curscr, TRUE);
    doupdate();
}
