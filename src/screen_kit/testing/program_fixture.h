#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "console/console.h"
#include "console/testing/fake_device.h"
#include "console/testing/scripted_random.h"
#include "files/testing/scripted_file_steps.h"
#include "screen_kit/program.h"

// A program over the fake device, run in a temporary directory of its own so that the data
// files it opens are the test's.
class ProgramTest : public ::testing::Test {
protected:
    ProgramTest();
    ~ProgramTest() override;

    // Writes a file in the test's directory.
    void writeFile(const std::string& name, const std::string& bytes);
    std::string readFile(const std::string& name) const;
    bool fileExists(const std::string& name) const;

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

    std::filesystem::path directory;
    std::filesystem::path previousDirectory;
    FakeDevice device;
    ScriptedRandom random{12345};  // the seeded generator unless a test queues numbers
    Console console{device, random};
    // The real steps; a test may make any of them fail on a file it names.
    ScriptedFileSteps files;
    Program program{console, files};
};
