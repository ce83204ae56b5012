/*
 * Trims a typed path and resolves a leading ~ against the environment's home.
 */
#include "screen_kit/typed_path.h"

#include "history/csv_fields.h"

std::optional<std::string> expandedPath(const Environment& environment, std::string_view typed) {
    const std::string_view path = trimBlanks(typed);
    // A name such as "~ann/x" is no match and stays as typed.
    if (path != "~" && !path.starts_with("~/")) return std::string(path);
    if (!environment.home) return std::nullopt;
    // Only the ~ is dropped, so the slash after it still parts home from the rest.
    return *environment.home + std::string(path.substr(1));
}
