/*
 * Joins a date's parts with hyphens and puts its time in quotes.
 */
#include "history/testing/draw_date_printer.h"

std::ostream& operator<<(std::ostream& out, const DrawDate& date) {
    return out << date.year << '-' << date.month << '-' << date.day << " '" << date.time << "'";
}
