// A record's replay against a full Parse at the same point: every result field
// must agree, bit for bit.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "funcion_parser.h"
#include "parser_fixture.h"
#include "random_expressions.h"
#include "real48.h"
#include "row_evaluator.h"

namespace {

// Everything a Parse leaves for its owner.
struct Outcome {
  bool failed;
  std::string value;  // the 20 hex digits
  bool mathError;
  int errorCode;
  int position;
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
  return out << "failed " << o.failed << " value " << o.value << " math " << o.mathError
             << " code " << o.errorCode << " position " << o.position;
}

Outcome OutcomeOf(const TFuncionParser& p) {
  return {p.ParseFailed(), Bits(p.ParseValue()), p.MathError(), p.ErrorCode(), p.Position()};
}

struct Point {
  Extended x, y;
};

// A parser whose handler answers X and Y, as the sampler's does, telling the
// record.
class RecordTest : public ::testing::Test {
 protected:
  void SetUp() override {
    parser.OnPideVariable = [this](TObject*, std::string_view name, Extended& valor, bool& found) {
      if (name.size() != 1) return;
      const char c = static_cast<char>(name[0] | 0x20);
      if (c != 'x' && c != 'y') return;
      valor = c == 'x' ? x : y;
      found = true;
      record.Answer(c == 'x' ? TReductionRecord::TVariable::X : TReductionRecord::TVariable::Y,
                    valor);
    };
  }

  Outcome ParsedAt(const Point& p) {
    x = p.x;
    y = p.y;
    parser.Parse();
    return OutcomeOf(parser);
  }
  Outcome ReplayedAt(const Point& p) {
    parser.Replay(record, p.x, p.y);
    return OutcomeOf(parser);
  }
  // Records text at first; the record, when replayable, must give what a
  // Parse gives at every point, and the recording Parse itself what a plain
  // one does. Returns whether it was replayable.
  bool ExpectReplayAgrees(const std::string& text, const Point& first,
                          const std::vector<Point>& points) {
    parser.Funcion = text;
    x = first.x;
    y = first.y;
    parser.Parse(record);
    const Outcome recorded = OutcomeOf(parser);
    EXPECT_EQ(recorded, ParsedAt(first)) << text;
    if (!record.Replayable()) return false;
    for (const Point& p : points) {
      const Outcome replayed = ReplayedAt(p);
      EXPECT_EQ(replayed, ParsedAt(p)) << text << " at " << Bits(p.x) << ", " << Bits(p.y);
    }
    return true;
  }

  TFuncionParser parser;
  TReductionRecord record;
  Extended x = 0, y = 0;
};

// Values of X and Y that reach the guards, the ties and the special values,
// beside ordinary ones.
class PointSource {
 public:
  explicit PointSource(std::uint64_t seed) : Random(seed) {}
  Extended Next() {
    static const Extended Specials[] = {
        0, -0.0L, 1, -1, 0.5L, -0.5L, 2.5L, -2.5L, 3.5L, 1e9L, -1e9L, 1000000000.5L, 11356,
        -11356, 11356.5L, 9e18L, -9e18L, 9.1e18L, 1e2466L, 1e-4940L,
        std::numeric_limits<Extended>::infinity(), -std::numeric_limits<Extended>::infinity(),
        std::numeric_limits<Extended>::quiet_NaN(), -2147483648.0L};
    switch (Pick(4)) {
      case 0:
        return Specials[Pick(std::size(Specials))];
      case 1:  // half-integers and integers: ties of ROUND and MOD
        return static_cast<Extended>(static_cast<int>(Pick(41)) - 20) / 2;
      case 2:  // a grid value, as the sampler hands it over
        return Real48::FromExtended(-2 + static_cast<Extended>(Pick(91)) * 2 / 90).ToExtended();
      default:
        return static_cast<Extended>(std::ldexp(std::uniform_real_distribution<double>(-1, 1)(Random),
                                                static_cast<int>(Pick(80)) - 40));
    }
  }

