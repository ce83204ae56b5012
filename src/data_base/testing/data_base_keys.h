#pragma once

#include <string>

// The data base menu's key for its last item, the way back to the main menu.
inline const std::string kReturnToMainMenu = "9";
