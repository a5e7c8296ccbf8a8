/*
 * Turns typed option text into numbers without ever failing: blanks are dropped, the longest
 * leading decimal number is cut out, and that piece alone goes to from_chars. A number too large
 * or too small for a double is settled from its order of magnitude instead, since from_chars then
 * leaves its result unchanged. Clamping uses the same reading, so a text without a number is
 * judged as 0.
 */
#include "design/OptionText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The leading number of `s` (no blanks left in it), or "" when there is none.
std::string LeadingNumber(const std::string& s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        ++i;
    }
    const std::size_t mantissaStart = i;
    while (i < s.size() && IsDigit(s[i])) {
        ++i;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) {
            ++i;
        }
    }
    // The digit must lie within the part scanned so far: in ".e5" the first digit comes after i,
    // so the text holds no number.
    const bool hasDigit = s.find_first_of("0123456789", mantissaStart) < i;
    if (!hasDigit) {
        return "";
    }
    // An exponent counts only when digits follow it.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        // A second index looks ahead, so "3e+" leaves i just behind the 3.
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
            ++j;
        }
        if (j < s.size() && IsDigit(s[j])) {
            while (j < s.size() && IsDigit(s[j])) {
                ++j;
            }
            i = j;
        }
    }
    return s.substr(0, i);
}

// A number a double cannot hold: infinite when its order of magnitude is positive, else zero.
double OutOfRangeValue(const std::string& number) {
    const std::size_t e = number.find_first_of("eE");
    const std::string mantissa = number.substr(0, e);
    long order = e == std::string::npos ? 0 : std::strtol(number.c_str() + e + 1, nullptr, 10);
    const std::size_t firstNonZero = mantissa.find_first_of("123456789");
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    // The mantissa shifts the order: "12e400" gives 400 + 2 = 402 and so infinity, "0.5e-400"
    // gives -400 - 1 = -401 and so zero.
    order += firstNonZero < point ? static_cast<long>(point - firstNonZero) : -1;
    const bool negative = number.front() == '-';
    if (order > 0) {
        return negative ? -HUGE_VAL : HUGE_VAL;
    }
    return negative ? -0.0 : 0.0;
}

} // namespace

double NumericValue(std::string_view text) {
    std::string packed;
    packed.reserve(text.size());
    for (char c : text) {
        if (!IsBlank(c)) {
            packed.push_back(c);
        }
    }
    std::string number = LeadingNumber(packed);
    if (number.empty()) {
        return 0.0;
    }
    // from_chars, unlike strtod, never reads the point of the user's locale; it takes no '+'.
    if (number.front() == '+') {
        number.erase(0, 1);
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range) {
        return OutOfRangeValue(number);
    }
    return value;
}

void ClampTextBox(std::string& text, std::int16_t minimum, std::int16_t maximum) {
    // The unrounded value is compared: with limits 1 and 32, "32.4" becomes "32", and "abc", read
    // as 0, becomes "1".
    const double value = NumericValue(text);
    if (value < minimum) {
        text = std::to_string(minimum);
    } else if (value > maximum) {
        text = std::to_string(maximum);
    }
}

int RoundHalfEven(double value) {
    // floor keeps the fraction from going negative: -2.5 gives down = -3 and fraction 0.5, and as
    // -3 is odd the result is -2, while 2.5 gives 2.
    const double down = std::floor(value);
    const double fraction = value - down;
    if (fraction == 0.5) {
        return static_cast<int>(std::fmod(down, 2.0) == 0.0 ? down : down + 1);
    }
    return static_cast<int>(fraction < 0.5 ? down : down + 1);
}
