#pragma once
// Decimal numbers to Extended, correctly rounded, without the C library: its
// conversions follow the process's locale on some systems (a "," for the
// decimal point), and the locale-free variants do not exist everywhere.

#include <cstddef>
#include <string_view>

#include "extended.h"

// The most significant digits a number carries: the parser reads at most
// 80 characters of it.
inline constexpr int MaxDecimalDigits = 80;
// The most digits a number's exponent is written with, in the expressions
// and in surfaxo-eval's --x and --y.
inline constexpr int MaxExponentDigits = 4;
// Digits that a 64-bit integer holds, whatever they are.
inline constexpr int MaxExactDigits = 19;

// The Extended nearest to the integer written by the count decimal digits
// ('0' to '9', at most MaxDecimalDigits) times 10^power, a tie going to the
// even significand, whatever the x87 rounding mode. Too large gives
// +infinity, too small 0 or a denormal, as the nearest value would.
Extended ExtendedFromDecimal(const char* digits, int count, int power);

// A number as the expression language writes it: digits with at most one
// ".", at least one digit in all, then optionally "E" or "e", a sign and
// digits. Reads the whole of text into the nearest Extended, as
// ExtendedFromDecimal does; a short number (up to 19 significant digits and
// a power of ten within 10^27) takes one exact x87 product or quotient
// instead, which is as near in round-to-nearest mode, the program's. Returns
// false when text is no such number, with stop at the first character that
// does not fit (0 when the digits themselves do not, as when they hold more
// than MaxDecimalDigits significant ones).
bool ReadDecimal(std::string_view text, Extended& value, std::size_t& stop);
