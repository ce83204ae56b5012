#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "history/draw_date.h"

// The dates of many draws held in three bytes each, so that the dates of the largest import
// cost less memory than its records; written out as dates file records a block at a time.
class PackedDates {
public:
    // Throws bad_alloc when the system has no memory left, as a string would.
    void push_back(const DrawDate& date);
    void reserve(std::size_t dates) { bytes_.reserve(dates * kBytes); }
    std::size_t size() const { return bytes_.size() / kBytes; }
    bool empty() const { return bytes_.empty(); }
    DrawDate at(std::size_t i) const;
    // Whether any date is known.
    bool anyKnown() const { return known_; }
    // The dates file records of dates first to first + count - 1, one after another, in place of
    // what out held.
    void records(std::size_t first, std::size_t count, std::string& out) const;

private:
    static constexpr std::size_t kBytes = 3;
    std::string bytes_;
    bool known_ = false;
};
