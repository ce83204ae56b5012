#pragma once

#include <string_view>
#include <vector>

// The number a field's characters spell: blanks, tabs and line feeds are skipped wherever they
// stand, a leading sign and one decimal point are taken, reading stops at the first character
// that cannot continue the number, and a field without a digit is 0.
float fieldValue(std::string_view characters);

// The value of every spelling a field of one or two bytes can have, indexed by its bytes with
// the first one lowest. A history repeats a few spellings over and over, but a damaged one may
// hold any, and looking a value up is far quicker than reading it. Built on first use.
const std::vector<float>& spellingValues(int fieldWidth);

// The whole number a field's value stands for from 0 to highest, or -1 for any other value.
int wholeIn(float value, int highest);
