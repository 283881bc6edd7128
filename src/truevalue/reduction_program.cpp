#include "reduction_program.h"

#include "decimal_conversion.h"
#include "parser_tables.h"

using namespace parser_tables;

namespace {

// The tokens the parser reads, each with what the reductions need of it.
struct Token {
  std::uint8_t Kind = tokEnd;
  ReductionStep Step{ReductionStep::Literal, 0, {}};  // tokValue and tokFunction
};

// The entries each rule's right side holds.
constexpr int RightSideLength(int rule) {
  switch (rule) {
    case 9: return 2;
    case 16: return 4;
    default: return IsUnitRule(static_cast<std::uint16_t>(rule)) ? 1 : 3;
  }
}

// What a rule that computes adds to the program (rules 14 and the single
// symbol ones add nothing).
bool RuleStep(int rule, ReductionStep::Kind& kind) {
  switch (rule) {
    case 1: kind = ReductionStep::Add; return true;
    case 2: kind = ReductionStep::Subtract; return true;
    case 4: kind = ReductionStep::Multiply; return true;
    case 5: kind = ReductionStep::Divide; return true;
    case 7: kind = ReductionStep::Power; return true;
    case 9: kind = ReductionStep::Negate; return true;
    case RuleModulo: kind = ReductionStep::Modulo; return true;
    default: return false;
  }
}

class Scanner {
 public:
  explicit Scanner(std::string_view text) : Text(text) {}

  // The next token; tokBad for whatever the parser would refuse.
  Token Next() {
    while (At < Text.size() && TokenLeads[Byte(At)] == leadBlank) ++At;
    Token token;
    if (At >= Text.size()) return token;
    const std::uint8_t lead = TokenLeads[Byte(At)];
    if (lead <= tokCloseParen) {
      token.Kind = lead;
      ++At;
    } else if (lead == leadNumber) {
      token.Kind = Number(token.Step.Text) ? tokValue : tokBad;
    } else if (lead == leadIdentifier) {
      Identifier(token);
    } else {
      token.Kind = lead == leadErrorMark ? tokErrorMark : tokBad;
    }
    return token;
  }

 private:
  std::uint8_t Byte(std::size_t i) const { return static_cast<std::uint8_t>(Text[i]); }
  bool IsDigit(std::size_t i) const {
    return i < Text.size() && (CharClasses[Byte(i)] & CharDigit) != 0;
  }

  // The characters the parser's number reader collects: digits with at most
  // one ".", then "E", a sign and up to MaxExponentDigits digits, all cut to
  // its working string of MaxDecimalDigits characters; a leading "." reads
  // as "0.". The value is that text's decimal.
  bool Number(std::string& out) {
    const std::size_t start = At;
    std::string text;
    const auto collect = [&](char c) {
      if (text.size() < static_cast<std::size_t>(MaxDecimalDigits)) text += c;
    };
    bool dot = false;
    for (; At < Text.size(); ++At) {
      const char c = Text[At];
      if (c == '.') {
        if (dot) break;
        dot = true;
      } else if (!IsDigit(At)) {
        break;
      }
      collect(c);
    }
    if (text == ".") return false;
    if (At < Text.size() && UpperAscii(Text[At]) == 'E') {
      collect('E');
      ++At;
      if (At < Text.size() && (Text[At] == '+' || Text[At] == '-')) collect(Text[At++]);
      for (int d = 0; d < MaxExponentDigits && IsDigit(At); ++d) collect(Text[At++]);
    }
    if (Text[start] == '.') {
      text.insert(text.begin(), '0');
      if (text.size() > static_cast<std::size_t>(MaxDecimalDigits)) text.pop_back();
    }
    out = text;
    return true;
  }

  // A keyword (the whole identifier, any case), or X or Y, the names the
  // sampler answers.
  void Identifier(Token& token) {
    const std::size_t start = At;
    while (At < Text.size() && (CharClasses[Byte(At)] & CharIdentPart) != 0) ++At;
    std::string upper;
    for (std::size_t i = start; i < At; ++i) upper += UpperAscii(Text[i]);
    for (int kw = 0; kw < KeywordCount; ++kw) {
      if (upper == Keywords[kw].Text) {
        token.Kind = Keywords[kw].Kind;
        token.Step = {ReductionStep::Function, static_cast<std::uint8_t>(kw), {}};
        return;
      }
    }
    token.Kind = tokValue;
    if (upper == "X") {
      token.Step.What = ReductionStep::VariableX;
    } else if (upper == "Y") {
      token.Step.What = ReductionStep::VariableY;
    } else {
      token.Kind = tokBad;
    }
  }

  std::string_view Text;
  std::size_t At = 0;
};

}  // namespace

bool CompileReductions(std::string_view expr, ReductionProgram& program) {
  program.Steps.clear();
  // The states, and beside each the function keyword its entry carries.
  struct Entry {
    std::uint8_t State;
    std::uint8_t Keyword;
  };
  std::vector<Entry> stack{{0, 0}};
  Scanner scanner(expr);
  Token token = scanner.Next();
  for (;;) {
    const TAction action = ActionTable[stack.back().State][token.Kind];
    switch (action.Kind) {
      case TActionKind::Shift:
        stack.push_back({action.Arg, token.Step.Keyword});
        if (token.Kind == tokValue) program.Steps.push_back(token.Step);
        token = scanner.Next();
        break;
      case TActionKind::ReduceUnit:
        stack.back().State = GotoTable[stack[stack.size() - 2].State][action.Arg];
        break;
      case TActionKind::Reduce: {
        const int rule = action.Arg;
        if (rule == 11 || rule == 13) return false;
        const std::size_t length = static_cast<std::size_t>(RightSideLength(rule));
        if (stack.size() <= length) return false;
        ReductionStep::Kind kind;
        if (rule == 16) {
          const std::uint8_t keyword = stack[stack.size() - 4].Keyword;
          program.Steps.push_back({ReductionStep::Function, keyword, {}});
        } else if (RuleStep(rule, kind)) {
          program.Steps.push_back({kind, 0, {}});
        }
        stack.resize(stack.size() - length);
        const std::uint8_t state = GotoTable[stack.back().State][LeftSideOf(action.Arg)];
        stack.push_back({state, 0});
        break;
      }
      case TActionKind::Accept:
        return true;
      case TActionKind::Stop:
        // "!" where an operand is expected ends the parse as undefined.
        program.Steps.push_back({ReductionStep::ErrorMark, 0, {}});
        return true;
      default:
        return false;
    }
  }
}
