#pragma once
// SoftExtended: the 80-bit extended format (extended_layout.h) as a value type
// computed in integers, giving operation for operation the x87's result under
// the start-up control word 0x133F: round to nearest with ties to even, a
// 64-bit significand, every exception masked. Where long double is not that
// format (arm64, WebAssembly) the engine runs on it, so that every processor
// gives the same bits; extended.h makes the choice.
//
// What the x87 does, and so what this type does:
// - Denormal operands take part at full value; results below the normal range
//   are denormalized and then rounded once (gradual underflow).
// - Results beyond the range round to infinity.
// - An invalid operation (infinity - infinity, 0 * infinity, 0/0,
//   infinity/infinity, the root of a negative number) gives the default NaN,
//   0xFFFF C000000000000000.
// - An operand in none of the encodings the x87 still accepts (an unnormal:
//   a non-zero exponent with the integer bit clear; the pseudo-infinities and
//   pseudo-NaNs) is invalid, whatever the other operand: the default NaN.
// - A NaN operand passes through quietened (its quiet bit set). Of two NaNs of
//   the same kind (both quiet, or both signalling) the one with the larger
//   significand wins, and on equal significands the result is negative only
//   when both are; of a quiet and a signalling NaN the quiet one wins.
// - A pseudo-denormal (exponent 0 with the integer bit set) is read at the
//   value it stands for; results are never written in that form.
// - Exact zero sums are +0, except (-0) + (-0); products and quotients take
//   the exclusive or of the signs.
//
// Every operation is constexpr, so that tables of constants are computed at
// compile time with the same bits as at run time.

#include <concepts>
#include <cstdint>
#include <limits>

#include "bit_cast.h"
#include "extended_layout.h"

namespace soft_extended_detail {

__extension__ typedef unsigned __int128 UInt128;

inline constexpr int ExponentMax = ExtendedExponentSpecial;
inline constexpr int Bias = ExtendedExponentBias;
inline constexpr std::uint64_t HalfUnit = std::uint64_t{1} << 63;  // the rounding point of 64 extra bits

// x >> n, with every bit shifted out or'ed into the lowest bit (the sticky
// bit), so that rounding still sees that something was lost.
constexpr UInt128 ShiftRightJam(UInt128 x, int n) {
  if (n <= 0) return x;
  if (n >= 128) return x != 0 ? 1 : 0;
  return (x >> n) | ((x << (128 - n)) != 0 ? 1 : 0);
}

// std::bit_cast, which not every standard library in use has yet (that of
// Debian's emscripten lacks it); the compilers' builtin is there.
template <class To, class From>
constexpr To BitCast(const From& from) {
  static_assert(sizeof(To) == sizeof(From));
  return __builtin_bit_cast(To, from);
}

constexpr int LeadingZeros(UInt128 x) {
  const auto high = static_cast<std::uint64_t>(x >> 64);
  return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(x));
}

}  // namespace soft_extended_detail

class SoftExtended {
 public:
  // The same ten bytes in the same order as the x87 format in memory, so that
  // BitsOf and CopyExtended treat both representations alike.
  std::uint64_t Significand;
  std::uint16_t SignExponent;

  // Like a long double, uninitialized unless given a value (SoftExtended{}
  // is +0): a trivial type, which unions and memcpy may hold and move.
  SoftExtended() = default;
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  constexpr SoftExtended(T value) {
    if constexpr (std::is_signed_v<T>) {
      const bool negative = value < 0;
      const auto magnitude = negative ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                      : static_cast<std::uint64_t>(value);
      *this = FromMagnitude(negative, magnitude);
    } else {
      *this = FromMagnitude(false, static_cast<std::uint64_t>(value));
    }
  }
  // Exact, as the x87 loads them; a signalling NaN is quietened.
  constexpr SoftExtended(float value);
  constexpr SoftExtended(double value);
  // The host's long double (the x87 format, binary128 or double), rounded
  // once to 64 bits: the way literals in the source become values.
  constexpr SoftExtended(long double value) : SoftExtended(FromHost(value)) {}

