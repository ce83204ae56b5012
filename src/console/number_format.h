#pragma once

#include <string>
#include <string_view>
#include <vector>

// A number as printNumber shows it: sign place, shortest digits (7 significant at most), blank.
std::string numberText(float value);

// Values through a template: '#' a digit place, '.' the point, '_' takes the next character
// literally, anything else is literal. The template is applied afresh to each value; a number
// too wide for its places is printed whole after "%".
std::string formattedText(std::string_view pattern, const std::vector<float>& values);

// Nearest whole number, halves to the even one.
float nearestWhole(float x);
float floorWhole(float x);
