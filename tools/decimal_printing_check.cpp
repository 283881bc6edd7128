// FormatExtended against glibc's printf("%.*Lg") on the x87's long double:
// VALUES random values (10^6 by default) of every kind, each at one of several
// precisions, the text compared byte for byte. Prints the count checked and
// the differences; exit status 1 on any. Built by the tool target of the
// same name (x86 with glibc; not part of CI): tools/README.md.

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "decimal_printing.h"
#include "random_operands.h"

namespace {

// The precisions the engine prints with (18, 21, and 9 for PLY's floats)
// and some around them.
constexpr int Precisions[] = {1, 2, 6, 9, 17, 18, 19, 21, 25};

// Values whose expansions end soon, so that ties at the last digit come up:
// small integers scaled by small powers of two.
Extended ShortExpansion(random_operands::Generator& gen) {
  const auto integer = static_cast<std::int64_t>(gen.Bits() % 2000001) - 1000000;
  const int power = static_cast<int>(gen.Bits() % 61) - 30;
  Extended v = static_cast<Extended>(integer);
  const Extended two = power < 0 ? Extended(0.5L) : Extended(2);
  for (int i = 0; i < (power < 0 ? -power : power); ++i) v = v * two;
  return v;
}

}  // namespace

int main(int argc, char** argv) {
  const long count = argc > 1 ? std::atol(argv[1]) : 1000000L;
  random_operands::Generator gen(argc > 2 ? std::strtoull(argv[2], nullptr, 0) : 48);
  long checked = 0, differing = 0;
  for (long i = 0; i < count; ++i) {
    Extended v;
    if (i % 4 == 3) {
      v = ShortExpansion(gen);
    } else {
      const random_operands::Operand o = gen.Any();
      // Unsupported encodings and pseudo-denormals are no value the engine
      // makes or prints (glibc reads the latter at half their value).
      const bool integerBit = (o.Significand & ExtendedIntegerBit) != 0;
      if (((o.SignExponent & ExtendedExponentMask) != 0) != integerBit) continue;
      v = ExtendedFromBits(o.SignExponent, o.Significand);
    }
    {
      const int precision = Precisions[gen.Bits() % (sizeof Precisions / sizeof Precisions[0])];
      char expected[12000];
      std::snprintf(expected, sizeof expected, "%.*Lg", precision, v);
      const std::string got = FormatExtended(v, precision);
      ++checked;
      if (got == expected) continue;
      if (++differing <= 10) {
        const ExtendedBits b = BitsOf(v);
        std::printf("%04x %016" PRIx64 " %%.%dLg: glibc %s ours %s\n", b.SignExponent, b.Significand,
                    precision, expected, got.c_str());
      }
    }
  }
  std::printf("%ld texts checked, %ld differ\n", checked, differing);
  return differing == 0 ? 0 : 1;
}
