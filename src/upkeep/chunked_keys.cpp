#include "upkeep/chunked_keys.h"

#include <sys/mman.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <new>
#include <utility>

namespace {

constexpr std::size_t kChunkBytes = (std::size_t{1} << 17) * sizeof(std::uint64_t);

}  // namespace

// A key's place in the pieces, as std::sort needs it.
class ChunkedKeys::Position {
public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::uint64_t;
    using difference_type = std::ptrdiff_t;
    using pointer = std::uint64_t*;
    using reference = std::uint64_t&;

    Position() = default;
    Position(std::uint64_t* const* chunks, difference_type i) : chunks_(chunks), i_(i) {}

    reference operator*() const {
        const auto i = static_cast<std::size_t>(i_);
        return chunks_[i >> kShift][i & kMask];
    }
    reference operator[](difference_type n) const { return *(*this + n); }
    Position& operator++() { return *this += 1; }
    Position operator++(int) {
        Position before = *this;
        ++*this;
        return before;
    }
    Position& operator--() { return *this -= 1; }
    Position operator--(int) {
        Position before = *this;
        --*this;
        return before;
    }
    Position& operator+=(difference_type n) {
        i_ += n;
        return *this;
    }
    Position& operator-=(difference_type n) { return *this += -n; }
    friend Position operator+(Position p, difference_type n) { return p += n; }
    friend Position operator+(difference_type n, Position p) { return p += n; }
    friend Position operator-(Position p, difference_type n) { return p -= n; }
    friend difference_type operator-(Position a, Position b) { return a.i_ - b.i_; }
    friend bool operator==(Position a, Position b) { return a.i_ == b.i_; }
    friend auto operator<=>(Position a, Position b) { return a.i_ <=> b.i_; }

private:
    std::uint64_t* const* chunks_ = nullptr;
    difference_type i_ = 0;
};

std::uint64_t* ChunkedKeys::newChunk(bool filledInOrder) {
    // A mapping of its own, so that unmapping it gives its memory back at once. One filled in
    // order is made whole in one call rather than a fault a page.
    const int populate = filledInOrder ? MAP_POPULATE : 0;
    void* piece = ::mmap(nullptr, kChunkBytes, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | populate, -1, 0);
    if (piece == MAP_FAILED) throw std::bad_alloc();
    return static_cast<std::uint64_t*>(piece);
}

void ChunkedKeys::push_back(std::uint64_t key) {
    if ((size_ & kMask) == 0) chunks_.push_back(newChunk(true));
    chunks_[size_ >> kShift][size_ & kMask] = key;
    ++size_;
}

void ChunkedKeys::sort() {
    const auto n = static_cast<std::ptrdiff_t>(size_);
    std::sort(Position(chunks_.data(), 0), Position(chunks_.data(), n));
}

void ChunkedKeys::sortStablyAbove(int shift) {
    bool ascending = true, descending = true;
    for (std::size_t i = 1; i < size_ && (ascending || descending); ++i) {
        const std::uint64_t before = at(i - 1) >> shift, key = at(i) >> shift;
        ascending = ascending && before <= key;
        descending = descending && before >= key;
    }
    if (ascending) return;
    if (!descending) return radixSortAbove(shift);
    reverse(0, size_);
    // Keys equal above the shift are now the wrong way round among themselves.
    for (std::size_t first = 0, end; first < size_; first = end) {
        for (end = first + 1; end < size_ && at(end) >> shift == at(first) >> shift;) ++end;
        reverse(first, end);
    }
}

void ChunkedKeys::reverse(std::size_t first, std::size_t end) {
    while (end > first + 1) std::swap(at(first++), at(--end));
}

void ChunkedKeys::radixSortAbove(int shift) {
    std::uint64_t lowest = UINT64_MAX, highest = 0;
    for (std::size_t i = 0; i < size_; ++i) {
        lowest = std::min(lowest, at(i) >> shift);
        highest = std::max(highest, at(i) >> shift);
    }
    // Digits of the distance from the lowest, as few passes as a count table that stays in the
    // cache allows: the draws of a few decades take one or two.
    constexpr int kMostDigitBits = 12;
    const int bits = std::bit_width(highest - lowest);
    const int passes = (bits + kMostDigitBits - 1) / kMostDigitBits;
    const int digitBits = passes ? (bits + passes - 1) / passes : 0;
    const std::uint64_t digitMask = (std::uint64_t{1} << digitBits) - 1;
    const auto digitOf = [&](std::uint64_t key, int pass) {
        return static_cast<std::size_t>(((key >> shift) - lowest) >> (pass * digitBits) &
                                        digitMask);
    };
    // Every pass's counts in one reading of the keys.
    std::vector<std::vector<std::size_t>> starts(static_cast<std::size_t>(passes),
                                                 std::vector<std::size_t>(digitMask + 1));
    for (std::size_t i = 0; i < size_; ++i)
        for (int pass = 0; pass < passes; ++pass)
            ++starts[static_cast<std::size_t>(pass)][digitOf(at(i), pass)];
    // Each pass moves every key into pieces of its own, the old ones going back as they empty;
    // the new ones are touched only as they fill, so the sort holds little more than the keys.
    for (int pass = 0; pass < passes; ++pass) {
        std::vector<std::size_t>& to = starts[static_cast<std::size_t>(pass)];
        std::size_t sum = 0;
        for (std::size_t& start : to) sum += std::exchange(start, sum);
        std::vector<std::uint64_t*> sorted((size_ + kMask) >> kShift);
        for (std::uint64_t*& chunk : sorted) chunk = newChunk(false);
        for (std::size_t i = 0; i < size_; ++i) {
            const std::uint64_t key = at(i);
            const std::size_t place = to[digitOf(key, pass)]++;
            sorted[place >> kShift][place & kMask] = key;
            if ((i & kMask) == kMask) release(i >> kShift);
        }
        for (std::size_t c = 0; c < chunks_.size(); ++c) release(c);
        chunks_.swap(sorted);
    }
}

void ChunkedKeys::release(std::size_t chunk) {
    if (chunks_[chunk]) ::munmap(chunks_[chunk], kChunkBytes);
    chunks_[chunk] = nullptr;
}

void ChunkedKeys::clear() {
    for (std::size_t c = 0; c < chunks_.size(); ++c) release(c);
    chunks_.clear();
    size_ = 0;
}
