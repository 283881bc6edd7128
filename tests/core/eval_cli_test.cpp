/*
 * Runs the command-line evaluator inside the test process, with string streams in place of the
 * standard ones, and checks exit code, results and messages. RunWith carries arguments and input
 * to RunEval and brings back an Outcome, and Lines splits longer output into rows; JsonString is
 * also called directly. The exit codes the tests pin are 0 for success, 1 for an expression that
 * fails, 2 for wrong usage and 3 for an overflow in grid mode. The tests share no state, so their
 * order does not matter.
 */
#include "eval_cli.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Outcome {
  int code;
  std::string out;
  std::string err;
};

// With the default input, standard input is at its end from the first read.
Outcome RunWith(const std::vector<std::string>& args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  const int code = RunEval(args, in, out, err);
  return {code, out.str(), err.str()};
}

// A final newline adds no empty line, a last line without one still counts, and empty text gives
// no lines at all.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A failing expression does not stop those after it, but one failure makes the exit code 1. In the
// last case X was not set and counts as 0, so -X prints -0, and --json after the separator is read
// as an expression, not as an option.
TEST(EvalCli, PrintsOneLineForPeoplePerExpression) {
  struct {
    std::vector<std::string> args;
    std::string out;
    int code;
  } const cases[] = {
      {{"1+2"}, "3\n", 0},
      {{"--x", "3", "--y", "-2", "X*Y", "x+y"}, "-6\n1\n", 0},
      {{"1/3"}, "0.333333333333333333\n", 0},
      {{"X*Z"}, "Error! Esperaba una Expresión.\n", 1},
      {{""}, "Error! Esperaba una Expresión.\n", 1},
      {{"(1"}, "Error! Esperaba Parentesis que Cierra \")\".\n", 1},
      {{"1)"}, "Error! Esperaba un Operador.\n", 1},
      {{"Sin 1"}, "Error! Esperaba Parentesis que Abre \"(\".\n", 1},
      {{std::string(15, '(')}, "Error! Desbordamiento de Pila.\n", 1},
      {{std::string(65536, '1')}, "Error! Expresión demasiado larga.\n", 1},
      {{"X*2E+"}, "Error! \n", 1},  // code 7 has no message
      {{"Ln(0)"}, "No se puede calcular el valor.\n", 1},
      {{"2", "Ln(0)", "3"}, "2\nNo se puede calcular el valor.\n3\n", 1},
      // After "--" an expression may begin with "-".
      {{"--", "-X", "--json"}, "-0\nError! Esperaba una Expresión.\n", 1},
  };
  for (const auto& c : cases) {
    // Cut to 40 characters because one case passes 65536 digits.
    SCOPED_TRACE(c.args.front().substr(0, 40));
    const Outcome r = RunWith(c.args);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.code, c.code);
    // A message about an expression is a result and belongs on standard output, in its place among
    // the others.
    EXPECT_EQ(r.err, "");
  }
}

TEST(EvalCli, ReadsStandardInputLineByLineWithoutExpressions) {
  // Four lines: one ending in CR LF, whose CR must not reach the parser, an empty one, a good one,
  // and a last one with no newline.
  const Outcome r = RunWith({"--x", "2"}, "X*X\r\n\nSqrt(X)-X\n1+");
  EXPECT_EQ(r.out,
            "4\n"
            "Error! Esperaba una Expresión.\n"
            "-0.585786437626904951\n"
            "Error! Esperaba una Expresión.\n");
  EXPECT_EQ(r.code, 1);
  // No input means no expressions and success, unlike an empty line, which is an expression that
  // fails.
  EXPECT_EQ(RunWith({}, "").out, "");
  EXPECT_EQ(RunWith({}, "").code, 0);
}

