// The parser as its owner sees it: grammar and values, syntax errors with
// their positions, the stop on "!", the events, and the life of one Parse.

#include <stdexcept>

#include "allocation_counter.h"

#include "parser_fixture.h"
#include "parser_probe.h"

namespace {

struct ValueCase {
  const char* text;
  Extended value;
};

// Results that are exact, compared bit for bit. X is 2 and Y is 3.
const ValueCase ExactValues[] = {
    {"1 + 2 * 3 - 4 / 2", 5},
    {"8 - 3 - 2", 3},               // - groups to the left
    {"12 / 3 / 2", 2},              // / groups to the left
    {"(1 + 2) * 3", 9},
    {"10 - 2 * 3", 4},
    {"2 * -3", -6},                 // unary minus after an infix operator
    {"2 - -3", 5},
    {"-(-3)", 3},
    {"(-3)", -3},
    {"-2 * 3", -6},
    {"-X + Y", 1},
    {"X MOD 3", 2},
    {"7 MOD 4 MOD 3", 0},           // MOD groups to the left
    {"7 MOD 4 * 2", 6},             // and binds tighter than *
    {"2 + 7 MOD 4", 5},             // a MOD chain may open the Term after +
    {"(7 MOD 4)", 3},
    {"ABS(7 MOD 4 - 5)", 2},
    {"1 ^ 1 ^ 1 ^ 1 ^ 1 ^ 1 ^ 1", 1},  // six ^ fit the stack
    {"((((((((((((1))))))))))))", 1},  // twelve nested parentheses fit
    {"1+2", 3},
    {"   42   ", 42},
    {"X*X+Y*Y", 13},
    {"(X*X+Y*Y)-3", 10},
    {"ABS(ABS(-3) - 5)", 2},
    {"SQRT(X * 8)", 4},
};

void PrintTo(const ValueCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ExactValueTest : public ParserTest, public ::testing::WithParamInterface<ValueCase> {};

TEST_P(ExactValueTest, GivesTheExactValue) {
  Parse(GetParam().text);
  EXPECT_FALSE(parser.ParseFailed());
  EXPECT_EQ(parser.ErrorCode(), 0);
  EXPECT_FALSE(parser.MathError());
  EXPECT_EQ(Bits(parser.ParseValue()), Bits(GetParam().value));
  ExpectConsistentOutcome();
}
INSTANTIATE_TEST_SUITE_P(Grammar, ExactValueTest, ::testing::ValuesIn(ExactValues));

// A power is e^(exponent * ln base), so its results are near, not exact.
TEST_F(ParserTest, PowerGroupsToTheRightAndTakesASignedExponent) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"2 ^ 3 ^ 2", 512.0},  // 2 ^ 9, not 8 ^ 2
      {"2 ^ -2", 0.25},
      {"2 * 3 ^ 2", 18.0},   // ^ binds tighter than *
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    Parse(c.text);
    ASSERT_FALSE(parser.ParseFailed());
    EXPECT_NEAR(static_cast<double>(parser.ParseValue()), c.value, c.value * 1e-15);
  }
}

TEST_F(ParserTest, BothOperandsOfModMayBePowers) {
  Parse("7 MOD 2 ^ 3");  // 7 MOD 8
  ASSERT_FALSE(parser.ParseFailed());
  EXPECT_EQ(parser.ParseValue(), 7);
  Parse("2 ^ 3 MOD 3");  // (2 ^ 3) MOD 3
  ASSERT_FALSE(parser.ParseFailed());
  EXPECT_EQ(parser.ParseValue(), 2);
}

TEST_F(ParserTest, UnaryMinusBindsTighterThanPower) {
  Parse("-2 ^ 2");  // (-2) ^ 2: a base that is not positive fails
  EXPECT_TRUE(parser.ParseFailed());
  EXPECT_TRUE(parser.MathError());
  EXPECT_EQ(parser.ErrorCode(), 0);
  ExpectConsistentOutcome();
}

struct SyntaxErrorCase {
  const char* text;
  int code;
  int position;
};

