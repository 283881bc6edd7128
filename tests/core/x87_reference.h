#pragma once
// The x87 unit's own results for SoftExtended's operations, on x86 only: the
// reference the differential checks compare against (the random checks in
// soft_extended_test.cpp, scripts/soft_extended_check.cpp) and from which
// scripts/soft_extended_cases.cpp writes the stored table. Each operation is
// one instruction on st(0) = a and st(1) = b, so the operands' order (which
// decides between two NaNs) is fixed.

#include <cstdint>
#include <cstring>

#include "extended_layout.h"

#if defined(__i386__) || defined(__x86_64__)

namespace x87_reference {

using X87 = long double;

inline X87 Make(std::uint16_t signExponent, std::uint64_t significand) {
  X87 v = 0;
  std::memcpy(&v, &significand, sizeof significand);
  std::memcpy(reinterpret_cast<unsigned char*>(&v) + ExtendedSignExponentOffset, &signExponent,
              sizeof signExponent);
  return v;
}
inline std::uint64_t SignificandOf(X87 v) {
  std::uint64_t s;
  std::memcpy(&s, &v, sizeof s);
  return s;
}
inline std::uint16_t SignExponentOf(X87 v) {
  std::uint16_t s;
  std::memcpy(&s, reinterpret_cast<const unsigned char*>(&v) + ExtendedSignExponentOffset, sizeof s);
  return s;
}

// Loads a control word for its lifetime.
class ControlWord {
 public:
  explicit ControlWord(std::uint16_t word) {
    asm volatile("fnstcw %0" : "=m"(Saved));
    asm volatile("fldcw %0" : : "m"(word) : "memory");
  }
  ~ControlWord() { asm volatile("fldcw %0" : : "m"(Saved) : "memory"); }
  ControlWord(const ControlWord&) = delete;
  ControlWord& operator=(const ControlWord&) = delete;

 private:
  std::uint16_t Saved = 0;
};
// The start-up word with rounding toward zero, for truncation.
inline constexpr std::uint16_t TruncatingControlWord = 0x1F3F;

inline X87 Add(X87 a, X87 b) {
  X87 r;
  asm volatile("fadd %%st(1), %%st" : "=t"(r) : "0"(a), "u"(b));
  return r;
}
inline X87 Subtract(X87 a, X87 b) {
  X87 r;
  asm volatile("fsub %%st(1), %%st" : "=t"(r) : "0"(a), "u"(b));
  return r;
}
inline X87 Multiply(X87 a, X87 b) {
  X87 r;
  asm volatile("fmul %%st(1), %%st" : "=t"(r) : "0"(a), "u"(b));
  return r;
}
inline X87 Divide(X87 a, X87 b) {
  X87 r;
  asm volatile("fdiv %%st(1), %%st" : "=t"(r) : "0"(a), "u"(b));
  return r;
}
inline X87 Sqrt(X87 a) {
  X87 r;
  asm volatile("fsqrt" : "=t"(r) : "0"(a));
  return r;
}
inline X87 RoundIntegral(X87 a) {
  X87 r;
  asm volatile("frndint" : "=t"(r) : "0"(a));
  return r;
}
inline X87 TruncateIntegral(X87 a) {
  ControlWord truncating(TruncatingControlWord);
  X87 r;
  asm volatile("frndint" : "=t"(r) : "0"(a));
  return r;
}
// fcomi's verdict: 0 less, 1 equal, 2 greater, 3 unordered.
inline int Compare(X87 a, X87 b) {
  if (a < b) return 0;
  if (a == b) return 1;
  if (a > b) return 2;
  return 3;
}
inline std::int32_t ToInt32(X87 a) {
  ControlWord truncating(TruncatingControlWord);
  std::int32_t r;
  asm volatile("fistpl %0" : "=m"(r) : "t"(a) : "st");
  return r;
}
inline std::int64_t ToInt64(X87 a) {
  ControlWord truncating(TruncatingControlWord);
  std::int64_t r;
  asm volatile("fistpll %0" : "=m"(r) : "t"(a) : "st");
  return r;
}
inline double ToDouble(X87 a) {
  double r;
  asm volatile("fstpl %0" : "=m"(r) : "t"(a) : "st");
  return r;
}
inline float ToFloat(X87 a) {
  float r;
  asm volatile("fstps %0" : "=m"(r) : "t"(a) : "st");
  return r;
}
inline X87 FromDouble(double d) {
  X87 r;
  asm volatile("fldl %1" : "=t"(r) : "m"(d));
  return r;
}
inline X87 FromInt64(std::int64_t i) {
  X87 r;
  asm volatile("fildll %1" : "=t"(r) : "m"(i));
  return r;
}

}  // namespace x87_reference
#endif
