#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The text without blanks or tabs at either end.
std::string_view trimBlanks(std::string_view s);

// The lines of a text file, without their line ends (LF or CRLF) and without a leading UTF-8
// byte order mark.
std::vector<std::string_view> textLines(std::string_view text);

// The fields of one CSV line: separated by commas, a field in double quotes may hold commas and
// doubled quotes. Blanks around a field are dropped.
std::vector<std::string> csvFields(std::string_view line);

// Where the header names a column, compared without regard to case or surrounding blanks.
std::optional<std::size_t> columnOf(const std::vector<std::string>& header, std::string_view name);

// A date written MM/DD/YYYY (one-digit month and day too; a time after it is ignored), as the
// number YYYYMMDD that sorts in date order. None when it is no real date.
std::optional<int> dateKey(std::string_view text);
