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
// others once, before the loop. A function or a negation reads its one
// operand as l.
template <R::TOperation Op, bool LeftVaries, bool RightVaries>
void Kernel(const Extended* l, const Extended* r, const Extended*, Extended* out, bool* failed,
            std::uint32_t n) {
  using reductions::ApplyOperation;
  const Extended lone = *l;
  const Extended rone = *r;
  for (std::uint32_t i = 0; i < n; ++i) {
    bool f = false;
    out[i] = ApplyOperation(Op, LeftVaries ? l[i] : lone,
                            IsUnary(Op) ? l[i] : RightVaries ? r[i] : rone, f);
    failed[i] |= f;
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

// Which operand of a reduction varies, as Kernels index them.
int VariantOf(bool leftVaries, bool rightVaries) {
  return leftVaries && rightVaries ? 0 : leftVaries ? 1 : 2;
}

// Pairs of the three operations without a guard, the first one's result read
// by the second alone: t = l op1 r, then t op2 c (or c op2 t), t kept in the
// x87 unit. A value held in the unit's registers is the value stored and
// loaded again, so the pair gives the bits of its two reductions. Where the
// x87 unit computes, its 80-bit stores and loads cost more than the
// operations; SoftExtended moves its values as integers, and keeps the
// kernels of single reductions.
constexpr bool FusesPairs = ExtendedIsX87;
constexpr R::TOperation PairOperations[] = {R::opAdd, R::opSubtract, R::opMultiply};
constexpr int PairOperationCount = 3;
static_assert(R::opSubtract == R::opAdd + 1 && R::opMultiply == R::opAdd + 2);
constexpr bool InPair(R::TOperation op) { return op >= R::opAdd && op <= R::opMultiply; }

template <R::TOperation Op1, R::TOperation Op2, bool LeftVaries, bool RightVaries, bool ThirdVaries,
          bool FirstOnLeft>
void Pair(const Extended* l, const Extended* r, const Extended* c, Extended* out, bool*,
          std::uint32_t n) {
  using reductions::ApplyOperation;
  const Extended lone = *l;
  const Extended rone = *r;
  const Extended cone = *c;
  bool never = false;  // neither operation has a guard
  for (std::uint32_t i = 0; i < n; ++i) {
    const Extended t =
        ApplyOperation(Op1, LeftVaries ? l[i] : lone, RightVaries ? r[i] : rone, never);
    const Extended other = ThirdVaries ? c[i] : cone;
    out[i] = FirstOnLeft ? ApplyOperation(Op2, t, other, never)
                         : ApplyOperation(Op2, other, t, never);
  }
}

// Indexed by the first reduction's variant (as Kernels), whether c varies,
// whether the first result is the second reduction's left operand.
using TPairKernels = std::array<std::array<std::array<TKernel, 2>, 2>, 3>;

template <R::TOperation Op1, R::TOperation Op2, bool L, bool Rv>
constexpr std::array<std::array<TKernel, 2>, 2> PairsOf() {
  return {{{Pair<Op1, Op2, L, Rv, false, false>, Pair<Op1, Op2, L, Rv, false, true>},
           {Pair<Op1, Op2, L, Rv, true, false>, Pair<Op1, Op2, L, Rv, true, true>}}};
}

template <std::size_t Pair>
constexpr TPairKernels PairKernelsOf() {
  if constexpr (!FusesPairs) {
    return {};
  } else {
    constexpr R::TOperation op1 = PairOperations[Pair / PairOperationCount];
    constexpr R::TOperation op2 = PairOperations[Pair % PairOperationCount];
    return {PairsOf<op1, op2, true, true>(), PairsOf<op1, op2, true, false>(),
            PairsOf<op1, op2, false, true>()};
  }
}

template <std::size_t... Pairs>
constexpr std::array<TPairKernels, sizeof...(Pairs)> MakePairKernels(
    std::index_sequence<Pairs...>) {
  return {PairKernelsOf<Pairs>()...};
}

constexpr auto PairKernels =
    MakePairKernels(std::make_index_sequence<PairOperationCount * PairOperationCount>{});

}  // namespace

TRowEvaluator::TStep TRowEvaluator::StepOf(const TReductionRecord::TReduction& r) const {
  const TPlace& left = Places[r.Left];
  const TPlace& right = Places[r.Right];
  const int variant = IsUnary(r.Op) ? 0 : VariantOf(left.Varies, right.Varies);
  return {Kernels[r.Op][variant], left, right, Places[r.Result], left};
}

void TRowEvaluator::RunSteps(const std::vector<TStep>& steps, std::uint32_t first,
                             std::uint32_t n, bool* failed) const {
  const auto at = [first](const TPlace& place) {
    return place.Base + (place.ByColumn ? first : 0);
  };
  for (const TStep& step : steps)
    step.Kernel(at(step.Left), at(step.Right), at(step.Third), at(step.Out), failed + first, n);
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
    ValueStride = 0;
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
      step.Kernel(step.Left.Base, step.Right.Base, step.Left.Base, step.Out.Base, ColumnFailed,
                  Count);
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
  Uses.assign(valueCount, 0);
  RowReductions.clear();
  for (const R::TReduction& r : reductions) {
    if (Depends[r.Result] == OnX) RowScalarSteps.push_back(r);
    if (!overColumns(r)) continue;
    const auto step = static_cast<std::uint32_t>(RowReductions.size());
    LastUse[r.Left] = step;
    LastUse[r.Right] = step;
    ++Uses[r.Left];
    if (!IsUnary(r.Op)) ++Uses[r.Right];
    RowReductions.push_back(r);
  }
  const auto isTemporary = [&](std::uint32_t v) {
    return v != record.Result && (Depends[v] == OnBoth || (Depends[v] == OnY && !keepColumns)) &&
           v > R::YIndex;
  };
  Slot.assign(valueCount, Never);
  FreeSlots.clear();
  std::uint32_t slots = 0;
  for (std::uint32_t step = 0; step < RowReductions.size(); ++step) {
    const R::TReduction& r = RowReductions[step];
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
  }
  BatchColumns = Count;
  if (slots != 0 && std::size_t{slots} * Count * sizeof(Extended) > TemporaryBudget)
    BatchColumns = std::max<std::uint32_t>(
        1, static_cast<std::uint32_t>(TemporaryBudget / (std::size_t{slots} * sizeof(Extended))));
  TemporaryStore.resize(std::size_t{slots} * BatchColumns);
  for (const R::TReduction& r : RowReductions) {
    if (r.Result == record.Result) {
      Places[r.Result] = {ResultStore, true, true};
    } else {
      Places[r.Result] = {TemporaryStore.data() + std::size_t{Slot[r.Result]} * BatchColumns,
                          false, true};
    }
  }
  // A reduction whose result only the next one reads fuses with it, when
  // both are of the pairs' operations.
  for (std::uint32_t step = 0; step < RowReductions.size(); ++step) {
    const R::TReduction& r = RowReductions[step];
    if (FusesPairs && step + 1 < RowReductions.size()) {
      const R::TReduction& next = RowReductions[step + 1];
      if (InPair(r.Op) && InPair(next.Op) && isTemporary(r.Result) && Uses[r.Result] == 1 &&
          (next.Left == r.Result || next.Right == r.Result)) {
        const bool firstOnLeft = next.Left == r.Result;
        const TPlace& third = Places[firstOnLeft ? next.Right : next.Left];
        const TPlace& left = Places[r.Left];
        const TPlace& right = Places[r.Right];
        const TKernel kernel =
            PairKernels[(r.Op - R::opAdd) * PairOperationCount + (next.Op - R::opAdd)]
                       [VariantOf(left.Varies, right.Varies)][third.Varies][firstOnLeft];
        RowSteps.push_back({kernel, left, right, Places[next.Result], third});
        ++step;
        continue;
      }
    }
    RowSteps.push_back(StepOf(r));
  }
  ResultBase = Places[record.Result].Base;
  ValueStride = Places[record.Result].ByColumn ? 1 : 0;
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
