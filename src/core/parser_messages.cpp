#include "parser_messages.h"

#include <array>

namespace {

struct CodeMessage {
  int Code;
  const char* Message;
};

constexpr std::array<CodeMessage, 6> Messages{{
    {1, "Desbordamiento de Pila."},                 // the stack of 15 entries is full
    {2, "Expresión demasiado larga."},              // more than 65,534 characters
    {3, "Esperaba una Expresión."},                 // an operand was expected
    {4, "Esperaba un Operador."},                   // top level: an operator or the end
    {5, "Esperaba Parentesis que Abre \"(\"."},     // a function name without "("
    {6, "Esperaba Parentesis que Cierra \")\"."},   // inside parentheses: an operator or ")"
}};

}  // namespace

const char* ParserErrorMessage(int code) {
  for (const CodeMessage& entry : Messages) {
    if (entry.Code == code) return entry.Message;
  }
  return "";
}

std::string ParserErrorLine(int code) { return std::string("Error! ") + ParserErrorMessage(code); }

std::string WithFullStop(std::string_view message) {
  std::string text(message);
  if (text.empty() || text.back() != '.') text += '.';
  return text;
}