  static constexpr SoftExtended FromBits(std::uint16_t signExponent, std::uint64_t significand) {
    SoftExtended v{};
    v.SignExponent = signExponent;
    v.Significand = significand;
    return v;
  }

  // Toward zero, as C++ converts; a NaN or a value out of the type's range
  // gives the x87's "integer indefinite", the type's lowest value.
  template <std::integral T>
    requires(!std::same_as<T, bool>)
  explicit constexpr operator T() const {
    if constexpr (std::is_same_v<T, std::uint64_t> ||
                  (std::is_unsigned_v<T> && sizeof(T) == sizeof(std::uint64_t))) {
      return static_cast<T>(ToUnsigned64());
    } else if constexpr (sizeof(T) == sizeof(std::int64_t) || std::is_unsigned_v<T>) {
      return static_cast<T>(ToInteger(63));
    } else {
      return static_cast<T>(static_cast<std::int32_t>(ToInteger(31)));
    }
  }
  // Rounded to nearest, as the x87 stores them.
  explicit constexpr operator float() const;
  explicit constexpr operator double() const;

  friend constexpr SoftExtended operator-(SoftExtended a) {
    a.SignExponent ^= ExtendedSignBit;
    return a;
  }
  friend constexpr SoftExtended operator+(SoftExtended a, SoftExtended b) { return Add(a, b, false); }
  friend constexpr SoftExtended operator-(SoftExtended a, SoftExtended b) { return Add(a, b, true); }
  friend constexpr SoftExtended operator*(SoftExtended a, SoftExtended b) { return Multiply(a, b); }
  friend constexpr SoftExtended operator/(SoftExtended a, SoftExtended b) { return Divide(a, b); }
  constexpr SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
  constexpr SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
  constexpr SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
  constexpr SoftExtended& operator/=(SoftExtended b) { return *this = *this / b; }

  // A NaN (or an unsupported encoding) is unordered: only != holds.
  friend constexpr bool operator==(SoftExtended a, SoftExtended b) { return Compare(a, b) == Equal; }
  friend constexpr bool operator!=(SoftExtended a, SoftExtended b) { return Compare(a, b) != Equal; }
  friend constexpr bool operator<(SoftExtended a, SoftExtended b) { return Compare(a, b) == Less; }
  friend constexpr bool operator>(SoftExtended a, SoftExtended b) { return Compare(a, b) == Greater; }
  friend constexpr bool operator<=(SoftExtended a, SoftExtended b) {
    const Order o = Compare(a, b);
    return o == Less || o == Equal;
  }
  friend constexpr bool operator>=(SoftExtended a, SoftExtended b) {
    const Order o = Compare(a, b);
    return o == Greater || o == Equal;
  }

  // fsqrt: correctly rounded; -0 gives -0, any other negative number the
  // default NaN.
  static constexpr SoftExtended Sqrt(SoftExtended a);
  // frndint (nearest is true): the nearest integer, a tie going to the even
  // one; or the integer part, toward zero. Both in the format.
  static constexpr SoftExtended RoundIntegral(SoftExtended a, bool nearest);

  constexpr bool IsNaN() const { return IsNaNEncoding(*this); }

 private:
  using UInt128 = soft_extended_detail::UInt128;
  enum Order { Less, Equal, Greater, Unordered };

  // The IEEE binary formats the x87 loads and stores.
  struct FloatFormat {
    using Bits = std::uint32_t;
    static constexpr int FractionBits = 23;
    static constexpr int ExponentBits = 8;
  };
  struct DoubleFormat {
    using Bits = std::uint64_t;
    static constexpr int FractionBits = 52;
    static constexpr int ExponentBits = 11;
  };

