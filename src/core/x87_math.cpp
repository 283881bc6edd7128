#include "x87_math.h"

#include <bit>
#include <cstdint>
#include <limits>

namespace x87_detail {

namespace {

// ---------------------------------------------------------------------------
// The large reduction: integer arithmetic on the significand and 2/pi.

// A 128-bit product in two halves.
struct WideProduct {
  std::uint64_t High;
  std::uint64_t Low;
};

#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 UInt128;
WideProduct Multiply(std::uint64_t a, std::uint64_t b) {
  const UInt128 p = static_cast<UInt128>(a) * b;
  return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
}
#else
// 32-bit targets have no 128-bit integer: four 32-bit products.
WideProduct Multiply(std::uint64_t a, std::uint64_t b) {
  constexpr std::uint64_t Half = 0xFFFFFFFF;
  const std::uint64_t ll = (a & Half) * (b & Half), lh = (a & Half) * (b >> 32);
  const std::uint64_t hl = (a >> 32) * (b & Half), hh = (a >> 32) * (b >> 32);
  const std::uint64_t middle = (ll >> 32) + (lh & Half) + (hl & Half);
  return {hh + (lh >> 32) + (hl >> 32) + (middle >> 32), (middle << 32) | (ll & Half)};
}
#endif

// Adds value to the multi-word number at word index, carrying upward.
template <std::size_t N>
void AddAt(std::uint64_t (&words)[N], std::size_t index, std::uint64_t value) {
  for (; index < N && value != 0; ++index) {
    words[index] += value;
    value = words[index] < value ? 1 : 0;
  }
}

// The 64 bits of a little-endian multi-word number from bit position on.
template <std::size_t N>
std::uint64_t BitsFrom(const std::uint64_t (&words)[N], unsigned position) {
  const unsigned index = position / 64, shift = position % 64;
  std::uint64_t bits = words[index] >> shift;
  if (shift != 0 && index + 1 < N) bits |= words[index + 1] << (64 - shift);
  return bits;
}

// significand * 2^power as an Extended; exact for any 64-bit significand.
Extended Scaled(std::uint64_t significand, int power) {
  const Extended unit = ExtendedFromBits(static_cast<std::uint16_t>(ExtendedExponentBias + power),
                                         ExtendedIntegerBit);
  return static_cast<Extended>(significand) * unit;
}

}  // namespace

ReducedArgument ReduceLarge(Extended x) {
  const ExtendedBits bits = BitsOf(x);
  // |x| = significand * 2^exponent, exponent from -34 to -1 here.
  const int exponent = (bits.SignExponent & ExtendedExponentMask) - ExtendedExponentBias - 63;
  // x * 2/pi = product * 2^(exponent - 256), the product of the significand and
  // 2/pi's 256 bits in five words, lowest first; its binary point lies at bit
  // 256 - exponent, within the top word.
  std::uint64_t product[5] = {};
  for (int i = 0; i < 4; ++i) {
    const WideProduct p = Multiply(bits.Significand, TwoOverPiWords[i]);
    AddAt(product, 3 - i, p.Low);
    AddAt(product, 4 - i, p.High);
  }
  const unsigned point = static_cast<unsigned>(256 - exponent);
  unsigned quadrant = static_cast<unsigned>(BitsFrom(product, point));
  // The fraction's first 192 bits: x * 2/pi is quadrant + f.
  std::uint64_t f0 = BitsFrom(product, point - 64);
  std::uint64_t f1 = BitsFrom(product, point - 128);
  std::uint64_t f2 = BitsFrom(product, point - 192);
  // From a half on, the nearer integer is the next one, and the remainder
  // 1 - f counts backward.
  const bool backward = (f0 >> 63) != 0;
  if (backward) {
    ++quadrant;
    f0 = ~f0;
    f1 = ~f1;
    f2 = ~f2;
    if (++f2 == 0 && ++f1 == 0) ++f0;
  }
  // The remainder, now at most a half, moved up until its first bit is on
  // top: f = (f0, f1) * 2^(-128 - shift).
  int shift = 0;
  while (f0 == 0 && shift < 128) {
    f0 = f1;
    f1 = f2;
    f2 = 0;
    shift += 64;
  }
  if (f0 == 0) return {0, 0, quadrant};  // no 2^63 is a multiple of pi/2
  const int lead = std::countl_zero(f0);
  if (lead != 0) {
    f0 = (f0 << lead) | (f1 >> (64 - lead));
    f1 = (f1 << lead) | (f2 >> (64 - lead));
    shift += lead;
  }
  // r = f * pi/2, from the 256-bit product of (f0, f1) and pi/2's 128 bits,
  // lowest word first: r = product * 2^(-255 - shift).
  const WideProduct hh = Multiply(f0, PiOver2Words[0]);
  const WideProduct hl = Multiply(f0, PiOver2Words[1]);
  const WideProduct lh = Multiply(f1, PiOver2Words[0]);
  const WideProduct ll = Multiply(f1, PiOver2Words[1]);
  std::uint64_t r[4] = {ll.Low, ll.High, hh.Low, hh.High};
  AddAt(r, 1, hl.Low);
  AddAt(r, 2, hl.High);
  AddAt(r, 1, lh.Low);
  AddAt(r, 2, lh.High);
  // Both factors had their top bit set, so the product's top bit is bit 255
  // or bit 254; Hi takes the 64 bits from the first one on, Lo the next 64.
  std::uint64_t top = r[3], next = r[2];
  int power = -63 - shift;  // the weight of top's last bit
  if ((top >> 63) == 0) {
    top = (top << 1) | (next >> 63);
    next = (next << 1) | (r[1] >> 63);
    --power;
  }
  Extended hi = Scaled(top, power);
  Extended lo = Scaled(next, power - 64);
  if (backward) {
    hi = -hi;
    lo = -lo;
  }
  if ((bits.SignExponent & ExtendedSignBit) != 0) {
    hi = -hi;
    lo = -lo;
    quadrant = 0u - quadrant;
  }
  return {hi, lo, quadrant};
}

// ---------------------------------------------------------------------------
// The logarithm.

namespace {

// ln x = e ln2 + ln c + ln(1 + u), with x = 2^e m, m in [1, 2), c the centre
// of m's 1/128-wide cell and u = (m - c)/c, |u| <= 1/256. e ln2 and ln c are
// held in two parts each, the first parts multiples of 2^-48 whose sum is
// exact; fyl2xp1 computes ln(1 + u), small enough that its error stays far
// below the result's last place.
constexpr Extended Ln2Part1 = 0xb17217f7d1cfp-48L;  // 48 bits: times 2^15 exact
constexpr Extended Ln2Part2 = 0xf35793c7673007e6p-113L;
constexpr Extended Ln2 = 0xb17217f7d1cf79acp-64L;
constexpr int CellBits = 7;  // 128 cells, LogCellCentres

// Around 1 the result is about x - 1, and no table helps: x in [1 - 1/64,
// 1 + 1/64] takes the series of ln(1 + u), u = x - 1 (exact there), with u
// and u^2/2 kept to 128 bits. Its terms from u^3 on, to u^12, are small
// enough for a plain evaluation.
constexpr Extended NearOneLow = 1 - 0x1p-6L;
constexpr Extended NearOneHigh = 1 + 0x1p-6L;
// Splits a 64-bit significand into two halves of 32 bits (Veltkamp).
constexpr Extended SplitFactor = 0x100000001p0L;
// (-1)^(k+1)/k for k = 3 to 12.
constexpr Extended SeriesCoefficients[] = {
    1.0L / 3,  -1.0L / 4, 1.0L / 5,   -1.0L / 6, 1.0L / 7,
    -1.0L / 8, 1.0L / 9,  -1.0L / 10, 1.0L / 11, -1.0L / 12,
};

inline Extended X87LnOnePlus(Extended u) {
  Extended y;
  __asm__("fyl2xp1" : "=t"(y) : "0"(u), "u"(Ln2) : "st(1)");
  return y;
}

Extended LogNearOne(Extended u) {
  // u^2 = square + squareError exactly (Dekker's product).
  const Extended spread = u * SplitFactor;
  const Extended uHigh = spread - (spread - u);
  const Extended uLow = u - uHigh;
  const Extended square = u * u;
  const Extended squareError = ((uHigh * uHigh - square) + 2 * uHigh * uLow) + uLow * uLow;
  // u - u^2/2 = sum + sumError exactly: |u| is far above u^2/2.
  const Extended half = square * 0.5L;
  const Extended sum = u - half;
  const Extended sumError = (u - sum) - half;
  Extended series = 0;
  for (int k = sizeof SeriesCoefficients / sizeof SeriesCoefficients[0] - 1; k >= 0; --k)
    series = series * u + SeriesCoefficients[k];
  return sum + ((sumError - squareError * 0.5L) + u * square * series);
}

}  // namespace

}  // namespace x87_detail

