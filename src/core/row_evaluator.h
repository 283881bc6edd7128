#pragma once
// TRowEvaluator: a replayable reduction record (reduction_record.h) evaluated
// a row of a grid at a time, X fixed and Y taking the grid's column values,
// with the results that TReductionRecord::Evaluate gives at each point, bit
// for bit, failures included.
//
// Evaluating one point at a time pays, at every reduction, for choosing the
// operation and for loading and storing its 80-bit operands. Over a row,
// each reduction is one tight loop over the columns instead. And a
// reduction's operands say what it depends on: one of literals alone has the
// same value at every point and is computed once per grid, one of X and
// literals once per row, and one of Y and literals once per column, its
// values kept for every row. Only the reductions of X and Y together run at
// every point. Being the same operations on the same operands, they give the
// same bits as at each point, and a point fails when any reduction it
// depends on failed, as MathError is set when any guard of the point fails.
// The values of a failed point are not read.
//
// Storage is sized in Prepare, kept from one grid to the next, and bounded
// (see row_evaluator.cpp): evaluating a row allocates nothing.

#include <cstdint>
#include <vector>

#include "extended.h"
#include "reduction_record.h"

class TRowEvaluator {
 public:
  // The most columns a row has.
  static constexpr std::uint32_t MaxColumns = 128;

  TRowEvaluator() = default;
  // Its steps point into its own storage.
  TRowEvaluator(const TRowEvaluator&) = delete;
  TRowEvaluator& operator=(const TRowEvaluator&) = delete;

  // Readies the rows of record, which must be replayable, for a grid whose
  // columns are ys[0] .. ys[count - 1] (count at most MaxColumns). Computes the reductions of
  // literals and of Y alone. Runs under the program's control word, as the
  // evaluation does. The record must not change until the next Prepare.
  void Prepare(const TReductionRecord& record, const Extended* ys, std::uint32_t count);

  // Evaluates the row X = x: then Failed(j) and Value(j) are the mathError
  // and the value of record.Evaluate(x, ys[j]).
  void EvaluateRow(const Extended& x);
  bool Failed(std::uint32_t j) const { return RowFailed || PointFailed[j]; }
  // Unspecified when Failed(j).
  const Extended& Value(std::uint32_t j) const { return ResultBase[j * ValueStride]; }

  // The same, for a loop over the row that keeps them in locals: Failed(j)
  // is RowFails() || ColumnsFailed()[j], and Value(j) is
  // Values()[j * ValueStride()].
  bool RowFails() const { return RowFailed; }
  const bool* ColumnsFailed() const { return PointFailed; }
  const Extended* Values() const { return ResultBase; }
  std::uint32_t Stride() const { return ValueStride; }

  // One reduction over n consecutive columns: l and r point at a value (an
  // operand that is the same in every column) or at the first column's (one
  // that varies), out at the first column's; failed marks the columns whose
  // guard failed. A pair of reductions fused into one (see Prepare) reads
  // the second one's other operand at c.
  using TKernel = void (*)(const Extended* l, const Extended* r, const Extended* c, Extended* out,
                           bool* failed, std::uint32_t n);

 private:
  // Where a value lives while rows are evaluated.
  struct TPlace {
    Extended* Base = nullptr;
    // Base is column 0 of the grid's row, so a batch starting at column c
    // finds its values from Base + c; else Base is the batch's own column 0
    // (a temporary) or, with Varies false, the one value of every column.
    bool ByColumn = false;
    bool Varies = false;
  };
  // A reduction over the columns.
  struct TStep {
    TKernel Kernel;
    TPlace Left, Right, Out;
    TPlace Third;  // a fused pair's other operand
  };

  void RunSteps(const std::vector<TStep>& steps, std::uint32_t first, std::uint32_t n,
                bool* failed) const;
  TStep StepOf(const TReductionRecord::TReduction& r) const;

  std::uint32_t Count = 0;
  // A value that is the same at every point of a row (or of the grid) lives
  // here, at its index in the record's value space.
  std::vector<Extended> Scalars;
  // Where each value of the record lives.
  std::vector<TPlace> Places;
  Extended ColumnY[MaxColumns];
  // The reductions of X and literals, computed at every row.
  std::vector<TReductionRecord::TReduction> RowScalarSteps;
  // The reductions computed at every row over the columns, in the record's
  // order, and the batch of columns they run over at once.
  std::vector<TStep> RowSteps;
  std::uint32_t BatchColumns = 0;
  // The values of Y alone, kept for the grid, each MaxColumns wide; the
  // temporaries of RowSteps, each BatchColumns wide; the row's result.
  std::vector<Extended> ColumnStore;
  std::vector<Extended> TemporaryStore;
  Extended ResultStore[MaxColumns];
  // Which columns the reductions of Y alone failed, and which the row's.
  bool ColumnFailed[MaxColumns] = {};
  bool PointFailed[MaxColumns] = {};
  // A reduction of literals alone failed (or the text stopped at a "!").
  bool GridFailed = false;
  bool RowFailed = false;
  const Extended* ResultBase = ResultStore;
  std::uint32_t ValueStride = 1;  // 0 when the result is the same at every column

  // Prepare's working lists, kept for their storage: what each value
  // depends on, the last step that reads it, and the temporary it lives in.
  std::vector<std::uint8_t> Depends;
  std::vector<std::uint32_t> LastUse;
  std::vector<std::uint32_t> Uses;
  std::vector<TReductionRecord::TReduction> RowReductions;
  std::vector<std::uint32_t> Slot;
  std::vector<std::uint32_t> FreeSlots;
};
