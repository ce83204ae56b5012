#include "upkeep/history_store.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>

#include "history/history_file.h"
#include "upkeep/change_record.h"

namespace {

// Far beyond any real history; a file this size is damaged and not ours to replace. It is read
// like any other (every reader takes it a block at a time), so the status shows what it holds.
constexpr off_t kLargestHistory = 64 << 20;
constexpr const char* kDirectory = ".";
// The piece of an old history copied at a time into the new one.
constexpr std::size_t kCopyBlock = 1 << 20;

bool copyRecords(FileSteps& steps, int to, const std::string& from, off_t bytes,
                 std::string& buffer) {
    if (bytes == 0) return true;
    const int fd = steps.openStoredFile(from);
    if (fd < 0) return false;
    bool copied = true;
    for (off_t done = 0; copied && done < bytes;) {
        const auto size = static_cast<std::size_t>(std::min<off_t>(bytes - done, kCopyBlock));
        const ssize_t got = steps.readAt(fd, buffer.data(), size, done);
        if (got >= 0 && static_cast<std::size_t>(got) != size) errno = EIO;  // it shrank
        copied = static_cast<std::size_t>(got) == size && steps.write(to, {buffer.data(), size});
        done += static_cast<off_t>(size);
    }
    const int error = errno;
    steps.close(fd);
    errno = error;
    return copied;
}

// The game's new history under its temporary name, flushed; a stale file there, ours from a
// change cut off or a link someone planted, is removed first.
bool writeNewHistory(FileSteps& steps, const HistoryReplacement& r, std::string& buffer) {
    const GameRecords& records = gameRecords(r.game);
    const std::string name(records.fileName);
    const std::string fresh = temporaryName(name);
    if (!removeIfThere(steps, fresh)) return false;
    struct stat old {};
    const bool existed = steps.linkStatus(name, old);
    const int fd = steps.create(fresh, existed ? old.st_mode & 07777 : 0666);
    if (fd < 0) return false;
    if (existed) keepOwnerAndMode(steps, fd, old);
    const off_t kept = static_cast<off_t>(r.keptRecords) * records.recordLength();
    const bool written =
        copyRecords(steps, fd, name, kept, buffer) && steps.write(fd, r.added) && steps.flush(fd);
    const int error = errno;
    const bool closed = steps.close(fd);
    if (!written) errno = error;
    return written && closed;
}

bool commit(FileSteps& steps, const ChangeRecord& record) {
    const std::string fresh = temporaryName(kChangeRecordName);
    // Made before the file is, so that no allocation can fail while it is open.
    const std::string bytes = encodeChangeRecord(record);
    if (!removeIfThere(steps, fresh)) return false;
    const int fd = steps.create(fresh, 0666);
    if (fd < 0) return false;
    const bool written = steps.write(fd, bytes) && steps.flush(fd);
    const int error = errno;
    const bool closed = steps.close(fd);
    if (!written) errno = error;
    if (!written || !closed) return false;
    // The new histories' names must last before the record that names them can: a disk may
    // otherwise keep the rename and lose a create.
    if (!steps.flushDirectory() || !steps.rename(fresh, kChangeRecordName)) return false;
    // Committed whatever this says; a failure only leaves the commit less sure to outlast a
    // power cut, and carrying the change out at once is then the surest course.
    steps.flushDirectory();
    return true;
}

// BATCH.DAT as a change finds it: a short file is padded with the zero bytes it reads as
// anyway, so that the counts written after the commit point need no new space.
// Its length before, up to a whole record; -1 until it was read.
std::optional<WriteFailure> prepareCounts(FileSteps& steps, ssize_t& length) {
    const int fd = steps.openInPlace(kCountsFileName);
    if (fd < 0) return WriteFailure{kCountsFileName, errno};
    CountsRecord record{};
    const auto whole = static_cast<ssize_t>(record.size());
    length = steps.readAt(fd, record.data(), record.size(), 0);
    bool ready = length >= 0;
    if (ready && length < whole) {
        const CountsRecord zeros{};
        const auto padding = static_cast<std::size_t>(whole - length);
        ready = steps.writeAt(fd, length, {zeros.data(), padding}) && steps.flush(fd);
    }
    const int error = errno;
    steps.close(fd);
    if (!ready) return WriteFailure{kCountsFileName, error};
    return std::nullopt;
}

// Puts back what a change made before its commit point; the old files were never touched.
void undoPreparations(FileSteps& steps, ssize_t countsLength) {
    removeLeftovers(steps);
    if (countsLength < 0 || countsLength >= static_cast<ssize_t>(CountsRecord{}.size())) return;
    const int fd = steps.openInPlace(kCountsFileName);
    if (fd < 0) return;
    if (steps.truncate(fd, countsLength)) steps.flush(fd);
    steps.close(fd);
}

// What the change writes, built on the files as they stand: the length of each game's new
// history and the counts that follow. A refusal when any of them may not be changed.
std::optional<WriteFailure> planChange(DataBase data,
                                       const std::vector<HistoryReplacement>& replacements,
                                       ChangeRecord& record) {
    // Build on what the files say now, so the other counts are kept exactly.
    loadDrawCounts(data.counts, data.countsFile);
    DrawCounts updated = data.counts;
    for (const HistoryReplacement& r : replacements) {
        const StoredHistory old = readStoredHistory(data.files, data.counts, r.game);
        if (auto failure = cannotStore(data.files, old, r.game)) return failure;
        const int length = gameRecords(r.game).recordLength();
        drawCount(updated, r.game) =
            static_cast<float>(r.keptRecords + static_cast<long>(r.added.size()) / length);
        record.newLengths[static_cast<int>(r.game)] =
            static_cast<std::uint64_t>(r.keptRecords) * length + r.added.size();
    }
    record.counts = countsRecord(updated);
    return std::nullopt;
}

// Everything up to the commit point: BATCH.DAT made ready, each new history written, then the
// change record renamed into place. countsLength as prepareCounts leaves it.
std::optional<WriteFailure> writeUpToCommit(FileSteps& steps, const ChangeRecord& record,
                                            const std::vector<HistoryReplacement>& replacements,
                                            std::string& buffer, ssize_t& countsLength) {
    if (auto failure = prepareCounts(steps, countsLength)) return failure;
    for (const HistoryReplacement& r : replacements)
        if (!writeNewHistory(steps, r, buffer))
            return WriteFailure{gameRecords(r.game).fileName, errno};
    if (!commit(steps, record)) return WriteFailure{kCountsFileName, errno};
    return std::nullopt;
}

}  // namespace

