#include "funcion_parser.h"

#include <array>
#include <bit>
#include <cstring>
#include <stdexcept>

#include "decimal_conversion.h"
#include "parse_error.h"
#include "parser_tables.h"
#include "reductions.h"

using namespace parser_tables;
using namespace reductions;

namespace {

// A number's text is collected in a working string of at most this many
// characters; what does not fit is stepped over, and read again afterwards.
constexpr int MaxNumberText = 80;
// At most MaxExponentDigits (decimal_conversion.h) exponent digits belong to
// a number; a further digit opens the next token.

// The working string of a number fits the core's reader.
static_assert(MaxNumberText <= MaxDecimalDigits);

}  // namespace

// ---------------------------------------------------------------------------
// Parse

void TFuncionParser::Parse() { ParseText<false>(); }

void TFuncionParser::Parse(TReductionRecord& record) {
  // Whatever ends the Parse, later ones record nothing.
  struct Recording {
    TFuncionParser& Parser;
    ~Recording() { Parser.Recorder = nullptr; }
  } const recording{*this};
  Recorder = &record;
  record.Begin();
  ParseText<true>();
  record.End(FErrorCode, static_cast<std::uint32_t>(Top - 1 - Stack), FPosition);
}

void TFuncionParser::Replay(TReductionRecord& record, const Extended& X, const Extended& Y) {
  bool mathError = false;
  const Extended& value = record.Evaluate(X, Y, mathError);
  Replayed(record, value, mathError);
}

template <bool Recording>
void TFuncionParser::ParseText() {
  FPosition = 1;
  FErrorCode = 0;
  FMathError = false;
  FParseFailed = false;
  Accepted = false;

  // The start entry: state 0, value 0 (the bytes of +0).
  std::memset(&Stack[0].Value, 0, ExtendedValueBytes);
  Stack[0].State = 0;
  Stack[0].GotoRow = GotoRowOf[0];
  Top = Stack + 1;

  if (Funcion.size() > MaxFuncionLength) {
    // Position could not point past the end of such a text: refuse it before
    // reading anything.
    FErrorCode = static_cast<std::uint8_t>(ParseError::TextTooLong);
  } else {
    Text = Funcion.data();
    TextLength = static_cast<std::uint32_t>(Funcion.size());
    // Reads the first token and runs the loop on it.
    DriveFrom<Recording>(TStep{opStart, 0, 0});
  }

  if (FErrorCode != 0 && OnParserError) OnParserError(this, FErrorCode);

  if (FMathError || FErrorCode != 0) {
    FParseFailed = true;
    std::memset(&FParseValue, 0, ExtendedValueBytes);
  } else {
    FParseFailed = false;
    CopyExtended(FParseValue, Top[-1].Value);
  }
}

// ---------------------------------------------------------------------------
// Tokenizer

// The tokenizer's working position: the text as last read from Funcion, its
// length, the 0-based index of the next unread character (Position - 1), and
// where CurToken's Value stands while a reduction's value waits in the stack
// (the driver's; null when CurToken holds it).
struct TFuncionParser::TScan {
  const char* Text;
  std::uint32_t Length;
  std::uint32_t Next;
  const Extended* PendingValue;
};

// Reads the token at Position, leaves its payload in CurToken and returns its
// kind. Position ends after the token (on it, for "!" and a bad character),
// and TokenLen is the token's length without the blanks before it.
std::uint8_t TFuncionParser::ReadToken() {
  TScan scan{Text, TextLength, FPosition - 1u, nullptr};
  std::uint8_t kind = ScanToken(scan);
  FPosition = static_cast<std::uint16_t>(scan.Next + 1);
  // ErrorCode tells a failed number.
  if (kind == tokHalt) kind = tokBad;
  return kind;
}

