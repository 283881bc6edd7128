#pragma once
// The 80-bit extended-precision format, field by field: a sign, a 15-bit
// exponent biased by 16383 and a 64-bit significand whose top bit is the
// explicit integer bit. Both representations of Extended (the x87's own and
// SoftExtended) keep these ten bytes in this order; extended.h chooses
// between them.

#include <cstddef>
#include <cstdint>

// In memory: bytes 0 to 7 hold the significand, its integer bit on top; bytes
// 8 and 9 the sign (bit 15) and the biased exponent. Whatever the type adds
// beyond the ten value bytes is padding.
inline constexpr std::size_t ExtendedValueBytes = 10;
inline constexpr std::size_t ExtendedSignExponentOffset = 8;
inline constexpr int ExtendedExponentBias = 16383;
inline constexpr std::uint16_t ExtendedSignBit = 0x8000;
inline constexpr std::uint16_t ExtendedExponentMask = 0x7FFF;
inline constexpr std::uint16_t ExtendedExponentSpecial = 0x7FFF;  // infinities and NaNs
inline constexpr std::uint64_t ExtendedIntegerBit = std::uint64_t{1} << 63;
// A NaN with this bit clear signals; every NaN an operation delivers has it set.
inline constexpr std::uint64_t ExtendedQuietBit = std::uint64_t{1} << 62;
// What an invalid operation gives (0/0, infinity - infinity, the square root
// of a negative number, an operand in no supported encoding): the negative
// quiet NaN with no payload, the x87's "real indefinite".
inline constexpr std::uint16_t ExtendedDefaultNaNSignExponent = 0xFFFF;
inline constexpr std::uint64_t ExtendedDefaultNaNSignificand = 0xC000000000000000;
