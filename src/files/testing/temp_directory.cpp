/*
 * Gives a test a directory on the real file system for as long as the object lives, and reads and
 * writes whole files in it byte for byte.
 */
#include "files/testing/temp_directory.h"

#include <stdlib.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

TempDirectory::TempDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "numberdrome-XXXXXX").string();
    // mkdtemp fills in the six X's in the string's own buffer, so the path is taken from it only
    // afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary directory: " + pattern);
    path_ = pattern;
}

TempDirectory::~TempDirectory() {
    std::error_code ignored;
    // A test may have taken the right to change it away.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    // Errors go to a variable, since a throw from here would end the program.
    std::filesystem::remove_all(path_, ignored);
}

void TempDirectory::write(const std::string& name, const std::string& bytes) const {
    std::ofstream(path_ / name, std::ios::binary) << bytes;
}

std::string TempDirectory::read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}
