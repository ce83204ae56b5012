#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_replacement.h"
#include "files/file_steps.h"
#include "history/draw_counts.h"
#include "upkeep/history_store.h"

// The commit point of a change: while this file stands, the new histories (under their
// temporary names or already in place) and the new counts are the data base, and whoever
// finds it carries the change out.
inline constexpr const char* kChangeRecordName = "HISTORY.CHG";

struct ChangeRecord {
    CountsRecord counts{};  // the new first record of BATCH.DAT
    // The length of each game's new history; none for a history the change leaves alone.
    std::array<std::optional<std::uint64_t>, 4> newLengths;
};

std::string encodeChangeRecord(const ChangeRecord& record);
// None for bytes that are no whole record of ours.
std::optional<ChangeRecord> decodeChangeRecord(std::string_view bytes);

// Removes the temporary files of a change that never reached its commit point.
void removeLeftovers(FileSteps& steps);

// Carries a committed change out to its end: each step may have been done already.
std::optional<WriteFailure> finishChange(FileSteps& steps, const ChangeRecord& record);

// Finishes a change that was cut off after its commit point, or removes what one cut off before
// it left behind; names only are removed, never what a link points at. A failure tells what
// could not be done: the change then stays unfinished.
std::optional<WriteFailure> recoverChange(FileSteps& steps);

// True while a change record stands, that is while a change is unfinished.
bool changeUnfinished(FileSteps& files);