 private:
  std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(Random); }
  std::mt19937_64 Random;
};

TEST_F(RecordTest, RandomExpressionsReplayAsTheyParseAtRandomPoints) {
  random_expressions::Generator expressions(31);
  PointSource values(2026);
  for (int i = 0; i < 3000; ++i) {
    const std::string text = expressions.Next();
    const Point first{values.Next(), values.Next()};
    std::vector<Point> points;
    for (int k = 0; k < 8; ++k) points.push_back({values.Next(), values.Next()});
    const bool replayable = ExpectReplayAgrees(text, first, points);
    // Every text the handler answers and that has no syntax error replays.
    EXPECT_EQ(replayable, parser.ErrorCode() == 0) << text;
  }
}

// Each guard at its bound and just beyond, the ties, NaNs, and the "!" that
// stops a text: the replay fails exactly where the Parse does.
TEST_F(RecordTest, GuardsTiesAndNaNsFailWhereTheParseFails) {
  constexpr Extended Inf = std::numeric_limits<Extended>::infinity();
  constexpr Extended NaN = std::numeric_limits<Extended>::quiet_NaN();
  const struct {
    const char* text;
    Point at;
    bool mathError;  // what the point is chosen for
  } cases[] = {
      {"Exp(X)", {11356, 0}, false},
      {"Exp(X)", {-11356, 0}, false},
      {"Exp(X)", {11356.5L, 0}, true},
      {"Y^X", {16383, 2}, false},
      {"Y^X", {16384, 2}, true},
      {"X^Y", {-2, 2}, true},
      {"X^Y", {0, 2}, true},
      {"X^Y", {1, 1e4000L}, false},
      {"Round(X)", {2.5L, 0}, false},
      {"Round(X)", {-2.5L, 0}, false},
      {"Round(X)", {1e9L, 0}, false},
      {"Round(X)", {1000000000.5L, 0}, true},
      {"Trunc(X)", {-1e9L, 0}, false},
      {"Trunc(X)", {-1000000000.5L, 0}, true},
      {"X MOD Y", {7, 0.5L}, true},
      {"X MOD Y", {7, 0.6L}, false},
      {"X MOD Y", {7.5L, 2}, false},
      {"X MOD Y", {-2147483648.0L, -1}, false},
      {"X MOD Y", {7, NaN}, true},
      {"X MOD Y", {NaN, 3}, true},
      {"Sin(X)+Cos(Y)", {9e18L, -9e18L}, false},
      {"Sin(X)+Cos(Y)", {9.1e18L, 0}, true},
      {"Sqr(X)", {0xe.ab388127bccaff8p+8188L, 0}, false},
      {"Sqr(X)", {2e2466L, 0}, true},
      {"Y/X", {-0.0L, 1}, true},
      {"Y/X", {NaN, 1}, true},
      {"Y/X", {1, NaN}, false},
      {"Ln(X)+Sqrt(Y)", {1, -0.0L}, false},
      {"Ln(X)+Sqrt(Y)", {0, 1}, true},
      {"Sqrt(Y)", {0, -1e-4940L}, true},
      {"X-X", {Inf, 0}, false},  // a NaN value, and no failure
      {"Atan(X*Y)", {Inf, 0}, false},
      {"Abs(X*Y)+1/0", {1, 1}, true},
      {"X+!", {1, 1}, true},
      {"Sqrt(X)*!", {-1, 1}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Recorded at a harmless point, replayed at the one of the case.
    ASSERT_TRUE(ExpectReplayAgrees(c.text, {0.25L, 0.75L}, {c.at}));
    EXPECT_EQ(parser.MathError(), c.mathError);
  }
}

// A repeated reduction is computed once in the replay: the long text of 2000
// repetitions, and repeats whose operands differ only in order or in X and Y.
TEST_F(RecordTest, RepeatedReductionsReplayAsTheyParse) {
  std::string longText = "Sin(X*Y)+X*X-Y";
  for (int i = 1; i < 2000; ++i) longText += "+Sin(X*Y)+X*X-Y";
  const std::string texts[] = {
      longText, "Sin(X*Y)+Sin(Y*X)+Sin(X*Y)", "(X-Y)/(X-Y)+(Y-X)/(X-Y)", "Ln(X)*Ln(X)+Ln(Y)",
      "X MOD Y + X MOD Y - Y MOD X", "-X*-X+-Y",
      // the same operands under other operations, and one operand the same
      "(X+Y)*(X-Y)/(X*Y)", "Sin(X)+Cos(X)*Exp(X)-Atan(X)", "X*Y+X*X", "Y*X+X*X"};
  const std::vector<Point> points = {{2, -2}, {0.5L, 0.5L}, {-1, 0}, {0, 0}, {1e9L, 3}};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 40));
    EXPECT_TRUE(ExpectReplayAgrees(text, {1.5L, -0.25L}, points));
  }
}

