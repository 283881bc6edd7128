#include "row_evaluator.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "reductions.h"

namespace {

using R = TReductionRecord;
using TKernel = TRowEvaluator::TKernel;

// What a value depends on: literals alone, X, Y, or both.
enum : std::uint8_t { OnX = 1, OnY = 2, OnBoth = OnX | OnY };

// The values of Y alone are kept for the grid while they take at most this
// much; beyond it (texts of hundreds of functions of Y) they are computed at
// every row like the others.
constexpr std::size_t ColumnBudget = std::size_t{1} << 20;
// The temporaries of a row take at most this much (they stay in the
// processor's caches), the batch of columns narrowing when there are many.
constexpr std::size_t TemporaryBudget = std::size_t{1} << 18;

constexpr bool IsUnary(R::TOperation op) { return op < R::opAdd || op == R::opNegate; }

// op over n columns: the operands that vary are read column by column, the
// others once. A function or a negation reads its one operand as l.
template <R::TOperation Op, bool LeftVaries, bool RightVaries>
void Kernel(const Extended* l, const Extended* r, Extended* out, bool* failed, std::uint32_t n) {
  using reductions::ApplyOperation;
  const Extended* const left = l;
  const Extended* const right = r;
  if constexpr (!LeftVaries) {
    const Extended lone = *left;
    for (std::uint32_t i = 0; i < n; ++i) {
      bool f = false;
      out[i] = ApplyOperation(Op, lone, right[i], f);
      failed[i] |= f;
    }
  } else if constexpr (!RightVaries) {
    const Extended rone = *right;
    for (std::uint32_t i = 0; i < n; ++i) {
      bool f = false;
      out[i] = ApplyOperation(Op, left[i], rone, f);
      failed[i] |= f;
    }
  } else {
    for (std::uint32_t i = 0; i < n; ++i) {
      bool f = false;
      out[i] = ApplyOperation(Op, left[i], IsUnary(Op) ? left[i] : right[i], f);
      failed[i] |= f;
    }
  }
}

// The kernels of an operation: both operands varying, the left one alone,
// the right one alone. An operation of one operand has the first only.
template <R::TOperation Op>
constexpr std::array<TKernel, 3> KernelsOf() {
  if constexpr (IsUnary(Op)) {
    return {Kernel<Op, true, true>, nullptr, nullptr};
  } else {
    return {Kernel<Op, true, true>, Kernel<Op, true, false>, Kernel<Op, false, true>};
  }
}

template <std::size_t... Ops>
constexpr std::array<std::array<TKernel, 3>, sizeof...(Ops)> MakeKernels(
    std::index_sequence<Ops...>) {
  return {KernelsOf<static_cast<R::TOperation>(Ops)>()...};
}

constexpr std::size_t OperationCount = R::opModulo + 1;
constexpr auto Kernels = MakeKernels(std::make_index_sequence<OperationCount>{});

}  // namespace

TRowEvaluator::TStep TRowEvaluator::StepOf(const TReductionRecord::TReduction& r) const {
  const TPlace& left = Places[r.Left];
  const TPlace& right = Places[r.Right];
  const int variant = IsUnary(r.Op) || (left.Varies && right.Varies) ? 0 : left.Varies ? 1 : 2;
  return {Kernels[r.Op][variant], left, right, Places[r.Result]};
}

void TRowEvaluator::RunSteps(const std::vector<TStep>& steps, std::uint32_t first,
                             std::uint32_t n, bool* failed) const {
  const auto at = [first](const TPlace& place) {
    return place.Base + (place.ByColumn ? first : 0);
  };
  for (const TStep& step : steps) step.Kernel(at(step.Left), at(step.Right), at(step.Out), failed + first, n);
}

