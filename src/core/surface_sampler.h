#pragma once
// The surface sampler: walks the 91 x 91 grid of X and Y over [-2, 2], asks the
// parser for Z at every point and keeps the points as Real48 values.
//
// The window and surfaxo-eval both depend on this class as it stands. The
// window's own part of the plot (copying the combo box text into Funcion, the
// label) stays in the window; this class is the unit-level state and logic it
// drives.

#include <array>
#include <cstdint>
#include <string_view>

#include "extended.h"
#include "funcion_parser.h"
#include "real48.h"
#include "row_evaluator.h"

inline constexpr int MaxPoints = 10000;

class SurfaceSampler {
 public:
  // Assigns parser.OnPideVariable to PideVariable. An owner with a handler of
  // its own (the window's FuncionParser1PideVariable) may reassign the event
  // afterwards and forward to PideVariable.
  explicit SurfaceSampler(TFuncionParser& parser);
  // The parser's event refers to this object, so it stays where it is.
  SurfaceSampler(const SurfaceSampler&) = delete;
  SurfaceSampler& operator=(const SurfaceSampler&) = delete;

  // Runs under the start-up x87 control word (FpuControlScope), as does
  // ComputePoints. XValue becomes X and YValue Y (widened), Parse, then 0 when
  // ParseFailed, else ParseValue narrowed to Real48 (may throw EOverflow, with
  // nothing stored). Within a PointRun, the Parse is its record's replay.
  Real48 EvaluateAt(Real48 X, Real48 Y);

  // One text evaluated at many points: while a PointRun lives, the first
  // EvaluateAt parses and records what the parser did (TReductionRecord),
  // and the others replay the record instead of reading the text again,
  // with the same results in the parser, bit for bit. ComputePoints runs
  // its pass in one; an owner evaluating its own list of points may too.
  // When the variables were not answered by PideVariable alone (an owner's
  // handler answering by itself), or the text has a syntax error, every
  // point parses. Funcion must not change while the run lives.
  //
  // A run over a grid whose rows take Y through the same columns, in order,
  // may say so: then a point at the column that comes next in its row (or
  // at the first column) has its whole row evaluated at once
  // (TRowEvaluator), the row's other points taken from it, with the same
  // results. Any other point is replayed alone.
  class PointRun {
   public:
    explicit PointRun(SurfaceSampler& sampler);
    // columns[0] .. columns[count - 1], count at most TRowEvaluator::MaxColumns.
    PointRun(SurfaceSampler& sampler, const Extended* columns, std::uint32_t count);
    ~PointRun();
    PointRun(const PointRun&) = delete;
    PointRun& operator=(const PointRun&) = delete;

   private:
    SurfaceSampler& Sampler;
  };

  // The grid walk: PointCount becomes 1, then 8281 points; throws EOverflow from
  // EvaluateAt or the narrowing, leaving the store as the stopped pass left it.
  // Uses the parser's current Funcion (the caller sets it).
  void ComputePoints();

  // Where the plot's trial (RunPlot) and every grid point are evaluated: the
  // owner's unit-level EvaluateAt when it routes them through one (the
  // window's, whose body is this class's EvaluateAt), else EvaluateAt itself.
  Real48 (*EvaluatePoint)(Real48 X, Real48 Y) = nullptr;
  Real48 Evaluate(Real48 X, Real48 Y) {
    return EvaluatePoint != nullptr ? EvaluatePoint(X, Y) : EvaluateAt(X, Y);
  }

  // Answers X and Y (ASCII case-insensitive) with XValue and YValue; anything
  // else is not found and Valor is left as it was. Tells a recording which of
  // the two it answered.
  void PideVariable(std::string_view Variable, Extended& Valor, bool& Found);

  TFuncionParser& Parser;
  Extended XValue = 0;
  Extended YValue = 0;
  // Indexed 1 to MaxPoints, as the renderer reads them; element 0 is unused.
  std::array<Real48, MaxPoints + 1> PointX{};
  std::array<Real48, MaxPoints + 1> PointY{};
  std::array<Real48, MaxPoints + 1> PointZ{};
  std::int32_t PointCount = 0;  // index of the next entry to write

 private:
  // Where a PointRun stands: none; its first point is next; replaying; or
  // parsing every point, as the record cannot stand for them.
  enum class RunState : std::uint8_t { None, First, Replaying, Parsing };
  // EvaluateAt without the control-word switch, X and Y already widened.
  Real48 EvaluateWidened(const Extended& X, const Extended& Y);
  // The same at XValue and YValue as they stand, Z as the word of its six
  // bytes (real48_detail::PackedOf).
  std::uint64_t EvaluateStored();

  // The run's row X, evaluated once for its X.
  const TRowEvaluator& RowAt(const Extended& X);
  // A point of the run's grid, taken from its row; Z as EvaluateStored's.
  std::uint64_t FromRow(const Extended& X, std::uint32_t column);
  // The rest of the grid walk's row X from column first on, replayed from
  // its row straight into the store, as EvaluateWidened at each point would
  // leave it; the parser and XValue and YValue are set for the last point
  // only, or for the point whose Z overflows.
  void StoreRow(const Extended& X, const Real48& x48, const Real48* ys, std::uint32_t first);

  RunState Run = RunState::None;
  TReductionRecord Record;
  // The run's columns, none when it did not give them; the column its next
  // point is expected at; the row evaluated last, and for which X.
  std::array<Extended, TRowEvaluator::MaxColumns> Columns{};
  std::uint32_t ColumnCount = 0;
  std::uint32_t NextColumn = 0;
  bool RowsPrepared = false;
  bool RowReady = false;
  Extended RowX = 0;
  TRowEvaluator Rows;
};