// JSON values carry up to 21 significant digits where the plain output has 18, so 1/3 ends in 342
// here. After a complete parse the position is one past the text, 4 for the three characters of
// 1/3; the bad quote stops it at 1.
TEST(EvalCli, JsonGivesTheExactResultAndDiagnostics) {
  struct {
    std::vector<std::string> args;
    std::string out;
  } const cases[] = {
      {{"--json", "1"},
       R"j({"expr": "1", "failed": false, "value": "1", "bits": "3fff8000000000000000", )j"
       R"j("error": 0, "math_error": false, "position": 2})j"},
      {{"--json", "--x", "-2", "X"},
       R"j({"expr": "X", "failed": false, "value": "-2", "bits": "c0008000000000000000", )j"
       R"j("error": 0, "math_error": false, "position": 2})j"},
      {{"--json", "1/3"},
       R"j({"expr": "1/3", "failed": false, "value": "0.333333333333333333342", )j"
       R"j("bits": "3ffdaaaaaaaaaaaaaaab", "error": 0, "math_error": false, "position": 4})j"},
      {{"--json", "Ln(0)"},
       R"j({"expr": "Ln(0)", "failed": true, "value": "0", "bits": "00000000000000000000", )j"
       R"j("error": 0, "math_error": true, "position": 6})j"},
      {{"--json", "--", "\"q\\\t\xff"},
       R"j({"expr": "\"q\\\t\u00ff", "failed": true, "value": "0", )j"
       R"j("bits": "00000000000000000000", "error": 3, "math_error": false, "position": 1})j"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    const Outcome r = RunWith(c.args);
    EXPECT_EQ(r.out, c.out + "\n");
  }
}

// The case with a zero byte gives its length, 4, since a string built from the bare literal would
// end at that byte.
TEST(EvalCli, JsonStringEscapesEveryByteThatNeedsIt) {
  struct {
    std::string text;
    std::string json;
  } const cases[] = {
      {"Sin(X)", R"j("Sin(X)")j"},
      {"a\"b\\c", R"j("a\"b\\c")j"},
      {"\n\r\t\b\f", R"j("\n\r\t\b\f")j"},
      {std::string("\0\x01\x1f\x7f", 4), R"j("\u0000\u0001\u001f\u007f")j"},
      {"\xc3\xa9", R"j("\u00c3\u00a9")j"},  // UTF-8 too: one escape per byte
      {"\x80\xfe\xff", R"j("\u0080\u00fe\u00ff")j"},
      {"", R"j("")j"},
  };
  for (const auto& c : cases) EXPECT_EQ(JsonString(c.text), c.json);
}

