#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "files/testing/scripted_file_steps.h"

// A temporary directory of the test's own, made the working directory so that the data files
// opened through the steps are the test's.
class DataFilesTest : public ::testing::Test {
protected:
    DataFilesTest();
    ~DataFilesTest() override;

    // Writes a file in the test's directory.
    void writeFile(const std::string& name, const std::string& bytes);
    std::string readFile(const std::string& name) const;
    bool fileExists(const std::string& name) const;

    std::filesystem::path directory;
    std::filesystem::path previousDirectory;
    // The real steps; a test may make any of them fail on a file it names.
    ScriptedFileSteps files;
};
