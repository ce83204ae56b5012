#include "upkeep/history_store.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <functional>
#include <string_view>

#include "history/date_record.h"
#include "history/history_file.h"
#include "upkeep/change_record.h"

namespace {

constexpr const char* kDirectory = ".";
// The piece of an old history copied at a time into the new one.
constexpr std::size_t kCopyBlock = 1 << 20;

WriteFailure refused(const std::string& file, int error, std::string reason = "") {
    return WriteFailure{file, error, true, false, std::move(reason)};
}

WriteFailure changedMeanwhile(HistoryGame game) {
    WriteFailure failure = refused(gameRecords(game).fileName, 0);
    failure.message = "The " + std::string(gameRecords(game).name) +
                      " history was changed meanwhile; nothing changed";
    return failure;
}

bool sameFile(const FileIdentity& shown, const struct stat& info) {
    return shown.exists && shown.device == info.st_dev && shown.inode == info.st_ino &&
           shown.size == info.st_size && shown.modified.tv_sec == info.st_mtim.tv_sec &&
           shown.modified.tv_nsec == info.st_mtim.tv_nsec;
}

bool sameCount(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// A file a change builds on as it found it under the lock: open once, and checked on that
// descriptor to be a plain file with one link. No file at all is -1.
struct OldFile {
    int fd = -1;
    struct stat info {};
};

// The history, which must also be the one the player was shown.
std::optional<WriteFailure> openOldHistory(FileSteps& steps, const HistoryReplacement& r,
                                           OldFile& old) {
    const std::string name(gameRecords(r.game).fileName);
    old.fd = steps.openToCheck(name);
    if (old.fd < 0) {
        if (errno == ELOOP) return refused(name, ELOOP);
        if (errno != ENOENT) return WriteFailure{name, errno};
        if (r.shown.file.exists) return changedMeanwhile(r.game);
        return std::nullopt;
    }
    if (!steps.status(old.fd, old.info)) return WriteFailure{name, errno};
    if (!S_ISREG(old.info.st_mode)) return refused(name, EINVAL);
    if (old.info.st_nlink != 1) return refused(name, ELOOP);
    if (!sameFile(r.shown.file, old.info)) return changedMeanwhile(r.game);
    if ((old.info.st_mode & 0222) == 0) return refused(name, EACCES);
    return std::nullopt;
}

// The history's dates file. Whatever it holds is only dates, so the player need not have seen
// it; but it is written with the history, so it is refused as the history would be.
std::optional<WriteFailure> openOldDates(FileSteps& steps, HistoryGame game, OldFile& old) {
    const std::string name = datesFileName(game);
    old.fd = steps.openToCheck(name);
    if (old.fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        if (errno == ELOOP) return refused(name, ELOOP);
        return WriteFailure{name, errno};
    }
    if (!steps.status(old.fd, old.info)) return WriteFailure{name, errno};
    if (!S_ISREG(old.info.st_mode)) return refused(name, EINVAL);
    if (old.info.st_nlink != 1) return refused(name, ELOOP);
    if ((old.info.st_mode & 0222) == 0) return refused(name, EACCES);
    if (static_cast<std::uint64_t>(old.info.st_size) > largestDatesFile(game))
        return refused(name, EFBIG);
    return std::nullopt;
}

void closeOld(FileSteps& steps, std::vector<OldFile>& olds) {
    for (OldFile& old : olds)
        if (old.fd >= 0) steps.close(old.fd);
    olds.clear();
}

void chooseOwnerAndMode(FileSteps& steps, const OldFile& old, ReplacedFile& file) {
    const NewOwnership chosen = newOwnership(steps, old.fd < 0 ? nullptr : &old.info);
    file.owner = chosen.owner;
    file.group = chosen.group;
    file.mode = chosen.mode;
}

ReplacedFile replacedFile(const std::string& name) {
    ReplacedFile file;
    file.name = name;
    file.temporary = temporaryName(name);
    return file;
}

bool writeChecked(FileSteps& steps, int fd, std::string_view bytes, std::uint32_t& check) {
    check = contentCheck(bytes, check);
    return steps.write(fd, bytes);
}

// Writes what a source spells out, piece by piece, as writeChecked does. A source that gives
// other than the bytes its draws make fails, as the change record would misstate the file.
bool writeSpelled(FileSteps& steps, int fd, const std::function<bool(const PieceSink&)>& source,
                  std::uint64_t bytes, std::uint32_t& check) {
    std::uint64_t written = 0;
    const PieceSink sink = [&](std::string_view piece) {
        written += piece.size();
        if (written > bytes) errno = EINVAL;
        return written <= bytes && writeChecked(steps, fd, piece, check);
    };
    if (!source(sink)) return false;
    if (written != bytes) errno = EINVAL;
    return written == bytes;
}

// Copies the records kept from the one descriptor the old file was checked on.
bool copyRecords(FileSteps& steps, int to, const OldFile& from, off_t bytes, std::string& buffer,
                 std::uint32_t& check) {
    // Within what it holds already, whatever it was last used for.
    if (bytes > 0) buffer.resize(kCopyBlock);
    for (off_t done = 0; done < bytes;) {
        const auto size = static_cast<std::size_t>(std::min<off_t>(bytes - done, kCopyBlock));
        const ssize_t got = steps.readAt(from.fd, buffer.data(), size, done);
        if (got >= 0 && static_cast<std::size_t>(got) != size) errno = EIO;  // it shrank
        if (static_cast<std::size_t>(got) != size || !steps.write(to, {buffer.data(), size}))
            return false;
        check = contentCheck({buffer.data(), size}, check);
        done += static_cast<off_t>(size);
    }
    return true;
}

// The new version under its temporary name, private to us and flushed: the first `kept` bytes
// of the old file, then what writeRest(fd) writes. A stale file of ours there, from a change
// cut off, is removed first.
template <typename WriteRest>
bool writeNewVersion(FileSteps& steps, const OldFile& old, off_t kept, std::string& buffer,
                     ReplacedFile& file, WriteRest&& writeRest) {
    if (!removeIfOurs(steps, file.temporary)) return false;
    const int fd = steps.create(file.temporary, 0600);
    if (fd < 0) return false;
    bool written = kept <= old.info.st_size;  // no file is of size 0
    if (!written) errno = EINVAL;
    written = written && copyRecords(steps, fd, old, kept, buffer, file.check) && writeRest(fd) &&
              steps.flush(fd);
    const int error = errno;
    const bool closed = steps.close(fd);
    if (!written) errno = error;
    return written && closed;
}

bool writeNewHistory(FileSteps& steps, const HistoryReplacement& r, const OldFile& old,
                     std::string& buffer, ReplacedFile& file) {
    const int recordLength = gameRecords(r.game).recordLength();
    const off_t kept = static_cast<off_t>(r.keptRecords) * recordLength;
    const std::uint64_t added = std::uint64_t{r.added.draws} * recordLength;
    return writeNewVersion(steps, old, kept, buffer, file, [&](int fd) {
        return writeSpelled(steps, fd, r.added.writeRecords, added, file.check);
    });
}

// The new dates file keeps the dates of the kept draws. The added draws' dates, where any is
// known, follow a blank record for each kept draw the old file had no date for; without any,
// the file ends with the kept draws' dates.
struct NewDates {
    off_t kept = 0;
    long blanks = 0;
    const AddedDraws* added = nullptr;  // none when no added draw has a date

    std::uint64_t addedLength() const {
        return added ? std::uint64_t{added->draws} * kDateRecordLength : 0;
    }
    std::uint64_t length() const {
        return static_cast<std::uint64_t>(kept) +
               static_cast<std::uint64_t>(blanks) * kDateRecordLength + addedLength();
    }
};

NewDates datesAfter(const HistoryReplacement& r, const OldFile& old) {
    const long oldRecords =
        old.fd < 0 ? 0 : static_cast<long>(old.info.st_size / kDateRecordLength);
    const long kept = std::min(r.keptRecords, oldRecords);
    NewDates dates{static_cast<off_t>(kept) * kDateRecordLength};
    if (r.added.anyDated) {
        dates.blanks = r.keptRecords - kept;
        dates.added = &r.added;
    }
    return dates;
}

bool writeNewDates(FileSteps& steps, const NewDates& dates, const OldFile& old, std::string& buffer,
                   ReplacedFile& file) {
    constexpr std::size_t kBlockDates = kCopyBlock / kDateRecordLength;
    return writeNewVersion(steps, old, dates.kept, buffer, file, [&](int fd) {
        for (long done = 0; done < dates.blanks;) {
            const auto size = static_cast<std::size_t>(
                std::min<long>(dates.blanks - done, static_cast<long>(kBlockDates)));
            buffer.assign(size * kDateRecordLength, ' ');
            if (!writeChecked(steps, fd, buffer, file.check)) return false;
            done += static_cast<long>(size);
        }
        return !dates.added ||
               writeSpelled(steps, fd, dates.added->writeDates, dates.addedLength(), file.check);
    });
}

bool commit(FileSteps& steps, const ChangeRecord& record) {
    const std::string fresh = temporaryName(kChangeRecordName);
    // Made before the file is, so that no allocation can fail while it is open.
    const std::string bytes = encodeChangeRecord(record);
    if (!removeIfOurs(steps, fresh)) return false;
    const int fd = steps.create(fresh, 0600);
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

// BATCH.DAT as a change finds it under the lock, read through one descriptor checked to be a
// plain file with one link: the counts the change builds on, which must be those the player
// was shown. A short file is padded with the zero bytes it reads as anyway, so that the counts
// written after the commit point need no new space. length is its length before, up to a
// whole record; -1 until it was read.
std::optional<WriteFailure> prepareCounts(FileSteps& steps,
                                          const std::vector<HistoryReplacement>& replacements,
                                          DrawCounts& counts, ssize_t& length) {
    const int fd = steps.openInPlace(kCountsFileName);
    if (fd < 0) return WriteFailure{kCountsFileName, errno};
    std::optional<WriteFailure> failure;
    struct stat info {};
    CountsRecord record{};
    const auto whole = static_cast<ssize_t>(record.size());
    if (!steps.status(fd, info)) {
        failure = WriteFailure{kCountsFileName, errno};
    } else if (!S_ISREG(info.st_mode) || info.st_nlink != 1) {
        failure = refused(kCountsFileName, S_ISREG(info.st_mode) ? ELOOP : EINVAL);
    } else if ((length = steps.readAt(fd, record.data(), record.size(), 0)) < 0) {
        failure = WriteFailure{kCountsFileName, errno};
    } else {
        counts = countsInRecord(record);
        for (const HistoryReplacement& r : replacements)
            if (!failure && !sameCount(drawCount(counts, r.game), r.shown.count))
                failure = changedMeanwhile(r.game);
        if (!failure && length < whole) {
            const CountsRecord zeros{};
            const auto padding = static_cast<std::size_t>(whole - length);
            if (!steps.writeAt(fd, length, {zeros.data(), padding}) || !steps.flush(fd))
                failure = WriteFailure{kCountsFileName, errno};
        }
    }
    steps.close(fd);
    return failure;
}

// Puts back what a change made before its commit point; the old files were never touched.
void undoPreparations(FileSteps& steps, ssize_t countsLength) {
    removeLeftovers(steps);
    if (countsLength < 0 || countsLength >= static_cast<ssize_t>(CountsRecord{}.size())) return;
    const int fd = steps.openInPlace(kCountsFileName);
    if (fd < 0) return;
    struct stat info {};
    if (steps.status(fd, info) && S_ISREG(info.st_mode) && info.st_nlink == 1 &&
        steps.truncate(fd, countsLength))
        steps.flush(fd);
    steps.close(fd);
}

// Everything up to the commit point, under the lock: BATCH.DAT and each old history checked
// and read, each new history written, then the change record renamed into place.
// countsLength as prepareCounts leaves it.
std::optional<WriteFailure> writeUpToCommit(FileSteps& steps,
                                            const std::vector<HistoryReplacement>& replacements,
                                            ChangeRecord& record, ssize_t& countsLength) {
    DrawCounts counts;
    if (auto failure = prepareCounts(steps, replacements, counts, countsLength)) return failure;
    // The copy buffer, made before any file is open; a change that keeps no record, as an
    // import, copies nothing and makes none.
    const bool keeps = std::any_of(replacements.begin(), replacements.end(),
                                   [](const HistoryReplacement& r) { return r.keptRecords > 0; });
    std::string buffer(keeps ? kCopyBlock : 0, '\0');
    // Each game's history, then its dates file.
    std::vector<OldFile> olds(2 * replacements.size());
    const auto failed = [&](WriteFailure failure) {
        closeOld(steps, olds);
        return failure;
    };
    for (std::size_t i = 0; i < replacements.size(); ++i) {
        const HistoryReplacement& r = replacements[i];
        OldFile& oldHistory = olds[2 * i];
        OldFile& oldDates = olds[2 * i + 1];
        if (auto failure = openOldHistory(steps, r, oldHistory)) return failed(*failure);
        if (auto failure = openOldDates(steps, r.game, oldDates)) return failed(*failure);
        const GameRecords& layout = gameRecords(r.game);
        ReplacedFile history = replacedFile(layout.fileName);
        const long draws = r.keptRecords + static_cast<long>(r.added.draws);
        history.length = static_cast<std::uint64_t>(draws) * layout.recordLength();
        chooseOwnerAndMode(steps, oldHistory, history);
        if (!writeNewHistory(steps, r, oldHistory, buffer, history))
            return failed(WriteFailure{history.name, errno});
        drawCount(counts, r.game) = static_cast<float>(draws);
        record.files.push_back(std::move(history));
        // A history that never had dates gets a dates file only with a draw that has one.
        const NewDates newDates = datesAfter(r, oldDates);
        if (oldDates.fd < 0 && !newDates.added) continue;
        ReplacedFile dates = replacedFile(datesFileName(r.game));
        dates.length = newDates.length();
        chooseOwnerAndMode(steps, oldDates, dates);
        if (!writeNewDates(steps, newDates, oldDates, buffer, dates))
            return failed(WriteFailure{dates.name, errno});
        record.files.push_back(std::move(dates));
    }
    closeOld(steps, olds);
    record.counts = countsRecord(counts);
    if (!commit(steps, record)) return WriteFailure{kCountsFileName, errno};
    return std::nullopt;
}

// What the game's dates file is: missing, a plain file of so many whole records, or one that
// cannot be read and so is never replaced.
void readDatesStatus(FileSteps& files, HistoryGame game, StoredHistory& history) {
    const int fd = files.openStoredFile(datesFileName(game));
    if (fd < 0) {
        if (errno != ENOENT) {
            history.datesFileExists = true;
            history.datesError = errno;
        }
        return;
    }
    history.datesFileExists = true;
    struct stat info {};
    if (!files.status(fd, info))
        history.datesError = errno;
    else if (!S_ISREG(info.st_mode) ||
             static_cast<std::uint64_t>(info.st_size) > largestDatesFile(game))
        history.datesError = S_ISREG(info.st_mode)   ? EFBIG
                             : S_ISDIR(info.st_mode) ? EISDIR
                                                     : EINVAL;
    else
        history.dateRecords = static_cast<long>(info.st_size / kDateRecordLength);
    files.close(fd);
}

}  // namespace

int refusal(FileSteps& files, const std::string& name, const struct stat& info) {
    if (S_ISLNK(info.st_mode) || (S_ISREG(info.st_mode) && info.st_nlink > 1)) return ELOOP;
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
    history.file.exists = true;  // of no identity until it is known, so a change finds it changed
    struct stat info {};
    if (!files.status(fd, info)) {
        history.error = errno;
    } else if (!S_ISREG(info.st_mode)) {
        history.error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    } else {
        history.tooLarge = static_cast<std::uint64_t>(info.st_size) > kLargestHistory;
        history.file = {true, info.st_dev, info.st_ino, info.st_size, info.st_mtim};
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
    readDatesStatus(files, game, history);
    return history;
}

std::optional<WriteFailure> cannotStoreNames(FileSteps& files, HistoryGame game) {
    // Whatever this change would build on may be the half of that one.
    if (changeUnfinished(files))
        return refused(gameRecords(game).fileName, 0, "a change is unfinished");
    return refusedByName(files, game);
}

std::optional<WriteFailure> refusedByName(FileSteps& files, HistoryGame game) {
    const std::string name(gameRecords(game).fileName);
    const std::string dates = datesFileName(game);
    for (const std::string& ours :
         {temporaryName(name), temporaryName(dates), temporaryName(kChangeRecordName)}) {
        struct stat info {};
        if (files.linkStatus(ours, info))
            if (const std::string why = notOursBecause(info); !why.empty())
                return refused(ours, 0, why);
    }
    struct stat info {};
    if (files.linkStatus(kCountsFileName, info)) {
        if (const int error = refusal(files, kCountsFileName, info))
            return refused(kCountsFileName, error);
    } else if (!files.mayWrite(kDirectory)) {
        return refused(kCountsFileName, errno);
    }
    const bool standing = files.linkStatus(name, info);
    if (standing && S_ISLNK(info.st_mode)) return refused(name, ELOOP);
    if (!files.mayWrite(kDirectory)) return refused(name, errno);
    if (standing) {
        if (const int error = refusal(files, name, info)) return refused(name, error);
    }
    if (files.linkStatus(dates, info)) {
        if (const int error = refusal(files, dates, info)) return refused(dates, error);
    }
    return std::nullopt;
}

std::optional<WriteFailure> cannotStore(FileSteps& files, const StoredHistory& old,
                                        HistoryGame game) {
    if (auto failure = cannotStoreNames(files, game)) return failure;
    if (!old.readable) return refused(gameRecords(game).fileName, old.error);
    if (old.tooLarge) return refused(gameRecords(game).fileName, EFBIG);
    if (old.datesError != 0) return refused(datesFileName(game), old.datesError);
    return std::nullopt;
}

std::optional<WriteFailure> changeHistories(DataBase data, FileSteps& steps,
                                            const std::vector<HistoryReplacement>& replacements) {
    // Refused at once, before the lock file is made; what the names say may change meanwhile,
    // so what counts is checked again on each file's descriptor.
    for (const HistoryReplacement& r : replacements)
        if (auto failure = refusedByName(steps, r.game)) return failure;
    const ChangeLock lock(steps);
    if (auto failure = lock.failure()) return failure;
    // A change cut off earlier comes first: this one builds on what it leaves.
    if (auto failure = recoverLocked(steps)) return failure;
    ChangeRecord record;
    ssize_t countsLength = -1;
    if (auto failure = writeUpToCommit(steps, replacements, record, countsLength)) {
        undoPreparations(steps, countsLength);
        return failure;
    }
    auto failure = finishChange(steps, record);
    loadDrawCounts(data.counts, data.countsFile);
    return failure;
}
