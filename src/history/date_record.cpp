/*
 * Turns a date into its nine-byte record and back, both ways through realDrawDate, so that a real
 * date reads back as written and a record that spells none reads as unknown.
 */
#include "history/date_record.h"

#include "history/draw_calendar.h"

std::string dateRecord(const DrawDate& date) {
    if (!realDrawDate(date)) return std::string(kDateRecordLength, ' ');
    std::string record;
    const auto put = [&record](int value, int width) {
        // A width of 4 starts at 1000, any other at 10: 6 with width 2 gives 6 / 10 % 10 = 0, then
        // 6, so "06".
        for (int scale = width == 4 ? 1000 : 10; scale > 0; scale /= 10)
            record += static_cast<char>('0' + value / scale % 10);
    };
    put(date.year, 4);
    put(date.month, 2);
    put(date.day, 2);
    record += date.time;
    return record;
}

DrawDate decodeDateRecord(std::string_view record) {
    if (record.size() != kDateRecordLength) return {};
    int digits[8];
    for (int i = 0; i < 8; ++i) {
        if (record[i] < '0' || record[i] > '9') return {};
        digits[i] = record[i] - '0';
    }
    const DrawDate date{digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3],
                        digits[4] * 10 + digits[5], digits[6] * 10 + digits[7], record[8]};
    return realDrawDate(date) ? date : DrawDate{};
}
