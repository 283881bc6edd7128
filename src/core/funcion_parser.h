#pragma once
// TFuncionParser: reads an arithmetic expression and computes its value in the
// same pass. A table-driven LR driver shifts the tokens that the tokenizer
// delivers, and every reduction computes its value at once: there is no tree
// and no compiled form, so one Parse is one parse and one evaluation.
//
// CONTRACT (shared by the sampler, the window and surfaxo-eval): the public
// part below. The private part is the parser's own and may change.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "extended.h"
#include "tobject.h"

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

  // Results of the last Parse: ParseValue is 0 whenever ParseFailed is set.
  bool ParseFailed() const;
  Extended ParseValue() const;

  // Diagnostics of the last Parse, for tests and surfaxo-eval.
  std::uint8_t ErrorCode() const;  // 0, or 1..7 (see the error codes)
  bool MathError() const;
  std::uint16_t Position() const;  // 1-based index of the next unread character

 private:
  // ... the parse state (stack of 15 entries, current token, ...) goes here.
};