  static constexpr SoftExtended DefaultNaN() {
    return FromBits(ExtendedDefaultNaNSignExponent, ExtendedDefaultNaNSignificand);
  }
  static constexpr SoftExtended Infinity(bool negative) {
    return FromBits(static_cast<std::uint16_t>(ExtendedExponentSpecial | (negative ? ExtendedSignBit : 0)),
                    ExtendedIntegerBit);
  }
  static constexpr SoftExtended Zero(bool negative) {
    return FromBits(negative ? ExtendedSignBit : 0, 0);
  }

  constexpr int Field() const { return SignExponent & ExtendedExponentMask; }
  constexpr bool Negative() const { return (SignExponent & ExtendedSignBit) != 0; }

  // Encodings the x87 no longer accepts as operands: a non-zero exponent with
  // the integer bit clear (unnormals, pseudo-infinities, pseudo-NaNs).
  static constexpr bool IsUnsupported(SoftExtended a) {
    return a.Field() != 0 && (a.Significand & ExtendedIntegerBit) == 0;
  }
  static constexpr bool IsNaNEncoding(SoftExtended a) {
    return a.Field() == ExtendedExponentSpecial && (a.Significand << 1) != 0;
  }
  static constexpr bool IsInfinity(SoftExtended a) {
    return a.Field() == ExtendedExponentSpecial && a.Significand == ExtendedIntegerBit;
  }
  static constexpr bool IsZero(SoftExtended a) { return a.Significand == 0 && a.Field() == 0; }
  static constexpr bool IsSignalling(SoftExtended a) {
    return IsNaNEncoding(a) && (a.Significand & ExtendedQuietBit) == 0;
  }
  static constexpr SoftExtended Quietened(SoftExtended a) {
    a.Significand |= ExtendedQuietBit;
    return a;
  }

  // A finite non-zero operand as significand * 2^(exponent - Bias - 63) with
  // the significand's top bit set: denormals are moved up, their exponent
  // going below 1.
  struct Normalized {
    std::uint64_t Significand;
    int Exponent;
  };
  static constexpr Normalized Normalize(SoftExtended a) {
    const int field = a.Field() == 0 ? 1 : a.Field();
    const int shift = std::countl_zero(a.Significand);
    return {a.Significand << shift, field - shift};
  }

  // The result of an operation with a NaN operand, both operands supported.
  static constexpr SoftExtended PropagateNaN(SoftExtended a, SoftExtended b) {
    const bool aNaN = IsNaNEncoding(a), bNaN = IsNaNEncoding(b);
    if (!bNaN) return Quietened(a);
    if (!aNaN) return Quietened(b);
    const bool aSignals = IsSignalling(a), bSignals = IsSignalling(b);
    if (aSignals != bSignals) return aSignals ? b : a;
    if (a.Significand != b.Significand) return Quietened(a.Significand > b.Significand ? a : b);
    a.SignExponent = static_cast<std::uint16_t>(a.SignExponent & b.SignExponent);
    return Quietened(a);
  }

  // significand * 2^(exponent - Bias - 127), the significand's top bit at bit
  // 127 (or the significand zero), rounded to the format: to nearest, ties
  // to even; denormalized first below the normal range; infinity above it.
  static constexpr SoftExtended RoundAndPack(bool negative, int exponent, UInt128 significand) {
    using namespace soft_extended_detail;
    if (significand == 0) return Zero(negative);
    if (exponent >= ExponentMax) return Infinity(negative);
    if (exponent <= 0) {
      significand = ShiftRightJam(significand, 1 - exponent);
      exponent = 0;
    }
    auto kept = static_cast<std::uint64_t>(significand >> 64);
    const auto rest = static_cast<std::uint64_t>(significand);
    if (rest > HalfUnit || (rest == HalfUnit && (kept & 1) != 0)) {
      if (++kept == 0) {
        kept = ExtendedIntegerBit;
        ++exponent;
      }
    }
    // A denormal rounded up into the normal range.
    if (exponent == 0 && (kept & ExtendedIntegerBit) != 0) exponent = 1;
    if (exponent >= ExponentMax) return Infinity(negative);
    if (kept == 0) return Zero(negative);
    return FromBits(static_cast<std::uint16_t>(exponent | (negative ? ExtendedSignBit : 0)), kept);
  }

