#pragma once
// Shared by the parser tests: a parser whose variables come from a small
// table, with every event call recorded, and helpers for exact comparisons.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <initializer_list>
#include <vector>

#include "funcion_parser.h"

// Exact values compare as their 20 hex digits, so that failures show them.
inline std::string Bits(Extended v) { return ExtendedHex(v); }

// Concatenates texts. (GCC 12 at -O2 warns falsely, -Wrestrict, about
// "literal" + std::string.)
inline std::string Join(std::initializer_list<std::string_view> parts) {
  std::string s;
  for (std::string_view p : parts) s.append(p.data(), p.size());
  return s;
}

inline constexpr Extended Inf = std::numeric_limits<Extended>::infinity();
inline constexpr Extended NaN = std::numeric_limits<Extended>::quiet_NaN();

class ParserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    parser.OnPideVariable = [this](TObject* Sender, std::string_view Variable, Extended& Valor,
                                   bool& Found) {
      EXPECT_EQ(Sender, &parser);
      foundOnEntry.push_back(Found);
      asked.emplace_back(Variable);
      const auto it = vars.find(std::string(Variable));
      if (it != vars.end()) {
        Valor = it->second;
        Found = true;
      }
    };
    parser.OnParserError = [this](TObject* Sender, int ParseError) {
      EXPECT_EQ(Sender, &parser);
      errors.push_back(ParseError);
    };
  }

  // Parses text, with the recordings of the previous parse cleared.
  void Parse(const std::string& text) {
    asked.clear();
    foundOnEntry.clear();
    errors.clear();
    parser.Funcion = text;
    parser.Parse();
  }

  // The published outcome must be consistent whatever else a test checks.
  void ExpectConsistentOutcome() {
    if (parser.ParseFailed()) {
      EXPECT_EQ(Bits(parser.ParseValue()), Bits(0.0L));
    }
    EXPECT_EQ(parser.ParseFailed(), parser.ErrorCode() != 0 || parser.MathError());
    if (parser.ErrorCode() != 0) {
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_EQ(errors[0], parser.ErrorCode());
    } else {
      EXPECT_TRUE(errors.empty());
    }
  }

  TFuncionParser parser;
  std::map<std::string, Extended> vars{{"X", 2.0L}, {"x", 2.0L}, {"Y", 3.0L}, {"y", 3.0L}};
  std::vector<std::string> asked;
  std::vector<bool> foundOnEntry;
  std::vector<int> errors;
};
