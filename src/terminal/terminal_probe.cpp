/*
 * Finds out whether the terminal can be used, which glyphs it can draw and how to restore it, all
 * before curses starts. probeTerminal() loads the terminal's description, queries it by capability
 * name and frees it again, so no query may follow the release.
 */
#include "terminal/terminal_probe.h"

#include <curses.h>
#include <langinfo.h>
#include <term.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>

#include "terminal/printable_text.h"

namespace {

bool has(const char* capability) {
    // tigetstr() returns null for a missing capability and -1 for a name that is no string
    // capability.
    const char* value = tigetstr(capability);
    return value != nullptr && value != reinterpret_cast<char*>(-1) && *value != '\0';
}

// The capability without its padding ("$<5>"), which only the library knows how to honour.
std::string unpadded(const char* capability) {
    if (!has(capability)) return {};
    std::string out;
    for (const char* p = tigetstr(capability); *p; ++p) {
        if (p[0] == '$' && p[1] == '<') {
            const char* end = std::strchr(p, '>');
            if (end) {
                // The loop's own step then passes the '>'; without a closing one the '$' is kept
                // as text.
                p = end;
                continue;
            }
        }
        out += *p;
    }
    return out;
}

}  // namespace

std::optional<TerminalProbe> probeTerminal(std::string& problem) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        problem = "standard input and output must be a terminal";
        return std::nullopt;
    }
    const char* term = std::getenv("TERM");
    if (term == nullptr || *term == '\0') {
        problem = "TERM is not set, so the terminal type is unknown";
        return std::nullopt;
    }
    int status = 0;
    // With a status pointer, setupterm() reports failure instead of printing a message and
    // exiting.
    if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) {
        problem = status == -1 ? "no terminal database found"
                               : "unknown terminal type '" + printableText(term) + "' (TERM)";
        return std::nullopt;
    }
    TerminalProbe probe;
    const bool usable = has("cup") && tigetflag("hc") <= 0 && tigetflag("gn") <= 0;
    if (usable) {
        // nl_langinfo() describes the current locale, which is plain C until the environment's is
        // adopted.
        std::setlocale(LC_CTYPE, "");
        const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
        probe.glyphs = utf8          ? GlyphMode::Unicode
                       : has("acsc") ? GlyphMode::LineDrawing
                                     : GlyphMode::Ascii;
        // Leaving the alternate screen comes last, after attributes, colours, cursor and keypad
        // are reset.
        for (const char* capability : {"rmacs", "sgr0", "op", "cnorm", "rmkx", "rmcup"})
            probe.restoreEscapes += unpadded(capability);
    }
    del_curterm(cur_term);
    if (!usable) {
        problem = "terminal type '" + printableText(term) + "' cannot place the cursor";
        return std::nullopt;
    }
    return probe;
}
