#include "ulp_distance.h"

#include <cstdint>

namespace {

// An unsigned integer of two 64-bit words: the places of the Extended values
// need 79 bits, and not every compiler of the builds has a 128-bit type.
struct Wide {
  std::uint64_t High = 0;
  std::uint64_t Low = 0;
};

bool Less(const Wide& a, const Wide& b) {
  return a.High != b.High ? a.High < b.High : a.Low < b.Low;
}

Wide Add(const Wide& a, const Wide& b) {
  Wide sum{a.High + b.High, a.Low + b.Low};
  if (sum.Low < a.Low) ++sum.High;
  return sum;
}

Wide Subtract(const Wide& a, const Wide& b) {  // a >= b
  Wide difference{a.High - b.High, a.Low - b.Low};
  if (a.Low < b.Low) --difference.High;
  return difference;
}

// The Extended values in order of size, as integers: the magnitude's place
// among the non-negative values (denormals, then each binade of 2^63
// significands, so the place is the field times 2^63 plus the fraction),
// signed. An unnormal or pseudo-denormal pattern, which no arithmetic makes,
// sits where its significand puts it.
bool Ordinal(Extended v, bool& negative, Wide& place) {
  if (ExtendedIsNaN(v)) return false;
  const ExtendedBits bits = BitsOf(v);
  negative = (bits.SignExponent & ExtendedSignBit) != 0;
  const std::uint64_t field = bits.SignExponent & ExtendedExponentMask;
  const std::uint64_t top = std::uint64_t{1} << 63;
  if (field == 0) {
    place = {0, bits.Significand};
  } else {
    // Infinity, field all ones with the fraction 0: one past the largest.
    const std::uint64_t fraction =
        field == ExtendedExponentSpecial ? 0 : bits.Significand & (top - 1);
    place = {field >> 1, ((field & 1) << 63) | fraction};
  }
  if (place.High == 0 && place.Low == 0) negative = false;
  return true;
}

bool Distance(Extended a, Extended b, Wide& d) {
  bool na, nb;
  Wide pa, pb;
  if (!Ordinal(a, na, pa) || !Ordinal(b, nb, pb)) return false;
  if (na != nb) {
    d = Add(pa, pb);
  } else {
    d = Less(pa, pb) ? Subtract(pb, pa) : Subtract(pa, pb);
  }
  return true;
}

// d divided by 10, the remainder returned.
unsigned DivideByTen(Wide& d) {
  const std::uint64_t high = d.High / 10;
  std::uint64_t rest = d.High % 10;  // below 10: rest * 2^32 + a 32-bit part fits
  std::uint64_t low = 0;
  for (int shift = 32; shift >= 0; shift -= 32) {
    const std::uint64_t part = (rest << 32) | ((d.Low >> shift) & 0xFFFFFFFFu);
    low = (low << 32) | (part / 10);
    rest = part % 10;
  }
  d = {high, low};
  return static_cast<unsigned>(rest);
}

}  // namespace

std::string UlpDistance(Extended a, Extended b) {
  Wide d;
  if (!Distance(a, b, d)) return {};
  std::string text;
  do {
    text.insert(text.begin(), static_cast<char>('0' + DivideByTen(d)));
  } while (d.High != 0 || d.Low != 0);
  return text;
}

bool UlpDistanceAbove(Extended a, Extended b, unsigned long long n) {
  Wide d;
  return Distance(a, b, d) && Less(Wide{0, n}, d);
}