  // As RoundAndPack, for a significand whose top bit may lie lower.
  static constexpr SoftExtended NormalizeRoundAndPack(bool negative, int exponent, UInt128 significand) {
    if (significand == 0) return Zero(negative);
    const int shift = soft_extended_detail::LeadingZeros(significand);
    return RoundAndPack(negative, exponent - shift, significand << shift);
  }

  static constexpr SoftExtended FromMagnitude(bool negative, std::uint64_t magnitude) {
    if (magnitude == 0) return Zero(false);
    const int shift = std::countl_zero(magnitude);
    return FromBits(static_cast<std::uint16_t>((Bias() + 63 - shift) | (negative ? ExtendedSignBit : 0)),
                    magnitude << shift);
  }
  static constexpr int Bias() { return soft_extended_detail::Bias; }

  static constexpr SoftExtended Add(SoftExtended a, SoftExtended b, bool subtract);
  static constexpr SoftExtended Multiply(SoftExtended a, SoftExtended b);
  static constexpr SoftExtended Divide(SoftExtended a, SoftExtended b);
  static constexpr Order Compare(SoftExtended a, SoftExtended b);
  constexpr std::int64_t ToInteger(int magnitudeBits) const;
  constexpr std::uint64_t ToUnsigned64() const;
  template <class Format>
  static constexpr SoftExtended FromBinary(typename Format::Bits bits);
  template <class Format>
  constexpr typename Format::Bits ToBinary() const;
  static constexpr SoftExtended FromHost(long double value);
};

// ---------------------------------------------------------------------------
// The operations. Each handles its special operands first (unsupported
// encodings, NaNs, the invalid cases, infinities, zeros), then the finite
// case in integers wide enough to round once.

constexpr SoftExtended SoftExtended::Add(SoftExtended a, SoftExtended b, bool subtract) {
  using namespace soft_extended_detail;
  if (IsUnsupported(a) || IsUnsupported(b)) return DefaultNaN();
  if (IsNaNEncoding(a) || IsNaNEncoding(b)) return PropagateNaN(a, b);
  const bool aNegative = a.Negative();
  const bool bNegative = b.Negative() != subtract;
  if (IsInfinity(a)) {
    if (IsInfinity(b) && aNegative != bNegative) return DefaultNaN();
    return a;
  }
  if (IsInfinity(b)) return Infinity(bNegative);
  if (IsZero(a) && IsZero(b)) return Zero(aNegative && bNegative);
  // Both as significand * 2^(field - Bias - 126), one bit of headroom for a
  // carry and 63 bits below for what the alignment shifts out.
  int aField = a.Field() == 0 ? 1 : a.Field();
  int bField = b.Field() == 0 ? 1 : b.Field();
  UInt128 aWide = static_cast<UInt128>(a.Significand) << 63;
  UInt128 bWide = static_cast<UInt128>(b.Significand) << 63;
  int exponent = aField;
  if (aField > bField) {
    bWide = ShiftRightJam(bWide, aField - bField);
  } else if (bField > aField) {
    aWide = ShiftRightJam(aWide, bField - aField);
    exponent = bField;
  }
  if (aNegative == bNegative) return NormalizeRoundAndPack(aNegative, exponent + 1, aWide + bWide);
  if (aWide == bWide) return Zero(false);
  if (aWide > bWide) return NormalizeRoundAndPack(aNegative, exponent + 1, aWide - bWide);
  return NormalizeRoundAndPack(bNegative, exponent + 1, bWide - aWide);
}

