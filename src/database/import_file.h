#pragma once

#include <optional>
#include <string>

// The whole of the file the player named, or why it cannot be had.
struct ImportFile {
    std::optional<std::string> text;
    std::string problem;
};

ImportFile readImportFile(const std::string& path);
