#pragma once

#include <string>
#include <string_view>

// The path as typed, without blanks at either end; a leading ~ stands for the home directory,
// as in a shell, and nothing else is expanded.
std::string expandedPath(std::string_view typed);
