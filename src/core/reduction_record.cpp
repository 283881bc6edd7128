#include "reduction_record.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "parser_tables.h"
#include "reductions.h"


using namespace parser_tables;

constexpr bool FunctionsAreKeywords() {
  using R = TReductionRecord;
  constexpr std::pair<R::TOperation, TKeyword> pairs[] = {
      {R::opAbs, kwAbs}, {R::opAtan, kwAtan},   {R::opCos, kwCos},   {R::opExp, kwExp},
      {R::opLn, kwLn},   {R::opRound, kwRound}, {R::opSin, kwSin},   {R::opSqrt, kwSqrt},
      {R::opSqr, kwSqr}, {R::opTrunc, kwTrunc}};
  for (const auto& [op, kw] : pairs)
    if (static_cast<int>(op) != static_cast<int>(kw)) return false;
  return R::opAdd == FunctionKeywordCount;
}
static_assert(FunctionsAreKeywords(), "a function's operation is its keyword's number");
namespace {

// The first size of the table of reductions; it doubles when half full.
constexpr std::size_t FirstSeenSize = 64;

}  // namespace

void TReductionRecord::Begin() {
  Reductions.clear();
  Values.resize(YIndex + 1);
  if (Seen.empty()) Seen.resize(FirstSeenSize);
  // A new stamp empties the table without touching it.
  if (++Stamp == 0) {
    std::fill(Seen.begin(), Seen.end(), TSeen{});
    Stamp = 1;
  }
  Stopped = false;
  FReplayable = false;
  FRecording = true;
  Answered = false;
  VariablePending = false;
  Unknown = false;
}

void TReductionRecord::GrowSeen() {
  Seen.assign(Seen.size() * 2, TSeen{});
  for (std::uint32_t i = 0; i < Reductions.size(); ++i) {
    const TReduction& r = Reductions[i];
    std::size_t place;
    Find(r.Op, r.Left, r.Right, place);
    Seen[place] = {Stamp, i};
  }
}

void TReductionRecord::End(std::uint8_t errorCode, std::uint32_t resultSlot,
                           std::uint16_t position) {
  FRecording = false;
  FinalPosition = position;
  Result = Sources[resultSlot];
  FReplayable = errorCode == 0 && !Unknown;
}

// The same operations as the driver's reductions, in the same order, on the
// same operands: the driver computes l op r with l the entry below, and so
// does this.
const Extended& TReductionRecord::Evaluate(const Extended& x, const Extended& y, bool& mathError) {
  using namespace reductions;
  Extended* const v = Values.data();
  CopyExtended(v[XIndex], x);
  CopyExtended(v[YIndex], y);
  bool failed = Stopped;
  // A "!" that stopped the text fails every point, whatever came before it.
  if (failed) {
    mathError = true;
    return v[Result];
  }
  for (const TReduction& r : Reductions) {
// Each operation's own case, so that only its guard and call remain.
#define OPERATION_CASE(op) \
  case op:                 \
    v[r.Result] = ApplyOperation(op, v[r.Left], v[r.Right], failed); \
    break;
    switch (r.Op) {
      OPERATION_CASE(opAbs)
      OPERATION_CASE(opAtan)
      OPERATION_CASE(opCos)
      OPERATION_CASE(opExp)
      OPERATION_CASE(opLn)
      OPERATION_CASE(opRound)
      OPERATION_CASE(opSin)
      OPERATION_CASE(opSqrt)
      OPERATION_CASE(opSqr)
      OPERATION_CASE(opTrunc)
      OPERATION_CASE(opAdd)
      OPERATION_CASE(opSubtract)
      OPERATION_CASE(opMultiply)
      OPERATION_CASE(opDivide)
      OPERATION_CASE(opPower)
      OPERATION_CASE(opNegate)
      OPERATION_CASE(opModulo)
    }
#undef OPERATION_CASE
  }
  mathError = failed;
  return v[Result];
}
