/*
 * Writes numbers as text, either plainly with a sign place before and a space after, or through a
 * template of # places. For a template, parse splits the pattern once into prefix, field and
 * suffix, and place sets each value into it with the digits that fixed makes. Two small functions
 * round to whole numbers.
 */
#include "console/number_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

std::string numberText(float value) {
    char buffer[32];
    // The size alone is formatted, since the sign place is added at the end: -0.5 becomes 0.5,
    // then .5, then -.5 and a space.
    std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(std::fabs(value)));
    std::string digits = buffer;
    // The exponent form of old: "1E+07", not "1E+007"; no leading zero before the point.
    if (auto e = digits.find('E'); e != std::string::npos) {
        std::string mantissa = digits.substr(0, e);
        const char sign = digits[e + 1];
        int exponent = std::atoi(digits.c_str() + e + 2);
        char tail[16];
        std::snprintf(tail, sizeof tail, "E%c%02d", sign, exponent);
        digits = mantissa + tail;
    }
    if (digits.size() > 1 && digits[0] == '0' && digits[1] == '.') digits.erase(0, 1);
    return std::string(value < 0 ? "-" : " ") + digits + " ";
}

namespace {

struct Field {
    std::string prefix;
    int integerPlaces = 0;
    int decimalPlaces = 0;
    bool hasPoint = false;
    std::string suffix;
};

// For "No. ##.#_%" the prefix is "No. ", two places and one decimal follow, and the suffix is "%".
// A point belongs to the field only when # comes after it, and _ makes the next character plain
// text.
Field parse(std::string_view pattern) {
    Field f;
    bool inField = false;
    bool fieldDone = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        const bool placeChar =
            c == '#' || (c == '.' && i + 1 < pattern.size() && pattern[i + 1] == '#');
        if (!fieldDone && placeChar) {
            inField = true;
            if (c == '.') {
                if (f.hasPoint) {
                    fieldDone = true;
                } else {
                    f.hasPoint = true;
                    continue;
                }
            } else {
                (f.hasPoint ? f.decimalPlaces : f.integerPlaces)++;
                continue;
            }
        }
        if (inField) fieldDone = true;
        std::string& out = fieldDone ? f.suffix : f.prefix;
        if (c == '_' && i + 1 < pattern.size()) {
            out += pattern[++i];
        } else {
            out += c;
        }
    }
    return f;
}

// Half away from zero, as the templates always rounded.
std::string fixed(double value, int decimals) {
    const double scaled = std::round(std::fabs(value) * std::pow(10.0, decimals));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", scaled);
    std::string digits = buffer;
    if (decimals > 0) {
        // Pads until a digit stands before the point: 0.05 to two decimals is 5, then 005, then
        // 0.05.
        if (static_cast<int>(digits.size()) <= decimals)
            digits.insert(0, decimals - digits.size() + 1, '0');
        digits.insert(digits.size() - decimals, 1, '.');
    }
    // A value that rounds to zero loses its minus sign.
    const bool negative = value < 0 && scaled != 0;
    if (!negative) return digits;
    std::string signedDigits(1, '-');
    signedDigits += digits;
    return signedDigits;
}

std::string place(const Field& f, float value) {
    std::string number = fixed(value, f.decimalPlaces);
    if (f.integerPlaces == 0 && number.rfind("0.", 0) == 0) number.erase(0, 1);
    if (f.integerPlaces == 0 && number.rfind("-0.", 0) == 0) number.erase(1, 1);
    const int width = f.integerPlaces + (f.hasPoint ? 1 + f.decimalPlaces : 0);
    // A number wider than its field is shown whole after a %: 123 in ## gives %123, while 7 gives
    // a space and 7.
    const bool tooWide = static_cast<int>(number.size()) > width;
    std::string shown = tooWide ? std::string(1, '%') : std::string(width - number.size(), ' ');
    shown += number;
    return shown;
}

}  // namespace

std::string formattedText(std::string_view pattern, const std::vector<float>& values) {
    const Field f = parse(pattern);
    // Without a field the text comes out once, however many values there are.
    if (f.integerPlaces == 0 && f.decimalPlaces == 0) return f.prefix + f.suffix;
    std::string out;
    for (float v : values) out += f.prefix + place(f, v) + f.suffix;
    return out;
}

// Unlike in fixed, a half goes to the even neighbour in the default rounding mode: 2.5 gives 2.
float nearestWhole(float x) { return std::nearbyint(x); }

float floorWhole(float x) { return std::floor(x); }