namespace {

// A number made of up to 19 digits and followed by neither a digit, "." nor
// "E" is exact as it stands: the commonest numbers, read without the working
// string. Leaves end after the digits.
[[gnu::always_inline]] inline bool ReadShortInteger(const char* text, std::uint32_t length,
                                                    std::uint32_t start, std::uint32_t& end,
                                                    Extended& value) {
  std::uint64_t v = 0;
  std::uint32_t j = start;
  constexpr std::uint32_t MaxDigits = MaxExactDigits;
  const std::uint32_t stop = length - start > MaxDigits ? start + MaxDigits : length;
  while (j < stop && (CharClasses[static_cast<std::uint8_t>(text[j])] & CharDigit) != 0) {
    v = v * 10 + static_cast<std::uint64_t>(text[j] - '0');
    ++j;
  }
  if (j == start) return false;
  if (j < length && (TokenLeads[static_cast<std::uint8_t>(text[j])] == leadNumber ||
                     UpperAscii(text[j]) == 'E'))
    return false;
  // The value's bytes are built directly (the 64-bit significand holds every
  // such integer exactly): the x87 unit's conversion and 80-bit store cost
  // several times as much.
  std::uint64_t significand = 0;
  std::uint16_t signExponent = 0;
  if (v != 0) {
    const int shift = std::countl_zero(v);
    significand = v << shift;
    signExponent = static_cast<std::uint16_t>(ExtendedExponentBias + 63 - shift);
  }
  SetBits(value, signExponent, significand);
  end = j;
  return true;
}

}  // namespace

// A name or number writes CurToken's payload or lets a handler see it: its
// Value must first be what it would be.
inline void TFuncionParser::SyncCurToken(TScan& scan) {
  if (scan.PendingValue != nullptr) {
    CopyExtended(CurToken.Value, *scan.PendingValue);
    scan.PendingValue = nullptr;
  }
}

// ReadToken on the tokenizer's working position. The one-character tokens,
// one-letter names and short integers, which make most of a formula, are
// read here; everything else goes through the members, Position among them,
// which are brought up to date for it. Returns tokHalt for a number that
// failed to convert (ErrorCode 7).
inline std::uint8_t TFuncionParser::ScanToken(TScan& scan) {
  std::uint8_t lead;
  for (;; ++scan.Next) {
    if (scan.Next >= scan.Length) {
      TokenLen = 0;
      return tokEnd;
    }
    lead = TokenLeads[static_cast<std::uint8_t>(scan.Text[scan.Next])];
    if (lead != leadBlank) break;
  }
  if (lead <= tokCloseParen) {  // + - * / ^ ( )
    ++scan.Next;
    TokenLen = 1;
    return lead;
  }

  const std::uint32_t start = scan.Next;
  std::uint8_t kind;
  if (lead == leadIdentifier) {
    SyncCurToken(scan);
    if (start + 1 >= scan.Length ||
        (CharClasses[static_cast<std::uint8_t>(scan.Text[start + 1])] & CharIdentPart) == 0) {
      // A one-letter name, which no keyword is: a variable.
      const bool found = ReadVariable(start, 1);
      // A handler may have changed Funcion.
      scan.Text = Text;
      scan.Length = TextLength;
      scan.Next = start + 1;
      TokenLen = found ? 1 : 0;
      return found ? tokValue : tokBad;
    }
    FPosition = static_cast<std::uint16_t>(start + 1);
    kind = ReadIdentifier(start);
  } else if (lead == leadNumber) {
    SyncCurToken(scan);
    std::uint32_t end;
    if (ReadShortInteger(scan.Text, scan.Length, start, end, CurToken.Value)) {
      TokenLen = static_cast<std::uint16_t>(end - start);
      scan.Next = end;
      return tokValue;
    }
    FPosition = static_cast<std::uint16_t>(start + 1);
    kind = ReadNumber(start);
    if (FErrorCode != 0) kind = tokHalt;
  } else {
    // "!" is never consumed: the driver decides what it means where it
    // stands. On a bad character, Position stays on it.
    TokenLen = 0;
    return lead == leadErrorMark ? tokErrorMark : tokBad;
  }
  // A handler may have changed Funcion.
  scan.Text = Text;
  scan.Length = TextLength;
  scan.Next = FPosition - 1u;
  return kind;
}

