// Writes tests/core/soft_extended_cases.inc: SoftExtended's edge cases with
// the x87's results, computed here on the hardware under the start-up control
// word. Run on x86 by the regen target after changing the operands below
// (tools/README.md); the test compares SoftExtended with the stored bits on
// every processor.

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "x87_reference.h"

namespace {

namespace hw = x87_reference;

struct Named {
  const char* Name;
  std::uint16_t SignExponent;
  std::uint64_t Significand;
};

// Every binary operation is tried on every pair of these.
const Named Core[] = {
    {"+0", 0x0000, 0},
    {"-0", 0x8000, 0},
    {"min denormal", 0x0000, 0x0000000000000001},
    {"-max denormal", 0x8000, 0x7FFFFFFFFFFFFFFF},
    {"min normal", 0x0001, 0x8000000000000000},
    {"1", 0x3FFF, 0x8000000000000000},
    {"-1.5", 0xBFFF, 0xC000000000000000},
    {"1 + ulp", 0x3FFF, 0x8000000000000001},
    {"max", 0x7FFE, 0xFFFFFFFFFFFFFFFF},
    {"-max", 0xFFFE, 0xFFFFFFFFFFFFFFFF},
    {"+inf", 0x7FFF, 0x8000000000000000},
    {"-inf", 0xFFFF, 0x8000000000000000},
    {"default NaN", 0xFFFF, 0xC000000000000000},
    {"+qNaN 1", 0x7FFF, 0xC000000000000001},
    {"+sNaN 1", 0x7FFF, 0x8000000000000001},
    {"-sNaN 2", 0xFFFF, 0x8000000000000002},
    {"unnormal", 0x3FFF, 0x4000000000000000},
    {"pseudo-inf", 0x7FFF, 0x0000000000000000},
};

struct Pair {
  const char* Name;  // what the pair tests
  const char* Op;    // "add", "sub", "mul" or "div"
  Named A;
  Named B;
};

// Pairs aimed at one rounding or range edge each.
const Pair Targeted[] = {
    {"tie at the 64th bit, even stays", "add", {"1", 0x3FFF, 0x8000000000000000}, {"2^-64", 0x3FBF, 0x8000000000000000}},
    {"tie at the 64th bit, odd goes up", "add", {"1 + ulp", 0x3FFF, 0x8000000000000001}, {"2^-64", 0x3FBF, 0x8000000000000000}},
    {"just above the tie", "add", {"1", 0x3FFF, 0x8000000000000000}, {"2^-64 + a bit", 0x3FBF, 0x8000000000000001}},
    {"just below the tie", "add", {"1", 0x3FFF, 0x8000000000000000}, {"2^-64 - a bit", 0x3FBE, 0xFFFFFFFFFFFFFFFF}},
    {"far below: sticky only", "add", {"1", 0x3FFF, 0x8000000000000000}, {"2^-200", 0x3F37, 0x8000000000000000}},
    {"carry into the next binade", "add", {"2 - ulp", 0x3FFF, 0xFFFFFFFFFFFFFFFF}, {"2^-64", 0x3FBF, 0x8000000000000000}},
    {"borrow out of the binade", "sub", {"1", 0x3FFF, 0x8000000000000000}, {"2^-65", 0x3FBE, 0x8000000000000000}},
    {"borrow, sticky below", "sub", {"1", 0x3FFF, 0x8000000000000000}, {"2^-200", 0x3F37, 0x8000000000000000}},
    {"exact cancellation gives +0", "sub", {"1.5", 0x3FFF, 0xC000000000000000}, {"1.5", 0x3FFF, 0xC000000000000000}},
    {"cancellation to a denormal", "sub", {"min normal + ulp", 0x0001, 0x8000000000000001}, {"min normal", 0x0001, 0x8000000000000000}},
    {"denormals add to a normal", "add", {"max denormal", 0x0000, 0x7FFFFFFFFFFFFFFF}, {"min denormal", 0x0000, 0x0000000000000001}},
    {"max + half ulp: tie rounds to inf", "add", {"max", 0x7FFE, 0xFFFFFFFFFFFFFFFF}, {"half ulp of max", 0x7FBE, 0x8000000000000000}},
    {"max + under half ulp stays", "add", {"max", 0x7FFE, 0xFFFFFFFFFFFFFFFF}, {"under half ulp", 0x7FBD, 0xFFFFFFFFFFFFFFFF}},
    {"overflow of a product", "mul", {"2^8192", 0x5FFF, 0x8000000000000000}, {"2^8192", 0x5FFF, 0x8000000000000000}},
    {"largest product below overflow", "mul", {"max", 0x7FFE, 0xFFFFFFFFFFFFFFFF}, {"1 - ulp/2", 0x3FFE, 0xFFFFFFFFFFFFFFFF}},
    {"min normal halved: denormal", "mul", {"min normal", 0x0001, 0x8000000000000000}, {"0.5", 0x3FFE, 0x8000000000000000}},
    {"min denormal halved: tie to 0", "mul", {"min denormal", 0x0000, 0x0000000000000001}, {"0.5", 0x3FFE, 0x8000000000000000}},
    {"min denormal * 0.75 rounds up", "mul", {"min denormal", 0x0000, 0x0000000000000001}, {"0.75", 0x3FFE, 0xC000000000000000}},
    {"3 min denormal halved: tie to even 2", "mul", {"3 min denormal", 0x0000, 0x0000000000000003}, {"0.5", 0x3FFE, 0x8000000000000000}},
    {"-min denormal * 0.25: -0", "mul", {"-min denormal", 0x8000, 0x0000000000000001}, {"0.25", 0x3FFD, 0x8000000000000000}},
    {"denormal result rounds up to min normal", "mul", {"max denormal", 0x0000, 0x7FFFFFFFFFFFFFFF}, {"1 + ulp", 0x3FFF, 0x8000000000000001}},
    {"denormal times 2^100", "mul", {"denormal", 0x0000, 0x0000123456789ABC}, {"2^100", 0x4063, 0x8000000000000000}},
    {"far below the denormals: 0", "mul", {"min normal", 0x0001, 0x8000000000000000}, {"2^-100", 0x3F9B, 0x8000000000000000}},
    {"one third", "div", {"1", 0x3FFF, 0x8000000000000000}, {"3", 0x4000, 0xC000000000000000}},
    {"two thirds", "div", {"2", 0x4000, 0x8000000000000000}, {"3", 0x4000, 0xC000000000000000}},
    {"quotient just under 1", "div", {"1", 0x3FFF, 0x8000000000000000}, {"1 + ulp", 0x3FFF, 0x8000000000000001}},
    {"quotient into the denormals", "div", {"min normal", 0x0001, 0x8000000000000000}, {"3", 0x4000, 0xC000000000000000}},
    {"quotient overflows", "div", {"max", 0x7FFE, 0xFFFFFFFFFFFFFFFF}, {"0.5", 0x3FFE, 0x8000000000000000}},
    {"denormal divisor", "div", {"1", 0x3FFF, 0x8000000000000000}, {"min denormal", 0x0000, 0x0000000000000001}},
    {"signed zero quotient", "div", {"-1", 0xBFFF, 0x8000000000000000}, {"+inf", 0x7FFF, 0x8000000000000000}},
    {"NaNs of equal payload, signs differ", "add", {"+qNaN", 0x7FFF, 0xC000000000000000}, {"-qNaN", 0xFFFF, 0xC000000000000000}},
    {"NaNs of equal payload, both negative", "mul", {"-qNaN 5", 0xFFFF, 0xC000000000000005}, {"-qNaN 5", 0xFFFF, 0xC000000000000005}},
    {"quiet NaN wins over a larger signalling one", "add", {"+qNaN 1", 0x7FFF, 0xC000000000000001}, {"-sNaN big", 0xFFFF, 0xBFFFFFFFFFFFFFFF}},
    {"larger signalling payload wins", "sub", {"+sNaN 1", 0x7FFF, 0x8000000000000001}, {"+sNaN 9", 0x7FFF, 0x8000000000000009}},
    {"pseudo-NaN beats a NaN", "div", {"pseudo-NaN", 0x7FFF, 0x4000000000000001}, {"+qNaN 1", 0x7FFF, 0xC000000000000001}},
};

// Unary operations and conversions are tried on all of these.
const Named UnaryExtra[] = {
    {"0.5", 0x3FFE, 0x8000000000000000},
    {"-0.5", 0xBFFE, 0x8000000000000000},
    {"1.5", 0x3FFF, 0xC000000000000000},
    {"2.5", 0x4000, 0xA000000000000000},
    {"-2.5 + a bit", 0xC000, 0xA000000000000001},
    {"0.4999...", 0x3FFD, 0xFFFFFFFFFFFFFFFF},
    {"2^62 + 0.5", 0x403D, 0x8000000000000001},
    {"2^31 - 0.5", 0x401D, 0xFFFFFFFF00000000},
    {"-2^31", 0xC01E, 0x8000000000000000},
    {"2^31", 0x401E, 0x8000000000000000},
    {"-2^63", 0xC03E, 0x8000000000000000},
    {"2^63", 0x403E, 0x8000000000000000},
    {"2^64 - 1", 0x403E, 0xFFFFFFFFFFFFFFFF},
    {"2", 0x4000, 0x8000000000000000},
    {"4", 0x4001, 0x8000000000000000},
    {"double max + half ulp", 0x43FE, 0xFFFFFFFFFFFFFC00},
    {"double max + under half ulp", 0x43FE, 0xFFFFFFFFFFFFFBFF},
    {"double min denormal / 2", 0x3BCC, 0x8000000000000000},
    {"double min denormal * 0.75", 0x3BCC, 0xC000000000000000},
    {"double denormal tie", 0x3BCE, 0xA000000000000000},
    {"float max + half ulp", 0x407E, 0xFFFFFF8000000000},
    {"float min normal - a bit", 0x3F80, 0xFFFFFFFFFFFFFFFF},
    {"float denormal", 0x3F6A, 0x8000000000000000},
};

// Doubles and 64-bit integers loaded into the format.
const struct {
  const char* Name;
  std::uint64_t Bits;
} Loads[] = {
    {"+0", 0x0000000000000000}, {"-0", 0x8000000000000000},
    {"1", 0x3FF0000000000000}, {"min denormal", 0x0000000000000001},
    {"max denormal", 0x000FFFFFFFFFFFFF}, {"max", 0x7FEFFFFFFFFFFFFF},
    {"-inf", 0xFFF0000000000000}, {"quiet NaN", 0x7FF8000000000001},
    {"signalling NaN", 0x7FF0000000000001}, {"-default NaN", 0xFFF8000000000000},
};

std::string Hex(std::uint16_t se, std::uint64_t s) {
  char text[40];
  std::snprintf(text, sizeof text, "0x%04x, 0x%016" PRIx64, se, s);
  return text;
}

hw::X87 Value(const Named& n) { return hw::Make(n.SignExponent, n.Significand); }

hw::X87 Apply(const std::string& op, hw::X87 a, hw::X87 b) {
  if (op == "add") return hw::Add(a, b);
  if (op == "sub") return hw::Subtract(a, b);
  if (op == "mul") return hw::Multiply(a, b);
  return hw::Divide(a, b);
}

void Binary(const char* op, const Named& a, const Named& b, const std::string& comment) {
  const hw::X87 r = Apply(op, Value(a), Value(b));
  std::printf("    {\"%s\", %s, %s, %s},  // %s\n", op, Hex(a.SignExponent, a.Significand).c_str(),
              Hex(b.SignExponent, b.Significand).c_str(),
              Hex(hw::SignExponentOf(r), hw::SignificandOf(r)).c_str(), comment.c_str());
}

template <class T>
std::uint64_t RawBits(T v) {
  std::uint64_t bits = 0;
  std::memcpy(&bits, &v, sizeof v);
  return bits;
}

void Unary(const Named& a) {
  const hw::X87 x = Value(a);
  const hw::X87 results[] = {hw::Sqrt(x), hw::RoundIntegral(x), hw::TruncateIntegral(x)};
  const char* names[] = {"sqrt", "round", "trunc"};
  for (int i = 0; i < 3; ++i) {
    std::printf("    {\"%s\", %s, 0, 0, %s},  // %s\n", names[i], Hex(a.SignExponent, a.Significand).c_str(),
                Hex(hw::SignExponentOf(results[i]), hw::SignificandOf(results[i])).c_str(), a.Name);
  }
  const std::uint64_t words[] = {RawBits(hw::ToInt32(x)), RawBits(hw::ToInt64(x)), RawBits(hw::ToDouble(x)),
                                 RawBits(hw::ToFloat(x))};
  const char* conversions[] = {"to_int32", "to_int64", "to_double", "to_float"};
  for (int i = 0; i < 4; ++i) {
    std::printf("    {\"%s\", %s, 0, 0, 0, 0x%016" PRIx64 "},  // %s\n", conversions[i],
                Hex(a.SignExponent, a.Significand).c_str(), words[i], a.Name);
  }
}

}  // namespace

