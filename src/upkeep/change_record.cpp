#include "upkeep/change_record.h"

#include <sys/stat.h>

#include <cerrno>

#include "history/draw_counts.h"
#include "history/history_game.h"

namespace {

constexpr std::string_view kMagic = "NDCHANGE";
constexpr std::size_t kCountsSize = CountsRecord{}.size();
constexpr std::size_t kRecordSize = kMagic.size() + kCountsSize + 4 * 9 + 4;
constexpr const char* kDirectory = ".";

std::uint32_t checkSum(std::string_view bytes) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

void putNumber(std::string& out, std::uint64_t value, int bytes) {
    for (int b = 0; b < bytes; ++b) out += static_cast<char>(value >> (8 * b) & 0xFF);
}

std::uint64_t number(std::string_view in, int bytes) {
    std::uint64_t value = 0;
    for (int b = bytes - 1; b >= 0; --b) value = value << 8 | static_cast<unsigned char>(in[b]);
    return value;
}

std::optional<struct stat> statusOf(FileSteps& steps, const std::string& name) {
    struct stat info {};
    if (!steps.linkStatus(name, info)) return std::nullopt;
    return info;
}

bool isPlainFileOfLength(const std::optional<struct stat>& info, std::uint64_t length) {
    return info && S_ISREG(info->st_mode) && static_cast<std::uint64_t>(info->st_size) == length;
}

// The record's bytes; empty when they cannot be ours, none when they cannot be read.
std::optional<std::string> readRecordFile(FileSteps& steps, const struct stat& info) {
    if (!S_ISREG(info.st_mode) || info.st_size != kRecordSize) return std::string();
    std::string bytes(kRecordSize, '\0');  // before the open, so that no allocation fails after it
    const int fd = steps.openStoredFile(kChangeRecordName);
    if (fd < 0) return std::nullopt;
    const ssize_t got = steps.readAt(fd, bytes.data(), bytes.size(), 0);
    const int error = errno;
    steps.close(fd);
    errno = error;
    if (got < 0) return std::nullopt;
    bytes.resize(static_cast<std::size_t>(got));
    return bytes;
}

}  // namespace

std::string temporaryName(std::string_view fileName) { return std::string(fileName) + ".new"; }

bool removeIfThere(FileSteps& steps, const std::string& name) {
    return !statusOf(steps, name) || steps.remove(name);
}

void removeLeftovers(FileSteps& steps) {
    for (HistoryGame game : kHistoryGames)
        removeIfThere(steps, temporaryName(gameRecords(game).fileName));
    removeIfThere(steps, temporaryName(kChangeRecordName));
}

std::string encodeChangeRecord(const ChangeRecord& record) {
    std::string bytes(kMagic);
    bytes.append(record.counts.data(), record.counts.size());
    for (const auto& length : record.newLengths) {
        bytes += length ? '\1' : '\0';
        putNumber(bytes, length.value_or(0), 8);
    }
    putNumber(bytes, checkSum(bytes), 4);
    return bytes;
}

std::optional<ChangeRecord> decodeChangeRecord(std::string_view bytes) {
    if (bytes.size() != kRecordSize || !bytes.starts_with(kMagic)) return std::nullopt;
    const std::string_view body = bytes.substr(0, kRecordSize - 4);
    if (number(bytes.substr(body.size()), 4) != checkSum(body)) return std::nullopt;
    ChangeRecord record;
    std::string_view rest = body.substr(kMagic.size());
    std::copy(rest.begin(), rest.begin() + kCountsSize, record.counts.begin());
    rest.remove_prefix(kCountsSize);
    for (auto& length : record.newLengths) {
        if (rest[0] == '\1') length = number(rest.substr(1), 8);
        rest.remove_prefix(9);
    }
    return record;
}

std::optional<WriteFailure> finishChange(FileSteps& steps, const ChangeRecord& record) {
    for (HistoryGame game : kHistoryGames) {
        const auto& length = record.newLengths[static_cast<int>(game)];
        if (!length) continue;
        const std::string name(gameRecords(game).fileName);
        const std::string fresh = temporaryName(name);
        const auto freshInfo = statusOf(steps, fresh);
        if (isPlainFileOfLength(freshInfo, *length)) {
            if (!steps.rename(fresh, name)) return WriteFailure{name, errno, false};
        } else if (freshInfo || !isPlainFileOfLength(statusOf(steps, name), *length)) {
            // Neither the new history nor its place holds what the record says.
            return WriteFailure{name, EINVAL, false};
        }
    }
    // The histories must be in place for good before the record that names them goes.
    if (!steps.flushDirectory()) return WriteFailure{kDirectory, errno, false};
    const int fd = steps.openInPlace(kCountsFileName);
    if (fd < 0) return WriteFailure{kCountsFileName, errno, false};
    const std::string_view counts(record.counts.data(), record.counts.size());
    const bool written = steps.writeAt(fd, 0, counts) && steps.flush(fd);
    const int error = errno;
    steps.close(fd);
    if (!written) return WriteFailure{kCountsFileName, error, false};
    if (!steps.remove(kChangeRecordName)) return WriteFailure{kChangeRecordName, errno, false};
    // Should the removal be lost, the next start carries out the same change once more.
    steps.flushDirectory();
    return std::nullopt;
}

std::optional<WriteFailure> recoverChange(FileSteps& steps) {
    const auto info = statusOf(steps, kChangeRecordName);
    if (!info) {
        removeLeftovers(steps);
        return std::nullopt;
    }
    const auto bytes = readRecordFile(steps, *info);
    if (!bytes) return WriteFailure{kChangeRecordName, errno, false};
    const auto record = decodeChangeRecord(*bytes);
    if (!record) {
        // We flush a record before its rename makes it count, so this one was never committed.
        if (!steps.remove(kChangeRecordName)) return WriteFailure{kChangeRecordName, errno, false};
        removeLeftovers(steps);
        return std::nullopt;
    }
    return finishChange(steps, *record);
}

bool changeUnfinished(FileSteps& files) { return statusOf(files, kChangeRecordName).has_value(); }
