#include "surface_sampler.h"

#include "fpu_control.h"

namespace {

// The grid runs over [-2, 2] with the step nearest to 2/45: significand
// B60B60B60B60B60B, unbiased exponent -5. Accumulated in Extended it gives 91
// values per axis; in double the loops would stop one short.
constexpr Extended GridStep = 0xB60B60B60B60B60Bp-68L;
constexpr Extended GridLimit = 2;

static_assert(GridStep > 0.0444444444444444L && GridStep < 0.0444444444444445L);

// Setting this bit turns the ASCII capitals into small letters; only "X" and
// "x" become "x" by it, and only "Y" and "y" become "y".
constexpr char AsciiCaseBit = 0x20;

}  // namespace

Real48 SurfaceSampler::EvaluateWidened(const Extended& X, const Extended& Y) {
  CopyExtended(XValue, X);
  CopyExtended(YValue, Y);
  switch (Run) {
    case RunState::Replaying:
      Parser.Replay(Record, XValue, YValue);
      break;
    case RunState::First:
      Parser.Parse(Record);
      Run = Record.Replayable() ? RunState::Replaying : RunState::Parsing;
      break;
    case RunState::None:
    case RunState::Parsing:
      Parser.Parse();
      break;
  }
  if (Parser.ParseFailed()) return Real48{};
  return Real48::FromExtended(Parser.ParseValue());
}

SurfaceSampler::PointRun::PointRun(SurfaceSampler& sampler) : Sampler(sampler) {
  Sampler.Run = RunState::First;
}

SurfaceSampler::PointRun::~PointRun() { Sampler.Run = RunState::None; }

SurfaceSampler::SurfaceSampler(TFuncionParser& parser) : Parser(parser) {
  Parser.OnPideVariable = [this](TObject*, std::string_view Variable, Extended& Valor,
                                 bool& Found) { PideVariable(Variable, Valor, Found); };
}

Real48 SurfaceSampler::EvaluateAt(Real48 X, Real48 Y) {
  FpuControlScope fpu;
  return EvaluateWidened(X.ToExtended(), Y.ToExtended());
}

void SurfaceSampler::ComputePoints() {
  // One scope for the whole pass: the grid walk's sums need the start-up
  // precision and rounding as much as the parser does.
  FpuControlScope fpu;
  const PointRun run(*this);

  // Every row walks Y through the same sums from -2, so the column values are
  // narrowed to Real48 and widened back once per pass; X is done once per row.
  // The walk gives 91 columns; the bound only keeps the array safe.
  struct Column {
    Real48 Narrow;
    Extended Widened;
  };
  std::array<Column, 128> columns;
  std::size_t columnCount = 0;
  for (Extended Y = -GridLimit; Y <= GridLimit && columnCount < columns.size(); Y = Y + GridStep) {
    const Real48 y48 = Real48::FromExtended(Y);
    columns[columnCount++] = {y48, y48.ToExtended()};
  }

  Extended X = GridLimit;
  PointCount = 1;
  while (X >= -GridLimit) {
    const Real48 x48 = Real48::FromExtended(X);
    const Extended xWidened = x48.ToExtended();
    for (std::size_t j = 0; j < columnCount; ++j) {
      PointX[PointCount] = x48;
      PointY[PointCount] = columns[j].Narrow;
      // An overflow leaves this entry with its new X and Y and its old Z, and
      // PointCount where it is.
      PointZ[PointCount] = EvaluatePoint != nullptr
                               ? EvaluatePoint(x48, columns[j].Narrow)
                               : EvaluateWidened(xWidened, columns[j].Widened);
      ++PointCount;
    }
    X = X - GridStep;
  }
}

void SurfaceSampler::PideVariable(std::string_view Variable, Extended& Valor, bool& Found) {
  Found = false;
  if (Variable.size() != 1) return;
  const char name = static_cast<char>(Variable[0] | AsciiCaseBit);
  if (name == 'x') {
    CopyExtended(Valor, XValue);
    Found = true;
    if (Record.Recording()) Record.Answer(TReductionRecord::TVariable::X, XValue);
  } else if (name == 'y') {
    CopyExtended(Valor, YValue);
    Found = true;
    if (Record.Recording()) Record.Answer(TReductionRecord::TVariable::Y, YValue);
  }
}
