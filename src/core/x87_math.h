#pragma once
// The elementary functions the parser takes from the x87 unit: sine, cosine
// and arctangent. fsin and fcos are fast and accurate where they need no
// argument reduction of their own, and fpatan needs none at all; the C
// library computes sine and cosine only where the reduction here cannot go.

#include "extended.h"

// The sine and cosine of x, reduced against pi/2 here up to |x| = 1E9, and
// by the C library beyond.
Extended Sine(Extended x);
Extended Cosine(Extended x);

// fpatan: within an ulp, at a fraction of the library's cost; any argument,
// infinities included.
Extended Arctangent(Extended x);