constexpr SoftExtended SoftExtended::Multiply(SoftExtended a, SoftExtended b) {
  if (IsUnsupported(a) || IsUnsupported(b)) return DefaultNaN();
  if (IsNaNEncoding(a) || IsNaNEncoding(b)) return PropagateNaN(a, b);
  const bool negative = a.Negative() != b.Negative();
  if (IsInfinity(a) || IsInfinity(b)) {
    if (IsZero(a) || IsZero(b)) return DefaultNaN();
    return Infinity(negative);
  }
  if (IsZero(a) || IsZero(b)) return Zero(negative);
  const Normalized x = Normalize(a), y = Normalize(b);
  // The product of two significands in [2^63, 2^64) lies in [2^126, 2^128).
  const UInt128 product = static_cast<UInt128>(x.Significand) * y.Significand;
  return NormalizeRoundAndPack(negative, x.Exponent + y.Exponent - Bias() + 1, product);
}

constexpr SoftExtended SoftExtended::Divide(SoftExtended a, SoftExtended b) {
  if (IsUnsupported(a) || IsUnsupported(b)) return DefaultNaN();
  if (IsNaNEncoding(a) || IsNaNEncoding(b)) return PropagateNaN(a, b);
  const bool negative = a.Negative() != b.Negative();
  if (IsInfinity(a)) return IsInfinity(b) ? DefaultNaN() : Infinity(negative);
  if (IsInfinity(b)) return Zero(negative);
  if (IsZero(b)) return IsZero(a) ? DefaultNaN() : Infinity(negative);
  if (IsZero(a)) return Zero(negative);
  const Normalized x = Normalize(a), y = Normalize(b);
  // 65 bits of the quotient and whether anything remains: enough to round.
  const UInt128 numerator = static_cast<UInt128>(x.Significand) << 64;
  UInt128 quotient = numerator / y.Significand;
  UInt128 remainder = numerator - quotient * y.Significand;
  int exponent = x.Exponent - y.Exponent + Bias() + 1;
  if ((quotient >> 64) == 0) {  // the dividend's significand was the smaller: one bit more
    remainder <<= 1;
    quotient <<= 1;
    if (remainder >= y.Significand) {
      remainder -= y.Significand;
      quotient |= 1;
    }
    --exponent;
  }
  return NormalizeRoundAndPack(negative, exponent, (quotient << 62) | (remainder != 0 ? 1 : 0));
}

constexpr SoftExtended SoftExtended::Sqrt(SoftExtended a) {
  if (IsUnsupported(a)) return DefaultNaN();
  if (IsNaNEncoding(a)) return Quietened(a);
  if (IsZero(a)) return a;
  if (a.Negative()) return DefaultNaN();
  if (IsInfinity(a)) return a;
  const Normalized x = Normalize(a);
  // a = radicand * 2^(2k), the radicand a 127- or 128-bit integer: its root
  // has 64 bits.
  const int unbiased = x.Exponent - Bias() - 63;
  const int shift = (unbiased & 1) != 0 ? 63 : 64;
  UInt128 radicand = static_cast<UInt128>(x.Significand) << shift;
  const int halfPower = (unbiased - shift) / 2;
  // Two bits of the radicand at a time, from the top.
  UInt128 root = 0, remainder = 0;
  for (int i = 0; i < 64; ++i) {
    remainder = (remainder << 2) | (radicand >> 126);
    radicand <<= 2;
    root <<= 1;
    const UInt128 trial = (root << 1) | 1;
    if (remainder >= trial) {
      remainder -= trial;
      root |= 1;
    }
  }
  // The true root exceeds root + 1/2 exactly when the remainder exceeds root;
  // it never equals root + 1/2.
  auto significand = static_cast<std::uint64_t>(root);
  int field = halfPower + 63 + Bias();
  if (remainder > root && ++significand == 0) {
    significand = ExtendedIntegerBit;
    ++field;
  }
  return FromBits(static_cast<std::uint16_t>(field), significand);
}

