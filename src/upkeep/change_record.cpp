#include "upkeep/change_record.h"

#include <unistd.h>

#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "history/history_game.h"

namespace {

constexpr std::string_view kMagic = "NDCHANGE";
constexpr char kVersion = 2;
constexpr std::size_t kLongestName = 16;
// Magic, version, counts and file count; each file's two names and five numbers; the check.
constexpr std::size_t kShortestRecord = kMagic.size() + 1 + CountsRecord{}.size() + 1 + 4;
constexpr std::size_t kLongestRecord =
    kShortestRecord + kMostReplacedFiles * (2 * (1 + kLongestName + 4) + 8 + 4 * 4);
constexpr const char* kDirectory = ".";
// The piece of a file read at a time to check its content.
constexpr std::size_t kCheckBlock = 1 << 20;

constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0x82F63B78u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();

void putNumber(std::string& out, std::uint64_t value, int bytes) {
    for (int b = 0; b < bytes; ++b) out += static_cast<char>(value >> (8 * b) & 0xFF);
}

// Takes the next bytes of a record off its front; false when it has too few.
struct RecordReader {
    std::string_view rest;

    bool number(std::uint64_t& value, int bytes) {
        if (rest.size() < static_cast<std::size_t>(bytes)) return false;
        value = 0;
        for (int b = bytes - 1; b >= 0; --b)
            value = value << 8 | static_cast<unsigned char>(rest[b]);
        rest.remove_prefix(static_cast<std::size_t>(bytes));
        return true;
    }
    bool number32(std::uint32_t& value) {
        std::uint64_t wide = 0;
        if (!number(wide, 4)) return false;
        value = static_cast<std::uint32_t>(wide);
        return true;
    }
    bool name(std::string& value) {
        std::uint64_t length = 0;
        if (!number(length, 1) || length > rest.size()) return false;
        value = rest.substr(0, length);
        rest.remove_prefix(length);
        return true;
    }
};

// A name a change of ours may replace: bare, in the directory, and none of the files that
// keep the change itself.
bool replaceableName(std::string_view name) {
    if (name.empty() || name.size() > kLongestName || name[0] == '.') return false;
    for (char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.')) return false;
    return name != kChangeRecordName && name != kCountsFileName && name != kLockFileName;
}

bool countAllowed(float count) {
    return std::isfinite(count) && count >= 0 && std::floor(count) == count &&
           count <= static_cast<float>(kLargestHistory);
}

bool fileAllowed(const ReplacedFile& file) {
    return replaceableName(file.name) && file.temporary == temporaryName(file.name) &&
           file.length <= kLargestHistory && file.mode <= 0777;
}

std::optional<struct stat> statusOf(FileSteps& steps, const std::string& name) {
    struct stat info {};
    if (!steps.linkStatus(name, info)) return std::nullopt;
    return info;
}

// The temporary files a change makes before its commit point.
std::vector<std::string> temporaryNames() {
    std::vector<std::string> names;
    for (HistoryGame game : kHistoryGames)
        names.push_back(temporaryName(gameRecords(game).fileName));
    names.push_back(temporaryName(kChangeRecordName));
    return names;
}

// Whether the open file holds exactly the new version the record names; only its content
// tells a file renamed already from an old one of the same length. False with errno 0 for a
// file that is not that, with the error for one that could not be read.
bool holdsNewVersion(FileSteps& steps, int fd, const ReplacedFile& file, std::string& buffer) {
    struct stat info {};
    if (!steps.status(fd, info)) return false;
    errno = 0;
    if (!S_ISREG(info.st_mode) || info.st_nlink != 1 ||
        static_cast<std::uint64_t>(info.st_size) != file.length)
        return false;
    std::uint32_t check = 0;
    for (std::uint64_t done = 0; done < file.length;) {
        const auto size = static_cast<std::size_t>(
            std::min<std::uint64_t>(file.length - done, static_cast<std::uint64_t>(buffer.size())));
        const ssize_t got = steps.readAt(fd, buffer.data(), size, static_cast<off_t>(done));
        if (got < 0) return false;
        if (got != static_cast<ssize_t>(size)) {
            errno = 0;
            return false;
        }
        check = contentCheck({buffer.data(), size}, check);
        done += size;
    }
    errno = 0;
    return check == file.check;
}

// One file of the change as recovery finds it: open, and whether it still waits to be renamed.
struct FoundFile {
    int fd = -1;
    bool waiting = false;
};

void closeAll(FileSteps& steps, std::vector<FoundFile>& found) {
    for (FoundFile& f : found)
        if (f.fd >= 0) steps.close(f.fd);
    found.clear();
}

// The new version of the file, under its temporary name if it is ours and whole, else in the
// file's own place; none when neither holds it, errno then telling what could not be read or
// 0 when nothing could.
std::optional<FoundFile> findNewVersion(FileSteps& steps, const ReplacedFile& file,
                                        std::string& buffer) {
    int error = 0;
    auto noted = [&error] {
        if (error == 0 && errno != ENOENT) error = errno;
    };
    const int waiting = steps.openToCheck(file.temporary);
    if (waiting >= 0) {
        struct stat info {};
        if (steps.status(waiting, info) && notOursBecause(info).empty() &&
            holdsNewVersion(steps, waiting, file, buffer))
            return FoundFile{waiting, true};
        noted();
        steps.close(waiting);
    } else {
        noted();
    }
    const int placed = steps.openToCheck(file.name);
    if (placed >= 0) {
        if (holdsNewVersion(steps, placed, file, buffer)) return FoundFile{placed, false};
        noted();
        steps.close(placed);
    } else {
        noted();
    }
    errno = error;
    return std::nullopt;
}

// The owner and mode the record gives the file, now that it is in place. Only root can give a
// file away; anyone else's new version simply stays their own.
void giveOwnerAndMode(FileSteps& steps, int fd, const ReplacedFile& file) {
    struct stat info {};
    if (steps.status(fd, info) && (info.st_uid != file.owner || info.st_gid != file.group))
        steps.setOwner(fd, file.owner, file.group);
    steps.setMode(fd, static_cast<mode_t>(file.mode));
}

std::optional<WriteFailure> writeCounts(FileSteps& steps, const CountsRecord& counts) {
    const int fd = steps.openInPlace(kCountsFileName);
    if (fd < 0) return WriteFailure{kCountsFileName, errno, false};
    struct stat info {};
    bool written = steps.status(fd, info);
    if (written && (!S_ISREG(info.st_mode) || info.st_nlink != 1)) {
        errno = ELOOP;  // written in place, so another name for it would change as well
        written = false;
    }
    written = written && steps.writeAt(fd, 0, {counts.data(), counts.size()}) && steps.flush(fd);
    const int error = errno;
    steps.close(fd);
    if (!written) return WriteFailure{kCountsFileName, error, false};
    return std::nullopt;
}

WriteFailure unfinished(const std::string& name, int error, std::string reason = "") {
    return WriteFailure{name, error, false, true, std::move(reason)};
}

// The record's bytes, read from the one descriptor checked to be a file of ours.
std::optional<std::string> readOurRecord(FileSteps& steps, int fd, WriteFailure& failure) {
    struct stat info {};
    if (!steps.status(fd, info)) {
        failure = unfinished(kChangeRecordName, errno);
        return std::nullopt;
    }
    if (const std::string why = notOursBecause(info); !why.empty()) {
        failure = unfinished(kChangeRecordName, 0, why);
        return std::nullopt;
    }
    std::string bytes(kLongestRecord + 1, '\0');
    const ssize_t got = steps.readAt(fd, bytes.data(), bytes.size(), 0);
    if (got < 0) {
        failure = unfinished(kChangeRecordName, errno);
        return std::nullopt;
    }
    bytes.resize(static_cast<std::size_t>(got));
    return bytes;
}

}  // namespace

std::uint32_t contentCheck(std::string_view bytes, std::uint32_t before) {
    std::uint32_t crc = ~before;
    for (char c : bytes) crc = kCrcTable[(crc ^ static_cast<unsigned char>(c)) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

std::string notOursBecause(const struct stat& info) {
    if (S_ISLNK(info.st_mode)) return "it is a link";
    if (!S_ISREG(info.st_mode)) return "it is not a plain file";
    if (info.st_nlink != 1) return "it has other links";
    if (info.st_uid != ::geteuid()) return "it belongs to another user";
    if ((info.st_mode & 022) != 0) return "others may write it";
    return "";
}

ChangeLock::ChangeLock(FileSteps& steps)
    : steps_(steps), fd_(steps.lock(kLockFileName)), error_(fd_ < 0 ? errno : 0) {}

ChangeLock::~ChangeLock() {
    if (fd_ >= 0) steps_.unlock(fd_);
}

std::optional<WriteFailure> ChangeLock::failure() const {
    if (fd_ >= 0) return std::nullopt;
    WriteFailure failure{kLockFileName, error_};
    if (error_ == EWOULDBLOCK) failure.message = kLockTakenText;
    return failure;
}

bool removeIfOurs(FileSteps& steps, const std::string& name) {
    const auto info = statusOf(steps, name);
    if (!info) return true;
    return notOursBecause(*info).empty() && steps.remove(name);
}

void removeLeftovers(FileSteps& steps) {
    for (const std::string& name : temporaryNames()) removeIfOurs(steps, name);
}

std::string encodeChangeRecord(const ChangeRecord& record) {
    std::string bytes(kMagic);
    bytes += kVersion;
    bytes.append(record.counts.data(), record.counts.size());
    putNumber(bytes, record.files.size(), 1);
    for (const ReplacedFile& file : record.files) {
        for (const std::string* name : {&file.name, &file.temporary}) {
            putNumber(bytes, name->size(), 1);
            bytes += *name;
        }
        putNumber(bytes, file.length, 8);
        for (std::uint32_t n : {file.check, file.owner, file.group, file.mode})
            putNumber(bytes, n, 4);
    }
    putNumber(bytes, contentCheck(bytes), 4);
    return bytes;
}

std::optional<ChangeRecord> decodeChangeRecord(std::string_view bytes) {
    if (bytes.size() < kShortestRecord || bytes.size() > kLongestRecord) return std::nullopt;
    const std::string_view body = bytes.substr(0, bytes.size() - 4);
    RecordReader trailer{bytes.substr(body.size())};
    std::uint32_t check = 0;
    if (!trailer.number32(check) || check != contentCheck(body)) return std::nullopt;
    if (!body.starts_with(kMagic) || body[kMagic.size()] != kVersion) return std::nullopt;
    RecordReader in{body.substr(kMagic.size() + 1)};
    ChangeRecord record;
    std::copy(in.rest.begin(), in.rest.begin() + record.counts.size(), record.counts.begin());
    in.rest.remove_prefix(record.counts.size());
    const DrawCounts counts = countsInRecord(record.counts);
    for (HistoryGame game : kHistoryGames)
        if (!countAllowed(drawCount(counts, game))) return std::nullopt;
    std::uint64_t files = 0;
    if (!in.number(files, 1) || files == 0 || files > kMostReplacedFiles) return std::nullopt;
    for (std::uint64_t f = 0; f < files; ++f) {
        ReplacedFile file;
        if (!in.name(file.name) || !in.name(file.temporary) || !in.number(file.length, 8) ||
            !in.number32(file.check) || !in.number32(file.owner) || !in.number32(file.group) ||
            !in.number32(file.mode) || !fileAllowed(file))
            return std::nullopt;
        for (const ReplacedFile& earlier : record.files)
            if (earlier.name == file.name) return std::nullopt;
        record.files.push_back(std::move(file));
    }
    if (!in.rest.empty()) return std::nullopt;
    return record;
}

std::optional<WriteFailure> finishChange(FileSteps& steps, const ChangeRecord& record) {
    std::string buffer(kCheckBlock, '\0');  // before any open, so that no allocation fails after
    std::vector<FoundFile> found;
    found.reserve(record.files.size());
    // Every new version is found before any is renamed: a change that cannot be carried out
    // whole is left as it stands.
    for (const ReplacedFile& file : record.files) {
        const auto f = findNewVersion(steps, file, buffer);
        if (!f) {
            const int error = errno;
            closeAll(steps, found);
            return unfinished(file.name, error, error ? "" : "the new version is not there");
        }
        found.push_back(*f);
    }
    for (std::size_t i = 0; i < found.size(); ++i) {
        const ReplacedFile& file = record.files[i];
        if (found[i].waiting && !steps.rename(file.temporary, file.name)) {
            const int error = errno;
            closeAll(steps, found);
            return unfinished(file.name, error);
        }
    }
    // The histories must be in place for good before the record that names them goes.
    if (!steps.flushDirectory()) {
        const int error = errno;
        closeAll(steps, found);
        return unfinished(kDirectory, error);
    }
    for (std::size_t i = 0; i < found.size(); ++i)
        giveOwnerAndMode(steps, found[i].fd, record.files[i]);
    closeAll(steps, found);
    if (auto failure = writeCounts(steps, record.counts)) return failure;
    if (!steps.remove(kChangeRecordName)) return unfinished(kChangeRecordName, errno);
    // Should the removal be lost, the next start carries out the same change once more.
    steps.flushDirectory();
    return std::nullopt;
}

std::optional<WriteFailure> recoverLocked(FileSteps& steps) {
    const int fd = steps.openToCheck(kChangeRecordName);
    if (fd < 0) {
        if (errno != ENOENT && changeUnfinished(steps)) return unfinished(kChangeRecordName, errno);
        removeLeftovers(steps);
        return std::nullopt;
    }
    WriteFailure failure;
    const auto bytes = readOurRecord(steps, fd, failure);
    steps.close(fd);
    if (!bytes) return failure;
    // The record is flushed before its rename makes it count, so one that stands is committed;
    // should it not read as ours, any history may be replaced already and nothing is touched.
    const auto record = decodeChangeRecord(*bytes);
    if (!record) return unfinished(kChangeRecordName, 0, "it is not a change record");
    return finishChange(steps, *record);
}

std::optional<WriteFailure> recoverChange(FileSteps& steps) {
    // Where no change left anything there is nothing to wait for, nor a lock file to make.
    bool anyLeft = changeUnfinished(steps);
    for (const std::string& name : temporaryNames()) anyLeft = anyLeft || statusOf(steps, name);
    if (!anyLeft) return std::nullopt;
    const ChangeLock lock(steps);
    if (auto failure = lock.failure()) return failure;
    return recoverLocked(steps);
}

bool changeUnfinished(FileSteps& files) { return statusOf(files, kChangeRecordName).has_value(); }

std::vector<LeftAlone> filesLeftAlone(FileSteps& files) {
    std::vector<LeftAlone> left;
    std::vector<std::string> names = temporaryNames();
    names.insert(names.begin(), kChangeRecordName);
    for (const std::string& name : names) {
        const auto info = statusOf(files, name);
        if (!info) continue;
        std::string why = notOursBecause(*info);
        if (why.empty() && name == kChangeRecordName) {
            const int fd = files.openToCheck(name);
            if (fd < 0) continue;
            WriteFailure failure;
            const auto bytes = readOurRecord(files, fd, failure);
            files.close(fd);
            if (bytes && !decodeChangeRecord(*bytes)) why = "it is not a change record";
        }
        if (!why.empty()) left.push_back({name, why});
    }
    return left;
}