const SyntaxErrorCase SyntaxErrors[] = {
    {"", 3, 1},
    {"    ", 3, 5},            // nothing but blanks
    {"- -2", 3, 3},            // unary minus cannot be doubled
    {"2 ** 3", 3, 4},          // at the second *
    {"- !", 3, 3},             // "!" after a unary minus is a plain error
    {"2 + .", 3, 5},           // a lone "." is a bad token
    {"2 * Z", 3, 6},           // unknown name: after it
    {"2 * _X", 3, 5},          // "_" cannot start a name
    {"2 * \xC3\xA9", 3, 5},    // nor can a letter outside ASCII
    {"2 +\t1", 3, 4},          // a tab is not a blank
    {"SQRT(-1) + )", 3, 12},   // the syntax error still found after a math error
    {"((((((((((((((", 3, 15},  // fourteen "(" fill the stack, then the end
    {"2 3", 4, 3},
    {"2)", 4, 2},
    {"2 !", 4, 3},
    {"X Y", 4, 3},
    {"2 * 7 MOD 4", 4, 7},     // a MOD chain cannot follow *
    {"2 / 3 MOD 2", 4, 7},
    {"1.2.3", 4, 4},           // 1.2 followed by .3
    {"2 (", 4, 3},
    {"SIN X", 5, 5},
    {"SIN", 5, 4},
    {"sin !", 5, 5},
    {"MOD", 3, 1},
    {"(2", 6, 3},
    {"(2 3)", 6, 4},
    {"SIN(2 !", 6, 7},
    {"ABS(2 MOD)", 3, 10},     // MOD wants its right operand
    // A full stack: the refused entry's token is followed by one more read,
    // so Position is past the token after it.
    {"(((((((((((((1)))))))))))))", 1, 17},  // the push of the first ")"
    {"1^1^1^1^1^1^1^1", 1, 16},              // the eighth operand; the end
    {"(((((((((((((((1", 1, 17},             // a fifteenth "(" in a row
};

