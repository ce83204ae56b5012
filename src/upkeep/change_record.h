#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_replacement.h"
#include "files/file_steps.h"
#include "history/draw_counts.h"
#include "upkeep/history_store.h"

// The commit point of a change: while this file stands, the new histories (under their
// temporary names or already in place) and the new counts are the data base, and whoever
// finds it carries the change out.
inline constexpr const char* kChangeRecordName = "HISTORY.CHG";
// Its kernel lock makes one change or recovery at a time across copies of the program.
inline constexpr const char* kLockFileName = "NUMBERDROME.LCK";
// No history is larger; a file or a record beyond it is damaged, not ours.
inline constexpr std::uint64_t kLargestHistory = 64 << 20;
// Four histories, and room for a file beside each that travels with it.
inline constexpr std::size_t kMostReplacedFiles = 8;
inline constexpr const char* kLockTakenText =
    "Another copy of the program is changing the data base; try again";

// One file a change replaces. Its new version waits under the temporary name, private to us,
// and is given its owner and mode once it is in place.
struct ReplacedFile {
    std::string name;       // a bare name in the data directory
    std::string temporary;  // temporaryName(name)
    std::uint64_t length = 0;
    std::uint32_t check = 0;  // contentCheck of the new version
    std::uint32_t owner = 0;
    std::uint32_t group = 0;
    std::uint32_t mode = 0;

    bool operator==(const ReplacedFile&) const = default;
};

struct ChangeRecord {
    CountsRecord counts{};  // the new first record of BATCH.DAT
    std::vector<ReplacedFile> files;
};

// CRC-32C of the bytes, carried on from the check of the bytes before them.
std::uint32_t contentCheck(std::string_view bytes, std::uint32_t before = 0);

std::string encodeChangeRecord(const ChangeRecord& record);
// None for bytes that are no whole record of ours, or that ask for what no change of ours
// would: a length beyond the cap, a count that is no whole number of draws, a name outside
// the directory.
std::optional<ChangeRecord> decodeChangeRecord(std::string_view bytes);

// Why a file left by a change is not ours to act on: a link, not a plain file, another link to
// it, another user's, or writable by others. Empty when it is ours.
std::string notOursBecause(const struct stat& info);

// The lock around a change or a recovery, released when this goes (an exception included) and
// by the kernel should the process die, so that no lock is ever stale.
class ChangeLock {
public:
    explicit ChangeLock(FileSteps& steps);
    ChangeLock(const ChangeLock&) = delete;
    ChangeLock& operator=(const ChangeLock&) = delete;
    ~ChangeLock();

    // Why the lock is not held: another copy holds it, or the lock file cannot be had.
    std::optional<WriteFailure> failure() const;

private:
    FileSteps& steps_;
    int fd_;
    int error_;
};

// Removes the name where a file of ours stands; true when no file of that name is left.
bool removeIfOurs(FileSteps& steps, const std::string& name);
// Removes the temporary files of a change that never reached its commit point, those that are
// ours; anyone else's are left.
void removeLeftovers(FileSteps& steps);

// Carries a committed change out to its end: each step may have been done already, which the
// content of each file tells. Every file is checked before any is renamed.
std::optional<WriteFailure> finishChange(FileSteps& steps, const ChangeRecord& record);

// The same as recoverChange, by a change that holds the lock already.
std::optional<WriteFailure> recoverLocked(FileSteps& steps);

// Under the lock, finishes a change that was cut off after its commit point, or removes what
// one cut off before it left behind; names only are removed, never what a link points at, and
// only files of ours. A failure tells what could not be done: the change then stays
// unfinished. While another copy holds the lock nothing is done and the failure says so.
std::optional<WriteFailure> recoverChange(FileSteps& steps);

// True while a change record stands, that is while a change is unfinished.
bool changeUnfinished(FileSteps& files);

// A file a change left behind that is not acted on, and why.
struct LeftAlone {
    std::string name;
    std::string why;
};
std::vector<LeftAlone> filesLeftAlone(FileSteps& files);
