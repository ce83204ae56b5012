#include <chrono>
#include <cstdio>
#include <string>

#include "console/console.h"
#include "shell/program.h"
#include "shell/start_up.h"
#include "terminal/terminal_device.h"

int main() {
    std::string problem;
    auto device = TerminalDevice::open(problem);
    if (!device) {
        std::fprintf(stderr, "numberdrome: %s\n", problem.c_str());
        return 1;
    }
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    Random random(static_cast<std::uint64_t>(now));
    Console console(*device, random);
    Program program(console);
    try {
        startUp(program);
    } catch (const EndProgram&) {
    }
    return device->exitStatus();
}
