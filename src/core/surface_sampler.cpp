#include "surface_sampler.h"

#include <algorithm>
#include <cstring>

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

// The ten bytes as they stand: the same value, -0 and NaNs told apart.
bool SameBits(const Extended& a, const Extended& b) {
  return std::memcmp(&a, &b, ExtendedValueBytes) == 0;
}

}  // namespace

const TRowEvaluator& SurfaceSampler::RowAt(const Extended& X) {
  if (!RowsPrepared) {
    Rows.Prepare(Record, Columns.data(), ColumnCount);
    RowsPrepared = true;
  }
  if (!RowReady || !SameBits(X, RowX)) {
    Rows.EvaluateRow(X);
    CopyExtended(RowX, X);
    RowReady = true;
  }
  return Rows;
}

std::uint64_t SurfaceSampler::FromRow(const Extended& X, std::uint32_t column) {
  const TRowEvaluator& row = RowAt(X);
  NextColumn = column + 1 == ColumnCount ? 0 : column + 1;
  const bool failed = row.Failed(column);
  const Extended& value = row.Value(column);
  Parser.Replayed(Record, value, failed);
  return failed ? 0 : real48_detail::PackedOf(value);
}

void SurfaceSampler::StoreRow(const Extended& X, const Real48& x48, const Real48* ys,
                              std::uint32_t first) {
  const TRowEvaluator& row = RowAt(X);
  // The store's bytes may alias anything: the loop keeps what it needs in
  // locals, PointCount among them.
  const Real48 x = x48;
  std::int32_t entry = PointCount;
  const std::uint32_t count = ColumnCount;
  const auto leaveParserAt = [&](std::uint32_t j) {
    CopyExtended(XValue, X);
    CopyExtended(YValue, Columns[j]);
    Parser.Replayed(Record, row.Value(j), row.Failed(j));
    NextColumn = j + 1 == count ? 0 : j + 1;
  };
  const bool rowFails = row.RowFails();
  const bool* const columnFailed = row.ColumnsFailed();
  const Extended* const values = row.Values();
  const std::uint32_t stride = row.Stride();
  for (std::uint32_t j = first; j < count; ++j, ++entry) {
    PointX[entry] = x;
    PointY[entry] = ys[j];
    std::uint64_t z = 0;
    if (!rowFails && !columnFailed[j]) {
      try {
        z = real48_detail::PackedOf(values[j * stride]);
      } catch (const EOverflow&) {
        PointCount = entry;
        leaveParserAt(j);
        throw;
      }
    }
    PointZ[entry] = real48_detail::FromPacked(z);
  }
  PointCount = entry;
  leaveParserAt(count - 1);
}

Real48 SurfaceSampler::EvaluateWidened(const Extended& X, const Extended& Y) {
  CopyExtended(XValue, X);
  CopyExtended(YValue, Y);
  return real48_detail::FromPacked(EvaluateStored());
}

std::uint64_t SurfaceSampler::EvaluateStored() {
  const Extended& X = XValue;
  const Extended& Y = YValue;
  switch (Run) {
    case RunState::Replaying:
      if (ColumnCount != 0) {
        if (SameBits(Y, Columns[NextColumn])) return FromRow(X, NextColumn);
        if (SameBits(Y, Columns[0])) return FromRow(X, 0);
      }
      Parser.Replay(Record, XValue, YValue);
      break;
    case RunState::First:
      Parser.Parse(Record);
      Run = Record.Replayable() ? RunState::Replaying : RunState::Parsing;
      if (ColumnCount != 0 && SameBits(Y, Columns[0])) NextColumn = ColumnCount == 1 ? 0 : 1;
      break;
    case RunState::None:
    case RunState::Parsing:
      Parser.Parse();
      break;
  }
  if (Parser.ParseFailed()) return 0;
  return real48_detail::PackedOf(Parser.ParseValue());
}

SurfaceSampler::PointRun::PointRun(SurfaceSampler& sampler) : PointRun(sampler, nullptr, 0) {}

SurfaceSampler::PointRun::PointRun(SurfaceSampler& sampler, const Extended* columns,
                                   std::uint32_t count)
    : Sampler(sampler) {
  Sampler.Run = RunState::First;
  Sampler.ColumnCount = std::min<std::uint32_t>(count, TRowEvaluator::MaxColumns);
  for (std::uint32_t j = 0; j < Sampler.ColumnCount; ++j) CopyExtended(Sampler.Columns[j], columns[j]);
  Sampler.NextColumn = 0;
  Sampler.RowsPrepared = false;
  Sampler.RowReady = false;
}

SurfaceSampler::PointRun::~PointRun() {
  Sampler.Run = RunState::None;
  Sampler.ColumnCount = 0;
}

SurfaceSampler::SurfaceSampler(TFuncionParser& parser) : Parser(parser) {
  Parser.OnPideVariable = [this](TObject*, std::string_view Variable, Extended& Valor,
                                 bool& Found) { PideVariable(Variable, Valor, Found); };
}

Real48 SurfaceSampler::EvaluateAt(Real48 X, Real48 Y) {
  // Z is passed along as a word and made a Real48 last: a Real48 kept in
  // memory on the way is stored a byte at a time and read back whole, which
  // stalls.
  std::uint64_t z;
  {
    FpuControlScope fpu;
    X.WidenInto(XValue);
    Y.WidenInto(YValue);
    z = EvaluateStored();
  }
  return real48_detail::FromPacked(z);
}

void SurfaceSampler::ComputePoints() {
  // One scope for the whole pass: the grid walk's sums need the start-up
  // precision and rounding as much as the parser does.
  FpuControlScope fpu;

  // Every row walks Y through the same sums from -2, so the column values are
  // narrowed to Real48 and widened back once per pass; X is done once per row.
  // The walk gives 91 columns; the bound only keeps the arrays safe.
  constexpr std::size_t MaxColumns = TRowEvaluator::MaxColumns;
  std::array<Real48, MaxColumns> narrow;
  std::array<Extended, MaxColumns> widened;
  std::size_t columnCount = 0;
  for (Extended Y = -GridLimit; Y <= GridLimit && columnCount < MaxColumns; Y = Y + GridStep) {
    narrow[columnCount] = Real48::FromExtended(Y);
    widened[columnCount] = narrow[columnCount].ToExtended();
    ++columnCount;
  }
  const PointRun run(*this, widened.data(), static_cast<std::uint32_t>(columnCount));

  Extended X = GridLimit;
  PointCount = 1;
  while (X >= -GridLimit) {
    const Real48 x48 = Real48::FromExtended(X);
    const Extended xWidened = x48.ToExtended();
    for (std::size_t j = 0; j < columnCount; ++j) {
      // Once the record replays, the rest of the row comes from one
      // evaluation of it, unless the owner routes the points elsewhere.
      if (EvaluatePoint == nullptr && Run == RunState::Replaying) {
        StoreRow(xWidened, x48, narrow.data(), static_cast<std::uint32_t>(j));
        break;
      }
      PointX[PointCount] = x48;
      PointY[PointCount] = narrow[j];
      // An overflow leaves this entry with its new X and Y and its old Z, and
      // PointCount where it is.
      PointZ[PointCount] = EvaluatePoint != nullptr ? EvaluatePoint(x48, narrow[j])
                                                    : EvaluateWidened(xWidened, widened[j]);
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