int main() {
  hw::ControlWord startup(0x133F);
  std::printf(
      "// Generated by tools/soft_extended_cases.cpp on the x87 (control word 0x133F);\n"
      "// do not edit. Each row: operation, a (sign and exponent, significand), b, and\n"
      "// the x87's result (for conversions to integers and binary formats, the result's\n"
      "// bits in the last field).\n");
  for (const char* op : {"add", "sub", "mul", "div"}) {
    for (const Named& a : Core) {
      for (const Named& b : Core) Binary(op, a, b, std::string(a.Name) + " " + op + " " + b.Name);
    }
  }
  for (const Pair& p : Targeted) Binary(p.Op, p.A, p.B, p.Name);
  for (const Named& a : Core) Unary(a);
  for (const Named& a : UnaryExtra) Unary(a);
  for (const auto& load : Loads) {
    double d;
    std::memcpy(&d, &load.Bits, sizeof d);
    const hw::X87 r = hw::FromDouble(d);
    std::printf("    {\"from_double\", 0, 0x%016" PRIx64 ", 0, 0, %s},  // %s\n", load.Bits,
                Hex(hw::SignExponentOf(r), hw::SignificandOf(r)).c_str(), load.Name);
  }
  for (const std::int64_t i : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{1} << 62,
                               INT64_MIN, INT64_MAX}) {
    const hw::X87 r = hw::FromInt64(i);
    std::printf("    {\"from_int64\", 0, 0x%016" PRIx64 ", 0, 0, %s},  // %" PRId64 "\n",
                static_cast<std::uint64_t>(i), Hex(hw::SignExponentOf(r), hw::SignificandOf(r)).c_str(), i);
  }
  return 0;
}
