// Checks the correctly rounded functions against MPFR on random arguments,
// and keeps the arguments whose true results lie nearest a rounding boundary
// (a midpoint between two Extended values): the hard cases of the tests.
//
//   exact_math_search FUNCTION COUNT SEED KEEP [structured]
//
// With "structured", the arguments are drawn where hard cases gather rather
// than across the domain: next to multiples of pi/2 (sine, cosine), next to
// 1 (the logarithm, the arctangent), the small arguments where the functions
// stop being x or 1, and next to powers of two (the logarithm).
//
// FUNCTION is SIN, COS, EXP, LN or ATAN. Prints a summary to standard error
// (arguments checked, misrounded, accurate and last paths taken) and the KEEP hardest
// arguments to standard output as "FUNCTION HEX DISTANCE" lines, DISTANCE
// being log2 of the distance to the boundary in units in the last place.
// Built and run by scripts/exact_math_check.sh; not part of the tests.

#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <queue>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "exact_math.h"

namespace {

using Function = Extended (*)(Extended);
using MpfrFunction = int (*)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t);

struct Entry {
  const char* Name;
  Function Ours;
  MpfrFunction Reference;
};

const Entry Entries[] = {
    {"SIN", Sine, mpfr_sin},       {"COS", Cosine, mpfr_cos},       {"EXP", Exponential, mpfr_exp},
    {"LN", Logarithm, mpfr_log},   {"ATAN", Arctangent, mpfr_atan},
};

// A random argument of the function's domain: a random significand with an
// exponent drawn from the ranges users and edge cases meet.
Extended RandomArgument(const std::string& name, std::mt19937_64& rng) {
  const std::uint64_t significand = rng() | ExtendedIntegerBit;
  const int pick = static_cast<int>(rng() % 8);
  auto at = [&](int low, int high) {  // |x| in [2^low, 2^(high + 1))
    const int e = low + static_cast<int>(rng() % static_cast<std::uint64_t>(high - low + 1));
    return ExtendedFromBits(static_cast<std::uint16_t>(ExtendedExponentBias + e), significand);
  };
  auto sign = [&](Extended v) { return (rng() & 1) != 0 ? -v : v; };
  if (name == "SIN" || name == "COS") return sign(pick < 5 ? at(-4, 3) : at(-40, 62));
  if (name == "EXP") {
    if (pick < 4) return sign(at(-6, 3));
    if (pick < 6) return sign(at(-66, 13) * 0.69L);
    const Extended x = sign(at(0, 13));
    return x > 11356 || x < -11399 ? x / 2 : x;
  }
  if (name == "LN") {
    if (pick < 3) return at(-2, 2);
    if (pick < 5) return 1 + sign(at(-62, -8));
    return at(-16382, 16383);
  }
  return sign(pick < 5 ? at(-8, 4) : at(-40, 70));  // ATAN
}

// The index-th argument of the structured search: next to the Extended
// nearest a multiple of pi/2 (k pi/2 in long double, then up to 32 ulps
// either way), the small arguments, next to 1 and to powers of two.
Extended StructuredArgument(const std::string& name, long long index, std::mt19937_64& rng) {
  const std::uint64_t significand = rng() | ExtendedIntegerBit;
  const int family = static_cast<int>(index % 4);
  auto scaled = [&](int low, int high) {  // a random significand in [2^low, 2^(high + 1))
    const int e = low + static_cast<int>(rng() % static_cast<std::uint64_t>(high - low + 1));
    return ExtendedFromBits(static_cast<std::uint16_t>(ExtendedExponentBias + e), significand);
  };
  auto sign = [&](Extended v) { return (rng() & 1) != 0 ? -v : v; };
  auto ulpsAway = [&](Extended v, int most) {  // v moved by up to most ulps either way
    if (v == 0) return v;  // no ulps to move by: a zero's moved bits would be no Extended
    ExtendedBits b = BitsOf(v);
    const long long step = static_cast<long long>(rng() % static_cast<std::uint64_t>(2 * most + 1)) - most;
    const std::uint64_t moved = b.Significand + static_cast<std::uint64_t>(step);
    if ((moved & ExtendedIntegerBit) == 0) return v;  // left the binade: keep v
    return ExtendedFromBits(b.SignExponent, moved);
  };
  constexpr Extended HalfPi = 0xc90fdaa22168c235p-63L;
  if (name == "SIN" || name == "COS") {
    if (family == 0) return sign(ulpsAway(HalfPi * static_cast<Extended>(1 + (index / 4) % 100000), 32));
    if (family == 1) return sign(ulpsAway(HalfPi * static_cast<Extended>(rng() >> (rng() % 62 + 2)), 32));
    return sign(scaled(-33, -24));  // where sin x stops being x, cos x 1
  }
  if (name == "LN") {
    const Extended k = static_cast<Extended>(1 + (index / 4) % (1LL << 40));
    if (family == 0) return 1 + k * 0x1p-63L;
    if (family == 1) return 1 - k * 0x1p-64L;
    if (family == 2) return 1 + sign(scaled(-62, -20));
    return ulpsAway(ExtendedFromBits(static_cast<std::uint16_t>(ExtendedExponentBias - 16000 + rng() % 32000),
                                     ExtendedIntegerBit), 64);
  }
  if (name == "EXP") {
    if (family < 2) return sign(scaled(-66, -24));  // e^x next to 1 + x
    return sign(ulpsAway(static_cast<Extended>(static_cast<long long>(rng() % 32000) - 16000) *
                             0xb17217f7d1cf79acp-64L, 64));  // next to multiples of ln 2
  }
  // ATAN: small, next to 1, large.
  if (family < 2) return sign(scaled(-33, -24));
  if (family == 2) return sign(ulpsAway(1, 1 << 20));
  return sign(scaled(24, 66));
}

