#include "console/environment.h"

Environment environmentFrom(const char* noColour, const char* home) {
    Environment environment;
    // Set but empty asks for nothing, as the convention has it.
    environment.noColour = noColour != nullptr && *noColour != '\0';
    if (home != nullptr && *home != '\0') environment.home = home;
    return environment;
}
