// The sampling pass, which parses its first point and replays the others,
// against a Parse at every point: the same Z at every entry, the same point
// where an overflow stops it, and the parser left as a Parse at the last
// point leaves it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "exact_math.h"
#include "fpu_control.h"
#include "random_expressions.h"
#include "sample_grid.h"
#include "surface_sampler.h"

namespace {

constexpr int Points = 91 * 91;

// What a Parse leaves for its owner, the value as its bits.
struct Outcome {
  bool failed;
  ExtendedBits value;
  bool mathError;
  int errorCode;
  int position;
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

Outcome OutcomeOf(const TFuncionParser& p) {
  return {p.ParseFailed(), BitsOf(p.ParseValue()), p.MathError(), p.ErrorCode(), p.Position()};
}

// Grids that fail at some points only, overflow part-way, meet every guard at
// its bound on the grid (X and Y reach 2 and -2 exactly), and have ROUND,
// TRUNC and MOD at ties. A value beyond a Real48 would stop the pass at
// once, so "*0+1" keeps a guard's large results: 1 where it passes, 0 where
// it fails.
const char* const EdgeGrids[] = {
    "Sqrt(X)",                              // the rows of X < 0 fail
    "Ln(X+2)+Ln(2-Y)",                      // one row and one column fail
    "1/(X-Y)",                              // the diagonal fails
    "1/Trunc(Y)",                           // the columns of |Y| < 1 fail
    "X*3 MOD Y",                            // the divisor rounds to 0 for |Y| <= 0.5
    "7 MOD (Trunc(X*4)/2)",                 // divisors at ties: 0.5 fails, 1.5 is 2
    "Round(Trunc(X*10)/2)",                 // ROUND at ties
    "Round(Trunc(Y*20)/4)+Trunc(Trunc(X*10)/2)",
    "Trunc(Y*10)/2 MOD 2",                  // dividends at ties
    "Exp(X*5678)*0+1",                      // EXP's bound at X = 2 and -2
    "Exp(Y*5678.0000001)*0+1",              // just beyond it
    "Y^(X*8191.5)*0+1",                     // the power's bound at X = 2, Y = 2
    "Sin(X*4.5E18)+Cos(Y*4.5E18)",          // SIN's and COS's bounds
    "Sin(X*4.5000000000000000001E18)",
    "Sqr(X*5E2465)*0+1",                    // SQR near its bound
    "Round(X*5E8)+Trunc(Y*5E8)",            // ROUND's and TRUNC's bounds
    "Round(X*5.0000001E8)",
    "Exp(Y*45)",                            // overflows a Real48 in the first row
    "Exp(X*Y*22)",                          // e^88, just below the Real48 limit
    "1E38*(X+Y)",                           // overflows part-way through the grid
    "1/(Exp(11356)*Exp(11356)*Trunc(X))",   // a NaN divisor fails in the middle rows
    "Sqrt(Exp(11356)*Exp(11356)*Trunc(Y))", // NaN and -infinity fail the guard
    "Atan(Exp(11356)*Exp(11356)*Trunc(X))", // a NaN overflows part-way
    "X^Y^X^Y^X^Y",
    "Sin(X*Y)+Sin(X*Y)+X*X-X*X",
    "X+!",                                  // fails everywhere
    "X*Z",                                  // a syntax error at every point
};

class ReplayedPassTest : public ::testing::Test {
 protected:
  std::unique_ptr<TFuncionParser> Parser = std::make_unique<TFuncionParser>();
  std::unique_ptr<SurfaceSampler> Sampler = std::make_unique<SurfaceSampler>(*Parser);

  // A Parse at the stored X and Y of entry i, as every point was computed
  // before: the Z it gives, or nothing for an overflow.
  std::optional<Real48> ParsedZ(int i) {
    Sampler->XValue = Sampler->PointX[i].ToExtended();
    Sampler->YValue = Sampler->PointY[i].ToExtended();
    Parser->Parse();
    if (Parser->ParseFailed()) return Real48{};
    try {
      return Real48::FromExtended(Parser->ParseValue());
    } catch (const EOverflow&) {
      return std::nullopt;
    }
  }