// A number: digits with at most one ".", then optionally "E", a sign and up to
// four digits. It never carries a sign of its own.
std::uint8_t TFuncionParser::ReadNumber(std::uint32_t start) {
  std::uint32_t end;
  if (ReadShortInteger(Text, TextLength, start, end, CurToken.Value)) {
    FPosition = static_cast<std::uint16_t>(end + 1);
    TokenLen = static_cast<std::uint16_t>(end - start);
    return tokValue;
  }
  // work[0] is kept free for the "0" that a leading "." needs.
  char work[MaxNumberText + 2];
  char* const text = work + 1;
  int collected = 0;
  std::uint32_t i = start;
  bool dot = false;
  for (; i < TextLength; ++i) {
    const char ch = Text[i];
    if (ch == '.') {
      if (dot) break;
      dot = true;
    } else if ((CharClasses[static_cast<std::uint8_t>(ch)] & CharDigit) == 0) {
      break;
    }
    if (collected < MaxNumberText) text[collected++] = ch;
  }
  if (collected == 1 && text[0] == '.') {
    TokenLen = 0;  // a "." that no digit follows; Position stays on it
    return tokBad;
  }
  if (i < TextLength && UpperAscii(Text[i]) == 'E') {
    if (collected < MaxNumberText) text[collected++] = 'E';
    ++i;
    if (i < TextLength && (Text[i] == '+' || Text[i] == '-')) {
      if (collected < MaxNumberText) text[collected++] = Text[i];
      ++i;
    }
    for (int d = 0; d < MaxExponentDigits && i < TextLength &&
                    (CharClasses[static_cast<std::uint8_t>(Text[i])] & CharDigit) != 0;
         ++d, ++i) {
      if (collected < MaxNumberText) text[collected++] = Text[i];
    }
  }

  char* conv = text;
  int convLength = collected;
  int prefix = 0;
  if (Text[start] == '.') {
    // ".5" converts as "0.5", still cut to the working string's length.
    work[0] = '0';
    conv = work;
    prefix = 1;
    convLength = collected + 1 > MaxNumberText ? MaxNumberText : collected + 1;
  }
  conv[convLength] = '\0';

  // The working string is digits with at most one "." and a well-formed
  // exponent, but for an "E" or sign that no digit follows, cut off there.
  std::size_t failAt = 0;
  if (!ReadDecimal(std::string_view(conv, static_cast<std::size_t>(convLength)), CurToken.Value,
                   failAt)) {
    FMathError = true;
    FErrorCode = static_cast<std::uint8_t>(ParseError::BadNumber);
    FPosition = static_cast<std::uint16_t>(start + 1 + static_cast<std::uint32_t>(failAt) - prefix);
    return tokBad;  // not acted on: the parse ends here
  }
  FPosition = static_cast<std::uint16_t>(start + 1 + static_cast<std::uint32_t>(collected));
  TokenLen = static_cast<std::uint16_t>(collected);
  return tokValue;
}

// An identifier: a keyword (tried in the table's order, whole identifier
// only), or a variable asked of the owner.
std::uint8_t TFuncionParser::ReadIdentifier(std::uint32_t start) {
  std::uint32_t end = start;
  while (end < TextLength && (CharClasses[static_cast<std::uint8_t>(Text[end])] & CharIdentPart) != 0)
    ++end;
  const std::uint32_t length = end - start;
  if (length >= MinKeywordLength && length <= MaxKeywordLength) {
    std::uint64_t upper = 0;
    for (std::uint32_t k = 0; k < length; ++k)
      upper |= std::uint64_t(static_cast<std::uint8_t>(UpperAscii(Text[start + k]))) << (8 * k);
    for (int kw = 0; kw < KeywordCount; ++kw) {
      if (MatchKeyword(kw, upper)) {
        TokenLen = static_cast<std::uint16_t>(length);
        return Keywords[kw].Kind;
      }
    }
  }
  if (ReadVariable(start, length)) {
    TokenLen = static_cast<std::uint16_t>(length);
    return tokValue;
  }
  TokenLen = 0;  // Position stays after the unknown name
  return tokBad;
}

