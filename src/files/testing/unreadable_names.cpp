/*
 * Builds the table of ways to put something unreadable at a path; the functions capture nothing,
 * so each converts to the plain pointer the table stores.
 */
#include "files/testing/unreadable_names.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

std::vector<UnreadableName> unreadableNames() {
    std::vector<UnreadableName> names = {
        {"directory", [](const auto& p, const auto&) { std::filesystem::create_directory(p); }},
        {"symlink loop", [](const auto& p, const auto&) { std::filesystem::create_symlink(p, p); }},
        {"FIFO", [](const auto& p, const auto&) { ::mkfifo(p.c_str(), 0600); }},
    };
    if (::geteuid() != 0)
        names.push_back({"no read permission", [](const auto& p, const auto& bytes) {
                             // Written first, because the file could not be opened for writing
                             // once its permissions are gone.
                             std::ofstream(p) << bytes;
                             std::filesystem::permissions(p, std::filesystem::perms::none);
                         }});
    return names;
}
