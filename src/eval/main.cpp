#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "eval_cli.h"
#include "fpu_control.h"

int main(int argc, char** argv) {
  LoadStartupControlWord();
  std::ios::sync_with_stdio(false);
  try {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return RunEval(args, std::cin, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cout.flush();
    std::cerr << "surfaxo-eval: " << e.what() << '\n';
    return kExitInternal;
  }
}