// Not replayable: syntax errors, identifiers the handler answers by itself or
// not at all, and answers changed after the handler told the record.
TEST_F(RecordTest, WhatTheRecordCannotStandForIsNotReplayable) {
  const std::string syntaxErrors[] = {
      "X+", "X*Z", "2E+", "X Y", std::string(15, '(') + "X" + std::string(15, ')'),
      std::string(TFuncionParser::MaxFuncionLength, ' ') + "X"};
  for (const std::string& text : syntaxErrors) {
    SCOPED_TRACE(text.substr(0, 20));
    EXPECT_FALSE(ExpectReplayAgrees(text, {1, 2}, {}));
    EXPECT_NE(parser.ErrorCode(), 0);
  }
  const auto plain = parser.OnPideVariable;
  // A handler of its own, which could answer anything at the next point.
  parser.OnPideVariable = [](TObject*, std::string_view, Extended& valor, bool& found) {
    valor = 3;
    found = true;
  };
  EXPECT_FALSE(ExpectReplayAgrees("X+1", {1, 2}, {}));
  // One that tells the record and then answers something else.
  parser.OnPideVariable = [&](TObject* sender, std::string_view name, Extended& valor,
                              bool& found) {
    plain(sender, name, valor, found);
    valor = valor + 1;
  };
  EXPECT_FALSE(ExpectReplayAgrees("X+1", {1, 2}, {}));
  // Told by the sampler's handler outside a recording, the record ignores it.
  parser.OnPideVariable = plain;
  parser.Funcion = "X*2";
  parser.Parse();
  EXPECT_FALSE(record.Recording());
  EXPECT_TRUE(ExpectReplayAgrees("Y-X", {1, 2}, {{3, 4}}));
}

// Rows evaluated at once against the record's replay at each of their
// points. Returns whether text was replayable.
bool ExpectRowsAgree(TReductionRecord& record, TRowEvaluator& rows,
                     const std::vector<Extended>& columns, const std::vector<Extended>& xs) {
  if (!record.Replayable()) return false;
  rows.Prepare(record, columns.data(), static_cast<std::uint32_t>(columns.size()));
  for (const Extended& x : xs) {
    rows.EvaluateRow(x);
    for (std::size_t j = 0; j < columns.size(); ++j) {
      bool mathError = false;
      const Extended value = record.Evaluate(x, columns[j], mathError);
      const auto column = static_cast<std::uint32_t>(j);
      EXPECT_EQ(rows.Failed(column), mathError) << Bits(x) << ", " << Bits(columns[j]);
      if (!mathError && !rows.Failed(column)) {
        EXPECT_EQ(Bits(rows.Value(column)), Bits(value)) << Bits(x) << ", " << Bits(columns[j]);
      }
    }
  }
  return true;
}

