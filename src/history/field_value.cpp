/*
 * Turns the text of a history field into a float with one scan that cannot fail: it stops at the
 * first character that does not fit and keeps what it has. The same scan fills the lookup tables,
 * so the meaning of a spelling is decided in one place. wholeIn then takes such a float back to an
 * int within a range.
 */
#include "history/field_value.h"

#include <cmath>
#include <cstddef>
#include <limits>

float fieldValue(std::string_view characters) {
    // Fifteen significant digits are exact in a double and far more than a float keeps; further
    // digits before the point only scale the value.
    constexpr int kSignificant = 15;
    bool negative = false, signTaken = false, pointTaken = false, digitTaken = false;
    double mantissa = 0;
    int significant = 0, exponent = 0;
    for (const char c : characters) {
        if (c == ' ' || c == '\t' || c == '\n') continue;
        if (c >= '0' && c <= '9') {
            digitTaken = true;
            if (significant < kSignificant) {
                mantissa = mantissa * 10 + (c - '0');
                // Leading zeros use up none of the fifteen digits, yet after the point they still
                // lower the exponent: "0.001" ends as mantissa 1 and exponent -3.
                if (mantissa != 0) ++significant;
                if (pointTaken) --exponent;
            } else if (!pointTaken) {
                ++exponent;
            }
        } else if ((c == '+' || c == '-') && !signTaken && !pointTaken && !digitTaken) {
            signTaken = true;
            negative = c == '-';
        } else if (c == '.' && !pointTaken) {
            pointTaken = true;
        } else {
            break;
        }
    }
    if (!digitTaken) return 0;
    double value = mantissa;
    if (exponent != 0) {
        // Past the range of a double the scale is infinite and a quotient becomes 0. The exponent
        // rises only after fifteen digits, so 0 times infinity cannot occur.
        const double scale = std::pow(10.0, std::abs(exponent));
        value = exponent < 0 ? mantissa / scale : mantissa * scale;
    }
    if (value > std::numeric_limits<float>::max()) value = std::numeric_limits<float>::infinity();
    const float magnitude = static_cast<float>(value);
    return negative ? -magnitude : magnitude;
}

namespace {

std::vector<float> valuesOfEverySpelling(int width) {
    std::vector<float> table(std::size_t{1} << (8 * width));
    for (std::size_t spelling = 0; spelling < table.size(); ++spelling) {
        char field[2];
        for (int i = 0; i < width; ++i) field[i] = static_cast<char>(spelling >> (8 * i));
        table[spelling] = fieldValue({field, static_cast<std::size_t>(width)});
    }
    return table;
}

}  // namespace

const std::vector<float>& spellingValues(int fieldWidth) {
    // Width 1 returns before the table of 65,536 entries is built.
    static const std::vector<float> oneByte = valuesOfEverySpelling(1);
    if (fieldWidth == 1) return oneByte;
    static const std::vector<float> twoBytes = valuesOfEverySpelling(2);
    return twoBytes;
}

int wholeIn(float value, int highest) {
    // Negated so that NaN is refused too, before the cast.
    if (!(value >= 0 && value <= static_cast<float>(highest))) return -1;
    const int whole = static_cast<int>(value);
    return static_cast<float>(whole) == value ? whole : -1;
}