TEST(EvalCli, UsageErrorsExitWithTwoAndPrintNothingOnStandardOutput) {
  const std::vector<std::string> cases[] = {
      {"--x"},
      {"--x", "abc"},
      {"--x", "1.5z"},
      {"--x", " 1"},
      {"--y", ""},
      {"--bogus"},
      {"-1+2"},
      {"--grid"},
      {"--grid", "X", "--grid", "Y"},
      {"--grid", "X", "--json"},
      {"--grid", "X", "--x", "1"},
      {"--grid", "X", "Y"},
      {"--repeat", "2", "X"},
      {"--grid", "X", "--repeat", "0"},
      {"--grid", "X", "--repeat", "-1"},
      {"--grid", "X", "--repeat", "1e3"},
      {"--grid", "X", "--repeat", "99999999999999999999"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(args.back());
    // The input holds a valid expression, so a run that went on to read it despite the bad
    // arguments would print a result and fail the check for empty output.
    const Outcome r = RunWith(args, "1\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("usage:"), std::string::npos);
  }
  const Outcome help = RunWith({"--help"});
  EXPECT_EQ(help.code, 0);
  // Searching backwards from position 0 can match only at the start, so this tests a prefix.
  EXPECT_EQ(help.out.rfind("usage:", 0), 0u);
}

TEST(EvalCli, GridPrintsEveryStoredPoint) {
  const Outcome r = RunWith({"--grid", "(X*X+Y*Y)-3"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.err, "");
  const auto lines = Lines(r.out);
  // The header and 91 * 91 = 8281 points.
  ASSERT_EQ(lines.size(), 8282u);
  EXPECT_EQ(lines[0], "index,x,y,z,x_real48,y_real48,z_real48");
  EXPECT_EQ(lines[1], "1,2,-2,5,820000000000,820000000080,830000000020");
  // Y runs from -2 to 2 within a row while X stays at 2, so point 46 is the middle of the first
  // 91. Y is not exactly 0 there, and the test pins that tiny remainder; Z is still 4 + 0 - 3 = 1.
  EXPECT_EQ(lines[46], "46,2,-7.38612730005749895668e-19,1,820000000000,4400000000da,810000000000");
  EXPECT_EQ(lines[8281], "8281,-2,2,5,820000000080,820000000000,830000000020");

  // Repeating the pass prints the same, once.
  EXPECT_EQ(RunWith({"--grid", "(X*X+Y*Y)-3", "--repeat", "3"}).out, r.out);
}

// Points are stored as Real48, which ends near 1.7e38, about e^88. For Exp(Y*100), point 65 has Y
// = -2 + 64 * 4/90 = 0.844 and e^84.4 fits; point 66 has Y = 0.889 and e^88.9 does not, which
// leaves 65 rows. Exp(0-100) is too small for the format, yet it is no error and all rows appear.
TEST(EvalCli, GridStopsAtTheTrialOrAtAnOverflow) {
  struct {
    const char* expr;
    int code;
    std::size_t rows;
    const char* err;
  } const cases[] = {
      {"X*Z", 1, 0, "Error! Esperaba una Expresión.\n"},     // no pass, no CSV
      {"Ln(X*X+Y*Y)", 1, 0, "No se puede calcular el valor.\n"},
      {"Exp(X+100)", 3, 0, "Floating point overflow.\n"},     // at the trial
      {"Exp(X*100)", 3, 0, "Floating point overflow.\n"},     // at the first point
      {"Exp(Y*100)", 3, 65, "Floating point overflow.\n"},    // mid-row
      {"Exp(0-100)", 0, 8281, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expr);
    const Outcome r = RunWith({"--grid", c.expr});
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(r.err, c.err);
    const auto lines = Lines(r.out);
    // A failed trial prints not even the header, whereas an overflow leaves the header and the
    // rows finished before it.
    if (c.code == 1) {
      EXPECT_TRUE(lines.empty());
    } else {
      ASSERT_EQ(lines.size(), c.rows + 1);
      EXPECT_EQ(lines[0], "index,x,y,z,x_real48,y_real48,z_real48");
    }
  }
}

// Any bytes, of any length, on the command line or on standard input: one
// result line per expression, valid (printable ASCII) JSON, no crash.
TEST(EvalCli, SurvivesArbitraryBytes) {
  // The fixed seed makes the same bytes on each run, so a failure can be repeated.
  std::mt19937 random(2);
  std::string input;
  int lines = 0;
  for (int length : {0, 1, 2, 7, 80, 81, 300, 5000, 65535, 65536, 70000, 200000}) {
    std::string text;
    for (int i = 0; i < length; ++i) {
      char c = static_cast<char>(random());
      // A newline inside the text would split it into two expressions on standard input and upset
      // the line count.
      if (c == '\n') c = '(';
      text += c;
    }
    input += text + '\n';
    ++lines;
    // A mostly well-formed one of the same length, to reach deep into the parser.
    std::string formula;
    // The modulus below must equal the number of pieces here, 11.
    const char* const pieces[] = {"X", "+", "(", ")", "*", "Sin", "1e9999", ".", "!", "MOD", "-"};
    while (formula.size() < static_cast<std::size_t>(length)) formula += pieces[random() % 11];
    input += formula + '\n';
    ++lines;
    // The separator is needed because random text may begin with a minus sign and be taken for an
    // option.
    const Outcome argv = RunWith({"--json", "--", text, formula});
    EXPECT_LE(argv.code, 1);
    EXPECT_EQ(Lines(argv.out).size(), 2u);
  }
  // The same texts again as one stream, two for each of the 12 lengths, so 24 result lines.
  const Outcome r = RunWith({"--json"}, input);
  EXPECT_LE(r.code, 1);
  const auto out = Lines(r.out);
  ASSERT_EQ(out.size(), static_cast<std::size_t>(lines));
  for (const std::string& line : out) {
    // Where char is signed, bytes from 0x80 up are negative and fail the lower bound; where it is
    // unsigned they fail the upper one.
    for (char c : line) ASSERT_TRUE(c >= 0x20 && c < 0x7F) << static_cast<int>(c);
    EXPECT_EQ(line.rfind("{\"expr\": \"", 0), 0u);
  }
}

}  // namespace
