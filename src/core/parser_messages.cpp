#include "parser_messages.h"

#include <array>

namespace {

struct CodeMessage {
  int code;
  const char* message;
};

constexpr std::array<CodeMessage, 6> kMessages{{
    {1, "Desbordamiento de Pila."},                 // the stack of 15 entries is full
    {2, "Expresión demasiado larga."},              // more than 65,535 characters
    {3, "Esperaba una Expresión."},                 // an operand was expected
    {4, "Esperaba un Operador."},                   // top level: an operator or the end
    {5, "Esperaba Parentesis que Abre \"(\"."},     // a function name without "("
    {6, "Esperaba Parentesis que Cierra \")\"."},   // inside parentheses: an operator or ")"
}};

}  // namespace

const char* ParserErrorMessage(int code) {
  for (const CodeMessage& entry : kMessages) {
    if (entry.code == code) return entry.message;
  }
  return "";
}
