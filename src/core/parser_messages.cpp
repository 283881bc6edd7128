/*
 * Turns parser error codes into Spanish message text by a linear search of one constant table, and
 * adds a prefix or a closing full stop for display.
 */
#include "parser_messages.h"

#include <array>

#include "parse_error.h"

namespace {

struct CodeMessage {
  ParseError Code;
  const char* Message;
};

constexpr std::array<CodeMessage, 6> Messages{{
    {ParseError::StackOverflow, "Desbordamiento de Pila."},
    {ParseError::TextTooLong, "Expresión demasiado larga."},
    {ParseError::ExpectedExpression, "Esperaba una Expresión."},
    {ParseError::ExpectedOperator, "Esperaba un Operador."},
    {ParseError::ExpectedOpenParen, "Esperaba Parentesis que Abre \"(\"."},
    {ParseError::ExpectedCloseParen, "Esperaba Parentesis que Cierra \")\"."},
}};

}  // namespace

// A code without an entry, such as 0 or 7, gives an empty string, never null, so ParserErrorLine
// can append the result unchecked.
const char* ParserErrorMessage(int code) {
  for (const CodeMessage& entry : Messages) {
    if (static_cast<int>(entry.Code) == code) return entry.Message;
  }
  return "";
}

std::string ParserErrorLine(int code) { return std::string("Error! ") + ParserErrorMessage(code); }

// An empty message becomes "."; one already ending in a full stop is unchanged.
std::string WithFullStop(std::string_view message) {
  std::string text(message);
  if (text.empty() || text.back() != '.') text += '.';
  return text;
}
