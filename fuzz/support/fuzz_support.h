#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// A fuzz input as text.
inline std::string_view inputText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Stops the run with the input's fault named, so that the fuzzer keeps the input and a replay
// fails: the invariants a target checks beyond "no crash".
void require(bool holds, const char* invariant);

// A directory of the process' own for the data files a target reads, made at the first use and
// removed when the process ends.
class ScratchDirectory {
public:
    static const ScratchDirectory& shared();
    ~ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    const std::string& path() const { return path_; }
    // Replaces the named file in the directory with the bytes.
    void write(const char* name, std::string_view bytes) const;

private:
    ScratchDirectory();
    std::string path_;
};

enum class HistoryGame;
struct ImportedDraws;
// The record is one the game's history can hold: its length, and a draw that reads back as it.
bool validRecord(HistoryGame game, std::string_view record);
// What an import read for one game: records the game can hold, and a count of the rest.
void requireImportable(HistoryGame game, const ImportedDraws& draws);
