#pragma once
// TFuncionParser: reads an arithmetic expression and computes its value in the
// same pass. A table-driven LR driver shifts the tokens that the tokenizer
// delivers, and every reduction computes its value at once: there is no tree
// and no compiled form, so one Parse is one parse and one evaluation.
//
// The sampler, the window and surfaxo-eval depend on the public part below as
// it stands. The private part is the parser's own and may change.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>

#include "extended.h"
#include "reduction_record.h"
#include "tobject.h"

namespace parser_tables {
struct TStep;
}

// Asked for the value of every identifier that is not a keyword. Variable is
// the identifier exactly as written; Valor refers to the current token's value;
// Found is false on entry and the handler sets it when it knows the name.
using TGetVarEvent = std::function<void(TObject* Sender, std::string_view Variable,
                                        Extended& Valor, bool& Found)>;
// Told the error code at the end of a Parse that ended with one.
using TParseErrorEvent = std::function<void(TObject* Sender, int ParseError)>;

class TFuncionParser : public TComponent {
 public:
  // Published properties, read and written straight to their storage.
  TGetVarEvent OnPideVariable;
  TParseErrorEvent OnParserError;
  std::string Funcion;

  // Parses and evaluates Funcion. Never throws for any text; allocates nothing.
  void Parse();

  // Parse, and what the driver did kept in record (reduction_record.h), which
  // may grow. When record.Replayable(), Replay then gives what Parse would
  // at other values of the variables.
  void Parse(TReductionRecord& record);
  // Leaves the results (ParseFailed, ParseValue, MathError, ErrorCode,
  // Position) as Parse would if the handler answered X and Y as the recording
  // Parse's did, with the values X and Y; record is replayable and Funcion
  // what it recorded. Calls no event; allocates nothing.
  void Replay(TReductionRecord& record, const Extended& X, const Extended& Y);
  // Replay's results, given what the record's evaluation gave at the point
  // (TReductionRecord::Evaluate, or a row of them: row_evaluator.h).
  void Replayed(const TReductionRecord& record, const Extended& value, bool mathError);

  // Results of the last Parse: ParseValue is 0 whenever ParseFailed is set.
  bool ParseFailed() const;
  Extended ParseValue() const;

  // Diagnostics of the last Parse, for tests and surfaxo-eval.
  std::uint8_t ErrorCode() const;  // a ParseError: 0, or 1..7
  bool MathError() const;
  std::uint16_t Position() const;  // 1-based index of the next unread character

  // The longest text Parse reads. Position is 16 bits and must be able to
  // point one past the last character, so a longer Funcion fails at once with
  // ErrorCode 2 (Position 1, reported through OnParserError).
  static constexpr std::size_t MaxFuncionLength = 65534;

 private:
  friend struct TFuncionParserProbe;  // lets the tests reach the internal checks

  // One stack entry, and the current token. Value and FuncName share one
  // place: an entry holds whichever its producer wrote, and its ten bytes
  // move as they stand. The entry of an operator or parenthesis carries no
  // payload, since no reduction reads one.
  struct TParseEntry {
    union {
      Extended Value;
      // The upper-case keyword of a function or MOD token, its characters
      // packed first to last from the lowest byte, the rest zero.
      std::uint64_t FuncName;
    };
    std::uint8_t State;
    // Where the driver's goto steps for State begin, for the reductions whose
    // right side lies just above this entry.
    std::uint16_t GotoRow;
  };
  static constexpr int StackSize = 15;

  // Tokenizer.
  struct TScan;
  std::uint8_t ReadToken();
  std::uint8_t ScanToken(TScan& scan);
  void SyncCurToken(TScan& scan);
  std::uint8_t ReadNumber(std::uint32_t start);
  std::uint8_t ReadIdentifier(std::uint32_t start);
  bool MatchKeyword(int keyword, std::uint64_t upperIdent);
  bool ReadVariable(std::uint32_t start, std::uint32_t length);
  // LR driver.
  void Push(const TParseEntry& entry);
  // True when the entry at top fills the stack's last slot, so that nothing
  // more fits: the one full-stack check, for Push and the driver's shifts.
  [[gnu::always_inline]] bool IsLastSlot(const TParseEntry* top) const {
    return top == Stack + StackSize - 1;
  }
  void RunDriver();
  void Drive(const parser_tables::TStep& first);  // the loop, from its first step
  // Parse, and the loop, recording into Recorder or not.
  template <bool Recording>
  void ParseText();
  template <bool Recording>
  void DriveFrom(const parser_tables::TStep& first);

  // The text being parsed: Funcion as the parse found it (read again after
  // every OnPideVariable call, in case the handler changed it).
  const char* Text = nullptr;
  std::uint32_t TextLength = 0;

  TParseEntry CurToken{};
  bool FMathError = false;
  TParseEntry Stack[StackSize]{};
  TParseEntry* Top = Stack;  // one past the top entry: Top - Stack are in use
  std::uint8_t FErrorCode = 0;
  std::uint16_t TokenLen = 0;
  std::uint8_t CurTokenKind = 0;
  std::uint16_t FPosition = 0;
  bool Accepted = false;
  bool FParseFailed = false;
  Extended FParseValue = 0;
  // The record that the Parse under way keeps; null for a plain Parse.
  TReductionRecord* Recorder = nullptr;
};

inline bool TFuncionParser::ParseFailed() const { return FParseFailed; }
inline Extended TFuncionParser::ParseValue() const { return FParseValue; }
inline std::uint8_t TFuncionParser::ErrorCode() const { return FErrorCode; }
inline bool TFuncionParser::MathError() const { return FMathError; }
inline std::uint16_t TFuncionParser::Position() const { return FPosition; }

// Inline: the sampler calls it at every point of a row.
inline void TFuncionParser::Replayed(const TReductionRecord& record, const Extended& value,
                                     bool mathError) {
  FPosition = record.FinalPosition;
  FErrorCode = 0;
  FMathError = mathError;
  FParseFailed = mathError;
  if (mathError) {
    std::memset(&FParseValue, 0, ExtendedValueBytes);
  } else {
    CopyExtended(FParseValue, value);
  }
}
