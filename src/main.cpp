#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/environment.h"
#include "main_menu/start_up.h"
#include "screen_kit/program.h"
#include "terminal/printable_text.h"
#include "terminal/terminal_device.h"

namespace {

constexpr const char* kUsage =
    "Usage: numberdrome [--help | --version]\n"
    "\n"
    "Picks numbers for Daily 3, Daily 4, CASH 40 and LOTTO 54 with an animated\n"
    "ball machine, counts each one against the past draws and lists the numbers\n"
    "you keep for printing.\n"
    "\n"
    "It runs full-screen in a terminal of at least 80x24, in the current\n"
    "directory: there it reads NDSETUP.DAT (settings), BATCH.DAT (draw counts)\n"
    "and DRAW1.DAT to DRAW4.DAT (past draws). One that is missing is created\n"
    "empty when the program first opens it; only the data base menu writes\n"
    "into them.\n"
    "\n"
    "Keys: F10 (or Ctrl-C) ends the program from any screen, Ctrl+P copies the\n"
    "screen to the printer, Ctrl-Z suspends it (fg brings it back).\n"
    "\n"
    "  --help     show this help and exit\n"
    "  --version  show the name and version and exit\n"
    "\n"
    "The manual: man numberdrome (from the source tree: man -l doc/numberdrome.6)\n";

// Exit status for arguments the program does not take, as terminal programs have it.
constexpr int kUsageError = 2;

// Writes the text on standard output; a failed write (a full disk, a closed stream) is an error.
int answer(const char* text) {
    if (std::fputs(text, stdout) < 0 || std::fflush(stdout) != 0) {
        std::fputs("numberdrome: cannot write to standard output\n", stderr);
        return 1;
    }
    return 0;
}

// Handles the arguments before anything touches the terminal or a file.
int answerArguments(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument != "--help" && argument != "--version") {
            std::fprintf(stderr, "numberdrome: unknown argument '%s' (see numberdrome --help)\n",
                         printableText(argument).c_str());
            return kUsageError;
        }
    }
    // With both, the first one given is answered, as with other terminal programs.
    if (std::string_view(argv[1]) == "--help") return answer(kUsage);
    return answer("numberdrome " NUMBERDROME_VERSION "\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) return answerArguments(argc, argv);
    const Environment environment = environmentFrom(std::getenv("NO_COLOR"), std::getenv("HOME"));
    std::string problem;
    auto device = TerminalDevice::open(environment, problem);
    if (!device) {
        std::fprintf(stderr, "numberdrome: %s\n", problem.c_str());
        return 1;
    }
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    Random random(static_cast<std::uint64_t>(now));
    Console console(*device, random);
    FileSteps files(".");
    Program program(console, files);
    program.environment = environment;
    try {
        startUp(program);
    } catch (const EndProgram&) {
        // The exit sequence's end, from F10 anywhere or main menu option 4.
    }
    return device->exitStatus();
}