// Random texts over rows of random columns, specials among them, so that
// guards fail at some points of a row only, at whole rows (of X alone) or
// whole columns (of Y alone).
TEST_F(RecordTest, RowsGiveTheReplayOfEachOfTheirPoints) {
  random_expressions::Generator expressions(32);
  PointSource values(2027);
  TRowEvaluator rows;
  int replayable = 0;
  for (int i = 0; i < 1500; ++i) {
    parser.Funcion = expressions.Next();
    SCOPED_TRACE(parser.Funcion);
    x = values.Next();
    y = values.Next();
    parser.Parse(record);
    std::vector<Extended> columns(1 + i % TRowEvaluator::MaxColumns);
    for (Extended& c : columns) c = values.Next();
    std::vector<Extended> xs;
    for (int k = 0; k < 3; ++k) xs.push_back(values.Next());
    replayable += ExpectRowsAgree(record, rows, columns, xs);
  }
  EXPECT_GT(replayable, 1000);
}

// Texts whose values of Y alone are too many to keep for the grid, whose
// temporaries are too many for a row at once, that hold nothing but a
// literal, X or Y, or that stop at a "!".
TEST_F(RecordTest, RowsOfLargeAndTrivialTextsGiveTheReplayOfEachPoint) {
  std::string manyOfY = "X";
  for (int k = 1; k <= 600; ++k) manyOfY += "+Sin(Y+" + std::to_string(k) + ")*X";
  // 300 terms of X and Y without literals (a literal is a value of its own
  // at each place), each read again at the end, so that all of them live at
  // once.
  const char* const functions[] = {"Abs", "Atan", "Sin", "Cos", "Sqr"};
  const char* const operands[] = {"X*Y", "X-Y", "X+Y", "Y-X"};
  std::string terms;
  for (int k = 0; k < 300; ++k) {
    terms += std::string("+") + functions[k % 5] + "(" + functions[k / 5 % 5] + "(" +
             functions[k / 25 % 5] + "(" + operands[k / 125] + ")))";
  }
  const std::string manyAlive = "0" + terms + terms;
  // A full row, so that the temporaries of manyAlive take it in three batches.
  const Extended some[] = {-2, -1.5L, 0, 0.5L, 3, -0.0L, 1e9L, 7};
  std::vector<Extended> columns;
  for (std::uint32_t j = 0; j < TRowEvaluator::MaxColumns; ++j)
    columns.push_back(some[j % std::size(some)] + j / std::size(some));
  const std::vector<Extended> xs = {2, 0.25L, -1};
  TRowEvaluator rows;
  for (const std::string& text :
       {manyOfY, manyAlive, std::string("3"), std::string("X"), std::string("(Y)"),
        std::string("Ln(X)+Y"), std::string("Sqrt(Y)+X"), std::string("1/0+X*Y"),
        std::string("X*Y+!")}) {
    SCOPED_TRACE(text.substr(0, 40));
    parser.Funcion = text;
    x = 1;
    y = 1;
    parser.Parse(record);
    EXPECT_TRUE(ExpectRowsAgree(record, rows, columns, xs));
  }
}

TEST_F(RecordTest, ReplayAllocatesNothingAndALaterRecordReusesTheStorage) {
  ASSERT_TRUE(ExpectReplayAgrees("Sin(X*X+Y*Y)+Exp(0-X)*3+Y MOD 2+Y^2", {1, 1}, {}));
  const long before = AllocationCount();
  for (int i = 0; i < 1000; ++i) parser.Replay(record, static_cast<Extended>(i) / 100, -1);
  // A shorter text fits the storage of the longer one.
  parser.Funcion = "X*Y-1";
  parser.Parse(record);
  parser.Replay(record, 2, 3);
  EXPECT_EQ(AllocationCount() - before, 0);
  EXPECT_EQ(Bits(parser.ParseValue()), Bits(5));
}

}  // namespace
