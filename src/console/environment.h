#pragma once

#include <optional>
#include <string>

// What the program takes from its environment, read once at start-up and handed down.
struct Environment {
    bool noColour = false;            // NO_COLOR holds a value: draw as on a terminal without
    std::optional<std::string> home;  // HOME, when it names a directory at all
};

// From the variables' values, each null when the variable is unset.
Environment environmentFrom(const char* noColour, const char* home);