void PrintTo(const SyntaxErrorCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class SyntaxErrorTest : public ParserTest, public ::testing::WithParamInterface<SyntaxErrorCase> {};

TEST_P(SyntaxErrorTest, ReportsCodeAndPosition) {
  Parse(GetParam().text);
  EXPECT_TRUE(parser.ParseFailed());
  EXPECT_EQ(parser.ErrorCode(), GetParam().code);
  EXPECT_EQ(parser.Position(), GetParam().position);
  EXPECT_EQ(errors, std::vector<int>{GetParam().code});
  ExpectConsistentOutcome();
}
INSTANTIATE_TEST_SUITE_P(Driver, SyntaxErrorTest, ::testing::ValuesIn(SyntaxErrors));

// "!" where an operand is expected ends the parse as an evaluation error:
// no code, no event, nothing after it read.
TEST_F(ParserTest, ErrorMarkWhereAnOperandIsExpectedStops) {
  for (const char* text : {"!", "2 + !", "(!", "SIN(!", "2 MOD !", "2 ^ !", "! 2 3", "2 * ! X"}) {
    SCOPED_TRACE(text);
    Parse(text);
    EXPECT_TRUE(parser.ParseFailed());
    EXPECT_TRUE(parser.MathError());
    EXPECT_EQ(parser.ErrorCode(), 0);
    EXPECT_TRUE(asked.empty());
    ExpectConsistentOutcome();
  }
}

TEST_F(ParserTest, BadNumberEndsTheParseAtOnce) {
  Parse("2E+X");  // nothing after the failed number is read
  EXPECT_EQ(parser.ErrorCode(), 7);
  EXPECT_TRUE(parser.MathError());
  EXPECT_EQ(parser.Position(), 4);
  EXPECT_TRUE(asked.empty());
  EXPECT_EQ(errors, std::vector<int>{7});
  Parse("X * 2E )");
  EXPECT_EQ(parser.ErrorCode(), 7);
  EXPECT_EQ(parser.Position(), 7);
  ExpectConsistentOutcome();
}

TEST_F(ParserTest, MathErrorDoesNotStopTheParse) {
  Parse("1 + SQRT(-1) * 2");
  EXPECT_TRUE(parser.ParseFailed());
  EXPECT_TRUE(parser.MathError());
  EXPECT_EQ(parser.ErrorCode(), 0);
  Parse("LN(0) + X");  // the variable after the failure is still asked for
  EXPECT_EQ(asked, std::vector<std::string>{"X"});
  EXPECT_TRUE(parser.MathError());
  ExpectConsistentOutcome();
}

TEST_F(ParserTest, VariablesAreAskedInTextOrderAsWritten) {
  vars["X_1"] = 1;
  vars["SINX"] = 1;
  Parse("X + y * X_1 - sin(SINX) mod 2 + x + X");
  EXPECT_FALSE(parser.ParseFailed());
  EXPECT_EQ(asked, (std::vector<std::string>{"X", "y", "X_1", "SINX", "x", "X"}));
  EXPECT_EQ(foundOnEntry, std::vector<bool>(6, false));
}

TEST_F(ParserTest, FoundDecidesBetweenAValueAndABadToken) {
  Parse("Q + 1");  // the handler does not know Q
  EXPECT_EQ(parser.ErrorCode(), 3);
  EXPECT_EQ(parser.Position(), 2);
  parser.OnPideVariable = [](TObject*, std::string_view, Extended& Valor, bool& Found) {
    Valor = 7;
    Found = true;
  };
  Parse("Q + 1");
  EXPECT_FALSE(parser.ParseFailed());
  EXPECT_EQ(parser.ParseValue(), 8);
}

// Valor refers to the current token's value: a handler that sets Found but
// writes nothing leaves the token with what that value held, the last number
// or name read, or the last value a reduction computed there. The driver
// keeps reductions' values in the stack, so this shows it brings CurToken up
// to date before a handler sees it.
TEST_F(ParserTest, AHandlerThatWritesNothingLeavesTheCurrentValue) {
  parser.OnPideVariable = [](TObject*, std::string_view, Extended&, bool& Found) {
    Found = true;
  };
  const struct {
    const char* text;
    Extended value;
  } cases[] = {
      {"5 + X", 10},          // the 5 just read
      {"2 * 3 + X", 12},      // Term -> Term * Factor left 6
      {"(2 + 3) * X", 25},    // Primary -> ( Expr ) left 5
      {"ABS(-2) + X", 4},     // Signed -> - Operand, then the function: 2
      {"7 - 2 - X * 1", 0},   // 7 - 2 = 5, X = 5
      {"2 ^ 3 + X * 1", 16},  // e^(3 ln 2), about 8
      {"SIN(0) + 9 MOD 5 + X", 8},
  };
  for (const auto& c : cases) {
    Parse(c.text);
    ASSERT_FALSE(parser.ParseFailed()) << c.text;
    EXPECT_NEAR(static_cast<double>(parser.ParseValue()), static_cast<double>(c.value), 1e-15)
        << c.text;
  }
}

TEST_F(ParserTest, WithoutAVariableHandlerEveryNameIsBad) {
  parser.OnPideVariable = nullptr;
  Parse("X+1");
  EXPECT_EQ(parser.ErrorCode(), 3);
  EXPECT_EQ(errors, std::vector<int>{3});
  Parse("SIN(0)");  // keywords need no handler
  EXPECT_FALSE(parser.ParseFailed());
}

TEST_F(ParserTest, WithoutAnErrorHandlerTheFlagsStillTell) {
  parser.OnParserError = nullptr;
  parser.Funcion = "(2";
  parser.Parse();
  EXPECT_TRUE(parser.ParseFailed());
  EXPECT_EQ(parser.ErrorCode(), 6);
  EXPECT_EQ(parser.ParseValue(), 0);
}

TEST_F(ParserTest, ErrorEventComesBeforeTheResultIsSet) {
  Parse("5");
  ASSERT_EQ(parser.ParseValue(), 5);
  bool failedSeen = true;
  Extended valueSeen = 0;
  parser.OnParserError = [&](TObject*, int) {
    failedSeen = parser.ParseFailed();
    valueSeen = parser.ParseValue();
  };
  Parse("(2");
  EXPECT_FALSE(failedSeen);
  EXPECT_EQ(valueSeen, 5);
  EXPECT_TRUE(parser.ParseFailed());
  EXPECT_EQ(parser.ParseValue(), 0);
}

TEST_F(ParserTest, EveryParseStartsAfresh) {
  for (const char* text : {"(2", "SQRT(-1)", "!", "2E", "2*X", "SIN(X)+Cos(Y)", "1 / 0"}) {
    SCOPED_TRACE(text);
    Parse(text);
    const bool failed = parser.ParseFailed();
    const std::string value = Bits(parser.ParseValue());
    const int code = parser.ErrorCode();
    const int position = parser.Position();
    const auto askedFirst = asked;
    Parse("1+1");  // something else in between
    ASSERT_FALSE(parser.ParseFailed());
    Parse(text);
    EXPECT_EQ(parser.ParseFailed(), failed);
    EXPECT_EQ(Bits(parser.ParseValue()), value);
    EXPECT_EQ(parser.ErrorCode(), code);
    EXPECT_EQ(parser.Position(), position);
    EXPECT_EQ(asked, askedFirst);
  }
}

TEST_F(ParserTest, AFreshParserIsZero) {
  TFuncionParser fresh;
  EXPECT_TRUE(fresh.Funcion.empty());
  EXPECT_FALSE(fresh.ParseFailed());
  EXPECT_EQ(Bits(fresh.ParseValue()), Bits(0.0L));
  EXPECT_EQ(fresh.ErrorCode(), 0);
  EXPECT_FALSE(fresh.MathError());
  EXPECT_EQ(fresh.Position(), 0);
}

// Position is 16 bits and must be able to point one past the end: a longer
// text is refused before anything is read, as error 2.
TEST_F(ParserTest, TooLongATextFailsCleanly) {
  const std::size_t limit = TFuncionParser::MaxFuncionLength;
  Parse(Join({"X", std::string(limit, ' ')}));
  EXPECT_TRUE(parser.ParseFailed());
  EXPECT_EQ(parser.ErrorCode(), 2);
  EXPECT_EQ(parser.Position(), 1);
  EXPECT_EQ(errors, std::vector<int>{2});
  EXPECT_TRUE(asked.empty());
  ExpectConsistentOutcome();

  Parse(std::string(200000, '('));
  EXPECT_EQ(parser.ErrorCode(), 2);
  EXPECT_EQ(parser.Position(), 1);

  // The longest text accepted still reaches its end without wrapping.
  Parse(Join({"X", std::string(limit - 1, ' ')}));
  EXPECT_FALSE(parser.ParseFailed());
  EXPECT_EQ(parser.ParseValue(), 2);
  EXPECT_EQ(parser.Position(), limit + 1);
  Parse(Join({std::string(limit - 1, ' '), "("}));
  EXPECT_EQ(parser.ErrorCode(), 3);
  EXPECT_EQ(parser.Position(), limit + 1);
}

// A handler that changes Funcion during a parse must not make the parser read
// freed or foreign memory (the sanitizer build checks this).
TEST_F(ParserTest, HandlerThatChangesTheTextIsSafe) {
  parser.OnPideVariable = [this](TObject*, std::string_view, Extended& Valor, bool& Found) {
    parser.Funcion = "";
    parser.Funcion.shrink_to_fit();
    Valor = 1;
    Found = true;
  };
  parser.Funcion = "X + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1 + 1";
  parser.Parse();
  EXPECT_FALSE(parser.ParseFailed());  // the text ended after X
  EXPECT_EQ(parser.ParseValue(), 1);

  parser.OnPideVariable = [this](TObject*, std::string_view, Extended& Valor, bool& Found) {
    parser.Funcion.assign(100000, '+');
    Valor = 1;
    Found = true;
  };
  parser.Funcion = "X";
  parser.Parse();
  EXPECT_EQ(parser.ErrorCode(), 3);  // "+" after "+": no operand
}

TEST(ParserAllocation, ParseAllocatesNothing) {
  TFuncionParser p;
  int errors = 0;
  p.OnPideVariable = [](TObject*, std::string_view Variable, Extended& Valor, bool& Found) {
    Found = Variable.size() == 1;
    Valor = 2;
  };
  p.OnParserError = [&errors](TObject*, int) { ++errors; };
  const std::string texts[] = {
      "(X*X+Y*Y)-3", "Sin(X*X)+Cos(Y*Y)", "ROUND(X) MOD 3 + TRUNC(-2.5) ^ 2", "ATAN(1E4000)",
      "123456789012345678901234567890.5E-30", ".5E+12 * 1E9999", "2E+", "SQRT(-1) + )",
      std::string(70000, '('), std::string(300, '1'), "UNKNOWN + 1", "((((((((((((((((", "!"};
  for (const std::string& text : texts) {
    p.Funcion = text;
    const long before = AllocationCount();
    p.Parse();
    EXPECT_EQ(AllocationCount() - before, 0) << text.substr(0, 40);
  }
  EXPECT_GT(errors, 0);
}

TEST(ParserInternalChecks, UnreachableStatesAndRulesThrow) {
  TFuncionParser p;
  for (std::uint8_t state : {18, 30, 79, 81, 200, 255}) {
    SCOPED_TRACE(static_cast<int>(state));
    try {
      TFuncionParserProbe::RunFromState(p, state);
      ADD_FAILURE() << "no exception";
    } catch (const std::logic_error& e) {
      EXPECT_STREQ(e.what(), "Bad token state");
    }
  }
  // States 7 and 26 would ask for the reserved rules.
  for (std::uint8_t state : {7, 26}) {
    try {
      TFuncionParserProbe::RunFromState(p, state);
      ADD_FAILURE() << "no exception";
    } catch (const std::logic_error& e) {
      EXPECT_STREQ(e.what(), "Invalid reduction");
    }
  }
  for (std::uint16_t rule : {11, 13, 0, 17, 99, 101}) {
    try {
      TFuncionParserProbe::Reduce(p, rule);
      ADD_FAILURE() << "no exception";
    } catch (const std::logic_error& e) {
      EXPECT_STREQ(e.what(), "Invalid reduction");
    }
  }
}

}  // namespace
