#pragma once
// TReductionRecord: what the LR driver did in one Parse, kept so that the same
// text can be evaluated again at other values of X and Y without reading it.
//
// The driver's actions depend on the kinds of the tokens alone, never on
// their values: the same text gives the same shifts and reductions at every
// point, and a failed guard does not change them. So one Parse that records
// its reductions in order, each with the sources of its operands (a
// literal's value, X, Y, or the result of an earlier reduction), is a program
// that Evaluate runs at any (X, Y): the same operations on the same operands
// in the same order, with the same guards, give the same bits and the same
// MathError as a Parse would.
//
// A record is made by TFuncionParser::Parse(record) and replayed by
// TFuncionParser::Replay, which leave the parser's results as a Parse at that
// point would. It is replayable only when that Parse ended without an error
// code and every identifier was answered X or Y through Answer (the
// sampler's own handler does; SurfaceSampler::PideVariable). A record of
// text that ends in a syntax error, or of identifiers answered otherwise, is
// not replayable, and its caller parses instead.
//
// A reduction that repeats an earlier one, the same operation on the same
// operands, is recorded once: being the same computation, it gives the same
// bits and the same guard failure, and MathError is the same whether a
// failure is met once or twice.
//
// Size: at most one reduction per operator, unary minus and function of the
// text, and one value per literal and per reduction, so a record is bounded
// by the text's length (at most TFuncionParser::MaxFuncionLength). The
// storage grows while recording and is kept from one record to the next:
// replaying allocates nothing.

#include <cstdint>
#include <cstring>
#include <vector>

#include "extended.h"

class TReductionRecord {
 public:
  // Which variable a handler's answer was.
  enum class TVariable : std::uint8_t { X, Y };

  // Evaluates the recorded reductions at (x, y): the expression's value, and
  // mathError set when a guard failed (or the text stopped at a "!").
  // The value is that of the last reduction, unspecified when mathError is set.
  // Only for a replayable record.
  const Extended& Evaluate(const Extended& x, const Extended& y, bool& mathError);

  // True when the record may be replayed (see above).
  bool Replayable() const { return FReplayable; }
  // While a Parse records into this record (the handler's side of Answer).
  bool Recording() const { return FRecording; }

  // Told by a variable handler, during the recording Parse, that it answered
  // the identifier it was asked with the given variable, whose value is value.
  // The record checks that the parser received exactly that value.
  void Answer(TVariable variable, const Extended& value);

  // The value space: X, Y, then the literals and the results of the
  // reductions, in the order the Parse met them.
  static constexpr std::uint32_t XIndex = 0;
  static constexpr std::uint32_t YIndex = 1;
  // The driver's stack positions, whose entries the recording follows.
  static constexpr std::uint32_t SlotCount = 15;

  // One reduction: Op on the values at Left and Right, into the value Result.
  enum TOperation : std::uint8_t {
    // The ten functions, numbered as their keywords (TKeyword kwAbs..kwTrunc).
    opAbs, opAtan, opCos, opExp, opLn, opRound, opSin, opSqrt, opSqr, opTrunc,
    opAdd, opSubtract, opMultiply, opDivide, opPower, opNegate, opModulo
  };
  struct TReduction {
    TOperation Op;
    std::uint32_t Left;  // the operand of a function or of a negation
    std::uint32_t Right;
    std::uint32_t Result;
  };

 private:
  friend class TFuncionParser;
  friend class TRowEvaluator;

  // The parser's side while recording.
  void Begin();
  // The source of a value token just shifted into stack slot slot: the
  // variable a handler answered for it, or else the literal value.
  void ShiftValue(std::uint32_t slot, const Extended& value);
  // A reduction whose result becomes the entry at stack slot slot; its
  // operands are the entries at the stack slots left and right, as they
  // were before it (left and right the same for one operand).
  void Reduce(TOperation op, std::uint32_t slot, std::uint32_t left, std::uint32_t right);
  // The entry at slot from now on is the one that was at from ("( Expr )").
  void Move(std::uint32_t slot, std::uint32_t from) { Sources[slot] = Sources[from]; }
  // The handler is about to be asked, and has been asked, for an identifier.
  void BeginQuestion();
  void EndQuestion(bool found, const Extended& valor);
  // A "!" stood where an operand was expected: the text fails everywhere.
  void Stop() { Stopped = true; }
  // The Parse ended with the error code given, the result in stack slot resultSlot and Position at position.
  void End(std::uint8_t errorCode, std::uint32_t resultSlot, std::uint16_t position);

