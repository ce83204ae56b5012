#pragma once

#include <string_view>

// The number a field's characters spell: blanks, tabs and line feeds are skipped wherever they
// stand, a leading sign and one decimal point are taken, reading stops at the first character
// that cannot continue the number, and a field without a digit is 0.
float fieldValue(std::string_view characters);
