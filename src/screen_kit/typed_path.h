#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/environment.h"

// The path as typed, without blanks at either end; a leading ~ stands for the home directory,
// as in a shell, and nothing else is expanded. Nothing when there is no home directory for it.
std::optional<std::string> expandedPath(const Environment& environment, std::string_view typed);
