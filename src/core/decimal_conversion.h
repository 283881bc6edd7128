#pragma once
// Decimal numbers to Extended, correctly rounded, without the C library: its
// conversions follow the process's locale on some systems (a "," for the
// decimal point), and the locale-free variants do not exist everywhere.

#include "extended.h"

// The most significant digits a number carries: the parser reads at most
// 80 characters of it.
inline constexpr int MaxDecimalDigits = 80;

// The Extended nearest to the integer written by the count decimal digits
// ('0' to '9', at most MaxDecimalDigits) times 10^power, a tie going to the
// even significand, whatever the x87 rounding mode. Too large gives
// +infinity, too small 0 or a denormal, as the nearest value would.
Extended ExtendedFromDecimal(const char* digits, int count, int power);
