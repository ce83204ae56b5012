#pragma once

#include <ostream>

#include "history/draw_date.h"

// A date as a failing test shows it: 2024-6-13 'E'.
std::ostream& operator<<(std::ostream& out, const DrawDate& date);
