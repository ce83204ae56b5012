#include "database/history_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "history/data_file.h"
#include "history/history_file.h"

namespace {

// Far beyond any real history; a file this size is damaged and not ours to load into memory.
constexpr off_t kLargestHistory = 64 << 20;
constexpr std::string_view kDirectory = ".";
constexpr const char* kCountsName = "BATCH.DAT";

bool readAll(int fd, std::string& bytes, off_t size) {
    bytes.resize(static_cast<std::size_t>(size));
    const ssize_t got = readAt(fd, bytes.data(), bytes.size(), 0);  // short if it shrank
    if (got < 0) return false;
    bytes.resize(static_cast<std::size_t>(got));
    return true;
}

std::array<char, 16> countsRecord(const DrawCounts& counts) {
    std::array<char, 16> record{};
    const float values[] = {counts.daily3Draws, counts.daily4Draws, counts.cash40Draws,
                            counts.lotto54Draws};
    for (int i = 0; i < 4; ++i) {
        std::uint32_t bits;
        std::memcpy(&bits, &values[i], sizeof bits);
        for (int b = 0; b < 4; ++b) record[i * 4 + b] = static_cast<char>(bits >> (8 * b) & 0xFF);
    }
    return record;
}

bool writeCounts(FileSteps& steps, int fd, std::string_view record) {
    return steps.writeAt(fd, 0, record) && steps.flush(fd);
}

// The new version stays the old file's: its mode, which the umask would narrow, and its owner,
// which only root can keep for someone else; anyone else's new version is simply their own.
void keepOwnerAndMode(int fd, const struct stat& old) {
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
        [[maybe_unused]] const bool kept = ::fchown(fd, old.st_uid, old.st_gid) == 0;
    }
    ::fchmod(fd, old.st_mode & 07777);
}

// Writes the new version beside the old one and renames it into place, so that the name always
// stands for one whole version.
bool replaceFile(FileSteps& steps, const std::string& name, std::string_view bytes) {
    struct stat old;
    const bool existed = ::stat(name.c_str(), &old) == 0;
    const std::string fresh = name + ".new";
    const int fd = steps.create(fresh, existed ? old.st_mode & 07777 : 0666);
    if (fd < 0) return false;
    if (existed) keepOwnerAndMode(fd, old);
    bool done = steps.write(fd, bytes) && steps.flush(fd);
    done = steps.close(fd) && done;
    done = done && steps.rename(fresh, name);
    if (!done) {
        const int error = errno;
        steps.remove(fresh);
        errno = error;
        return false;
    }
    // The new version is in place whatever this says; a failure here only leaves the rename
    // less sure to outlast a power cut, and undoing it would not be surer.
    steps.flushDirectory(std::string(kDirectory));
    return true;
}

bool canCreateHere() { return ::access(std::string(kDirectory).c_str(), W_OK) == 0; }