// True when the identifier at Position, upper-cased (upperIdent), is the
// keyword; then the keyword is the token's FuncName and Position moves past
// it. Otherwise nothing changes.
bool TFuncionParser::MatchKeyword(int keyword, std::uint64_t upperIdent) {
  if (upperIdent != Keywords[keyword].Packed) return false;
  CurToken.FuncName = upperIdent;
  FPosition = static_cast<std::uint16_t>(FPosition + Keywords[keyword].Length);
  return true;
}

// Moves Position past the identifier at index start and asks the owner for
// its value, into CurToken's; returns whether the owner knew the name.
inline bool TFuncionParser::ReadVariable(std::uint32_t start, std::uint32_t length) {
  bool Found = false;
  FPosition = static_cast<std::uint16_t>(start + 1 + length);
  if (OnPideVariable) {
    if (Recorder != nullptr) Recorder->BeginQuestion();
    OnPideVariable(this, std::string_view(Text + start, length), CurToken.Value, Found);
    if (Recorder != nullptr) Recorder->EndQuestion(Found, CurToken.Value);
    // The handler may have changed Funcion; go on reading whatever it holds
    // now, never beyond its end or beyond what Position can address.
    Text = Funcion.data();
    TextLength = static_cast<std::uint32_t>(
        Funcion.size() > MaxFuncionLength ? MaxFuncionLength : Funcion.size());
  }
  return Found;
}

// ---------------------------------------------------------------------------
// LR driver

void TFuncionParser::Push(const TParseEntry& entry) {
  if (IsLastSlot(Top - 1)) {
    // The expression nests too deeply.
    FErrorCode = static_cast<std::uint8_t>(ParseError::StackOverflow);
    return;
  }
  // The payload's ten bytes as they stand, whichever of Value and FuncName
  // they hold, then the state.
  TParseEntry& slot = *Top++;
  CopyExtended(slot.Value, entry.Value);
  slot.State = entry.State;
  slot.GotoRow = GotoRowOf[entry.State];
}

void TFuncionParser::RunDriver() {
  if (Accepted || FErrorCode != 0) return;
  // Every state met after the first comes from the tables themselves.
  const std::uint8_t first = Top[-1].State;
  if (first >= StateCount) throw std::logic_error("Bad token state");
  Drive(Steps[first][CurTokenKind]);
}

namespace {

// The goto after a reduction, and the single-symbol reductions that follow it,
// in one lookup: relabels the reduced entry at top, whose right side has been
// popped, and returns the next step for the lookahead kind.
template <class TEntry>
[[gnu::always_inline]] inline TStep GotoStep(TEntry* top, std::uint8_t left, std::uint8_t kind) {
  const TGotoStep& next = GotoSteps[top[-1].GotoRow + std::uint32_t{left} * ActionColumns + kind];
  top->State = next.State;
  top->GotoRow = next.GotoRow;
  return next.Step;
}

}  // namespace

// The driver loop, from the step given. It works on copies of the parse state
// in locals (the stack's top, the tokenizer's position, the lookahead) and
// writes them back when it ends.
//
// CurToken: a reduction leaves its value in the entry it pushes rather than
// also in CurToken, and scan.PendingValue remembers where. CurToken's Value
// is brought up to date from there before the tokenizer writes to it or lets
// a handler see it, and when the driver ends, so that every reader finds what
// a copy through CurToken would have left. Entries of operators are pushed
// without a payload, since no reduction reads one.
//
// Every step ends by jumping straight to the code of the next one (labels as
// values, a GNU extension that GCC and Clang share): each jump is predicted
// on its own, and no range check precedes it. A reduction handler is its rule
// and its value; REDUCED_TO(left) is what follows every reduction: the value
// waits in the reduced entry (see CurToken above), the goto for the rule's
// left side gives the next step, and the handler's own jump goes there.
// (One shared jump after the reductions would be predicted far worse.)
//
// The core library is built as GNU C++ for this (src/core/CMakeLists.txt);
// the pragmas keep a -Wpedantic build quiet about the one place it is used.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpedantic"
#define REDUCED_TO(left)              \
  scan.PendingValue = &top->Value;    \
  step = GotoStep(top, (left), kind); \
  goto *StepCode[step.Op]

