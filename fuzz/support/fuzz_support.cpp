#include "support/fuzz_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "history/history_game.h"
#include "upkeep/draw_record.h"
#include "upkeep/import_formats.h"

namespace {

class ScratchDirectory {
public:
    ScratchDirectory() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/numberdrome-fuzz-XXXXXX";
        require(::mkdtemp(pattern.data()) != nullptr, "a scratch directory can be made");
        path_ = pattern;
    }
    const std::filesystem::path& path() const { return path_; }
    ~ScratchDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

private:
    std::filesystem::path path_;
};

}  // namespace

// libFuzzer writes a crashing input into the current directory at the moment of the crash, which
// may be the scratch directory, gone by the next run; so crash files go where the run started,
// unless the command line says where.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static std::vector<char*> arguments(*argv, *argv + *argc);
    for (char* argument : arguments)
        if (std::string_view(argument).starts_with("-artifact_prefix=")) return 0;
    std::error_code error;
    static std::string prefix =
        "-artifact_prefix=" + std::filesystem::current_path(error).string() + "/";
    if (error) return 0;
    arguments.insert(arguments.begin() + 1, prefix.data());
    arguments.push_back(nullptr);
    *argc = static_cast<int>(arguments.size()) - 1;
    *argv = arguments.data();
    return 0;
}

void require(bool holds, const char* invariant) {
    if (holds) return;
    std::fprintf(stderr, "fuzz: invariant broken: %s\n", invariant);
    std::abort();
}

ScratchVisit::ScratchVisit() : returnTo_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    static const ScratchDirectory directory;
    require(returnTo_ >= 0 && ::chdir(directory.path().c_str()) == 0,
            "the scratch directory can be entered");
}

ScratchVisit::~ScratchVisit() {
    require(::fchdir(returnTo_) == 0, "the fuzzer's directory can be entered again");
    ::close(returnTo_);
}

void ScratchVisit::write(const char* name, std::string_view bytes) const {
    ::unlink(name);
    const int fd = ::open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
    require(fd >= 0, "the scratch file can be created");
    require(::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()),
            "the scratch file takes the input");
    ::close(fd);
}

bool validRecord(HistoryGame game, std::string_view record) {
    if (static_cast<int>(record.size()) != gameRecords(game).recordLength()) return false;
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
