#pragma once

// When a past draw was held, as its dates file keeps it. The daily games draw twice a day, so
// the time tells midday from evening; a blank time means one draw that day, or not known.
struct DrawDate {
    int year = 0;  // 0: the date is not known
    int month = 0;
    int day = 0;
    char time = ' ';  // 'M' midday, 'E' evening, ' ' one draw that day or not known

    constexpr bool known() const { return year != 0; }
    friend constexpr bool operator==(const DrawDate&, const DrawDate&) = default;
};
