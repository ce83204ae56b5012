#include "screen_kit/typed_path.h"

#include <cstdlib>

#include "history/csv_fields.h"

std::string expandedPath(std::string_view typed) {
    const std::string_view path = trimBlanks(typed);
    const char* home = std::getenv("HOME");
    if (home && *home && (path == "~" || path.starts_with("~/")))
        return std::string(home) + std::string(path.substr(1));
    return std::string(path);
}
