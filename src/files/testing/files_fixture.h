#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "files/testing/scripted_file_steps.h"
#include "files/testing/temp_directory.h"

// The real file steps on a temporary directory of the test's own, which holds the data files
// the steps open.
class FilesTest : public ::testing::Test {
protected:
    void writeFile(const std::string& name, const std::string& bytes) const {
        temporary.write(name, bytes);
    }
    // "" for a file that is not there.
    std::string readFile(const std::string& name) const { return temporary.read(name); }
    bool fileExists(const std::string& name) const {
        return std::filesystem::exists(directory / name);
    }

    TempDirectory temporary;
    const std::filesystem::path& directory = temporary.path();
    // The real steps; a test may make any of them fail on a file it names.
    ScriptedFileSteps files{directory};
};
