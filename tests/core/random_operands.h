#pragma once
// Random operands for the differential checks of SoftExtended against the
// x87: uniform bit patterns would almost never give two operands whose
// exponents meet, a tie, a denormal result or an overflow, so each operand
// is drawn from a mix of kinds, and the second one often near the first.

#include <cstdint>
#include <random>

#include "extended_layout.h"

namespace random_operands {

struct Operand {
  std::uint16_t SignExponent;
  std::uint64_t Significand;
};

// The share of each kind of operand, out of 32.
enum Kind : int {
  kindAnyNormal,     // any exponent of the normal range
  kindNearOne,       // exponents within 70 of 1.0
  kindDenormal,      // exponent field 0
  kindLowEdge,       // the lowest normal exponents
  kindHighEdge,      // the highest finite exponents
  kindSpecial,       // infinities, NaNs (quiet and signalling), zeros
  kindUnsupported,   // unnormals, pseudo-infinities, pseudo-NaNs
  kindCount
};
inline constexpr int KindShares[kindCount] = {8, 10, 4, 3, 3, 3, 1};

class Generator {
 public:
  explicit Generator(std::uint64_t seed) : Random(seed) {}

  std::uint64_t Bits() { return Random(); }

  // A significand for a normal number: random, or with long runs of equal
  // bits and a short random end, so that carries, ties and exact cases come up.
  std::uint64_t Significand() {
    const std::uint64_t r = Random();
    switch (r % 8) {
      case 0: return ExtendedIntegerBit | (Random() & 0xFF);
      case 1: return ~std::uint64_t{0} ^ (Random() & 0xFF);
      case 2: return ExtendedIntegerBit | (Random() << (Random() % 64));
      case 3: return ExtendedIntegerBit | (Random() >> (Random() % 64));
      default: return ExtendedIntegerBit | Random();
    }
  }

  Operand Any() {
    const std::uint16_t sign = (Random() & 1) != 0 ? ExtendedSignBit : 0;
    int roll = static_cast<int>(Random() % 32);
    int kind = 0;
    while (roll >= KindShares[kind]) roll -= KindShares[kind++];
    switch (kind) {
      case kindAnyNormal: return Normal(sign, 1 + static_cast<int>(Random() % 0x7FFE));
      case kindNearOne: return Normal(sign, ExtendedExponentBias - 70 + static_cast<int>(Random() % 141));
      case kindDenormal: {
        // Shifted right by 0 to 64 (by 64, undefined for a 64-bit word, is zero).
        const std::uint64_t significand = Significand();
        const unsigned shift = static_cast<unsigned>(Random() % 65);
        return {sign, shift == 64 ? 0 : significand >> shift};
      }
      case kindLowEdge: return Normal(sign, 1 + static_cast<int>(Random() % 70));
      case kindHighEdge: return Normal(sign, 0x7FFE - static_cast<int>(Random() % 70));
      case kindSpecial: return Special(sign);
      default: return {static_cast<std::uint16_t>(sign | (Random() % 0x8000)), Random() >> 1};
    }
  }

  // A second operand: half the time independent, else within a few binades
  // of the first (or the first itself, negated or not), so that sums cancel
  // and quotients come near 1.
  Operand Near(const Operand& first) {
    const std::uint64_t r = Random() % 8;
    if (r < 4) return Any();
    const std::uint16_t sign = (Random() & 1) != 0 ? ExtendedSignBit : 0;
    if (r == 4) return {static_cast<std::uint16_t>(first.SignExponent ^ sign), first.Significand};
    int field = (first.SignExponent & ExtendedExponentMask) + static_cast<int>(Random() % 131) - 65;
    if (field < 0 || field >= ExtendedExponentSpecial) field = ExtendedExponentBias;
    // Low bits of the first's changed: a random word shifted right by 1 to 64
    // (by 64, undefined for a 64-bit word, is none).
    const std::uint64_t change = Random();
    const unsigned shift = static_cast<unsigned>(Random() % 64 + 1);
    std::uint64_t significand = first.Significand ^ (shift == 64 ? 0 : change >> shift);
    if (field != 0) significand |= ExtendedIntegerBit;
    if (field == 0) significand &= ~ExtendedIntegerBit;
    return {static_cast<std::uint16_t>(sign | field), significand};
  }

 private:
  Operand Normal(std::uint16_t sign, int field) {
    return {static_cast<std::uint16_t>(sign | field), Significand()};
  }
  Operand Special(std::uint16_t sign) {
    const auto special = static_cast<std::uint16_t>(sign | ExtendedExponentSpecial);
    switch (Random() % 4) {
      case 0: return {special, ExtendedIntegerBit};                                       // infinity
      case 1: return {special, ExtendedIntegerBit | ExtendedQuietBit | (Random() >> 2)};  // quiet NaN
      case 2: return {special, ExtendedIntegerBit | ((Random() >> 2) | 1)};               // signalling NaN
      default: return {sign, 0};                                                          // zero
    }
  }

  std::mt19937_64 Random;
};

}  // namespace random_operands
