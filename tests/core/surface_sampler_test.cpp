#include "surface_sampler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "fpu_control.h"
#include "plot_command.h"
#include "exact_math.h"

namespace {

constexpr int Axis = 91;
constexpr int Points = Axis * Axis;

// Entry of the k-th X (falling from 2) and the j-th Y (rising from -2).
constexpr int Entry(int k, int j) { return Axis * k + j + 1; }

Real48 R48(Extended v) { return Real48::FromExtended(v); }

// The middle grid values that step-by-step accumulation reaches instead of 0.
const Extended MiddleX = std::ldexp(109.0L, -67);
const Extended MiddleY = -std::ldexp(109.0L, -67);

class SamplerTest : public ::testing::Test {
 protected:
  // The point store is too large for the stack.
  std::unique_ptr<TFuncionParser> Parser = std::make_unique<TFuncionParser>();
  std::unique_ptr<SurfaceSampler> Sampler = std::make_unique<SurfaceSampler>(*Parser);

  void Pass(const char* text) {
    Parser->Funcion = text;
    Sampler->ComputePoints();
  }
  // Copies of the arrays, to compare two passes.
  struct Store {
    std::array<Real48, MaxPoints + 1> x, y, z;
    std::int32_t count;
    friend bool operator==(const Store&, const Store&) = default;
  };
  std::unique_ptr<Store> Snapshot() const {
    return std::make_unique<Store>(
        Store{Sampler->PointX, Sampler->PointY, Sampler->PointZ, Sampler->PointCount});
  }
};

TEST_F(SamplerTest, FullPassWalksTheGridInEntryOrder) {
  Pass("(X*X+Y*Y)-3");
  const SurfaceSampler& s = *Sampler;
  ASSERT_EQ(s.PointCount, Points + 1);

  const Extended secondX = R48(2 - 2.0L / 45).ToExtended();
  struct {
    int entry;
    Extended x, y, z;
  } const corners[] = {
      {1, 2, -2, 5},
      {Axis, 2, 2, 5},
      {Axis + 1, secondX, -2, (secondX * secondX + 4) - 3},
      {Points, -2, 2, 5},
  };
  for (const auto& c : corners) {
    SCOPED_TRACE(c.entry);
    EXPECT_EQ(s.PointX[c.entry], R48(c.x));
    EXPECT_EQ(s.PointY[c.entry], R48(c.y));
    EXPECT_EQ(s.PointZ[c.entry], R48(c.z));
  }
  // Entries past the grid are never written.
  EXPECT_EQ(s.PointX[Points + 1], Real48{});
  EXPECT_EQ(s.PointZ[MaxPoints], Real48{});
  // The last values handed to the parser are those of the last point.
  EXPECT_EQ(s.XValue, -2);
  EXPECT_EQ(s.YValue, 2);
}

TEST_F(SamplerTest, GridValuesAreTheStepsOfTwoFortyFifthsExceptTheMiddle) {
  Pass("X+Y");
  const SurfaceSampler& s = *Sampler;
  for (int k = 0; k < Axis; ++k) {
    for (int j = 0; j < Axis; ++j) {
      const int e = Entry(k, j);
      const Extended x = k == 45 ? MiddleX : 2 - k * (2.0L / 45);
      const Extended y = j == 45 ? MiddleY : -2 + j * (2.0L / 45);
      ASSERT_EQ(s.PointX[e], R48(x)) << "k=" << k << " j=" << j;
      ASSERT_EQ(s.PointY[e], R48(y)) << "k=" << k << " j=" << j;
    }
  }
  // The middle row and column hold the tiny values, not zero.
  for (int e = 4096; e <= 4186; ++e) ASSERT_EQ(s.PointX[e].ToExtended(), MiddleX) << e;
  for (int k = 0; k < Axis; ++k) ASSERT_EQ(s.PointY[Entry(k, 45)].ToExtended(), MiddleY) << k;
}

TEST_F(SamplerTest, FailingPointsGetZeroAndThePassGoesOn) {
  Pass("Sqrt(X)");
  const SurfaceSampler& s = *Sampler;
  ASSERT_EQ(s.PointCount, Points + 1);
  for (int k = 0; k < Axis; ++k) {
    const Real48 x = s.PointX[Entry(k, 0)];
    // The engine's own root (fsqrt, exact): the point stores what it computed.
    const Real48 expected = k >= 46 ? Real48{} : R48(SquareRoot(x.ToExtended()));
    for (int j = 0; j < Axis; ++j) ASSERT_EQ(s.PointZ[Entry(k, j)], expected) << k << "," << j;
  }
  EXPECT_NE(s.PointZ[Entry(45, 0)], Real48{});  // the square root of 109 * 2^-67
}

TEST_F(SamplerTest, TinyValuesAreStoredAsZeroWithoutError) {
  Pass("(X*X+Y*Y)-3");
  Pass("Exp(0-100)");
  ASSERT_EQ(Sampler->PointCount, Points + 1);
  for (int e = 1; e <= Points; ++e) ASSERT_EQ(Sampler->PointZ[e], Real48{}) << e;
}

TEST_F(SamplerTest, OverflowAtTheFirstPointStopsThePass) {
  Pass("(X*X+Y*Y)-3");
  Pass("(X*X+Y*Y)-3");
  EXPECT_THROW(Pass("Exp(X*100)"), EOverflow);
  EXPECT_EQ(Sampler->PointCount, 1);
  EXPECT_EQ(Sampler->PointX[1], R48(2));
  EXPECT_EQ(Sampler->PointY[1], R48(-2));
  EXPECT_EQ(Sampler->PointZ[1], R48(5));  // the earlier pass's Z
}

TEST_F(SamplerTest, OverflowMidPassKeepsTheNewXAndYWithTheOldZ) {
  Pass("X+Y+7");
  const auto before = Snapshot();
  // e^(100 Y) first exceeds the Real48 range at Y = -2 + 65 * 2/45.
  EXPECT_THROW(Pass("Exp(Y*100)"), EOverflow);
  const SurfaceSampler& s = *Sampler;
  ASSERT_EQ(s.PointCount, Entry(0, 65));
  for (int j = 0; j < 65; ++j) {
    EXPECT_EQ(s.PointZ[Entry(0, j)], R48(Exponential(s.PointY[Entry(0, j)].ToExtended() * 100)))
        << j;
  }
  const int stopped = s.PointCount;
  EXPECT_EQ(s.PointX[stopped], R48(2));
  EXPECT_EQ(s.PointY[stopped], R48(-2 + 65 * (2.0L / 45)));
  EXPECT_EQ(s.PointZ[stopped], before->z[stopped]);
  for (int e = stopped + 1; e <= Points; ++e) {
    ASSERT_EQ(s.PointX[e], before->x[e]);
    ASSERT_EQ(s.PointZ[e], before->z[e]);
  }
}

// The plot command's sequence: the pass runs only after a good trial at the
// origin, and an overflow is told apart by where it stopped things.
TEST_F(SamplerTest, PlotTriesTheOriginFirstAndTellsWhereAnOverflowStopped) {
  struct {
    const char* text;
    PlotOutcome outcome;
    bool passRan;
    std::int32_t pointCount;  // after a complete earlier pass
  } const cases[] = {
      {"(X*X+Y*Y)-3", PlotOutcome::Complete, true, Points + 1},
      {"1+", PlotOutcome::TrialFailed, false, Points + 1},    // a syntax error
      {"Ln(X)", PlotOutcome::TrialFailed, false, Points + 1}, // fails at the origin only
      {"Exp(X+100)", PlotOutcome::TrialOverflow, false, Points + 1},
      {"Exp(X*100)", PlotOutcome::PassOverflow, true, 1},
      {"Exp(Y*100)", PlotOutcome::PassOverflow, true, Entry(0, 65)},
  };
  for (const auto& c : cases) {
    Pass("X+Y+7");
    const auto before = Snapshot();
    Parser->Funcion = c.text;
    bool passRan = false;
    const PlotOutcome outcome = RunPlot(*Sampler, [&] {
      passRan = true;
      Sampler->ComputePoints();
    });
    EXPECT_EQ(outcome, c.outcome) << c.text;
    EXPECT_EQ(passRan, c.passRan) << c.text;
    EXPECT_EQ(Sampler->PointCount, c.pointCount) << c.text;
    if (!c.passRan) {
      EXPECT_TRUE(*Snapshot() == *before) << c.text;
    }
  }
}

// An owner's unit-level EvaluateAt (the window's) is asked for the trial and
// for every grid point, in order; with the sampler's own body behind it, the
// store is the same as without it.
SurfaceSampler* Routed = nullptr;
std::vector<std::pair<Real48, Real48>> RoutedCalls;
Real48 RoutedEvaluateAt(Real48 X, Real48 Y) {
  RoutedCalls.emplace_back(X, Y);
  return Routed->EvaluateAt(X, Y);
}

TEST_F(SamplerTest, AnOwnersEvaluateAtServesTheTrialAndEveryPoint) {
  Pass("Sin(X*X+Y*Y)");
  const auto direct = Snapshot();
  Routed = Sampler.get();
  RoutedCalls.clear();
  Sampler->EvaluatePoint = RoutedEvaluateAt;
  ASSERT_EQ(RunPlot(*Sampler, [&] { Sampler->ComputePoints(); }), PlotOutcome::Complete);
  ASSERT_EQ(RoutedCalls.size(), static_cast<std::size_t>(1 + Points));
  EXPECT_EQ(RoutedCalls[0], std::make_pair(Real48{}, Real48{}));
  for (int i = 1; i <= Points; ++i)
    ASSERT_EQ(RoutedCalls[i], std::make_pair(Sampler->PointX[i], Sampler->PointY[i])) << i;
  EXPECT_TRUE(*Snapshot() == *direct);
  Sampler->EvaluatePoint = nullptr;
}

TEST_F(SamplerTest, VariablesAreCaseInsensitiveAndPassesRepeatExactly) {
  Pass("Sin(X*X)+Cos(Y*Y)");
  const auto first = Snapshot();
  Pass("Sin(X*X)+Cos(Y*Y)");
  EXPECT_TRUE(*Snapshot() == *first);

  Pass("X*Y");
  const auto upper = Snapshot();
  Pass("x*y");
  EXPECT_TRUE(*Snapshot() == *upper);
}

#if defined(__i386__) || defined(__x86_64__)
// A library may leave the x87 unit at 53 bits and rounding toward zero; the
// pass must come out the same, and the caller's word must be back afterwards.
TEST_F(SamplerTest, ResultsDoNotDependOnTheCallersControlWord) {
  Pass("Atan(X*X+Y*Y)");
  const auto normal = Snapshot();

  std::uint16_t saved = CurrentControlWord();
  const std::uint16_t doubleTowardZero = 0x0E7F;
  asm volatile("fldcw %0" : : "m"(doubleTowardZero) : "memory");
  Pass("Atan(X*X+Y*Y)");
  const Real48 single = Sampler->EvaluateAt(R48(1.0L / 3), R48(2.0L / 7));
  const std::uint16_t after = CurrentControlWord();
  asm volatile("fldcw %0" : : "m"(saved) : "memory");

  EXPECT_TRUE(*Snapshot() == *normal);
  EXPECT_EQ(single, Sampler->EvaluateAt(R48(1.0L / 3), R48(2.0L / 7)));
  EXPECT_EQ(after & 0x0F3F, doubleTowardZero & 0x0F3F);
}
#endif

TEST_F(SamplerTest, EvaluateAtWidensItsArgumentsAndZeroesFailures) {
  Parser->Funcion = "X-Y";
  const Real48 x = R48(1.0L / 3);
  const Real48 y = R48(-0.25L);
  EXPECT_EQ(Sampler->EvaluateAt(x, y), R48(x.ToExtended() - y.ToExtended()));
  EXPECT_EQ(Sampler->XValue, x.ToExtended());
  EXPECT_EQ(Sampler->YValue, -0.25L);

  Parser->Funcion = "Ln(X)";
  EXPECT_EQ(Sampler->EvaluateAt(Real48{}, Real48{}), Real48{});
  EXPECT_TRUE(Parser->ParseFailed());

  Parser->Funcion = "Exp(X+100)";
  EXPECT_THROW(Sampler->EvaluateAt(Real48{}, Real48{}), EOverflow);
}

TEST(SamplerPideVariable, AnswersXAndYOnly) {
  auto parser = std::make_unique<TFuncionParser>();
  auto sampler = std::make_unique<SurfaceSampler>(*parser);
  sampler->XValue = 1.5L;
  sampler->YValue = -2.5L;
  struct {
    const char* name;
    bool found;
    Extended valor;
  } const cases[] = {
      {"X", true, 1.5L},   {"x", true, 1.5L},   {"Y", true, -2.5L},  {"y", true, -2.5L},
      {"Z", false, 99},    {"XY", false, 99},   {"xx", false, 99},   {"", false, 99},
      {"X ", false, 99},   {"\xd8", false, 99},  // no upper-casing beyond ASCII
      {"\xf8", false, 99},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Extended valor = 99;
    bool found = false;
    sampler->PideVariable(c.name, valor, found);
    EXPECT_EQ(found, c.found);
    EXPECT_EQ(valor, c.valor);
  }
  // And through the parser's event, which the sampler wires.
  parser->Funcion = "x*Y";
  parser->Parse();
  EXPECT_FALSE(parser->ParseFailed());
  EXPECT_EQ(parser->ParseValue(), -3.75L);
}

}  // namespace
