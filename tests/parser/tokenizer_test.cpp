// The tokenizer, token by token: kinds, lengths, positions, payloads, and the
// conversion of numbers.

#include <clocale>
#include <string>

#include "math_reference.h"
#include "parser_fixture.h"
#include "parser_probe.h"

namespace {

// The nearest Extended to a number of the stored reference table (NaN for a
// number missing there, which no comparison passes).
Extended Nearest(const std::string& text) {
  Extended value = NaN;
  for (const DecimalReferenceRow& row : DecimalReferenceRows) {
    if (text == row.Text) ExtendedFromHex(row.Nearest, value);
  }
  return value;
}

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
     {Num(Nearest(k80Ones), 80, 81), Num(1, 1, 82), End(82)}},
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
  EXPECT_EQ(Bits(t[0].value), Bits(Nearest(Join({"0.", digits78}))));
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
  EXPECT_EQ(Bits(t[0].value), Bits(Nearest(Join({std::string(77, '1'), "E+1"}))));
  EXPECT_EQ(t[0].position, 81);
  EXPECT_EQ(Bits(t[1].value), Bits(23.0L));
}

// Numbers convert to the nearest Extended: the stored table's shapes of
// number, the ends of the range and the halfway points between neighbours.
TEST(NumberConversion, GivesTheNearestExtended) {
  TFuncionParser p;
  for (const DecimalReferenceRow& row : DecimalReferenceRows) {
    p.Funcion = row.Text;
    p.Parse();
    ASSERT_FALSE(p.ParseFailed()) << row.Text;
    EXPECT_EQ(Bits(p.ParseValue()), row.Nearest) << row.Text;
  }
}

// The window's toolkit sets the user's locale, whose decimal separator may be
// ",": the numbers still read with ".", as in the "C" locale. The names are
// Debian's (after localedef -i de_DE -f UTF-8 de_DE.UTF-8) and Windows'.
class GermanLocaleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Saved = std::setlocale(LC_ALL, nullptr);
    for (const char* name :
         {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "German_Germany.1252", "de-DE"}) {
      if (std::setlocale(LC_ALL, name) != nullptr && *std::localeconv()->decimal_point == ',') {
        return;
      }
    }
    std::setlocale(LC_ALL, Saved.c_str());
    GTEST_SKIP() << "no German locale installed (on Debian: apt-get install locales; "
                    "localedef -i de_DE -f UTF-8 de_DE.UTF-8)";
  }
  void TearDown() override { std::setlocale(LC_ALL, Saved.c_str()); }

  std::string Saved;
};

TEST_F(GermanLocaleTest, NumbersReadWithAPoint) {
  TFuncionParser p;
  p.Funcion = "1.5";
  p.Parse();
  EXPECT_EQ(Bits(p.ParseValue()), Bits(1.5L));
  for (const DecimalReferenceRow& row : DecimalReferenceRows) {
    p.Funcion = row.Text;
    p.Parse();
    EXPECT_EQ(Bits(p.ParseValue()), row.Nearest) << row.Text;
  }
}

}  // namespace
