/*
 * Takes the program from its command line to its exit status. The arguments are read first, and
 * help, version or a usage error is answered before any directory is made or the terminal opened.
 * Then come the data directory, the terminal device and the objects built on it, and startUp runs
 * until an EndProgram exception ends it. Failures on the way are reported on standard error with
 * status 1, wrong arguments with status 2.
 */
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/environment.h"
#include "files/data_directory.h"
#include "main_menu/start_up.h"
#include "screen_kit/program.h"
#include "terminal/printable_text.h"
#include "terminal/terminal_device.h"

namespace {

constexpr const char* kUsage =
    "Usage: numberdrome [--data-dir DIR] [--help | --version]\n"
    "\n"
    "Picks numbers for Daily 3, Daily 4, CASH 40 and LOTTO 54 with an animated\n"
    "ball machine, counts each one against the past draws and lists the numbers\n"
    "you keep for printing.\n"
    "\n"
    "It runs full-screen in a terminal of at least 80x24. Its files are in the\n"
    "current directory, or in the data directory given: NDSETUP.DAT (settings),\n"
    "BATCH.DAT (draw counts) and DRAW1.DAT to DRAW4.DAT (past draws). One that\n"
    "is missing is created empty when the program first opens it; only the\n"
    "data base menu writes into them.\n"
    "\n"
    "Keys: F10 (or Ctrl-C) ends the program from any screen, Ctrl+P copies the\n"
    "screen to the printer, Ctrl-Z suspends it (fg brings it back).\n"
    "\n"
    "  -d, --data-dir DIR  keep the files in DIR, made (for you alone) if missing\n"
    "      --help          show this help and exit\n"
    "      --version       show the name and version and exit\n"
    "\n"
    "The manual: man numberdrome (from the source tree: man -l doc/numberdrome.6)\n";

// Exit status for arguments the program does not take, as terminal programs have it.
constexpr int kUsageError = 2;

// Writes the text on standard output; a failed write (a full disk, a closed stream) is an error.
int answer(const char* text) {
    // Standard output may be buffered, so fputs can succeed although nothing has been written yet;
    // the flush brings a write error to light while the status can still tell of it.
    if (std::fputs(text, stdout) < 0 || std::fflush(stdout) != 0) {
        std::fputs("numberdrome: cannot write to standard output\n", stderr);
        return 1;
    }
    return 0;
}

// What the arguments ask for.
struct Options {
    std::optional<std::string_view> answer;  // --help or --version, the first one given
    std::string dataDirectory = ".";
};

int unknownArgument(std::string_view argument) {
    std::fprintf(stderr, "numberdrome: unknown argument '%s' (see numberdrome --help)\n",
                 printableText(argument).c_str());
    return kUsageError;
}

// Reads the arguments before anything touches the terminal or a file; an exit status when they
// cannot be taken.
std::optional<int> readOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "--version") {
            // The loop goes on after this, so a wrong argument behind --help still gives the usage
            // error.
            if (!options.answer) options.answer = argument;
        } else if (argument == "--data-dir" || argument == "-d") {
            // Checked before the index moves on, as argv[argc] is a null pointer and cannot become
            // a string.
            if (i + 1 == argc) {
                std::fprintf(stderr, "numberdrome: %s needs a directory (see numberdrome --help)\n",
                             argv[i]);
                return kUsageError;
            }
            // Takes the next word whatever it looks like: "-d --help" names a directory called
            // --help. When the option is repeated, the last one holds.
            options.dataDirectory = argv[++i];
        } else if (argument.starts_with("--data-dir=")) {
            options.dataDirectory = argument.substr(std::string_view("--data-dir=").size());
        } else {
            return unknownArgument(argument);
        }
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    // An empty optional means that the arguments were taken; a status in it ends the program here.
    if (const auto status = readOptions(argc, argv, options)) return *status;
    // An empty optional equals no text, so without --help or --version both tests fail. What
    // passes the second one can only be --version.
    if (options.answer == "--help") return answer(kUsage);
    if (options.answer) return answer("numberdrome " NUMBERDROME_VERSION "\n");
    std::string why;
    if (!makeDataDirectory(options.dataDirectory, why)) {
        std::fprintf(stderr, "numberdrome: cannot use the data directory '%s': %s\n",
                     printableText(options.dataDirectory).c_str(), why.c_str());
        return 1;
    }
    const Environment environment = environmentFrom(std::getenv("NO_COLOR"), std::getenv("HOME"));
    std::string problem;
    auto device = TerminalDevice::open(environment, problem);
    // The device is dereferenced from here on, so a failed open must end the program first.
    if (!device) {
        std::fprintf(stderr, "numberdrome: %s\n", problem.c_str());
        return 1;
    }
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    // The clock's tick count as the seed makes the picks differ from run to run.
    Random random(static_cast<std::uint64_t>(now));
    // Built from the device outwards. Locals are destroyed in reverse order, so the program and
    // the console go before the random source and the device they were given.
    Console console(*device, random);
    FileSteps files(options.dataDirectory);
    Program program(console, files);
    program.dataDirectory = shownDirectory(options.dataDirectory);
    program.environment = environment;
    // Ending by an exception unwinds the stack, so the destructors on the way run, which a call of
    // std::exit from deep inside would skip.
    try {
        startUp(program);
    } catch (const EndProgram&) {
        // The exit sequence's end, from F10 anywhere or main menu option 4.
    }
    // Read while the device still exists; its destructor runs only after the return value is made.
    return device->exitStatus();
}
