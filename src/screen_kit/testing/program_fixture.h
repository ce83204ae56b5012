#pragma once

#include <gtest/gtest.h>

#include <string>

#include "console/console.h"
#include "console/testing/fake_device.h"
#include "console/testing/scripted_random.h"
#include "files/testing/files_fixture.h"
#include "screen_kit/program.h"

// A program over the fake device, its data files in a temporary directory of the test's own.
class ProgramTest : public FilesTest {
protected:
    // Runs a routine until it returns, the program ends, or the script runs out.
    enum class Outcome { returned, ended, scriptEnded };
    template <typename F>
    Outcome run(F&& routine) {
        try {
            routine();
            return Outcome::returned;
        } catch (const EndProgram&) {
            return Outcome::ended;
        } catch (const ScriptEnded&) {
            return Outcome::scriptEnded;
        }
    }

    // Text and colours of the page shown.
    std::string text(int row, int column, int length) const {
        return console.screen().text(row, column, length);
    }
    const Cell& cell(int row, int column) const {
        return console.screen().visible().at(row, column);
    }

    FakeDevice device;
    ScriptedRandom random{12345};  // the seeded generator unless a test queues numbers
    Console console{device, random};
    Program program{console, files};
};
