#pragma once
// Each syntax error and the line it puts into the main window's message
// label: one table for the handler tests on the toolkit in memory and for the
// window test on Qt, which checks what its label widget shows.

#include <string>

struct SyntaxErrorCase {
  const char* Name;
  std::string Expression;
  int Code;          // the parser's error code
  const char* Line;  // what Label2 shows (UTF-8)
};

inline const SyntaxErrorCase SyntaxErrorCases[] = {
    {"StackOverflow", "1^1^1^1^1^1^1^1", 1, "Error! Desbordamiento de Pila."},
    // One character past the longest text, whose head alone would parse.
    {"TextTooLong", "X*Y" + std::string(65532, ' '), 2, "Error! Expresi\xC3\xB3n demasiado larga."},
    {"UnknownName", "X*Z", 3, "Error! Esperaba una Expresi\xC3\xB3n."},
    {"TwoOperands", "X Y", 4, "Error! Esperaba un Operador."},
    {"FunctionWithoutParen", "Sin X", 5, "Error! Esperaba Parentesis que Abre \"(\"."},
    {"UnclosedParen", "(X", 6, "Error! Esperaba Parentesis que Cierra \")\"."},
    // A malformed number has no message of its own.
    {"ExponentWithoutDigits", "X*2E+", 7, "Error! "},
};
