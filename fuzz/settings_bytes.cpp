// NDSETUP.DAT as start-up reads it: any bytes, any length.
#include "console/console.h"
#include "console/testing/fake_device.h"
#include "files/file_steps.h"
#include "main_menu/start_up.h"
#include "screen_kit/program.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ScratchDirectory& scratch = ScratchDirectory::shared();
    const std::string_view bytes = inputText(data, size);
    scratch.write("NDSETUP.DAT", bytes);
    FakeDevice device;
    Random random;
    Console console(device, random);
    FileSteps files(scratch.path());
    Program program(console, files);
    readSettings(program);
    // An empty file has no first byte and has to leave the flag at 0.
    const char expected = bytes.empty() ? 0 : bytes[0];
    require(program.settings.colourFlag == expected, "the first byte is the colour flag");
    const bool monochrome = program.colours.normalColour == kMonochromeScheme.normalColour;
    // Checked both ways: N must give the monochrome normal colour, and any other byte, a small n
    // included, must not. The normal colour alone stands for the scheme here.
    require(monochrome == (expected == 'N'), "only N gives the monochrome scheme");
    return 0;
}