constexpr SoftExtended SoftExtended::RoundIntegral(SoftExtended a, bool nearest) {
  if (IsUnsupported(a)) return DefaultNaN();
  if (IsNaNEncoding(a)) return Quietened(a);
  if (IsInfinity(a) || IsZero(a)) return a;
  const Normalized x = Normalize(a);
  const int fractionBits = Bias() + 63 - x.Exponent;
  if (fractionBits <= 0) return a;  // already an integer
  if (fractionBits > 64) {  // below one half
    return Zero(a.Negative());
  }
  const std::uint64_t unit = fractionBits == 64 ? 0 : std::uint64_t{1} << fractionBits;
  const std::uint64_t fractionMask = fractionBits == 64 ? ~std::uint64_t{0} : unit - 1;
  const std::uint64_t fraction = x.Significand & fractionMask;
  const std::uint64_t half = std::uint64_t{1} << (fractionBits - 1);
  UInt128 integer = static_cast<UInt128>(x.Significand & ~fractionMask);
  if (nearest) {
    const bool odd = fractionBits < 64 && (x.Significand & unit) != 0;
    if (fraction > half || (fraction == half && odd)) integer += fractionBits == 64 ? (UInt128{1} << 64) : unit;
  }
  if (integer == 0) return Zero(a.Negative());
  return NormalizeRoundAndPack(a.Negative(), x.Exponent + 1, integer << 63);
}

constexpr SoftExtended::Order SoftExtended::Compare(SoftExtended a, SoftExtended b) {
  if (IsUnsupported(a) || IsUnsupported(b) || IsNaNEncoding(a) || IsNaNEncoding(b)) return Unordered;
  // Magnitudes as (exponent, significand) pairs: a pseudo-denormal reads as
  // the same value on exponent 1.
  const auto key = [](SoftExtended v) -> UInt128 {
    if (v.Significand == 0) return 0;
    return static_cast<UInt128>(v.Field() == 0 ? 1 : v.Field()) << 64 | v.Significand;
  };
  const UInt128 aKey = key(a), bKey = key(b);
  if (aKey == 0 && bKey == 0) return Equal;
  const bool aNegative = a.Negative(), bNegative = b.Negative();
  if (aNegative != bNegative) return aNegative ? Less : Greater;
  if (aKey == bKey) return Equal;
  return (aKey < bKey) != aNegative ? Less : Greater;
}

// Toward zero into a signed integer of magnitudeBits + 1 bits.
constexpr std::int64_t SoftExtended::ToInteger(int magnitudeBits) const {
  const std::int64_t indefinite = -(std::int64_t{1} << (magnitudeBits - 1)) * 2;
  if (IsUnsupported(*this) || Field() == ExtendedExponentSpecial) return indefinite;
  if (IsZero(*this)) return 0;
  const Normalized x = Normalize(*this);
  const int fractionBits = Bias() + 63 - x.Exponent;
  if (fractionBits >= 64) return 0;
  if (fractionBits < 63 - magnitudeBits) return indefinite;
  const std::uint64_t magnitude = x.Significand >> fractionBits;
  const std::uint64_t limit = std::uint64_t{1} << magnitudeBits;
  if (magnitude > limit || (magnitude == limit && !Negative())) return indefinite;
  return Negative() ? static_cast<std::int64_t>(std::uint64_t{0} - magnitude)
                    : static_cast<std::int64_t>(magnitude);
}

// As GCC converts long double to a 64-bit unsigned integer: below 2^63
// directly, from 2^63 on by way of the value less 2^63.
constexpr std::uint64_t SoftExtended::ToUnsigned64() const {
  const SoftExtended twoTo63 = FromBits(static_cast<std::uint16_t>(Bias() + 63), ExtendedIntegerBit);
  if (*this < twoTo63) return static_cast<std::uint64_t>(ToInteger(63));
  return static_cast<std::uint64_t>((*this - twoTo63).ToInteger(63)) ^ ExtendedIntegerBit;
}

