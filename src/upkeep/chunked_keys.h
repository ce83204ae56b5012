#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

// Eight-byte keys held in pieces of memory of their own: growing never copies them, and once
// sorted they can be taken off in order, each piece going back to the system as soon as it is
// passed. So a sort of millions of keys, and what is made of them, never needs both in full.
class ChunkedKeys {
public:
    ChunkedKeys() = default;
    ChunkedKeys(const ChunkedKeys&) = delete;
    ChunkedKeys& operator=(const ChunkedKeys&) = delete;
    ~ChunkedKeys() { clear(); }

    // Throws bad_alloc when the system has no memory left, as a vector would.
    void push_back(std::uint64_t key);
    std::size_t size() const { return size_; }
    std::uint64_t operator[](std::size_t i) const { return chunks_[i >> kShift][i & kMask]; }
    void sort();
    // Puts the keys in order of their bits from `shift` up, keys equal there keeping the order
    // they were pushed in: in one pass when they already are in that order or exactly the
    // reverse, as the files of draws mostly come, otherwise by a radix sort.
    void sortStablyAbove(int shift);
    // Gives every key, smallest first, to take(key), and empties the keys.
    template <typename Take>
    void drain(Take&& take) {
        for (std::size_t i = 0; i < size_; ++i) {
            take(chunks_[i >> kShift][i & kMask]);
            if ((i & kMask) == kMask) release(i >> kShift);
        }
        clear();
    }

private:
    static constexpr int kShift = 17;  // a piece of one megabyte
    static constexpr std::size_t kMask = (std::size_t{1} << kShift) - 1;

    class Position;
    std::uint64_t& at(std::size_t i) { return chunks_[i >> kShift][i & kMask]; }
    void reverse(std::size_t first, std::size_t end);
    void radixSortAbove(int shift);
    static std::uint64_t* newChunk(bool filledInOrder);
    void release(std::size_t chunk);
    void clear();

    std::vector<std::uint64_t*> chunks_;
    std::size_t size_ = 0;
};
