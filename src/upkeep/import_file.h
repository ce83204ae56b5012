#pragma once

#include <functional>
#include <string>
#include <string_view>

class FileSteps;

// Gives the lines of the file the player named, one at a time as LineSplitter cuts them, to
// onLine(line, whole) until it returns false. The problem when the file cannot be read in
// full, "" when it was.
std::string readImportLines(FileSteps& files, const std::string& path,
                            const std::function<bool(std::string_view, bool)>& onLine);
