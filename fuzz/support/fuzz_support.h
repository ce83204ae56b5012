#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// A fuzz input as text.
inline std::string_view inputText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Stops the run with the input's fault named, so that the fuzzer keeps the input and a replay
// fails: the invariants a target checks beyond "no crash".
void require(bool holds, const char* invariant);

// The program reads its data files by bare name, so a target that reads through them works in a
// directory of the process' own (made at the first visit, removed when the process ends) while
// the visit lasts; outside it, the fuzzer's relative paths to corpora and crash files hold.
class ScratchVisit {
public:
    ScratchVisit();
    ~ScratchVisit();
    ScratchVisit(const ScratchVisit&) = delete;
    ScratchVisit& operator=(const ScratchVisit&) = delete;

    // Replaces the named file in the scratch directory with the bytes.
    void write(const char* name, std::string_view bytes) const;

private:
    int returnTo_;
};

enum class HistoryGame;
struct ImportedDraws;
// The record is one the game's history can hold: its length, and a draw that reads back as it.
bool validRecord(HistoryGame game, std::string_view record);
// What an import read for one game: records the game can hold, and a count of the rest.
void requireImportable(HistoryGame game, const ImportedDraws& draws);