Extended Logarithm(Extended x) {
  using namespace x87_detail;
  if (!(x > 0))
    return x == 0 ? -std::numeric_limits<Extended>::infinity()
                  : std::numeric_limits<Extended>::quiet_NaN();
  if (x == std::numeric_limits<Extended>::infinity()) return x;
  if (x >= NearOneLow && x <= NearOneHigh) return LogNearOne(x - 1);
  const ExtendedBits bits = BitsOf(x);
  int exponent = bits.SignExponent - ExtendedExponentBias;
  std::uint64_t significand = bits.Significand;
  if (bits.SignExponent == 0) {  // a denormal: its first bit moved to the top
    const int lead = std::countl_zero(significand);
    significand <<= lead;
    exponent = 1 - ExtendedExponentBias - lead;
  }
  const unsigned cell =
      static_cast<unsigned>(significand >> (63 - CellBits)) & ((1u << CellBits) - 1);
  const Extended m = ExtendedFromBits(ExtendedExponentBias, significand);
  const Extended centre = 1 + static_cast<Extended>(2 * cell + 1) * 0x1p-8L;
  const Extended u = (m - centre) / centre;  // m - centre is exact
  const Extended e = static_cast<Extended>(exponent);
  const TwoPartValue& logCentre = LogCellCentres[cell];
  return (e * Ln2Part1 + logCentre.Hi) + ((e * Ln2Part2 + logCentre.Lo) + X87LnOnePlus(u));
}
