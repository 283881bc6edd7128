#pragma once
// Builds and reads Extended values by their bit patterns, so that tests can
// name exact values (denormals, NaNs, unnormals) that no literal spells.

#include <cstdint>
#include <cstring>

#include "extended.h"

struct ExtendedPattern {
  std::uint16_t signExponent;
  std::uint64_t significand;
  friend bool operator==(const ExtendedPattern&, const ExtendedPattern&) = default;
};

inline Extended MakeExtended(std::uint16_t signExponent, std::uint64_t significand) {
  Extended value = 0;
  std::memcpy(&value, &significand, sizeof significand);
  std::memcpy(reinterpret_cast<unsigned char*>(&value) + 8, &signExponent, sizeof signExponent);
  return value;
}

inline ExtendedPattern PatternOf(Extended value) {
  ExtendedPattern p{};
  std::memcpy(&p.significand, &value, sizeof p.significand);
  std::memcpy(&p.signExponent, reinterpret_cast<const unsigned char*>(&value) + 8,
              sizeof p.signExponent);
  return p;
}
