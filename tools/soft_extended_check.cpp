// SoftExtended against the x87, on random operands: PAIRS operand pairs (or
// single operands) per operation, default 10^7, each result compared bit for
// bit. Prints, per operation, how many were checked and how many differed,
// with the first few differences. Exit status 1 on any difference.
//
// Built by the tool target of the same name (x86 only; not part of CI):
// tools/README.md.

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "random_operands.h"
#include "soft_extended.h"
#include "x87_reference.h"

namespace {

using random_operands::Operand;
namespace hw = x87_reference;

struct Result {
  std::uint16_t High;  // sign and exponent; the upper bits of a wide integer result
  std::uint64_t Low;
  bool operator==(const Result&) const = default;
};

Result Of(hw::X87 v) { return {hw::SignExponentOf(v), hw::SignificandOf(v)}; }
Result Of(SoftExtended v) { return {v.SignExponent, v.Significand}; }
hw::X87 Hardware(const Operand& o) { return hw::Make(o.SignExponent, o.Significand); }
SoftExtended Soft(const Operand& o) { return SoftExtended::FromBits(o.SignExponent, o.Significand); }
template <class T>
Result OfBits(T v) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof v);
  return {0, bits};
}

// One operation on both sides: its name and the two results of a pair.
struct Operation {
  const char* Name;
  std::function<Result(const Operand&, const Operand&)> Hardware;
  std::function<Result(const Operand&, const Operand&)> Soft;
};

std::vector<Operation> Operations() {
  using A = const Operand&;
  return {
      {"add", [](A a, A b) { return Of(hw::Add(Hardware(a), Hardware(b))); },
       [](A a, A b) { return Of(Soft(a) + Soft(b)); }},
      {"sub", [](A a, A b) { return Of(hw::Subtract(Hardware(a), Hardware(b))); },
       [](A a, A b) { return Of(Soft(a) - Soft(b)); }},
      {"mul", [](A a, A b) { return Of(hw::Multiply(Hardware(a), Hardware(b))); },
       [](A a, A b) { return Of(Soft(a) * Soft(b)); }},
      {"div", [](A a, A b) { return Of(hw::Divide(Hardware(a), Hardware(b))); },
       [](A a, A b) { return Of(Soft(a) / Soft(b)); }},
      {"compare",
       [](A a, A b) { return Result{0, static_cast<std::uint64_t>(hw::Compare(Hardware(a), Hardware(b)))}; },
       [](A a, A b) {
         const SoftExtended x = Soft(a), y = Soft(b);
         const int order = x < y ? 0 : x == y ? 1 : x > y ? 2 : 3;
         // The other relations must agree with the one order.
         const bool consistent = (x <= y) == (order <= 1) && (x >= y) == (order == 1 || order == 2) &&
                                 (x != y) == (order != 1);
         return Result{static_cast<std::uint16_t>(consistent ? 0 : 1), static_cast<std::uint64_t>(order)};
       }},
      {"sqrt", [](A a, A) { return Of(hw::Sqrt(Hardware(a))); },
       [](A a, A) { return Of(SoftExtended::Sqrt(Soft(a))); }},
      {"round", [](A a, A) { return Of(hw::RoundIntegral(Hardware(a))); },
       [](A a, A) { return Of(SoftExtended::RoundIntegral(Soft(a), true)); }},
      {"trunc", [](A a, A) { return Of(hw::TruncateIntegral(Hardware(a))); },
       [](A a, A) { return Of(SoftExtended::RoundIntegral(Soft(a), false)); }},
      {"to_int32", [](A a, A) { return OfBits(hw::ToInt32(Hardware(a))); },
       [](A a, A) { return OfBits(static_cast<std::int32_t>(Soft(a))); }},
      {"to_int64", [](A a, A) { return OfBits(hw::ToInt64(Hardware(a))); },
       [](A a, A) { return OfBits(static_cast<std::int64_t>(Soft(a))); }},
      {"to_double", [](A a, A) { return OfBits(hw::ToDouble(Hardware(a))); },
       [](A a, A) { return OfBits(static_cast<double>(Soft(a))); }},
      {"to_float", [](A a, A) { return OfBits(hw::ToFloat(Hardware(a))); },
       [](A a, A) { return OfBits(static_cast<float>(Soft(a))); }},
      {"from_double",
       [](A a, A) {
         double d;
         std::memcpy(&d, &a.Significand, sizeof d);
         return Of(hw::FromDouble(d));
       },
       [](A a, A) {
         double d;
         std::memcpy(&d, &a.Significand, sizeof d);
         return Of(SoftExtended(d));
       }},
      {"from_int64",
       [](A a, A) { return Of(hw::FromInt64(static_cast<std::int64_t>(a.Significand))); },
       [](A a, A) { return Of(SoftExtended(static_cast<std::int64_t>(a.Significand))); }},
  };
}

void Show(const char* what, const Operand& o) {
  std::printf(" %s %04x %016" PRIx64, what, o.SignExponent, o.Significand);
}

}  // namespace

int main(int argc, char** argv) {
  const long pairs = argc > 1 ? std::atol(argv[1]) : 10000000L;
  const std::uint64_t seed = argc > 2 ? std::strtoull(argv[2], nullptr, 0) : 20260;
  hw::ControlWord startup(0x133F);
  long total = 0, differing = 0;
  for (const Operation& op : Operations()) {
    random_operands::Generator gen(seed);
    long mismatches = 0;
    for (long i = 0; i < pairs; ++i) {
      Operand a = gen.Any();
      Operand b = gen.Near(a);
      // Conversions from double and int64 read the significand as raw bits.
      if (op.Name[0] == 'f' && i % 2 == 0) a.Significand = gen.Bits();
      const Result h = op.Hardware(a, b), s = op.Soft(a, b);
      if (h == s) continue;
      if (++mismatches <= 5) {
        std::printf("%s:", op.Name);
        Show("a", a);
        Show("b", b);
        std::printf(" x87 %04x %016" PRIx64 " soft %04x %016" PRIx64 "\n", h.High, h.Low, s.High, s.Low);
      }
    }
    std::printf("%-12s %ld checked, %ld differ\n", op.Name, pairs, mismatches);
    std::fflush(stdout);
    total += pairs;
    differing += mismatches;
  }
  std::printf("all          %ld checked, %ld differ\n", total, differing);
  return differing == 0 ? 0 : 1;
}
