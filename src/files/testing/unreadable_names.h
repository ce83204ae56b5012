#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The kinds of name a reader cannot read as a file, for the readers' tables: each is made at a
// path in place of the file. A file without read permission does not stop the superuser, so it
// is left out when the tests run as root.
struct UnreadableName {
    std::string what;
    void (*make)(const std::filesystem::path& path, const std::string& bytes);
};

std::vector<UnreadableName> unreadableNames();
