/*
 * Builds each expression as text by recursive descent, with no tree and no value computed. Next
 * asks Expr for a sum or product chain, Expr joins Factors, Factor wraps a Primary, and Primary
 * returns to Expr for parentheses and function arguments with one less depth. All draws come from
 * the one engine Random, so adding, removing or reordering a draw changes what a seed gives from
 * there on.
 */
#pragma once
// Random expressions of the language's grammar, drawn as the parity corpus
// draws them (scripts/parity_corpus.py): numbers of every form the tokenizer
// reads, X and Y in either case, parentheses, the ten functions, the power,
// unary minus, MOD and the four operators, with now and then a slip (a
// character dropped, doubled or replaced) that makes a syntax error.

#include <cstdint>
#include <random>
#include <string>

namespace random_expressions {

class Generator {
 public:
  explicit Generator(std::uint64_t seed) : Random(seed) {}

  // One expression, depth 1 to 4; now and then damaged.
  std::string Next() {
    std::string text = Expr(Below(1, 5));
    if (Chance(0.08)) text = Damaged(text);
    return text;
  }

 private:
  // The upper bound is excluded, so high must be greater than low: Below(1, 5) gives 1 to 4.
  int Below(int low, int high) { return std::uniform_int_distribution<int>(low, high - 1)(Random); }
  long long Below(long long high) {
    return std::uniform_int_distribution<long long>(0, high - 1)(Random);
  }
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(Random) < p; }
  template <std::size_t N>
  const char* Pick(const char* const (&choices)[N]) {
    return choices[Below(0, static_cast<int>(N))];
  }
  static long long Power10(int n) {
    long long p = 1;
    while (n-- > 0) p *= 10;
    return p;
  }

  std::string Digits(int count) {
    std::string s;
    for (int i = 0; i < count; ++i) s += static_cast<char>('0' + Below(0, 10));
    return s;
  }

  std::string Number() {
    switch (Below(0, 8)) {
      case 0:
        return std::to_string(Below(0, 10));
      case 1:
        return std::to_string(Below(1, 10)) + Digits(Below(0, 24));
      case 2:
        // The fraction is below a power of ten from 10 to 10^11 and is printed without leading
        // zeros, so a drawn 5 gives .5 and not .05.
        return std::to_string(Below(0, 1000)) + "." + std::to_string(Below(Power10(Below(1, 12))));
      case 3:
        return "." + std::to_string(Below(1, 100000));
      case 4:
        return std::to_string(Below(1, 100)) + "E" + Pick({"", "+", "-"}) +
               std::to_string(Below(0, 5000));
      case 5:
        // Exponents from -4900 to -4959 straddle the bottom of the x87 extended range, where
        // results turn denormal and then zero.
        return std::to_string(Below(0, 10)) + "." + std::to_string(Below(0, 1000)) + "E-" +
               std::to_string(Below(4900, 4960));
      case 6:
        return std::to_string(Below(0, 100)) + ".";
      default:
        return "0." + Digits(Below(1, 40));
    }
  }

  std::string Name(const char* word) {
    std::string s;
    for (const char* c = word; *c != '\0'; ++c)
      s += Chance(0.3) ? static_cast<char>(*c - 'A' + 'a') : *c;
    return s;
  }

  std::string Primary(int depth) {
    static const char* const Functions[] = {"ABS", "ATAN", "COS", "EXP", "LN",
                                            "ROUND", "SIN", "SQR", "SQRT", "TRUNC"};
    const double roll = std::uniform_real_distribution<double>(0, 1)(Random);
    // Depth 0 or less forces a number, which ends the nesting; callers may therefore pass -1.
    if (depth <= 0 || roll < 0.35) return Number();
    if (roll < 0.6) return Name(Chance(0.5) ? "X" : "Y");
    if (roll < 0.75) return "(" + Expr(depth - 1) + ")";
    return Name(Pick(Functions)) + "(" + Expr(depth - 1) + ")";
  }

  std::string Factor(int depth) {
    std::string text = (Chance(0.15) ? "-" : "") + Primary(depth);
    const double roll = std::uniform_real_distribution<double>(0, 1)(Random);
    if (roll < 0.12) {
      // Depth does not stop a chain of powers, since Factor calls itself at any depth; the 0.12
      // chance does.
      text += Pick({"^", " ^ "}) + Factor(depth - 1);
    } else if (roll < 0.18) {
      text += " " + Name("MOD") + " " + Primary(depth - 1);
    }
    return text;
  }

  std::string Expr(int depth) {
    std::string text = Factor(depth);
    for (int n = Below(0, 3); n > 0; --n)
      text += Pick({"+", "-", "*", "/", " + ", " * "}) + Factor(depth - 1);
    return text;
  }

  std::string Damaged(const std::string& text) {
    const auto at = static_cast<std::size_t>(Below(0, static_cast<int>(text.size()) + 1));
    const int slip = Below(0, 3);
    // When at equals the length nothing is dropped, and the added 0 keeps substr within its
    // bounds.
    if (slip == 0 && !text.empty()) return text.substr(0, at) + text.substr(at + (at < text.size()));
    static const char Inserted[] = "()+*^!#Z.E ";
    static const char Replaced[] = "()+-*/^!#QZ,.E";
    // The -1 leaves out the literal's closing null character.
    if (slip == 1) return text.substr(0, at) + Inserted[Below(0, sizeof Inserted - 1)] + text.substr(at);
    return text.substr(0, at) + Replaced[Below(0, sizeof Replaced - 1)] +
           (at < text.size() ? text.substr(at + 1) : std::string());
  }

  std::mt19937_64 Random;
};

}  // namespace random_expressions
