#pragma once
// Reading the numbers typed into the Design View's option boxes.

#include <cstdint>
#include <string>
#include <string_view>

// The numeric value of a text: blanks anywhere are ignored, the longest leading decimal number
// counts (sign, digits, point, fraction, exponent), and a text that starts with no number is 0.
double NumericValue(std::string_view text);

// Rewrites `text` as `minimum` when its value lies below, as `maximum` when above; otherwise the
// text stays as typed, even when it is not a plain number ("12abc").
void ClampTextBox(std::string& text, std::int16_t minimum, std::int16_t maximum);

// A double stored into an integer: nearest, halves to the even neighbour.
int RoundHalfEven(double value);
