#include "ulp_distance.h"

namespace {

using Wide = unsigned __int128;

// The Extended values in order of size, as integers: the magnitude's place
// among the non-negative values (denormals, then each binade of 2^63
// significands), signed. An unnormal or pseudo-denormal pattern, which no
// arithmetic makes, sits where its value would.
bool Ordinal(Extended v, bool& negative, Wide& place) {
  if (ExtendedIsNaN(v)) return false;
  const ExtendedBits bits = BitsOf(v);
  negative = (bits.SignExponent & ExtendedSignBit) != 0;
  const unsigned field = bits.SignExponent & ExtendedExponentMask;
  const std::uint64_t top = std::uint64_t{1} << 63;
  if (field == 0) {
    place = bits.Significand;
  } else if (field == ExtendedExponentSpecial) {
    place = Wide{ExtendedExponentSpecial} * top;  // infinity: one past the largest
  } else {
    place = Wide{field} * top + (bits.Significand & (top - 1));
  }
  if (place == 0) negative = false;
  return true;
}

bool Distance(Extended a, Extended b, Wide& d) {
  bool na, nb;
  Wide pa, pb;
  if (!Ordinal(a, na, pa) || !Ordinal(b, nb, pb)) return false;
  if (na != nb) {
    d = pa + pb;
  } else {
    d = pa > pb ? pa - pb : pb - pa;
  }
  return true;
}

}  // namespace

std::string UlpDistance(Extended a, Extended b) {
  Wide d;
  if (!Distance(a, b, d)) return {};
  std::string text;
  do {
    text.insert(text.begin(), static_cast<char>('0' + static_cast<int>(d % 10)));
    d /= 10;
  } while (d != 0);
  return text;
}

bool UlpDistanceAbove(Extended a, Extended b, unsigned long long n) {
  Wide d;
  return Distance(a, b, d) && d > n;
}