template <class Format>
constexpr SoftExtended SoftExtended::FromBinary(typename Format::Bits bits) {
  using Bits = typename Format::Bits;
  constexpr int TotalBits = 8 * sizeof(Bits);
  constexpr int ExponentMaxField = (1 << Format::ExponentBits) - 1;
  constexpr int FormatBias = ExponentMaxField >> 1;
  const bool negative = (bits >> (TotalBits - 1)) != 0;
  const int field = static_cast<int>(bits >> Format::FractionBits) & ExponentMaxField;
  const auto fraction = static_cast<std::uint64_t>(bits & ((Bits{1} << Format::FractionBits) - 1));
  // The fraction moved up under the integer bit.
  const std::uint64_t aligned = fraction << (63 - Format::FractionBits);
  const std::uint16_t sign = negative ? ExtendedSignBit : 0;
  if (field == ExponentMaxField) {
    if (fraction == 0) return Infinity(negative);
    return FromBits(static_cast<std::uint16_t>(sign | ExtendedExponentSpecial),
                    ExtendedIntegerBit | ExtendedQuietBit | aligned);
  }
  if (field == 0) {
    if (fraction == 0) return Zero(negative);
    const int shift = std::countl_zero(aligned);
    return FromBits(static_cast<std::uint16_t>(sign | (1 - FormatBias + Bias() - shift)), aligned << shift);
  }
  return FromBits(static_cast<std::uint16_t>(sign | (field - FormatBias + Bias())),
                  ExtendedIntegerBit | aligned);
}

// Rounded to nearest into the binary format, denormals and overflow as the
// x87's store gives them; a NaN keeps the top of its payload, quietened.
template <class Format>
constexpr typename Format::Bits SoftExtended::ToBinary() const {
  using namespace soft_extended_detail;
  using Bits = typename Format::Bits;
  constexpr int TotalBits = 8 * sizeof(Bits);
  constexpr int ExponentMaxField = (1 << Format::ExponentBits) - 1;
  constexpr int FormatBias = ExponentMaxField >> 1;
  constexpr int DroppedBits = 63 - Format::FractionBits;
  constexpr Bits FractionMask = (Bits{1} << Format::FractionBits) - 1;
  constexpr Bits QuietBit = Bits{1} << (Format::FractionBits - 1);
  const Bits sign = Negative() ? Bits{1} << (TotalBits - 1) : 0;
  const Bits infinity = static_cast<Bits>(ExponentMaxField) << Format::FractionBits;
  if (IsUnsupported(*this)) return Bits{1} << (TotalBits - 1) | infinity | QuietBit;
  if (IsNaNEncoding(*this))
    return sign | infinity | QuietBit | (static_cast<Bits>(Significand >> DroppedBits) & FractionMask);
  if (IsInfinity(*this)) return sign | infinity;
  if (IsZero(*this)) return sign;
  const Normalized x = Normalize(*this);
  int field = x.Exponent - Bias() + FormatBias;
  // The significand with 64 bits below it for rounding, denormalized first.
  UInt128 wide = static_cast<UInt128>(x.Significand) << 64;
  if (field <= 0) {
    wide = ShiftRightJam(wide, 1 - field);
    field = 0;
  }
  const int keep = 64 + DroppedBits;
  Bits kept = static_cast<Bits>(wide >> keep);
  const UInt128 rest = wide & ((UInt128{1} << keep) - 1);
  const UInt128 half = UInt128{1} << (keep - 1);
  if (rest > half || (rest == half && (kept & 1) != 0)) ++kept;
  // A carry into the integer bit's place moves to the next exponent.
  if ((kept >> (Format::FractionBits + 1)) != 0) {
    kept >>= 1;
    ++field;
  }
  if (field == 0 && (kept >> Format::FractionBits) != 0) field = 1;
  if (field >= ExponentMaxField) return sign | infinity;
  return sign | static_cast<Bits>(field) << Format::FractionBits | (kept & FractionMask);
}