void keepOwnerAndMode(FileSteps& steps, int fd, const struct stat& old) {
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid())
        steps.setOwner(fd, old.st_uid, old.st_gid);
    steps.setMode(fd, old.st_mode & 07777);
}

int refusal(FileSteps& files, const std::string& name, const struct stat& info) {
    if (S_ISLNK(info.st_mode)) return ELOOP;
    if ((info.st_mode & 0222) == 0) return EACCES;
    return files.mayWrite(name) ? 0 : errno;
}

StoredHistory readStoredHistory(FileSteps& files, const DrawCounts& counts, HistoryGame game) {
    const GameRecords& records = gameRecords(game);
    StoredHistory history;
    history.count = drawCount(counts, game);
    // Not blocking, so that a pipe under the history's name cannot hang the program.
    const int fd = files.openStoredFile(records.fileName);
    if (fd < 0) {
        history.error = errno;
        // No file is an empty history, which a first draw may well create.
        history.readable = errno == ENOENT;
        return history;
    }
    history.fileExists = true;
    struct stat info {};
    if (!files.status(fd, info)) {
        history.error = errno;
    } else if (!S_ISREG(info.st_mode)) {
        history.error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    } else {
        history.tooLarge = info.st_size > kLargestHistory;
        history.wholeRecords = static_cast<long>(info.st_size / records.recordLength());
        history.draws = static_cast<long>(drawRecordCount(history.count, history.wholeRecords));
        history.readable = true;
        if (history.draws > 0) {
            history.lastDraw.resize(static_cast<std::size_t>(records.recordLength()));
            const off_t at = static_cast<off_t>(history.draws - 1) * records.recordLength();
            const ssize_t got =
                files.readAt(fd, history.lastDraw.data(), history.lastDraw.size(), at);
            if (got != static_cast<ssize_t>(history.lastDraw.size())) {
                history.error = got < 0 ? errno : EIO;
                history.readable = false;
            }
        }
    }
    files.close(fd);
    if (!history.readable) history.lastDraw.clear();
    return history;
}

std::optional<WriteFailure> cannotStore(FileSteps& files, const StoredHistory& old,
                                        HistoryGame game) {
    const std::string name(gameRecords(game).fileName);
    auto refused = [](const std::string& file, int error) {
        return WriteFailure{file, error, true, false};
    };
    // Whatever this change would build on may be the half of that one.
    if (changeUnfinished(files))
        return WriteFailure{name, 0, true, false, "a change is unfinished"};
    struct stat info {};
    if (files.linkStatus(kCountsFileName, info)) {
        if (const int error = refusal(files, kCountsFileName, info))
            return refused(kCountsFileName, error);
    } else if (!files.mayWrite(kDirectory)) {
        return refused(kCountsFileName, errno);
    }
    const bool standing = files.linkStatus(name, info);
    if (standing && S_ISLNK(info.st_mode)) return refused(name, ELOOP);
    if (!old.readable) return refused(name, old.error);
    if (old.tooLarge) return refused(name, EFBIG);
    if (!files.mayWrite(kDirectory)) return refused(name, errno);
    if (standing) {
        if (const int error = refusal(files, name, info)) return refused(name, error);
    }
    return std::nullopt;
}

std::optional<WriteFailure> changeHistories(DataBase data, FileSteps& steps,
                                            const std::vector<HistoryReplacement>& replacements) {
    // A change cut off earlier comes first: this one builds on what it leaves.
    if (auto failure = recoverChange(steps)) return failure;
    ChangeRecord record;
    if (auto refusal = planChange(data, replacements, record)) return refusal;
    std::string buffer(kCopyBlock, '\0');
    ssize_t countsLength = -1;
    if (auto failure = writeUpToCommit(steps, record, replacements, buffer, countsLength)) {
        undoPreparations(steps, countsLength);
        return failure;
    }
    auto failure = finishChange(steps, record);
    loadDrawCounts(data.counts, data.countsFile);
    return failure;
}
