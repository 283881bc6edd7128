#pragma once
// An expression as the parser's own reductions, in the order the LR driver
// performs them: a postfix program over the grammar's rules. Made by walking
// the parser's action and goto tables over the same tokens, so its meaning
// (precedence, the MOD chains, the power's right-hand grouping) is exactly
// the language's. Values are not computed here: a literal keeps its decimal
// text, and a variable its name, so that an evaluator in any arithmetic can
// read the program.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ReductionStep {
  enum Kind : std::uint8_t {
    Literal,   // Text: the number's characters as the parser converts them
    VariableX,
    VariableY,
    Add, Subtract, Multiply, Divide, Power, Negate, Modulo,
    Function,  // Keyword: parser_tables::TKeyword of the function
    ErrorMark,  // "!" where an operand stands: the value is undefined
  };
  Kind What;
  std::uint8_t Keyword = 0;
  std::string Text;
};

struct ReductionProgram {
  std::vector<ReductionStep> Steps;
};

// The program of expr, or false when the text is no expression of the
// language over X and Y (a syntax error, an unknown name).
bool CompileReductions(std::string_view expr, ReductionProgram& program);
