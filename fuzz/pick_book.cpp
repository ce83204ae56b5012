// PICKS.CSV as the pick book screen reads it, a page at a time from either end.
#include <cstdint>
#include <string>
#include <vector>

#include "files/file_steps.h"
#include "picks/pick_book_reader.h"
#include "support/fuzz_support.h"

namespace {

// Collects entries from the end of the file to its start, each page ending where the oldest entry
// of the page before starts. A page that is not full ends the walk: 7 entries in threes come as 3,
// 3 and 1, and 6 as 3, 3 and 0. The page size has to be at least 1, since back() needs an entry.
std::vector<std::string> backwards(PickBookReader& book, std::size_t page) {
    std::vector<std::string> seen;
    for (off_t before = book.size();;) {
        const auto entries = book.older(before, page);
        for (const PickEntry& e : entries) seen.push_back(e.text);
        if (entries.size() < page) return seen;
        before = entries.back().start;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ScratchDirectory& scratch = ScratchDirectory::shared();
    scratch.write(kPickBookName, inputText(data, size));
    FileSteps files(scratch.path());
    PickBookReader book(files);
    require(book.open() == 0, "a plain file opens");
    const std::vector<std::string> seen = backwards(book, 3);
    require(backwards(book, 1) == seen, "the page size does not change what is read");
    std::vector<std::string> forwards;
    // Below any offset, so a first entry that starts at 0 passes.
    off_t last = -1;
    CsvFields csv;
    book.forEach([&](const PickEntry& e) {
        require(e.start > last && e.start < e.end && e.end <= book.size(), "entries in order");
        require(e.text.size() <= PickBookReader::kShownLength, "a line is cut at its length");
        if (e.pick) require(readPickLine(pickLine(*e.pick), csv) == e.pick, "a game reads back");
        last = e.start;
        // Put in front, which turns the forward order round to match backwards.
        forwards.insert(forwards.begin(), e.text);
    });
    require(forwards == seen, "either end reads the same entries");
    return 0;
}
