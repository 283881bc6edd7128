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

std::size_t Hash(std::uint32_t op, std::uint32_t left, std::uint32_t right) {
  std::uint64_t h = (std::uint64_t{left} << 32 | right) * 0x9E3779B97F4A7C15u;
  h ^= op * 0xC2B2AE3D27D4EB4Fu;
  return static_cast<std::size_t>(h ^ (h >> 29));
}

}  // namespace

void TReductionRecord::Begin() {
  Reductions.clear();
  Values.resize(YIndex + 1);
  if (Seen.empty()) Seen.resize(FirstSeenSize);
  std::fill(Seen.begin(), Seen.end(), 0);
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

std::uint32_t TReductionRecord::Find(TOperation op, std::uint32_t left, std::uint32_t right,
                                     std::size_t& place) const {
  const std::size_t mask = Seen.size() - 1;
  for (place = Hash(op, left, right) & mask; Seen[place] != 0; place = (place + 1) & mask) {
    const TReduction& r = Reductions[Seen[place] - 1];
    if (r.Op == op && r.Left == left && r.Right == right) return Seen[place] - 1;
  }
  return static_cast<std::uint32_t>(Seen.size());
}

void TReductionRecord::GrowSeen() {
  Seen.assign(Seen.size() * 2, 0);
  for (std::uint32_t i = 0; i < Reductions.size(); ++i) {
    const TReduction& r = Reductions[i];
    std::size_t place;
    Find(r.Op, r.Left, r.Right, place);
    Seen[place] = i + 1;
  }
}

void TReductionRecord::Reduce(TOperation op, std::uint32_t slot, std::uint32_t left,
                              std::uint32_t right) {
  const std::uint32_t l = Sources[left], r = Sources[right];
  std::size_t place;
  const std::uint32_t earlier = Find(op, l, r, place);
  if (earlier != Seen.size()) {
    Sources[slot] = Reductions[earlier].Result;
    return;
  }
  const auto result = static_cast<std::uint32_t>(Values.size());
  Values.emplace_back();
  Reductions.push_back({op, l, r, result});
  Seen[place] = static_cast<std::uint32_t>(Reductions.size());
  Sources[slot] = result;
  if (2 * Reductions.size() >= Seen.size()) GrowSeen();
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