  // The index of the earlier reduction r equal to the one given, in Seen;
  // Seen.size() when there is none, with where it would go.
  std::uint32_t Find(TOperation op, std::uint32_t left, std::uint32_t right,
                     std::size_t& place) const;
  void GrowSeen();

  std::vector<TReduction> Reductions;
  // The value space (see XIndex).
  std::vector<Extended> Values;
  // An open-addressing table of the reductions, to find repeated ones: an
  // element holds a reduction's index when its stamp is that of this record.
  struct TSeen {
    std::uint32_t Stamp = 0;
    std::uint32_t Index = 0;
  };
  std::vector<TSeen> Seen;
  std::uint32_t Stamp = 0;
  // The value index that each stack slot's entry stands for while recording.
  std::uint32_t Sources[SlotCount] = {};
  std::uint32_t Result = 0;
  std::uint16_t FinalPosition = 0;
  bool Stopped = false;
  bool FReplayable = false;
  bool FRecording = false;
  // An identifier was answered otherwise than through Answer.
  bool Unknown = false;
  // The answer the handler gave for the identifier just read, if it told.
  bool Answered = false;
  bool VariablePending = false;
  std::uint32_t PendingSource = 0;
  TVariable AnsweredVariable = TVariable::X;
  Extended AnsweredValue = 0;
};

// What the driver calls at every value and reduction of a recording Parse,
// inline.

inline void TReductionRecord::BeginQuestion() { Answered = false; }

inline void TReductionRecord::Answer(TVariable variable, const Extended& value) {
  if (!FRecording) return;
  Answered = true;
  AnsweredVariable = variable;
  CopyExtended(AnsweredValue, value);
}

inline void TReductionRecord::EndQuestion(bool found, const Extended& valor) {
  // An identifier not found makes a bad token, and the Parse ends in a
  // syntax error: nothing to keep.
  if (!found) return;
  // The ten bytes as they stand: through Extended they would go through the
  // x87 unit, twice.
  if (!Answered || std::memcmp(&valor, &AnsweredValue, ExtendedValueBytes) != 0) {
    // The handler answered by itself, or changed the answer: its values may
    // depend on anything.
    Unknown = true;
    return;
  }
  VariablePending = true;
  PendingSource = AnsweredVariable == TVariable::X ? XIndex : YIndex;
}

inline void TReductionRecord::ShiftValue(std::uint32_t slot, const Extended& value) {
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

namespace reduction_record_detail {

inline std::size_t Hash(std::uint32_t op, std::uint32_t left, std::uint32_t right) {
  std::uint64_t h = (std::uint64_t{left} << 32 | right) * 0x9E3779B97F4A7C15u;
  h ^= op * 0xC2B2AE3D27D4EB4Fu;
  return static_cast<std::size_t>(h ^ (h >> 29));
}

}  // namespace reduction_record_detail

inline std::uint32_t TReductionRecord::Find(TOperation op, std::uint32_t left,
                                            std::uint32_t right, std::size_t& place) const {
  const std::size_t mask = Seen.size() - 1;
  for (place = reduction_record_detail::Hash(op, left, right) & mask; Seen[place].Stamp == Stamp;
       place = (place + 1) & mask) {
    const TReduction& r = Reductions[Seen[place].Index];
    if (r.Op == op && r.Left == left && r.Right == right) return Seen[place].Index;
  }
  return static_cast<std::uint32_t>(Seen.size());
}

inline void TReductionRecord::Reduce(TOperation op, std::uint32_t slot, std::uint32_t left,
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
  Seen[place] = {Stamp, static_cast<std::uint32_t>(Reductions.size() - 1)};
  Sources[slot] = result;
  if (2 * Reductions.size() >= Seen.size()) GrowSeen();
}
