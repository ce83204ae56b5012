#pragma once

#include <filesystem>
#include <string>

// A directory of the test's own under the system's temporary directory, removed with it.
class TempDirectory {
public:
    TempDirectory();
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    void write(const std::string& name, const std::string& bytes) const;
    // "" for a file that is not there.
    std::string read(const std::string& name) const;

private:
    std::filesystem::path path_;
};
