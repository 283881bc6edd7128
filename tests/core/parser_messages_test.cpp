/*
 * Checks the text that ParserErrorMessage returns for codes 1 to 6, and the empty string for codes
 * outside them.
 */
#include "parser_messages.h"

#include <gtest/gtest.h>

namespace {

TEST(ParserErrorMessage, GivesTheWindowsWordingForEachCode) {
  struct {
    int code;
    const char* message;
  } const cases[] = {
      {1, "Desbordamiento de Pila."},
      {2, "Expresión demasiado larga."},
      {3, "Esperaba una Expresión."},
      {4, "Esperaba un Operador."},
      {5, "Esperaba Parentesis que Abre \"(\"."},
      {6, "Esperaba Parentesis que Cierra \")\"."},
      // Codes without a message: the label reads "Error! " alone.
      {0, ""},
      {7, ""},
      {8, ""},
      {-1, ""},
      {256 + 3, ""},
  };
  // The row 256 + 3 makes sure the code is not cut to one byte, which would turn it into 3.
  for (const auto& c : cases) EXPECT_STREQ(ParserErrorMessage(c.code), c.message) << c.code;
}

}  // namespace