std::optional<WriteFailure> changeHistory(FileSteps& steps, CountsFile& countsFile,
                                          DrawCounts& counts, HistoryGame game,
                                          std::string_view bytes, float count) {
    const std::string name(gameRecords(game).fileName);
    // Build on what the files say now, so the other three counts are kept exactly.
    loadDrawCounts(counts, countsFile);
    const StoredHistory old = readStoredHistory(counts, game);
    if (auto failure = cannotStore(old, game)) return failure;

    // The program reads BATCH.DAT through a descriptor it keeps open, so the counts are
    // changed in that same file rather than in a new one renamed over it.
    const int fd = steps.openInPlace(kCountsName);
    if (fd < 0) return WriteFailure{kCountsName, errno};
    std::array<char, 16> oldRecord{};
    const ssize_t oldLength = readAt(fd, oldRecord.data(), oldRecord.size(), 0);
    if (oldLength < 0) {
        const WriteFailure failure{kCountsName, errno};
        steps.close(fd);
        return failure;
    }
    DrawCounts updated = counts;
    drawCount(updated, game) = count;
    const std::array<char, 16> newRecord = countsRecord(updated);
    const std::string_view oldCounts(oldRecord.data(), static_cast<std::size_t>(oldLength));
    const std::string_view newCounts(newRecord.data(), newRecord.size());

    // A short BATCH.DAT gets its own length back: padding it out would need the very space a
    // full disk just refused.
    auto restoreCounts = [&] {
        const bool written = oldCounts.empty() || steps.writeAt(fd, 0, oldCounts);
        const bool cut = oldCounts.size() == oldRecord.size() || steps.truncate(fd, oldLength);
        return written && cut && steps.flush(fd);
    };
    auto restoreHistory = [&] {
        return old.fileExists ? replaceFile(steps, name, old.fileBytes) : steps.remove(name);
    };
    std::optional<WriteFailure> failure;
    if (drawCount(updated, game) < old.count) {
        if (!writeCounts(steps, fd, newCounts)) {
            failure = WriteFailure{kCountsName, errno};
            failure->restored = restoreCounts();
        } else if (!replaceFile(steps, name, bytes)) {
            failure = WriteFailure{name, errno};
            failure->restored = restoreCounts();
        }
    } else if (!replaceFile(steps, name, bytes)) {
        failure = WriteFailure{name, errno};
    } else if (!writeCounts(steps, fd, newCounts)) {
        failure = WriteFailure{kCountsName, errno};
        // The history goes back even where the counts cannot.
        const bool countsBack = restoreCounts();
        failure->restored = restoreHistory() && countsBack;
    }
    // Flushed already, so a failing close loses nothing.
    steps.close(fd);
    if (failure) {
        loadDrawCounts(counts, countsFile);
        return failure;
    }
    counts = updated;
    return std::nullopt;
}

}  // namespace

std::string_view StoredHistory::drawBytes() const {
    return std::string_view(fileBytes).substr(0, static_cast<std::size_t>(draws) * recordLength);
}

std::string_view StoredHistory::lastDraw() const {
    if (draws == 0) return {};
    return drawBytes().substr(static_cast<std::size_t>(draws - 1) * recordLength);
}

StoredHistory readStoredHistory(const DrawCounts& counts, HistoryGame game) {
    const GameRecords& records = gameRecords(game);
    StoredHistory history;
    history.count = drawCount(counts, game);
    history.recordLength = records.recordLength();
    // Not blocking, so that a pipe under the history's name cannot hang the program.
    const int fd = ::open(std::string(records.fileName).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        history.error = errno;
        // No file is an empty history, which a first draw may well create.
        history.readable = errno == ENOENT;
        return history;
    }
    history.fileExists = true;
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        history.error = errno;
    } else if (!S_ISREG(info.st_mode) || info.st_size > kLargestHistory) {
        history.error = S_ISREG(info.st_mode) ? EFBIG : S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    } else if (!readAll(fd, history.fileBytes, info.st_size)) {
        history.error = errno;
    } else {
        history.readable = true;
    }
    ::close(fd);
    const off_t size = history.readable ? static_cast<off_t>(history.fileBytes.size())
                                        : (S_ISREG(info.st_mode) ? info.st_size : 0);
    history.wholeRecords = static_cast<long>(size / records.recordLength());
    history.draws = static_cast<long>(drawRecordCount(history.count, history.wholeRecords));
    return history;
}

std::optional<WriteFailure> cannotStore(const StoredHistory& old, HistoryGame game) {
    const std::string name(gameRecords(game).fileName);
    if (::access(kCountsName, W_OK) != 0 && !(errno == ENOENT && canCreateHere()))
        return WriteFailure{kCountsName, errno};
    if (!old.readable) return WriteFailure{name, old.error};
    if (!canCreateHere()) return WriteFailure{name, errno};
    // A history file made read-only is one the player wants left alone, though a rename could.
    if (old.fileExists && ::access(name.c_str(), W_OK) != 0) return WriteFailure{name, errno};
    return std::nullopt;
}

std::optional<WriteFailure> storeHistory(FileSteps& steps, CountsFile& countsFile,
                                         DrawCounts& counts, HistoryGame game,
                                         std::string_view records) {
    const auto count = static_cast<float>(records.size() / gameRecords(game).recordLength());
    return changeHistory(steps, countsFile, counts, game, records, count);
}

std::optional<WriteFailure> putBackHistory(FileSteps& steps, CountsFile& countsFile,
                                           DrawCounts& counts, HistoryGame game,
                                           const StoredHistory& old) {
    return changeHistory(steps, countsFile, counts, game, old.fileBytes, old.count);
}
