#pragma once
// Extended values as decimal text, the core's own way, so that the text is
// the same on every system: exactly what C's printf writes for "%.*Lg" on an
// x87 long double with glibc (the value's exact decimal expansion rounded
// once to the digits asked for, a tie going to the even digit; "inf", "nan",
// each with a "-" when the sign is set; "-0" for negative zero).

#include <string>

#include "extended.h"

// As printf("%.*Lg", significantDigits, value); 0 digits count as 1.
std::string FormatExtended(const Extended& value, int significantDigits);
