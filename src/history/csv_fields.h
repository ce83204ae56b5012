#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The text without blanks or tabs at either end.
inline std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// The fields of one CSV line: separated by commas, a field in double quotes may hold commas and
// doubled quotes. Blanks around a field are dropped. No more than limit fields are read.
std::vector<std::string> csvFields(std::string_view line, std::size_t limit = SIZE_MAX);

// The same fields as views into the line, or for a quoted field into a buffer kept here, each
// valid until the next line is read. Kept from row to row, it reads rows without allocating.
class CsvFields {
public:
    std::span<const std::string_view> read(std::string_view line, std::size_t limit = SIZE_MAX);

private:
    std::vector<std::string_view> fields_;
    std::string unquoted_;
};
