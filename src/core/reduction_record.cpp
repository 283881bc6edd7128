#include "reduction_record.h"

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
static_assert(TReductionRecord::SlotCount < 256, "a slot fits the Result byte");

void TReductionRecord::Begin() {
  Reductions.clear();
  Values.resize(FirstLiteral);
  Stopped = false;
  FReplayable = false;
  FRecording = true;
  Answered = false;
  VariablePending = false;
  Unknown = false;
}

void TReductionRecord::BeginQuestion() { Answered = false; }

void TReductionRecord::Answer(TVariable variable, const Extended& value) {
  if (!FRecording) return;
  Answered = true;
  AnsweredVariable = variable;
  CopyExtended(AnsweredValue, value);
}

void TReductionRecord::EndQuestion(bool found, const Extended& valor) {
  // An identifier not found makes a bad token, and the Parse ends in a
  // syntax error: nothing to keep.
  if (!found) return;
  if (!Answered || BitsOf(valor) != BitsOf(AnsweredValue)) {
    // The handler answered by itself, or changed the answer: its values may
    // depend on anything.
    Unknown = true;
    return;
  }
  VariablePending = true;
  PendingSource = AnsweredVariable == TVariable::X ? XIndex : YIndex;
}

void TReductionRecord::ShiftValue(std::uint32_t slot, const Extended& value) {
  // The token shifted is the one read last: a variable when its question was
  // answered since the previous shift, else a number.
  if (VariablePending) {
    Sources[slot] = PendingSource;
    VariablePending = false;
    return;
  }
  Sources[slot] = static_cast<std::uint32_t>(Values.size());
  Values.emplace_back();
  CopyExtended(Values.back(), value);
}

void TReductionRecord::Reduce(TOperation op, std::uint32_t slot, std::uint32_t left,
                              std::uint32_t right) {
  Reductions.push_back({op, static_cast<std::uint8_t>(slot), Sources[left], Sources[right]});
  Sources[slot] = slot;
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
    const Extended& l = v[r.Left];
    const Extended& right = v[r.Right];
    Extended& out = v[r.Result];
// Each function's own case, so that only its guard and call remain.
#define FUNCTION_CASE(op, fn)             \
  case op:                                \
    out = ApplyFunction(fn, l, failed);   \
    break;
    switch (r.Op) {
      FUNCTION_CASE(opAbs, kwAbs)
      FUNCTION_CASE(opAtan, kwAtan)
      FUNCTION_CASE(opCos, kwCos)
      FUNCTION_CASE(opExp, kwExp)
      FUNCTION_CASE(opLn, kwLn)
      FUNCTION_CASE(opRound, kwRound)
      FUNCTION_CASE(opSin, kwSin)
      FUNCTION_CASE(opSqrt, kwSqrt)
      FUNCTION_CASE(opSqr, kwSqr)
      FUNCTION_CASE(opTrunc, kwTrunc)
      case opAdd:
        out = l + right;
        break;
      case opSubtract:
        out = l - right;
        break;
      case opMultiply:
        out = l * right;
        break;
      case opDivide:
        out = Quotient(l, right, failed);
        break;
      case opPower:
        out = Power(l, right, failed);
        break;
      case opNegate:
        out = -l;
        break;
      case opModulo:
        out = Modulo(l, right, failed);
        break;
    }
#undef FUNCTION_CASE
  }
  mathError = failed;
  return v[Result];
}