  // pass runs the pass: ComputePoints by default.
  void ExpectPassAsParsed(const std::string& text, int points = Points,
                          const std::function<void()>& pass = nullptr) {
    SCOPED_TRACE(text.substr(0, 60));
    Parser->Funcion = text;
    bool overflowed = false;
    try {
      if (pass) {
        pass();
      } else {
        Sampler->ComputePoints();
      }
    } catch (const EOverflow&) {
      overflowed = true;
    }
    const int stored = Sampler->PointCount - 1;
    const Outcome last = OutcomeOf(*Parser);
    FpuControlScope fpu;
    for (int i = 1; i <= stored; ++i) {
      const std::optional<Real48> z = ParsedZ(i);
      ASSERT_TRUE(z.has_value()) << "the Parse overflows at entry " << i;
      ASSERT_EQ(Sampler->PointZ[i], *z) << "entry " << i;
    }
    if (overflowed) {
      // Where the pass stopped, the Parse overflows too.
      EXPECT_FALSE(ParsedZ(Sampler->PointCount).has_value());
    } else {
      EXPECT_EQ(stored, points);
    }
    // X and Y as the last point evaluated left them.
    const int lastPoint = overflowed ? Sampler->PointCount : stored;
    EXPECT_EQ(BitsOf(Sampler->XValue), BitsOf(Sampler->PointX[lastPoint].ToExtended()));
    EXPECT_EQ(BitsOf(Sampler->YValue), BitsOf(Sampler->PointY[lastPoint].ToExtended()));
    // The parser as a Parse at the last point evaluated leaves it.
    ParsedZ(lastPoint);
    EXPECT_EQ(last, OutcomeOf(*Parser));
  }
};

TEST_F(ReplayedPassTest, EdgeGridsGiveThePointsOfAParseAtEveryPoint) {
  for (const char* text : EdgeGrids) ExpectPassAsParsed(text);
}

TEST_F(ReplayedPassTest, RandomGridsGiveThePointsOfAParseAtEveryPoint) {
  random_expressions::Generator expressions(45);
  for (int i = 0; i < 20; ++i) ExpectPassAsParsed(expressions.Next());
}

// The window routes every point through its own EvaluateAt, which the
// sampler answers from the row of the point.
SurfaceSampler* Routed = nullptr;
Real48 RoutedEvaluateAt(Real48 X, Real48 Y) { return Routed->EvaluateAt(X, Y); }

TEST_F(ReplayedPassTest, PointsRoutedThroughAnOwnersEvaluateAtAreThoseOfAParse) {
  Routed = Sampler.get();
  Sampler->EvaluatePoint = RoutedEvaluateAt;
  for (const char* text : EdgeGrids) ExpectPassAsParsed(text);
  random_expressions::Generator expressions(46);
  for (int i = 0; i < 5; ++i) ExpectPassAsParsed(expressions.Next());
}

// surfaxo-eval's grids of other regions and sides, among them one so narrow
// that neighbouring rows have the same X once narrowed.
TEST_F(ReplayedPassTest, GridsOfOtherRegionsGiveThePointsOfAParse) {
  const struct {
    SampleGrid grid;
    const char* text;
  } cases[] = {
      {{-2, 2, -2, 2, 91}, "Sqrt(X)+Ln(Y)"},
      {{0.5L, 3, -1, 1, 100}, "Exp(X*Y*30)"},  // overflows part-way
      {{-1, 1, -1, 1, 2}, "1/X+Y MOD 2"},
      {{1, 1.00000000002L, -3, 3, 40}, "Sin(X*1E12)*Round(Y*2)"},
      {{-2, 2, -2, 2, 17}, "Sin(X*3)"},  // the same value at every point of a row
  };
  for (const auto& c : cases) {
    std::string why;
    ASSERT_TRUE(CheckSampleGrid(c.grid, why)) << why;
    const int side = c.grid.Points;
    ExpectPassAsParsed(c.text, side * side, [&] { ComputeGridPoints(*Sampler, c.grid); });
  }
}

// A run that names its columns answers any walk with a Parse's results: in
// order, a column skipped, a row backwards, a row started again, points off
// the grid and an X asked again after another.
TEST_F(ReplayedPassTest, AnyWalkOverARunsColumnsGetsTheResultsOfAParse) {
  const Extended columns[] = {-2, -1, -0.5L, 0, 0.5L, 1, 2};
  const int n = static_cast<int>(std::size(columns));
  struct Asked {
    Extended x;
    int column;  // -1: off the grid, at y
    Extended y;
  };
  std::vector<Asked> walk;
  for (int j = 0; j < n; ++j) walk.push_back({2, j, 0});
  for (int j = 0; j < n; j += 2) walk.push_back({1, j, 0});
  for (int j = n - 1; j >= 0; --j) walk.push_back({0.5L, j, 0});
  for (int j : {0, 1, 2, 0, 1, 2, 3, 4, 5, 6}) walk.push_back({-1, j, 0});
  walk.push_back({-1, -1, 0.25L});
  walk.push_back({-1, 3, 0});
  walk.push_back({2, 4, 0});
  walk.push_back({-1, 5, 0});
  for (const char* text : {"Sqrt(X)*Ln(Y+1)", "X/Y", "Sin(X*Y)+X*X-Y", "X+!"}) {
    SCOPED_TRACE(text);
    Parser->Funcion = text;
    FpuControlScope fpu;
    const SurfaceSampler::PointRun run(*Sampler, columns, n);
    for (const Asked& a : walk) {
      const Real48 x = Real48::FromExtended(a.x);
      const Real48 y = Real48::FromExtended(a.column < 0 ? a.y : columns[a.column]);
      const Real48 z = Sampler->EvaluateAt(x, y);
      const Outcome replayed = OutcomeOf(*Parser);
      Sampler->XValue = x.ToExtended();
      Sampler->YValue = y.ToExtended();
      Parser->Parse();
      ASSERT_EQ(replayed, OutcomeOf(*Parser)) << ExtendedHex(a.x) << " column " << a.column;
      ASSERT_EQ(z, Parser->ParseFailed() ? Real48{} : Real48::FromExtended(Parser->ParseValue()));
    }
  }
}

// The window's handler forwards to the sampler's, and so still records; one
// that answers by itself makes every point a Parse, with its own answers.
TEST_F(ReplayedPassTest, AnOwnersHandlerRecordsOnlyWhenItForwards) {
  int asked = 0;
  Parser->OnPideVariable = [&](TObject*, std::string_view name, Extended& valor, bool& found) {
    ++asked;
    Sampler->PideVariable(name, valor, found);
  };
  Parser->Funcion = "X*Y";
  Sampler->ComputePoints();
  EXPECT_EQ(asked, 2);  // the first point's X and Y
  EXPECT_EQ(Sampler->PointZ[1], Real48::FromExtended(-4));

  Parser->OnPideVariable = [&](TObject*, std::string_view name, Extended& valor, bool& found) {
    ++asked;
    Sampler->PideVariable(name, valor, found);
    if (name == "Y") valor = asked;  // an answer of its own
  };
  asked = 0;
  Sampler->ComputePoints();
  EXPECT_EQ(asked, 2 * Points);
  EXPECT_EQ(Sampler->PointZ[1], Real48::FromExtended(2 * 2));
  EXPECT_EQ(Sampler->PointZ[2], Real48::FromExtended(2 * 4));
}

}  // namespace