// Each TOp and the label of its code, in one list: the jump table is made
// from it, and so is the list of operations that checks its order.
#define DRIVER_STEPS(STEP)                                                                  \
  STEP(opBadState, badState) STEP(opInvalidReduction, invalidReduction) STEP(opError, error) \
  STEP(opAccept, accept) STEP(opStop, stop) STEP(opHalt, halt) STEP(opStart, start)          \
  STEP(opShift, shift) STEP(opShiftPayload, shiftPayload) STEP(opShiftValue, shiftValue)     \
  STEP(opReduceUnit, reduceUnit) STEP(opReduce1, reduce1) STEP(opReduce2, reduce2)           \
  STEP(opReduce4, reduce4) STEP(opReduce5, reduce5) STEP(opReduce7, reduce7)                 \
  STEP(opReduce9, reduce9) STEP(opReduce14, reduce14) STEP(opReduce16, reduce16)             \
  STEP(opReduce100, reduce100)
#define STEP_OP(op, label) op,
#define STEP_LABEL(op, label) &&label,

namespace {

constexpr TOp DriverStepOps[] = {DRIVER_STEPS(STEP_OP)};

constexpr bool DriverStepsInOpOrder() {
  for (std::size_t i = 0; i < std::size(DriverStepOps); ++i)
    if (DriverStepOps[i] != i) return false;
  return std::size(DriverStepOps) == OpCount;
}
static_assert(DriverStepsInOpOrder(), "a label per TOp, in TOp's order");

}  // namespace

void TFuncionParser::Drive(const TStep& first) { DriveFrom<false>(first); }

