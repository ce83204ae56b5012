#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The text without blanks or tabs at either end.
std::string_view trimBlanks(std::string_view s);

// The fields of one CSV line: separated by commas, a field in double quotes may hold commas and
// doubled quotes. Blanks around a field are dropped. No more than limit fields are read.
std::vector<std::string> csvFields(std::string_view line, std::size_t limit = SIZE_MAX);
