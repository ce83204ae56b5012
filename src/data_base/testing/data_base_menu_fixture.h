#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "data_base/data_base_menu.h"
#include "data_base/testing/data_base_keys.h"
#include "files/testing/scripted_file_steps.h"
#include "screen_kit/testing/program_fixture.h"

inline const std::string kEnter = "\r";
inline const std::string kEscape = "\x1b";
inline const std::string kBackspace = "\b";

// The data base menu run over the fake device, each of its screens reached by the keys a test
// queues; a change goes through the scripted steps unless a test gives others.
class DataBaseMenuTest : public ProgramTest {
protected:
    DataBaseMenuTest() { program.settings.soundFlag = 'Y'; }

    // Each character of the text as one key.
    void type(std::string_view text) {
        for (char c : text) device.pressKey(std::string(1, c));
    }
    void keys(std::initializer_list<std::string> list) { device.pressKeys(list); }

    Outcome runMenu() { return runMenu(steps); }
    Outcome runMenu(FileSteps& through) {
        return run([&] { runDataBaseMenu(program, through); });
    }

    std::string messageLine() const { return text(20, 14, 65); }
    std::string trimmed(std::string s) const { return s.erase(s.find_last_not_of(' ') + 1); }

    ScriptedFileSteps steps{directory};
};