// Recording, each step that moves a value also tells Recorder where it came
// from and where it goes: the stack slots are the record's places of results.
template <bool Recording>
void TFuncionParser::DriveFrom(const TStep& first) {
  static void* const StepCode[] = {DRIVER_STEPS(STEP_LABEL)};
  using Op = TReductionRecord::TOperation;
  // The stack slot of an entry.
  [[maybe_unused]] const auto slot = [this](const TParseEntry* entry) {
    return static_cast<std::uint32_t>(entry - Stack);
  };
  // A reduction of the binary operator op, before it pops.
  [[maybe_unused]] const auto recordBinary = [&](Op op, const TParseEntry* top) {
    if constexpr (Recording) Recorder->Reduce(op, slot(top) - 2, slot(top) - 2, slot(top));
  };

  TStep step = first;
  TParseEntry* top = Top - 1;  // the top entry
  TScan scan{Text, TextLength, FPosition - 1u, nullptr};
  std::uint8_t kind = CurTokenKind;
  const auto readToken = [&] { kind = ScanToken(scan); };

  goto *StepCode[step.Op];

start:
  readToken();
  step = Steps[top->State][kind];
  goto *StepCode[step.Op];

shift:
  if (IsLastSlot(top)) goto overflow;
  ++top;
  top->State = step.Arg;
  top->GotoRow = step.GotoRow;
  readToken();
  step = Steps[step.Arg][kind];
  goto *StepCode[step.Op];

shiftPayload:
  if (IsLastSlot(top)) goto overflow;
  ++top;
  CopyExtended(top->Value, CurToken.Value);
  top->State = step.Arg;
  top->GotoRow = step.GotoRow;
  readToken();
  step = Steps[step.Arg][kind];
  goto *StepCode[step.Op];

shiftValue:
  // The value's entry is relabelled at once by Primary -> value and the
  // chain after it (Operand, Signed, Factor, Term, Expr as far as the
  // lookahead allows).
  if (IsLastSlot(top)) goto overflow;
  ++top;
  CopyExtended(top->Value, CurToken.Value);
  if constexpr (Recording) Recorder->ShiftValue(slot(top), top->Value);
  readToken();
  step = GotoStep(top, ntPrimary, kind);
  goto *StepCode[step.Op];

reduceUnit:
  // Expr -> Term, Term -> Factor, Factor -> Signed, Signed -> Operand,
  // Operand -> Primary, Primary -> value: the entry keeps its payload, and
  // the chain that follows is part of the same lookup.
  step = GotoStep(top, step.Arg, kind);
  goto *StepCode[step.Op];

reduce1: {  // Expr -> Expr + Term
  recordBinary(TReductionRecord::opAdd, top);
  const Extended r = top->Value;
  top -= 2;
  top->Value = top->Value + r;
  REDUCED_TO(ntExpr);
}

reduce2: {  // Expr -> Expr - Term
  recordBinary(TReductionRecord::opSubtract, top);
  const Extended r = top->Value;
  top -= 2;
  top->Value = top->Value - r;
  REDUCED_TO(ntExpr);
}

reduce4: {  // Term -> Term * Factor
  recordBinary(TReductionRecord::opMultiply, top);
  const Extended r = top->Value;
  top -= 2;
  top->Value = top->Value * r;
  REDUCED_TO(ntTerm);
}

reduce5: {  // Term -> Term / Factor
  recordBinary(TReductionRecord::opDivide, top);
  const Extended r = top->Value;
  top -= 2;
  top->Value = Quotient(top->Value, r, FMathError);
  REDUCED_TO(ntTerm);
}

reduce7: {  // Factor -> Signed ^ Factor
  recordBinary(TReductionRecord::opPower, top);
  const Extended r = top->Value;
  top -= 2;
  top->Value = Power(top->Value, r, FMathError);
  REDUCED_TO(ntFactor);
}

reduce9: {  // Signed -> - Operand
  if constexpr (Recording)
    Recorder->Reduce(TReductionRecord::opNegate, slot(top) - 1, slot(top), slot(top));
  const Extended a = top->Value;
  top -= 1;
  top->Value = -a;
  REDUCED_TO(ntSigned);
}

reduce14:  // Primary -> ( Expr )
  if constexpr (Recording) Recorder->Move(slot(top) - 2, slot(top) - 1);
  CopyExtended(top[-2].Value, top[-1].Value);
  top -= 2;
  REDUCED_TO(ntPrimary);

reduce16: {  // Primary -> name ( Expr )
  const int fn = FunctionOf(top[-3].FuncName);
  if constexpr (Recording) {
    // No name is not a function's, but if one were, its value would be its
    // argument's.
    if (fn < FunctionKeywordCount)
      Recorder->Reduce(static_cast<Op>(fn), slot(top) - 3, slot(top) - 1, slot(top) - 1);
    else
      Recorder->Move(slot(top) - 3, slot(top) - 1);
  }
  const Extended x = top[-1].Value;
  top -= 3;
  top->Value = ApplyFunction(fn, x, FMathError);
  REDUCED_TO(ntPrimary);
}

reduce100: {  // Factor -> Factor MOD Factor
  recordBinary(TReductionRecord::opModulo, top);
  const Extended r = top->Value;
  top -= 2;
  top->Value = Modulo(top->Value, r, FMathError);
  REDUCED_TO(ntFactor);
}

accept:
  Accepted = true;
  goto done;

stop:
  if constexpr (Recording) Recorder->Stop();
  FMathError = true;
  Accepted = true;
  goto done;

error:
  // Position goes back to the first character of the offending token.
  FErrorCode = step.Arg;
  scan.Next -= TokenLen;
  goto done;

halt:
  goto done;

invalidReduction:  // 11 and 13 are reserved, and no other number is a rule
  throw std::logic_error("Invalid reduction");

badState:
  throw std::logic_error("Bad token state");

overflow:
  // The entry is refused, and the next token is read all the same.
  FErrorCode = static_cast<std::uint8_t>(ParseError::StackOverflow);
  readToken();

done:
  Top = top + 1;
  FPosition = static_cast<std::uint16_t>(scan.Next + 1);
  CurTokenKind = kind;
  if (scan.PendingValue != nullptr) CopyExtended(CurToken.Value, *scan.PendingValue);
}
#undef REDUCED_TO
#undef STEP_LABEL
#undef STEP_OP
#undef DRIVER_STEPS
#pragma GCC diagnostic pop