void TRowEvaluator::Prepare(const TReductionRecord& record, const Extended* ys,
                            std::uint32_t count) {
  using reductions::ApplyOperation;
  Count = std::min(count, MaxColumns);
  const std::vector<R::TReduction>& reductions = record.Reductions;
  const std::size_t valueCount = record.Values.size();

  // Every value starts as a scalar: the literals with their values.
  Scalars.resize(valueCount);
  std::memcpy(static_cast<void*>(Scalars.data()), record.Values.data(),
              valueCount * sizeof(Extended));
  Places.assign(valueCount, TPlace{});
  for (std::size_t v = 0; v < valueCount; ++v) Places[v].Base = &Scalars[v];
  for (std::uint32_t j = 0; j < Count; ++j) CopyExtended(ColumnY[j], ys[j]);
  Places[R::YIndex] = {ColumnY, true, true};

  Depends.assign(valueCount, 0);
  Depends[R::XIndex] = OnX;
  Depends[R::YIndex] = OnY;
  std::size_t ofY = 0;
  for (const R::TReduction& r : reductions) {
    Depends[r.Result] = Depends[r.Left] | Depends[r.Right];
    if (Depends[r.Result] == OnY) ++ofY;
  }
  const bool keepColumns = ofY * MaxColumns * sizeof(Extended) <= ColumnBudget;

  RowScalarSteps.clear();
  RowSteps.clear();
  RowFailed = false;
  GridFailed = record.Stopped;
  std::memset(ColumnFailed, 0, sizeof ColumnFailed);
  if (GridFailed) {
    // Every point fails, and no reduction is evaluated.
    ResultBase = &Scalars[record.Result];
    ResultByColumn = false;
    return;
  }

  // The literals' reductions, once; then Y's, over the columns. A reduction
  // follows its operands in the record, so theirs are done before it.
  for (const R::TReduction& r : reductions) {
    if (Depends[r.Result] == 0)
      Scalars[r.Result] = ApplyOperation(r.Op, Scalars[r.Left], Scalars[r.Right], GridFailed);
  }
  if (keepColumns) {
    ColumnStore.resize(ofY * MaxColumns);
    Extended* column = ColumnStore.data();
    for (const R::TReduction& r : reductions) {
      if (Depends[r.Result] != OnY) continue;
      Places[r.Result] = {column, true, true};
      column += MaxColumns;
      const TStep step = StepOf(r);
      step.Kernel(step.Left.Base, step.Right.Base, step.Out.Base, ColumnFailed, Count);
    }
  }

  // The row's reductions: X's, as scalars; the others over the columns, with
  // temporaries taken from a pool as values die. The last reduction to read
  // a value ends its life; the result lives to the end, in ResultStore.
  constexpr std::uint32_t Never = ~std::uint32_t{0};
  const auto overColumns = [&](const R::TReduction& r) {
    return Depends[r.Result] == OnBoth || (Depends[r.Result] == OnY && !keepColumns);
  };
  LastUse.assign(valueCount, Never);
  std::uint32_t stepCount = 0;
  for (const R::TReduction& r : reductions) {
    if (Depends[r.Result] == OnX) RowScalarSteps.push_back(r);
    if (!overColumns(r)) continue;
    LastUse[r.Left] = stepCount;
    LastUse[r.Right] = stepCount;
    ++stepCount;
  }
  const auto isTemporary = [&](std::uint32_t v) {
    return v != record.Result && (Depends[v] == OnBoth || (Depends[v] == OnY && !keepColumns)) &&
           v > R::YIndex;
  };
  Slot.assign(valueCount, Never);
  FreeSlots.clear();
  std::uint32_t slots = 0;
  std::uint32_t step = 0;
  for (const R::TReduction& r : reductions) {
    if (!overColumns(r)) continue;
    const std::uint32_t operands[2] = {r.Left, r.Right};
    for (int k = 0; k < (r.Left == r.Right ? 1 : 2); ++k) {
      if (isTemporary(operands[k]) && LastUse[operands[k]] == step)
        FreeSlots.push_back(Slot[operands[k]]);
    }
    if (isTemporary(r.Result)) {
      if (FreeSlots.empty()) {
        Slot[r.Result] = slots++;
      } else {
        Slot[r.Result] = FreeSlots.back();
        FreeSlots.pop_back();
      }
      // A value that nothing reads is dead at once.
      if (LastUse[r.Result] == Never) FreeSlots.push_back(Slot[r.Result]);
    }
    ++step;
  }
  BatchColumns = Count;
  if (slots != 0 && std::size_t{slots} * Count * sizeof(Extended) > TemporaryBudget)
    BatchColumns = std::max<std::uint32_t>(
        1, static_cast<std::uint32_t>(TemporaryBudget / (std::size_t{slots} * sizeof(Extended))));
  TemporaryStore.resize(std::size_t{slots} * BatchColumns);
  for (const R::TReduction& r : reductions) {
    if (!overColumns(r)) continue;
    if (r.Result == record.Result) {
      Places[r.Result] = {ResultStore, true, true};
    } else {
      Places[r.Result] = {TemporaryStore.data() + std::size_t{Slot[r.Result]} * BatchColumns,
                          false, true};
    }
    RowSteps.push_back(StepOf(r));
  }
  ResultBase = Places[record.Result].Base;
  ResultByColumn = Places[record.Result].ByColumn;
}

void TRowEvaluator::EvaluateRow(const Extended& x) {
  using reductions::ApplyOperation;
  RowFailed = GridFailed;
  if (RowFailed) return;
  CopyExtended(Scalars[R::XIndex], x);
  for (const R::TReduction& r : RowScalarSteps)
    Scalars[r.Result] = ApplyOperation(r.Op, Scalars[r.Left], Scalars[r.Right], RowFailed);
  // A row whose values of X fail fails at every point: nothing more to do.
  if (RowFailed) return;
  std::memcpy(PointFailed, ColumnFailed, Count);
  for (std::uint32_t first = 0; first < Count; first += BatchColumns)
    RunSteps(RowSteps, first, std::min(BatchColumns, Count - first), PointFailed);
}
