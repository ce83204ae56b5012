/*
 * Gives each test a fresh directory as its working directory and removes it afterwards. The
 * constructor remembers where the process was, so that the destructor can go back before deleting.
 */
#include "history/testing/data_files_fixture.h"

#include <fstream>
#include <random>
#include <sstream>

DataFilesTest::DataFilesTest() {
    previousDirectory = std::filesystem::current_path();
    std::random_device seed;
    directory = std::filesystem::temp_directory_path() /
                ("numberdrome-test-" + std::to_string(seed()) + std::to_string(seed()));
    std::filesystem::create_directories(directory);
    std::filesystem::current_path(directory);
}

DataFilesTest::~DataFilesTest() {
    std::filesystem::current_path(previousDirectory);
    std::error_code ignored;
    // A test may have taken permissions away, which would stop the removal. Errors of both calls
    // go to `ignored` instead of being thrown from a destructor.
    std::filesystem::permissions(directory, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(directory, ignored);
}

void DataFilesTest::writeFile(const std::string& name, const std::string& bytes) {
    std::ofstream(directory / name, std::ios::binary) << bytes;
}

std::string DataFilesTest::readFile(const std::string& name) const {
    // A missing file reads as an empty string; fileExists tells the two apart.
    std::ifstream in(directory / name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

bool DataFilesTest::fileExists(const std::string& name) const {
    return std::filesystem::exists(directory / name);
}
