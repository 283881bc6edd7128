// The tokenizer, token by token: kinds, lengths, positions, payloads, and the
// conversion of numbers.

#include <cstdlib>
#include <random>

#include "parser_fixture.h"
#include "parser_probe.h"

namespace {

using namespace parser_tables;
using Token = TFuncionParserProbe::Token;

struct TokenCase {
  const char* text;
  std::vector<Token> tokens;  // the last one is where reading stopped
};

Token Tok(int kind, int length, int position) { return {kind, length, position, 0, {}}; }
Token Num(Extended value, int length, int position) { return {tokValue, length, position, value, {}}; }
Token Fn(const char* name, int position, int kind = tokFunction) {
  return {kind, static_cast<int>(std::string(name).size()), position, 0, name};
}
Token End(int position) { return Tok(tokEnd, 0, position); }

const std::string k80Ones(80, '1');

const TokenCase TokenCases[] = {
    {"", {End(1)}},
    {"   ", {End(4)}},
    {"\t", {Tok(tokBad, 0, 1)}},                 // a tab is not a blank
    {"+-*/^()", {Tok(tokPlus, 1, 2), Tok(tokMinus, 1, 3), Tok(tokTimes, 1, 4), Tok(tokDivide, 1, 5),
                 Tok(tokPower, 1, 6), Tok(tokOpenParen, 1, 7), Tok(tokCloseParen, 1, 8), End(8)}},
    {"   +", {Tok(tokPlus, 1, 5), End(5)}},      // TokenLen leaves out the blanks
    {"!", {Tok(tokErrorMark, 0, 1)}},            // never consumed
    {"  !", {Tok(tokErrorMark, 0, 3)}},
    {"#", {Tok(tokBad, 0, 1)}},
    {"\xC3\xA9", {Tok(tokBad, 0, 1)}},           // a letter outside ASCII
    {"_X", {Tok(tokBad, 0, 1)}},
    {"5.", {Num(5, 2, 3), End(3)}},
    {".5", {Num(0.5L, 2, 3), End(3)}},
    {".", {Tok(tokBad, 0, 1)}},
    {".x", {Tok(tokBad, 0, 1)}},
    {".E1", {Tok(tokBad, 0, 1)}},
    {"1.2.3", {Num(1.2L, 3, 4), Num(0.3L, 2, 6), End(6)}},
    {"1..2", {Num(1, 2, 3), Num(0.2L, 2, 5), End(5)}},
    {"1. .", {Num(1, 2, 3), Tok(tokBad, 0, 4)}},
    {"1e3", {Num(1000, 3, 4), End(4)}},
    {"1E3", {Num(1000, 3, 4), End(4)}},
    {"1E+03", {Num(1000, 5, 6), End(6)}},
    {"2E-2", {Num(0.02L, 4, 5), End(5)}},
    {"5.E2", {Num(500, 4, 5), End(5)}},
    {".5e1", {Num(5, 4, 5), End(5)}},
    {"1E0001", {Num(10, 6, 7), End(7)}},
    {"1E12345", {Num(1e1234L, 6, 7), Num(5, 1, 8), End(8)}},  // four exponent digits at most
    {"1E9999", {Num(Inf, 6, 7), End(7)}},
    {"1E-9999", {Num(0, 7, 8), End(8)}},
    {"2E4932", {Num(Inf, 6, 7), End(7)}},
    {"0.000", {Num(0, 5, 6), End(6)}},
    {"007", {Num(7, 3, 4), End(4)}},
    {"12 34", {Num(12, 2, 3), Num(34, 2, 6), End(6)}},
    // 81 digits: an 80-digit number, then the last digit again.
    {"111111111111111111111111111111111111111111111111111111111111111111111111111111111",
     {Num(strtold(k80Ones.c_str(), nullptr), 80, 81), Num(1, 1, 82), End(82)}},
    {"sin", {Fn("SIN", 4), End(4)}},
    {"Sin", {Fn("SIN", 4), End(4)}},
    {"SIN", {Fn("SIN", 4), End(4)}},
    {"mod", {Fn("MOD", 4, tokMod), End(4)}},
    {"abs atan cos exp ln round sin sqrt sqr trunc MoD",
     {Fn("ABS", 4), Fn("ATAN", 9), Fn("COS", 13), Fn("EXP", 17), Fn("LN", 20), Fn("ROUND", 26),
      Fn("SIN", 30), Fn("SQRT", 35), Fn("SQR", 39), Fn("TRUNC", 45), Fn("MOD", 49, tokMod), End(49)}},
    {"SIN(2)", {Fn("SIN", 4), Tok(tokOpenParen, 1, 5), Num(2, 1, 6), Tok(tokCloseParen, 1, 7), End(7)}},
    {"2MOD 3", {Num(2, 1, 2), Fn("MOD", 5, tokMod), Num(3, 1, 7), End(7)}},
    {"2MOD3", {Num(2, 1, 2), Tok(tokBad, 0, 6)}},  // MOD3 is a name,
    // Unknown names are bad tokens that leave Position after them.
    {"SINX", {Tok(tokBad, 0, 5)}},
    {"SIN2", {Tok(tokBad, 0, 5)}},
    {"ROUNDS", {Tok(tokBad, 0, 7)}},
    {"X", {Num(2, 1, 2), End(2)}},
    {"X_1", {Tok(tokBad, 0, 4)}},
    // A failed conversion: Position where the conversion stopped.
    {"2E", {Tok(tokBad, -1, 3)}},
    {"2E+", {Tok(tokBad, -1, 4)}},
    {"2Ex", {Tok(tokBad, -1, 3)}},
    {"2e-", {Tok(tokBad, -1, 4)}},
    {".5E", {Tok(tokBad, -1, 4)}},
    {"1 + 2E+ 3", {Num(1, 1, 2), Tok(tokPlus, 1, 4), Tok(tokBad, -1, 8)}},
};

void PrintTo(const TokenCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class TokenizerTest : public ParserTest, public ::testing::WithParamInterface<TokenCase> {};

TEST_P(TokenizerTest, ReadsTheTokens) {
  const std::vector<Token> got = TFuncionParserProbe::Tokens(parser, GetParam().text);
  const std::vector<Token>& want = GetParam().tokens;
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(got[i].kind, want[i].kind);
    EXPECT_EQ(got[i].length, want[i].length);
    EXPECT_EQ(got[i].position, want[i].position);
    if (want[i].kind == tokValue) {
      EXPECT_EQ(Bits(got[i].value), Bits(want[i].value));
    }
    EXPECT_EQ(got[i].name, want[i].name);
  }
}
INSTANTIATE_TEST_SUITE_P(Tokens, TokenizerTest, ::testing::ValuesIn(TokenCases));

TEST_F(ParserTest, FailedConversionSetsCodeSevenAndMathError) {
  for (const char* text : {"2E", "2E+", "2Ex", "2e-", ".5E"}) {
    SCOPED_TRACE(text);
    TFuncionParserProbe::Tokens(parser, text);
    EXPECT_EQ(parser.ErrorCode(), 7);
    EXPECT_TRUE(parser.MathError());
  }
}

// The working string holds 80 characters; what does not fit is read again as
// the next token, and a leading "." gets a "0" that may push the last
// character out.
TEST_F(ParserTest, NumberTextIsCutAtEightyCharacters) {
  const std::string digits78(78, '5');
  // "." + 78 digits + "E" is 80 characters; the "0" in front pushes the "E"
  // out, so the number converts, and all 80 characters are consumed.
  auto t = TFuncionParserProbe::Tokens(parser, Join({".", digits78, "E"}));
  ASSERT_EQ(t.size(), 2u);
  EXPECT_EQ(t[0].kind, tokValue);
  EXPECT_EQ(t[0].length, 80);
  EXPECT_EQ(Bits(t[0].value), Bits(strtold(Join({"0.", digits78}).c_str(), nullptr)));
  EXPECT_EQ(t[1].kind, tokEnd);

  // "." + 76 digits + "E+5": the cut takes the exponent's only digit, so the
  // conversion fails at the "5".
  t = TFuncionParserProbe::Tokens(parser, Join({".", std::string(76, '5'), "E+5"}));
  EXPECT_EQ(parser.ErrorCode(), 7);
  EXPECT_EQ(t.back().position, 80);

  // 80 digits, then "E5": the exponent no longer fits, so the name E5 follows.
  t = TFuncionParserProbe::Tokens(parser, Join({k80Ones, "E5"}));
  ASSERT_GE(t.size(), 2u);
  EXPECT_EQ(t[0].kind, tokValue);
  EXPECT_EQ(t[0].position, 81);
  EXPECT_EQ(t[1].kind, tokBad);  // no variable E5
  EXPECT_EQ(t[1].position, 83);

  // 77 digits and "E+1" fill the string; the exponent's further digits are
  // stepped over and read again.
  t = TFuncionParserProbe::Tokens(parser, Join({std::string(77, '1'), "E+123"}));
  ASSERT_EQ(t.size(), 3u);
  EXPECT_EQ(Bits(t[0].value), Bits(strtold(Join({std::string(77, '1'), "E+1"}).c_str(), nullptr)));
  EXPECT_EQ(t[0].position, 81);
  EXPECT_EQ(Bits(t[1].value), Bits(23.0L));
}

// Numbers convert to the nearest Extended: compared with the C library's
// correctly rounded conversion over many shapes of number.
TEST(NumberConversion, MatchesCorrectRounding) {
  TFuncionParser p;
  std::mt19937_64 rng(20240601);
  const char* fixed[] = {"0.1", "0.3", "3.14159265358979323846264338327950288", "1E-4950",
                         "123456789012345678901234567890", "9007199254740993", "18446744073709551615",
                         "18446744073709551617", "1.0000000000000000000540E+2466", "4.9E-4951",
                         "1.18973149535723176502E+4932", "1.18973149535723176509E+4932",
                         "0.000000000000000000000000000001", "9999999999999999999.5"};
  auto check = [&](const std::string& text) {
    p.Funcion = text;
    p.Parse();
    ASSERT_FALSE(p.ParseFailed()) << text;
    EXPECT_EQ(Bits(p.ParseValue()), Bits(strtold(text.c_str(), nullptr))) << text;
  };
  for (const char* text : fixed) check(text);
  for (int n = 0; n < 20000; ++n) {
    std::string text;
    const int digits = 1 + static_cast<int>(rng() % 24);
    const int dot = static_cast<int>(rng() % (digits + 2));
    for (int i = 0; i < digits; ++i) {
      if (i == dot) text += '.';
      text += static_cast<char>('0' + rng() % 10);
    }
    if (rng() % 2) {
      text += 'E';
      text += std::to_string(static_cast<int>(rng() % 80) - 40);
    }
    check(text);
  }
}

}  // namespace
