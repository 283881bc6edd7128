// Evaluates "FN(X)" through the parser for each "FN HEX" line of standard
// input (X given as its 20 hex digits) and prints "FN HEX RESULT": what
// scripts/math_reference.py measure compares against its own values. Built by
// scripts/math_accuracy.sh against any tree's src/core.

#include <cstdint>
#include <iostream>
#include <string>

#include "funcion_parser.h"

int main() {
  TFuncionParser parser;
  Extended x = 0;
  parser.OnPideVariable = [&](TObject*, std::string_view, Extended& value, bool& found) {
    value = x;
    found = true;
  };
  std::string fn, hex;
  while (std::cin >> fn >> hex) {
    x = ExtendedFromBits(static_cast<std::uint16_t>(std::stoul(hex.substr(0, 4), nullptr, 16)),
                         std::stoull(hex.substr(4), nullptr, 16));
    parser.Funcion = fn + "(X)";
    parser.Parse();
    std::cout << fn << ' ' << hex << ' '
              << (parser.ParseFailed() ? "failed" : ExtendedHex(parser.ParseValue())) << '\n';
  }
}
