#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace beamwisp {

// Reads a number the way the C library's strtod reads it in the C locale, whatever the process
// locale is, and only when the whole text is consumed. Like strtod this takes "+90", "1e2",
// "inf", "nan" and hexadecimal floats; empty text, or text starting with white space or NUL,
// is no number.
std::optional<double> parseCDouble(std::string_view text);

// The shortest decimal text that reads back to the same double ("0.1", "86400", "1e+16").
std::string shortestDoubleText(double value);

// Reads a decimal integer in the signed 64-bit range: optional single "+" or "-", then digits only.
std::optional<long long> parseInt64(std::string_view text);

// The double as a signed 64-bit integer when it is a whole number in that range (-2^63 up to, not
// including, 2^63); absent for a fraction, NaN, an infinity or anything out of range.
std::optional<long long> exactInt64(double value);

// The double truncated toward zero, held at the 64-bit limits beyond them; NaN reads as 0. Never
// undefined behaviour, whatever the double.
long long saturatingInt64(double value);

}  // namespace beamwisp
