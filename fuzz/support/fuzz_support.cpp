/*
 * Gives the fuzz targets their failure check, a scratch directory and the tests an imported record
 * must pass. A target writes its input to the shared directory, has it read back from there, and
 * states what must hold through require, which aborts when it does not. Setting up the directory
 * and its files goes through require too, so a failed setup also stops the run.
 */
#include "support/fuzz_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "history/history_game.h"
#include "upkeep/draw_record.h"
#include "upkeep/import_formats.h"

void require(bool holds, const char* invariant) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: invariant broken: %s\n", invariant);
    std::abort();
}

ScratchDirectory::ScratchDirectory() {
    const char* tmp = std::getenv("TMPDIR");
    // mkdtemp fills in the X's in place, so the string has to be writable and holds the real path
    // afterwards.
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/numberdrome-fuzz-XXXXXX";
    require(::mkdtemp(pattern.data()) != nullptr, "a scratch directory can be made");
    path_ = pattern;
}

ScratchDirectory::~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

const ScratchDirectory& ScratchDirectory::shared() {
    static const ScratchDirectory directory;
    return directory;
}

void ScratchDirectory::write(const char* name, std::string_view bytes) const {
    const std::string path = path_ + "/" + name;
    ::unlink(path.c_str());
    // With the old file unlinked, O_EXCL makes a new one, so no bytes of a longer earlier input
    // remain.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
    require(fd >= 0, "the scratch file can be created");
    require(::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()),
            "the scratch file takes the input");
    ::close(fd);
}

bool validRecord(HistoryGame game, std::string_view record) {
    if (static_cast<int>(record.size()) != gameRecords(game).recordLength()) return false;
    // An empty optional does not equal the record, so a draw that cannot be read back fails as
    // well.
    return drawRecord(game, drawText(game, record)) == record;
}

void requireImportable(HistoryGame game, const ImportedDraws& draws) {
    const std::size_t length = gameRecords(game).recordLength();
    require(draws.records.size() % length == 0, "the imported records are whole");
    for (std::size_t at = 0; at + length <= draws.records.size(); at += length)
        require(validRecord(game, std::string_view(draws.records).substr(at, length)),
                "an imported record the game can hold");
    require(draws.skipped >= 0, "the skipped entries are counted up");
}
