#pragma once
// How far apart two Extended values are, in units in the last place: the
// number of Extended values one steps over going from one to the other (so
// 0 for equal values, +0 and -0 included; 1 from the largest finite value to
// infinity). As a decimal integer; empty when either is a NaN.

#include <string>

#include "extended.h"

std::string UlpDistance(Extended a, Extended b);

// The distance is more than n units.
bool UlpDistanceAbove(Extended a, Extended b, unsigned long long n);