// Defined after the templates they use, which clang wants to have seen
// before it evaluates a call at compile time.
constexpr SoftExtended::SoftExtended(float value)
    : SoftExtended(FromBinary<FloatFormat>(soft_extended_detail::BitCast<std::uint32_t>(value))) {}
constexpr SoftExtended::SoftExtended(double value)
    : SoftExtended(FromBinary<DoubleFormat>(soft_extended_detail::BitCast<std::uint64_t>(value))) {}
constexpr SoftExtended::operator float() const {
  return soft_extended_detail::BitCast<float>(static_cast<std::uint32_t>(ToBinary<FloatFormat>()));
}
constexpr SoftExtended::operator double() const {
  return soft_extended_detail::BitCast<double>(ToBinary<DoubleFormat>());
}

constexpr SoftExtended SoftExtended::FromHost(long double value) {
  constexpr int Digits = std::numeric_limits<long double>::digits;
  static_assert(Digits == 53 || Digits == 64 || Digits == 113,
                "long double is the x87 format, binary128 or double");
  if constexpr (Digits == 53) {
    return SoftExtended(static_cast<double>(value));
  } else {
    struct Words {
      std::uint64_t Low;
      std::uint64_t High;
    };
    static_assert(sizeof(long double) == sizeof(Words));
    if constexpr (Digits == 64) {
      // The x87 format fills 10 of the 16 bytes; the rest are padding, which
      // a constant expression may copy only into bytes (clang refuses words).
      struct Bytes {
        unsigned char At[16];
      };
      const Bytes b = soft_extended_detail::BitCast<Bytes>(value);
      std::uint64_t significand = 0;
      for (int i = 7; i >= 0; --i) significand = (significand << 8) | b.At[i];
      return FromBits(static_cast<std::uint16_t>(b.At[8] | (b.At[9] << 8)), significand);
    } else {
      const Words w = soft_extended_detail::BitCast<Words>(value);
      // binary128: the same exponent field and bias, 112 fraction bits.
      const bool negative = (w.High >> 63) != 0;
      const int field = static_cast<int>(w.High >> 48) & ExtendedExponentMask;
      const UInt128 fraction = (static_cast<UInt128>(w.High & 0xFFFFFFFFFFFF) << 64) | w.Low;
      if (field == ExtendedExponentSpecial) {
        if (fraction == 0) return Infinity(negative);
        return FromBits(static_cast<std::uint16_t>(ExtendedExponentSpecial | (negative ? ExtendedSignBit : 0)),
                        ExtendedIntegerBit | ExtendedQuietBit | static_cast<std::uint64_t>(fraction >> 49));
      }
      const UInt128 significand = field == 0 ? fraction : fraction | (UInt128{1} << 112);
      return NormalizeRoundAndPack(negative, (field == 0 ? 1 : field) + 15, significand);
    }
  }
}

// The limits the engine asks for, as std::numeric_limits gives them for the
// x87's long double.
template <>
struct std::numeric_limits<SoftExtended> {
  static constexpr bool is_specialized = true;
  static constexpr bool is_signed = true;
  static constexpr bool has_infinity = true;
  static constexpr bool has_quiet_NaN = true;
  static constexpr int digits = 64;
  static constexpr int max_exponent = 16384;
  static constexpr SoftExtended infinity() {
    return SoftExtended::FromBits(ExtendedExponentSpecial, ExtendedIntegerBit);
  }
  static constexpr SoftExtended quiet_NaN() {
    return SoftExtended::FromBits(ExtendedExponentSpecial, ExtendedIntegerBit | ExtendedQuietBit);
  }
  static constexpr SoftExtended max() {
    return SoftExtended::FromBits(ExtendedExponentSpecial - 1, ~std::uint64_t{0});
  }
  static constexpr SoftExtended lowest() { return -max(); }
  static constexpr SoftExtended denorm_min() { return SoftExtended::FromBits(0, 1); }
};
