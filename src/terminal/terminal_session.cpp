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

TerminalSession::TerminalSession(bool colours) {
    screen_ = newterm(nullptr, stdout, stdin);
    if (!screen_) return;
    raw();  // Ctrl-C, Ctrl-Z and Ctrl-S arrive as keys; the device decides what they do
    noecho();
    nonl();
    leaveok(stdscr, TRUE);
    curs_set(0);
    set_escdelay(kEscapeDelayMs);
    if (colours && has_colors() && start_color() == OK) {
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

bool TerminalSession::waitForInput(std::optional<std::chrono::nanoseconds> longest,
                                   int wakeDescriptor) {
    pollfd waited[] = {{STDIN_FILENO, POLLIN, 0}, {wakeDescriptor, POLLIN, 0}};
    timespec timeout{};
    if (longest) {
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(*longest);
        timeout = {static_cast<time_t>(seconds.count()),
                   static_cast<long>((*longest - seconds).count())};
    }
    const int ready = ppoll(waited, 2, longest ? &timeout : nullptr, nullptr);
    if (ready != 0) {  // a signal may have interrupted the wait before it saw the pipe
        char bytes[64];
        while (read(wakeDescriptor, bytes, sizeof bytes) > 0) {
        }
    }
    return ready <= 0 || (waited[0].revents & (POLLHUP | POLLERR | POLLNVAL)) == 0;
}

bool TerminalSession::takeNewSize() {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0 ||
        !is_term_resized(size.ws_row, size.ws_col)) {
        return false;
    }
    resize_term(size.ws_row, size.ws_col);
    return true;
}

bool TerminalSession::beep() { return ::beep() == OK; }

void TerminalSession::resume() { reset_prog_mode(); }

void TerminalSession::suspend(SignalHandlers& signals) {
    endwin();
    signals.stopProcess();
    // The terminal may have changed size while we were stopped, with no SIGWINCH sent to us.
    takeNewSize();
    clearok(curscr, TRUE);
    doupdate();
}
