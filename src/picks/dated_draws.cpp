/*
 * Turns the dated draws of one game into two parallel vectors, a sortable key for when a draw was
 * held and a code of its numbers. The first kept day is set before draws are added, add drops what
 * lies before it, and finish must run before firstAfter, whose binary search needs the keys in
 * order. The key packs year, month, day and time slot so that comparing two integers compares two
 * moments, and date unpacks it again.
 */
#include "picks/dated_draws.h"

#include <algorithm>
#include <numeric>

#include "history/field_value.h"
#include "picks/pick_line.h"

namespace {

// The three times a day a draw can be held at, in the order of the day.
constexpr std::array<int, 3> kSlotTimes{kMiddayDrawTime, kEveningDrawTime, kUntimedDrawTime};

int slotOf(char time) { return time == 'M' ? 0 : time == 'E' ? 1 : 2; }

// Larger is later; a day's draws follow its slots.
std::uint32_t dayKey(int year, int month, int day) {
    // A month stays below 13 and a day below 32, so no part spills into the next and date can
    // divide them out. For 13 June 2024: (2024 * 13 + 6) * 32 + 13 = 842189; the evening draw of
    // that day then has the held key 842189 * 3 + 1 = 2526568.
    return (static_cast<std::uint32_t>(year) * 13 + static_cast<std::uint32_t>(month)) * 32 +
           static_cast<std::uint32_t>(day);
}

std::uint32_t heldKey(const DrawDate& date) {
    return dayKey(date.year, date.month, date.day) * 3 +
           static_cast<std::uint32_t>(slotOf(date.time));
}

// Added to the counts for a field without a digit. The ten digits use three bits each, bits 0 to
// 29, so bit 40 is clear of them, and it still fits in 64 bits after the shift by 16.
constexpr std::uint64_t kNoDigit = std::uint64_t{1} << 40;

}  // namespace

bool heldBefore(const DrawDate& a, const DrawDate& b) { return heldKey(a) < heldKey(b); }

std::uint64_t DatedDraws::dailyCode(const std::array<int, 4>& digits, int count) {
    std::uint64_t inOrder = 0;
    std::uint64_t counts = 0;
    for (int i = 0; i < count; ++i) {
        const int d = digits[static_cast<std::size_t>(i)];
        inOrder = inOrder << 4 | static_cast<std::uint64_t>(d < 0 ? 0xF : d);
        // Three bits hold a count up to 7, and at most four digits come in, so no count carries
        // into its neighbour. The digits 3 2 1 and 1 2 3 both give 512 + 64 + 8 = 584 here, while
        // their low bits differ, 0x321 and 0x123.
        counts += d < 0 ? kNoDigit : std::uint64_t{1} << (3 * d);
    }
    return counts << 16 | inOrder;
}

std::uint64_t DatedDraws::lottoCode(const std::array<int, 6>& numbers) {
    // A number outside 1 to 63 sets no bit and a repeated one sets its bit once, so fewer bits
    // than numbers can be set.
    std::uint64_t held = 0;
    for (int n : numbers)
        if (n > 0 && n < 64) held |= std::uint64_t{1} << n;
    return held;
}

void DatedDraws::keepFrom(const PickedAt& moment) {
    // Times 3 is the day's first slot, so the whole day is kept whatever the hour of the moment.
    // Set it before adding: add tests against it and a dropped draw does not come back.
    keptFrom_ = dayKey(moment.year, moment.month, moment.day) * 3;
}

bool DatedDraws::keepsAfter(const PickedAt& moment) const {
    return dayKey(moment.year, moment.month, moment.day) * 3 >= keptFrom_;
}

void DatedDraws::reserve(std::size_t records) {
    held_.reserve(records);
    codes_.reserve(records);
}

void DatedDraws::add(const DrawDate& date, std::string_view record) {
    ++records_;
    // These ranges keep the parts inside the room dayKey gives them. They come before the
    // keptFrom_ test so that a draw too early to keep still counts as dated, which noneDated
    // relies on.
    const bool placed = date.year >= 1 && date.year <= 9999 && date.month >= 1 &&
                        date.month <= 12 && date.day >= 1 && date.day <= 31;
    if (!placed) return;
    ++dated_;
    const std::uint32_t held = heldKey(date);
    if (held < keptFrom_) return;
    const GameRecords& records = gameRecords(game_);
    const std::vector<float>& values = spellingValues(records.fieldWidth);
    std::array<int, 6> fields{};
    for (int f = 0; f < records.fields; ++f) {
        std::size_t spelling = 0;
        // Going from the last byte to the first leaves the first byte lowest: the field "12"
        // becomes 0x3231. Bytes beyond a short record count as 0.
        for (int b = records.fieldWidth - 1; b >= 0; --b) {
            const auto at = static_cast<std::size_t>(f * records.fieldWidth + b);
            const auto byte = at < record.size() ? static_cast<unsigned char>(record[at]) : 0u;
            spelling = spelling << 8 | byte;
        }
        fields[static_cast<std::size_t>(f)] = wholeIn(values[spelling], records.lotto() ? 63 : 9);
    }
    held_.push_back(held);
    codes_.push_back(records.lotto()
                         ? lottoCode(fields)
                         : dailyCode({fields[0], fields[1], fields[2], fields[3]}, records.fields));
}

void DatedDraws::finish() {
    if (std::is_sorted(held_.begin(), held_.end())) return;
    std::vector<std::uint32_t> order(held_.size());
    std::iota(order.begin(), order.end(), 0u);
    // The order is sorted as indices, because keys and codes must move together to stay matched.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return held_[a] < held_[b]; });
    std::vector<std::uint32_t> held(held_.size());
    std::vector<std::uint64_t> codes(codes_.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        held[i] = held_[order[i]];
        codes[i] = codes_[order[i]];
    }
    held_.swap(held);
    codes_.swap(codes);
}

std::size_t DatedDraws::firstAfter(const PickedAt& moment) const {
    // The day's slots held after the moment are those from the first whose time has not come.
    const int hhmm = moment.hour * 100 + moment.minute;
    // A slot whose time is exactly now has passed. At 14:30 the count is 1 and the search starts
    // at the evening draw; at 23:59 it is 3, which is past all the slots of the day.
    const auto passed =
        std::count_if(kSlotTimes.begin(), kSlotTimes.end(), [&](int slot) { return slot <= hhmm; });
    const std::uint32_t first =
        dayKey(moment.year, moment.month, moment.day) * 3 + static_cast<std::uint32_t>(passed);
    return static_cast<std::size_t>(std::lower_bound(held_.begin(), held_.end(), first) -
                                    held_.begin());
}

DrawDate DatedDraws::date(std::size_t draw) const {
    // The draw must be below size(). A time other than M or E went into the last slot, so it comes
    // back as a space.
    const std::uint32_t key = held_[draw];
    const std::uint32_t day = key / 3;
    static constexpr char kTimes[] = {'M', 'E', ' '};
    return DrawDate{static_cast<int>(day / 32 / 13), static_cast<int>(day / 32 % 13),
                    static_cast<int>(day % 32), kTimes[key % 3]};
}
