#include "history/csv_fields.h"

#include <algorithm>

std::span<const std::string_view> CsvFields::read(std::string_view line, std::size_t limit) {
    fields_.clear();
    // Room for every quoted character at once, so that no view into it moves.
    unquoted_.clear();
    unquoted_.reserve(line.size());
    std::size_t i = 0;
    while (fields_.size() < limit) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i < line.size() && line[i] == '"') {
            const std::size_t start = unquoted_.size();
            // An unclosed quote runs to the end of the line rather than swallowing the next one.
            for (++i; i < line.size(); ++i) {
                if (line[i] != '"') {
                    unquoted_ += line[i];
                } else if (i + 1 < line.size() && line[i + 1] == '"') {
                    unquoted_ += '"';
                    ++i;
                } else {
                    ++i;
                    break;
                }
            }
            fields_.push_back(std::string_view(unquoted_).substr(start));
            while (i < line.size() && line[i] != ',') ++i;
        } else {
            // Fields are a few bytes long: a plain scan beats a library call for each.
            std::size_t end = i;
            while (end < line.size() && line[end] != ',') ++end;
            std::size_t last = end;
            while (last > i && (line[last - 1] == ' ' || line[last - 1] == '\t')) --last;
            fields_.push_back(line.substr(i, last - i));
            i = end;
        }
        if (i >= line.size()) break;
        ++i;  // the comma
    }
    return fields_;
}

std::vector<std::string> csvFields(std::string_view line, std::size_t limit) {
    CsvFields fields;
    const std::span<const std::string_view> views = fields.read(line, limit);
    return {views.begin(), views.end()};
}
