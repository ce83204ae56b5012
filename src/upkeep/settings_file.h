#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_steps.h"
#include "upkeep/history_store.h"

inline constexpr const char* kSettingsFileName = "NDSETUP.DAT";
// The bytes of NDSETUP.DAT that mean something; the settings screen shows and changes these.
inline constexpr std::size_t kSettingBytes = 7;

// The file's first kSettingBytes bytes, fewer when it is shorter; none at all when it cannot be
// read.
std::string readSettingBytes(FileSteps& files);

// NDSETUP.DAT with its first bytes replaced by these and every byte after them kept as it
// stands, or left as it was: the new file is written beside it and renamed into its place,
// with the old one's mode and owner. A link, a file that is no plain file or that has no write
// permission left is refused before anything is written.
std::optional<WriteFailure> rewriteSettings(FileSteps& steps, std::string_view first);