// The true value at 200 bits, its rounding to the Extended format, and how far
// it lies from the nearest midpoint, in units in the last place (log2).
struct Reference {
  Extended Rounded;
  double Distance;
};

Reference Compute(const Entry& e, Extended x) {
  static mpfr_t arg, wide, narrow, midpoint;
  static bool ready = false;
  static const mpfr_exp_t emin = mpfr_get_emin(), emax = mpfr_get_emax();  // the defaults
  if (!ready) {
    mpfr_inits2(200, arg, wide, midpoint, static_cast<mpfr_ptr>(nullptr));
    mpfr_init2(narrow, 64);
    ready = true;
  }
  mpfr_set_ld(arg, x, MPFR_RNDN);
  e.Reference(wide, arg, MPFR_RNDN);
  // Below the smallest denormal, 2^-16445, the result is that or 0: above
  // or below half of it (never exactly half). MPFR's subnormalize asks for a
  // value within the exponent range, so these are settled here.
  if (!mpfr_zero_p(wide) && !mpfr_nan_p(wide) && !mpfr_inf_p(wide) && mpfr_get_exp(wide) <= -16445) {
    const bool negative = mpfr_sgn(wide) < 0;
    const Extended smallest = ExtendedFromBits(negative ? ExtendedSignBit : 0, 1);
    return {mpfr_get_exp(wide) == -16445 ? smallest : (negative ? -0.0L : 0.0L), 0};
  }
  // Rounded within the Extended format's exponents, denormals included.
  mpfr_set_emin(-16444);
  mpfr_set_emax(16384);
  const int t = mpfr_set(narrow, wide, MPFR_RNDN);
  mpfr_subnormalize(narrow, t, MPFR_RNDN);
  Reference r{mpfr_get_ld(narrow, MPFR_RNDN), 0};
  mpfr_set_emin(emin);
  mpfr_set_emax(emax);
  // The distance to the midpoint: the fraction of ulp left after the 64th
  // bit (or the denormal grid), measured from a half.
  if (mpfr_zero_p(wide) || mpfr_inf_p(wide) || mpfr_nan_p(wide)) return {r.Rounded, -1000};
  long exponent = mpfr_get_exp(wide);
  const long unitPower = std::max(exponent - 64, -16445L);
  mpfr_mul_2si(midpoint, wide, -unitPower, MPFR_RNDN);  // in ulps
  mpfr_abs(midpoint, midpoint, MPFR_RNDN);
  mpfr_frac(midpoint, midpoint, MPFR_RNDN);
  mpfr_sub_d(midpoint, midpoint, 0.5, MPFR_RNDN);
  mpfr_abs(midpoint, midpoint, MPFR_RNDN);
  long e2;
  const double mantissa = mpfr_get_d_2exp(&e2, midpoint, MPFR_RNDN);
  r.Distance = mantissa == 0 ? -1000 : std::log2(std::fabs(mantissa)) + static_cast<double>(e2);
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5 && !(argc == 6 && std::strcmp(argv[5], "structured") == 0)) {
    std::fprintf(stderr, "usage: %s FUNCTION COUNT SEED KEEP [structured]\n", argv[0]);
    return 2;
  }
  const Entry* entry = nullptr;
  for (const Entry& e : Entries)
    if (std::strcmp(e.Name, argv[1]) == 0) entry = &e;
  if (entry == nullptr) return 2;
  const long long count = std::atoll(argv[2]);
  std::mt19937_64 rng(std::strtoull(argv[3], nullptr, 10));
  const std::size_t keep = std::strtoull(argv[4], nullptr, 10);
  const bool structured = argc == 6;
  // The hardest so far, the easiest of them on top.
  std::priority_queue<std::pair<double, std::string>> hardest;
  std::set<std::string> kept;
  long long misrounded = 0;
  for (long long i = 0; i < count; ++i) {
    const Extended x = structured ? StructuredArgument(entry->Name, i, rng) : RandomArgument(entry->Name, rng);
    const Extended ours = entry->Ours(x);
    const Reference r = Compute(*entry, x);
    if (ExtendedHex(ours) != ExtendedHex(r.Rounded) && !(std::isnan(ours) && std::isnan(r.Rounded))) {
      if (++misrounded <= 20)
        std::fprintf(stderr, "%s(%s) gave %s, true %s\n", entry->Name, ExtendedHex(x).c_str(),
                     ExtendedHex(ours).c_str(), ExtendedHex(r.Rounded).c_str());
    }
    // Each argument once: near 1, the logarithm's random arguments repeat.
    if (hardest.size() < keep || r.Distance < hardest.top().first) {
      const std::string hex = ExtendedHex(x);
      if (kept.insert(hex).second) {
        hardest.emplace(r.Distance, hex);
        if (hardest.size() > keep) {
          kept.erase(hardest.top().second);
          hardest.pop();
        }
      }
    }
  }
  std::fprintf(stderr, "%s: %lld arguments, %lld misrounded, %llu accurate paths, %llu last paths\n",
               entry->Name, count, misrounded, static_cast<unsigned long long>(AccuratePathsTaken()),
               static_cast<unsigned long long>(LastPathsTaken()));
  std::vector<std::pair<double, std::string>> rows;
  for (; !hardest.empty(); hardest.pop()) rows.push_back(hardest.top());
  for (auto it = rows.rbegin(); it != rows.rend(); ++it)
    std::printf("%s %s %.2f\n", entry->Name, it->second.c_str(), it->first);
  return misrounded == 0 ? 0 : 1;
}
