#include "eval_cli.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "funcion_parser.h"
#include "point_export.h"
#include "surface_sampler.h"
#include "true_value.h"
#include "utf8_text.h"

namespace {

// What one run leaves behind. The two streams are kept apart because the tests also check which of
// them a message went to.
struct Outcome {
  int code;
  std::string out;
  std::string err;
};

// Runs the program's entry function on string streams, so no process is started and real standard
// input is not touched. Without the second argument the program sees an empty input, which ends at
// once.
Outcome RunWith(const std::vector<std::string>& args, const std::string& input = "") {
  std::istringstream in(input);
  std::ostringstream out, err;
  const int code = RunEval(args, in, out, err);
  return {code, out.str(), err.str()};
}

// Splits at newlines and drops them. A final newline adds no empty entry, so "a\n" and "a" both
// give one line, while "a\n\n" gives two. A test that cares about the last newline has to compare
// the whole text instead.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Error messages for expressions go to standard output, in the place of the value, so that the
// output keeps one line per expression. One failure makes the exit code 1 but does not stop the
// later ones: "2", "Ln(0)", "3" still prints the 3.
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
      // A negative number, "-" alone and "---x" read as expressions, not options.
      {{"-2", "-", "---x"}, "-2\nError! Esperaba una Expresión.\nError! Esperaba una Expresión.\n", 1},
      // Options and values in any order, "=" or the next argument.
      {{"X", "--x=3", "--y", "-1.5", "Y"}, "3\n-1.5\n", 0},
  };
  for (const auto& c : cases) {
    // The trace is cut to 40 bytes because one row's expression is 65,536 digits long.
    SCOPED_TRACE(c.args.front().substr(0, 40));
    const Outcome r = RunWith(c.args);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(r.err, "");
  }
}

// Four lines go in and four come out. With X = 2 the first gives 4, its CR being dropped; the
// empty second line counts as an expression and fails; the third gives Sqrt(2) - 2; the last,
// "1+", is read although no newline ends it.
TEST(EvalCli, ReadsStandardInputLineByLineWithoutExpressions) {
  const Outcome r = RunWith({"--x", "2"}, "X*X\r\n\nSqrt(X)-X\n1+");
  EXPECT_EQ(r.out,
            "4\n"
            "Error! Esperaba una Expresión.\n"
            "-0.585786437626904951\n"
            "Error! Esperaba una Expresión.\n");
  EXPECT_EQ(r.code, 1);
  // No input at all means no expressions: nothing is printed and the run succeeds, unlike an empty
  // line, which is an error.
  EXPECT_EQ(RunWith({}, "").out, "");
  EXPECT_EQ(RunWith({}, "").code, 0);
  // A UTF-8 byte order mark, as editors on Windows write one, is skipped at
  // the very start of the input, and only there.
  const std::string mark = "\xEF\xBB\xBF";
  // The mark before the second line is not at the start of the input, so it stays part of that
  // expression, shows up in its JSON and makes it fail.
  const Outcome marked = RunWith({"--json"}, mark + "1+1\r\n" + mark + "2\n");
  const auto json = Lines(marked.out);
  ASSERT_EQ(json.size(), 2u);
  // rfind with position 0 can match at the start alone, so this is a prefix test; the rest of the
  // line is left open.
  EXPECT_EQ(json[0].rfind(R"j({"expr": "1+1", "failed": false, "value": "2")j", 0), 0u) << json[0];
  EXPECT_EQ(json[1].rfind("{\"expr\": \"" + mark + "2\", \"failed\": true", 0), 0u) << json[1];
  // A mark by itself leaves nothing to read, so there is no line. With a newline after it there is
  // one empty line, which fails like any other.
  EXPECT_EQ(RunWith({}, mark).out, "");
  EXPECT_EQ(RunWith({}, mark + "\n").out, "Error! Esperaba una Expresión.\n");
}

// A line is kept up to the parser's 65,534 bytes (a final CR not counted);
// a longer one fails as too long, its JSON shows the bytes kept, and the
// next line is read as usual.
TEST(EvalCli, LongInputLinesAreCutAndReportedAsTooLong) {
  // Each step adds two bytes and one to the sum. Starting from two bytes worth 1, the loop stops
  // at exactly 65,534 bytes, worth 65534 / 2 = 32767. The table below then adds single bytes to
  // cross the limit. With two CRs one is dropped and the other still counts, making 65,535 bytes.
  std::string most = " 1";  // " 1+1+...+1", 65,534 bytes worth 32767
  while (most.size() < 65534) most += "+1";
  struct {
    std::string line;
    bool tooLong;
  } const cases[] = {
      {most, false},
      {most + "\r", false},
      {most + "+", true},
      {most + "\r\r", true},
      {most + std::string(200000, '+'), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line.size());
    // The last line may lack its newline; a byte order mark is not counted.
    for (const std::string end : {"\n", ""}) {
      // The "1+1" after the long line shows that the rest of that line was discarded: leftover
      // bytes would turn up as another expression or spoil the 2.
      const Outcome marked = RunWith({}, "\xEF\xBB\xBF" + c.line + "\n1+1" + end);
      EXPECT_EQ(marked.out, c.tooLong ? "Error! Expresión demasiado larga.\n2\n" : "32767\n2\n");
      const Outcome plain = RunWith({}, c.line + "\n1+1" + end);
      EXPECT_EQ(plain.out, c.tooLong ? "Error! Expresión demasiado larga.\n2\n" : "32767\n2\n");
      EXPECT_EQ(plain.code, c.tooLong ? 1 : 0);
      const Outcome json = RunWith({"--json"}, c.line + end);
      // The expected text is the unextended one in every row, since at most 65,534 bytes are kept,
      // even of the line that is 200,000 bytes longer.
      EXPECT_EQ(json.out.rfind("{\"expr\": \"" + most + "\", \"failed\": " +
                                   (c.tooLong ? "true" : "false"),
                               0),
                0u);
      // Error 2 is the code for an expression that is too long.
      EXPECT_NE(json.out.find(c.tooLong ? "\"error\": 2," : "\"error\": 0,"), std::string::npos);
    }
  }
}

// The bits are the sign and exponent in four hex digits, then the 64-bit significand: -2 is c000,
// the sign bit plus exponent 4000, and 8000000000000000. A failed expression reports value and
// bits as zero. Ln(0) parses, so its error is 0 and math_error tells of the failure; its position
// 6 is one past its five characters, as for the expressions that succeed. Text that is not UTF-8
// also gets "expr_hex", its bytes in hex, because the replacement characters in "expr" no longer
// tell which bytes were there.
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
       R"j({"expr": "\"q\\\t\ufffd", "expr_hex": "22715c09ff", "failed": true, "value": "0", )j"
       R"j("bits": "00000000000000000000", "error": 3, "math_error": false, "position": 1})j"},
      // UTF-8 as it is, with no "expr_hex": the text is exact.
      {{"--json", "\xc3\xa9"},
       "{\"expr\": \"\xc3\xa9\", \"failed\": true, \"value\": \"0\", "
       R"j("bits": "00000000000000000000", "error": 3, "math_error": false, "position": 1})j"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.back());
    const Outcome r = RunWith(c.args);
    EXPECT_EQ(r.out, c.out + "\n");
  }
}

// Well-formed UTF-8 stays as it is; every other byte is one U+FFFD, so that
// a JSON reader never gets characters the text did not have.
TEST(EvalCli, JsonStringKeepsUtf8AndReplacesOtherBytes) {
  struct {
    std::string text;
    std::string json;
    bool utf8;
  } const cases[] = {
      {"Sin(X)", R"j("Sin(X)")j", true},
      {"a\"b\\c", R"j("a\"b\\c")j", true},
      {"\n\r\t\b\f", R"j("\n\r\t\b\f")j", true},
      {std::string("\0\x01\x1f\x7f", 4), R"j("\u0000\u0001\u001f\u007f")j", true},
      {"", R"j("")j", true},
      {"\xc3\xa9", "\"\xc3\xa9\"", true},                       // é
      {"\xe2\x82\xac 1", "\"\xe2\x82\xac 1\"", true},             // €, three bytes
      {"\xf0\x9f\x98\x80", "\"\xf0\x9f\x98\x80\"", true},          // four bytes
      {"\xef\xbf\xbd", "\"\xef\xbf\xbd\"", true},                 // U+FFFD itself
      {"\x80\xfe\xff", R"j("\ufffd\ufffd\ufffd")j", false},      // never UTF-8
      {"\xc3", R"j("\ufffd")j", false},                          // cut short
      {"\xe2\x82(", R"j("\ufffd\ufffd(")j", false},
      {"\xc0\xaf", R"j("\ufffd\ufffd")j", false},                 // overlong "/"
      {"\xe0\x80\xaf", R"j("\ufffd\ufffd\ufffd")j", false},
      {"\xed\xa0\x80", R"j("\ufffd\ufffd\ufffd")j", false},        // a surrogate
      {"\xf4\x90\x80\x80", R"j("\ufffd\ufffd\ufffd\ufffd")j", false},  // beyond U+10FFFF
      {"a\xc3\xa9\xff", "\"a\xc3\xa9\\ufffd\"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(JsonString(c.text), c.json);
    EXPECT_EQ(IsUtf8(c.text), c.utf8) << c.json;
  }
}

TEST(EvalCli, UsageErrorsExitWithTwoAndPrintNothingOnStandardOutput) {
  const std::vector<std::string> cases[] = {
      {"--x"},
      {"--x", "abc"},
      {"--x", "1.5z"},
      {"--x", " 1"},
      {"--y", ""},
      {"--bogus"},
      {"-X"},
      {"--x", "nan", "X"},
      {"--x", "inf", "X"},
      {"--x", "0x10", "X"},
      {"--x", "1e9999", "X"},      // beyond Extended
      {"--x", "1e10000", "X"},     // five exponent digits
      {"--x", "1e", "X"},
      {"--x", ".", "X"},
      {"--x", "--1", "X"},
      {"--y", "1,5", "X"},
      // Every option at most once.
      {"--x", "1", "--x", "1", "X"},
      {"--json", "--json", "X"},
      {"--json=1", "X"},
      {"--help", "--help"},
      {"--grid"},
      {"--grid", "--"},
      {"--grid", "--", "X", "Y"},
      {"--grid", "X", "--", "Y"},
      {"--grid", "X", "--grid", "Y"},
      {"--grid", "X", "--repeat", "2", "--repeat", "2"},
      {"--grid", "X", "--json"},
      {"--grid", "X", "--x", "1"},
      {"--grid", "X", "Y"},
      {"--repeat", "2", "X"},
      {"--grid", "X", "--repeat", "0"},
      {"--grid", "X", "--repeat", "-1"},
      {"--grid", "X", "--repeat", "1e3"},
      {"--grid", "X", "--repeat", "99999999999999999999"},
      {"--format", "ply", "X"},
      {"--grid", "X", "--format", "obj"},
      {"--grid", "X", "--format", "ply", "--format", "csv"},
      {"--grid", "X", "--render", "a.png"},
      // --render: one expression, one FILE or else --frames with --out.
      {"--render"},
      {"--render", "a.png"},
      {"--render", "a.png", "X", "Y"},
      {"--render", "a.png", "--render", "b.png", "X"},
      {"--render", "a.png", "--json", "X"},
      {"--render", "a.png", "--x", "1", "X"},
      {"--render", "--frames", "2", "X"},
      {"--render", "--out", "d", "X"},
      {"--render", "a.png", "--frames", "2", "--out", "d", "X"},
      {"--frames", "2", "--out", "d", "X"},
      {"--render", "--frames", "2", "--out", "", "X"},
      {"--render", "--frames", "0", "--out", "d", "X"},
      {"--render", "--frames", "10000", "--out", "d", "X"},
      {"--render", "--frames", "+3", "--out", "d", "X"},
      // A FILE is the one output: --frames only for a film, never --out.
      {"--render", "a.png", "--frames", "2", "X"},
      {"--render", "a.html", "--frames", "2", "X"},
      {"--render", "a.HTM", "--frames", "2", "X"},
      {"--render", "a.gif.png", "--frames", "2", "X"},
      {"--render", "a.gif", "--out", "d", "X"},
      {"--render", "a.html", "--out", "d", "X"},
      {"--render", "a.gif", "--frames", "2", "--out", "d", "X"},
      {"--render", "a.gif", "--frames", "0", "X"},
      {"--render", "a.gif", "--frames", "10000", "X"},
      // The view and the size: whole numbers in range only.
      {"--size", "10x10", "X"},
      {"--angle", "10", "X"},
      {"--render", "a.png", "--size", "0x10", "X"},
      {"--render", "a.png", "--size", "8193x10", "X"},
      {"--render", "a.png", "--size", "10x99999999999", "X"},
      {"--render", "a.png", "--size", "10x", "X"},
      {"--render", "a.png", "--size", "x10", "X"},
      {"--render", "a.png", "--size", "10*10", "X"},
      {"--render", "a.png", "--size", "-5x10", "X"},
      {"--render", "a.png", "--size", "10X10", "X"},
      {"--render", "a.png", "--angle", "361", "X"},
      {"--render", "a.png", "--angle", "-361", "X"},
      {"--render", "a.png", "--angle", "12.5", "X"},
      {"--render", "a.png", "--angle", "1e2", "X"},
      {"--render", "a.png", "--angle", "", "X"},
      {"--render", "a.png", "--angle", "-", "X"},
      {"--render", "a.png", "--angle", "10", "--angle", "20", "X"},
      {"--render", "a.png", "--axis", "1,1", "X"},
      {"--render", "a.png", "--axis", "2,0,0", "X"},
      {"--render", "a.png", "--axis", "1,0,0,", "X"},
      {"--render", "a.png", "--axis", "1;0;0", "X"},
      {"--render", "a.png", "--distance", "1", "X"},
      {"--render", "a.png", "--distance", "-16", "X"},
      {"--render", "a.png", "--distance", "-10.0", "X"},
      // The grid's region and size: finite, non-empty, storable, and a side
      // whose N x N points fit the point store.
      {"--region", "0,1,0,1", "X"},
      {"--points", "5", "X"},
      {"--grid", "X", "--points", "1"},
      {"--grid", "X", "--points", "101"},
      {"--grid", "X", "--points", "99999999999999"},
      {"--grid", "X", "--points", "5x5"},
      {"--render", "a.png", "--points", "0", "X"},
      {"--grid", "X", "--region", "1,1,0,1"},         // empty
      {"--grid", "X", "--region", "0,1,1,0"},         // turned round
      {"--grid", "X", "--region", "0,1,0"},
      {"--grid", "X", "--region", "0,1,0,1,"},
      {"--grid", "X", "--region", "0,1,0,1,2"},
      {"--grid", "X", "--region", "0,1,0,inf"},
      {"--grid", "X", "--region", "0,1e9999,0,1"},    // beyond Extended
      {"--grid", "X", "--region", "0,1e39,0,1"},      // beyond what a point stores
      {"--grid", "X", "--region", "0,1e-45,0,1"},     // empty once stored
      {"--render", "a.png", "--region", "a,b,c,d", "X"},
      // --true with values and grids, --mark with pictures.
      {"--render", "a.png", "--true", "X"},
      {"--grid", "X", "--mark", "1"},
      {"--mark", "1", "X"},
      {"--render", "a.png", "--mark", "-1", "X"},
      {"--render", "a.png", "--mark", "1.5", "X"},
      {"--true", "--true", "X"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(args.size() > 1 ? args[0] + " " + args[1] : args[0]);
    const Outcome r = RunWith(args, "1\n");
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.out, "");
    // One line saying what is wrong, then where to read more.
    const auto lines = Lines(r.err);
    ASSERT_EQ(lines.size(), 2u) << r.err;
    EXPECT_EQ(lines[0].rfind("surfaxo-eval: ", 0), 0u);
    EXPECT_EQ(lines[1], "Try 'surfaxo-eval --help' for more information.");
  }
  for (const char* help : {"--help", "-h"}) {
    const Outcome r = RunWith({"X", help, "--bogus"});
    EXPECT_EQ(r.code, 2) << "an unknown option is an error even with help";
    const Outcome h = RunWith({help});
    EXPECT_EQ(h.code, 0);
    EXPECT_EQ(h.out, EvalUsage);
  }
  const Outcome version = RunWith({"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_EQ(version.out, "surfaxo-eval 1.1\n");
}

// A build without ball arithmetic refuses --true and --mark, saying so; one
// with it takes them.
TEST(EvalCli, TrueValuesNeedABuildThatHasThem) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--true", "X"}, {"--grid", "X", "--true", "--points", "2"},
        {"--render", "a.png", "--mark", "3", "X"}}) {
    SCOPED_TRACE(args[0]);
    std::string error;
    EvalOptions options;
    const bool read = ParseEvalOptions(args, options, error);
    if (TrueValuesAvailable()) {
      EXPECT_TRUE(read) << error;
    } else {
      EXPECT_FALSE(read);
      EXPECT_NE(error.find("this build of surfaxo-eval lacks"), std::string::npos) << error;
    }
  }
}

// --region and --points at their edges: the ends of each side exactly, two
// points a side, and as many as the store holds.
TEST(EvalCli, GridRegionAndPointsAtTheirEdges) {
  const Outcome two = RunWith({"--grid", "X*10+Y", "--points", "2", "--region", "-1,3,0.5,2"});
  EXPECT_EQ(two.code, 0) << two.err;
  EXPECT_EQ(Lines(two.out),
            (std::vector<std::string>{"index,x,y,z,x_real48,y_real48,z_real48",
                                      "1,3,0.5,30.5,820000000040,800000000000,850000000074",
                                      "2,3,2,32,820000000040,820000000000,860000000000",
                                      "3,-1,0.5,-9.5,810000000080,800000000000,840000000098",
                                      "4,-1,2,-8,810000000080,820000000000,840000000080"}));
  const Outcome full = RunWith({"--grid", "X", "--points", "100", "--region", "0,1,0,1"});
  EXPECT_EQ(full.code, 0) << full.err;
  const auto lines = Lines(full.out);
  ASSERT_EQ(lines.size(), 10001u);
  EXPECT_EQ(lines[1].substr(0, 6), "1,1,0,");
  EXPECT_EQ(lines[10000].substr(0, 12), "10000,0,1,0,");
  // --points alone keeps [-2, 2].
  EXPECT_EQ(Lines(RunWith({"--grid", "X", "--points", "3"}).out)[4].substr(0, 7), "4,0,-2,");
}

// What the usage error says where a script is likely to go wrong: a name
// that begins with "-", and "-" meant as standard output.
TEST(EvalCli, UsageErrorsSayWhatToWriteInstead) {
  struct {
    std::vector<std::string> args;
    std::string said;
  } const cases[] = {
      {{"--render", "-", "X"},
       "--render writes a picture, film or page into a named file, not to standard output "
       "(./- names a file called -)"},
      {{"--render", "-dash.png", "X"},
       "--render takes no FILE that begins with -: write ./-dash.png or --render=-dash.png"},
      {{"--size", "9x9", "--render", "-d.gif", "X"},
       "--render takes no FILE that begins with -: write ./-d.gif or --render=-d.gif"},
      {{"-X"}, "unknown option -X (put -- before an expression that begins with -)"},
      {{"--grid", "-X"}, "unknown option -X (put -- before an expression that begins with -)"},
      {{"--bogus", "X"}, "unknown option --bogus (put -- before an expression that begins with -)"},
      {{"--render", "--bogus", "X"},
       "unknown option --bogus (put -- before an expression that begins with -)"},
      {{"--bogus=1", "X"}, "unknown option --bogus (put -- before an expression that begins with -)"},
      {{"--x", "--", "X"}, "--x needs a value"},
      {{"--json=1", "X"}, "--json takes no value"},
      {{"--y", "1", "--x", "1", "--y", "2", "X"}, "--y may be given once"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    const Outcome r = RunWith(c.args);
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, "surfaxo-eval: " + c.said + "\nTry 'surfaxo-eval --help' for more information.\n");
  }
  // The ways the hint gives do name the file.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--render=-dash.png", "X"}, {"--render", "./-dash.png", "X"}}) {
    // Fresh options for each form, so that nothing from the first parse can satisfy the second.
    EvalOptions options;
    std::string error;
    ASSERT_TRUE(ParseEvalOptions(args, options, error)) << error;
    // The last nine characters are compared, the length of "-dash.png", so the name may keep its
    // leading "./" or not.
    EXPECT_EQ(options.Picture.File.substr(options.Picture.File.size() - 9), "-dash.png");
  }
}

// --x and --y: an optional sign and a number written as in an expression;
// one below Extended's range becomes the nearest Extended.
TEST(EvalCli, XAndYTakeNumbersAsTheLanguageWritesThem) {
  struct {
    const char* text;
    const char* bits;
  } const cases[] = {
      {"2", "40008000000000000000"},
      {"+2", "40008000000000000000"},
      {"-2", "c0008000000000000000"},
      {"-0", "80000000000000000000"},
      {".5", "3ffe8000000000000000"},
      {"5.", "4001a000000000000000"},
      {"1E3", "4008fa00000000000000"},
      {"2.5e-4", "3ff383126e978d4fdf3b"},
      {"1e4932", "7ffed72cb2a95c7ef6cd"},      // near the top of the range
      {"1e-4950", "00000000000000000003"},     // below the normal range: denormal
      {"4e-4951", "00000000000000000001"},     // the smallest denormal
      {"1e-4960", "00000000000000000000"},     // rounds to zero
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // X as the expression hands the option's value straight through to the result, so the bits are
    // those of the parsed number.
    const Outcome r = RunWith({"--json", "--x", c.text, "X"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find(std::string("\"bits\": \"") + c.bits + "\""), std::string::npos) << r.out;
  }
}

TEST(EvalCli, RenderOptionsFillThePictureRequest) {
  struct {
    std::vector<std::string> args;
    RenderRequest want;
  } const cases[] = {
      // The window's panel and start values by default.
      {{"--render", "a.png", "X"},
       {"a.png", "", 0, 289, 225, {0, 0, 0, 1, -10}, PictureFormat::Png, "X"}},
      {{"--render", "a.png", "--size", "1x8192", "--angle", "-360", "--axis", "0,0,0",
        "--distance", "0", "--", "-X"},
       {"a.png", "", 0, 1, 8192, {-360, 0, 0, 0, 0}, PictureFormat::Png, "-X"}},
      {{"--angle", "360", "--axis", "1,1,1", "--distance", "-15", "--render", "--frames", "9999",
        "--out", "spin/", "X"},
       {"", "spin/", 9999, 289, 225, {360, 1, 1, 1, -15}, PictureFormat::Png, "X"}},
      // The extension, in any case, chooses; a film takes --frames (0: the default).
      {{"--render", "spin.GIF", "X"},
       {"spin.GIF", "", 0, 289, 225, {0, 0, 0, 1, -10}, PictureFormat::Gif, "X"}},
      {{"--render", "spin.gif", "--frames", "9999", "--angle", "350", "X"},
       {"spin.gif", "", 9999, 289, 225, {350, 0, 0, 1, -10}, PictureFormat::Gif, "X"}},
      {{"--render", "page.Html", "X"},
       {"page.Html", "", 0, 289, 225, {0, 0, 0, 1, -10}, PictureFormat::Html, "X"}},
      {{"--render", "page.htm", "X"},
       {"page.htm", "", 0, 289, 225, {0, 0, 0, 1, -10}, PictureFormat::Html, "X"}},
      // The last extension of the name only.
      {{"--render", "spin.gif.png", "X"},
       {"spin.gif.png", "", 0, 289, 225, {0, 0, 0, 1, -10}, PictureFormat::Png, "X"}},
      {{"--render", "page.html/pic", "X"},
       {"page.html/pic", "", 0, 289, 225, {0, 0, 0, 1, -10}, PictureFormat::Png, "X"}},
      {{"--render", "spin.gifs", "X"},
       {"spin.gifs", "", 0, 289, 225, {0, 0, 0, 1, -10}, PictureFormat::Png, "X"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[1]);
    EvalOptions options;
    std::string error;
    ASSERT_TRUE(ParseEvalOptions(c.args, options, error)) << error;
    EXPECT_TRUE(options.Render);
    const RenderRequest& got = options.Picture;
    EXPECT_EQ(got.File, c.want.File);
    EXPECT_EQ(got.OutDir, c.want.OutDir);
    EXPECT_EQ(got.Frames, c.want.Frames);
    EXPECT_EQ(got.Width, c.want.Width);
    EXPECT_EQ(got.Height, c.want.Height);
    EXPECT_EQ(got.View.RotAngle, c.want.View.RotAngle);
    EXPECT_EQ(got.View.RotX, c.want.View.RotX);
    EXPECT_EQ(got.View.RotY, c.want.View.RotY);
    EXPECT_EQ(got.View.RotZ, c.want.View.RotZ);
    EXPECT_EQ(got.View.Distance, c.want.View.Distance);
    EXPECT_EQ(got.Format, c.want.Format);
    EXPECT_EQ(got.Expr, c.want.Expr);
  }
  // Frame paths in the system's own form, however the folder was written.
  const struct {
    const char* dir;
    long number;
    const char* path;
  } frames[] = {
#ifdef _WIN32
      {"spin", 7, "spin\\frame-0007.png"},
      {"S:\\frames", 20, "S:\\frames\\frame-0020.png"},
      {"S:/frames/", 20, "S:\\frames\\frame-0020.png"},
      {"a/b\\", 9999, "a\\b\\frame-9999.png"},
#else
      {"spin", 7, "spin/frame-0007.png"},
      {"spin/", 9999, "spin/frame-9999.png"},
      {"back\\slash", 1, "back\\slash/frame-0001.png"},  // a name's character on Linux
#endif
  };
  for (const auto& f : frames) EXPECT_EQ(FramePath(f.dir, f.number), f.path) << f.dir;
}

// The grid has 91 * 91 = 8281 points, plus the CSV's heading. X runs from 2 down to -2, and within
// each X, Y runs from -2 up to 2 in steps of 4/90. Row 46 is thus the middle of the first run,
// where Y would be 0 but carries the rounding error of the steps, -7.4e-19. These values pin that
// error too, so a neater way of computing Y would change them.
TEST(EvalCli, GridPrintsEveryStoredPoint) {
  const Outcome r = RunWith({"--grid", "(X*X+Y*Y)-3"});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.err, "");
  const auto lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 8282u);
  EXPECT_EQ(lines[0], "index,x,y,z,x_real48,y_real48,z_real48");
  // The Real48 columns give the six bytes with the exponent first and the sign in the top bit of
  // the last. For 5 the exponent byte 83 means 2^2, as 81 stands for 2^0, and the final 20 makes
  // the significand 1.25: 4 * 1.25 = 5.
  EXPECT_EQ(lines[1], "1,2,-2,5,820000000000,820000000080,830000000020");
  EXPECT_EQ(lines[46], "46,2,-7.38612730005749895668e-19,1,820000000000,4400000000da,810000000000");
  EXPECT_EQ(lines[8281], "8281,-2,2,5,820000000080,820000000000,830000000020");

  // Repeating the pass prints the same, once; after "--" comes the expression.
  EXPECT_EQ(RunWith({"--grid", "(X*X+Y*Y)-3", "--repeat", "3"}).out, r.out);
  EXPECT_EQ(RunWith({"--repeat", "2", "--grid", "--", "(X*X+Y*Y)-3"}).out, r.out);
  // The first point has X = 2, so a Z of -2 shows that "-X" was taken as the expression.
  const Outcome minus = RunWith({"--grid", "--", "-X"});
  EXPECT_EQ(minus.code, 0);
  EXPECT_EQ(Lines(minus.out)[1], "1,2,-2,-2,820000000000,820000000080,820000000080");
}

// An overflow keeps the points stored before it. In Exp(Y*100) the 65th point has Y = -2 + 64 *
// 4/90 = 0.844, and e^84.4 still fits a Real48, whose largest value is about 1.7e38. The next has
// Y = 0.889, and e^88.9 does not fit, so 65 rows remain. Exp(0-100) is too small for a Real48
// rather than too large, and that does not stop the pass.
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
    // Code 1 means that no pass began, so not even the heading is printed. With code 3 the heading
    // is there although no row may follow.
    if (c.code == 1) {
      EXPECT_TRUE(lines.empty());
    } else {
      ASSERT_EQ(lines.size(), c.rows + 1);
      EXPECT_EQ(lines[0], "index,x,y,z,x_real48,y_real48,z_real48");
    }
  }
}

// The PLY header, then one "x y z red green blue" row per stored point.
struct Ply {
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
};

// The first loop keeps "end_header" as the header's last line, and the second goes on from there
// in the same stream. Without that line everything lands in the header and there are no rows,
// which the comparison with the expected header then shows.
Ply ReadPly(const std::string& text) {
  Ply ply;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    ply.header.push_back(line);
    if (line == "end_header") break;
  }
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    std::vector<std::string> row;
    for (std::string field; fields >> field;) row.push_back(field);
    ply.rows.push_back(row);
  }
  return ply;
}

// The complete header for a count of points, order included. The expression is put in as given, so
// a caller whose text has bytes the writer replaces must pass the replaced form.
std::vector<std::string> PlyHeader(const std::string& expr, int vertices) {
  return {"ply",
          "format ascii 1.0",
          "comment surfaxo-eval: Z = " + expr,
          "element vertex " + std::to_string(vertices),
          "property float x",
          "property float y",
          "property float z",
          "property uchar red",
          "property uchar green",
          "property uchar blue",
          "end_header"};
}

// A channel as an 8-bit picture holds it: clamped, scaled, rounded to nearest.
int ExpectedByte(long double component) {
  const float f = static_cast<float>(component);
  if (f <= 0) return 0;
  if (f >= 1) return 255;
  return static_cast<int>(std::floor(static_cast<double>(f) * 255 + 0.5));
}

// The PLY rows read back to the CSV's exact points, each as the float a
// frame draws, and to the colours red X + 0.5, green Y, blue Z.
TEST(EvalCli, PlyReadsBackToTheStoredPoints) {
  for (const char* expr : {"(X*X+Y*Y)-3", "Sin(X*3)*0.7", "Exp(0-X*X-Y*Y)*3-1"}) {
    SCOPED_TRACE(expr);
    const Outcome csv = RunWith({"--grid", expr});
    const Outcome ply = RunWith({"--grid", expr, "--format", "ply"});
    ASSERT_EQ(ply.code, 0);
    EXPECT_EQ(ply.err, "");
    const Ply read = ReadPly(ply.out);
    EXPECT_EQ(read.header, PlyHeader(expr, 8281));
    const auto points = Lines(csv.out);
    ASSERT_EQ(read.rows.size(), 8281u);
    ASSERT_EQ(points.size(), 8282u);
    std::set<int> reds;
    for (std::size_t i = 0; i < read.rows.size(); ++i) {
      const auto& row = read.rows[i];
      ASSERT_EQ(row.size(), 6u) << i;
      long double exact[3];
      // The index is skipped and the three decimal columns are read; the Real48 columns are left
      // alone.
      ASSERT_EQ(std::sscanf(points[i + 1].c_str(), "%*d,%Lg,%Lg,%Lg", &exact[0], &exact[1],
                            &exact[2]),
                3);
      for (int k = 0; k < 3; ++k) {
        // Both sides end as floats and must be equal, so the PLY has to print enough digits to
        // bring back the same float.
        EXPECT_EQ(std::strtof(row[k].c_str(), nullptr), static_cast<float>(exact[k])) << i;
      }
      EXPECT_EQ(std::stoi(row[3]), ExpectedByte(exact[0] + 0.5L)) << i;
      EXPECT_EQ(std::stoi(row[4]), ExpectedByte(exact[1])) << i;
      EXPECT_EQ(std::stoi(row[5]), ExpectedByte(exact[2])) << i;
      reds.insert(std::stoi(row[3]));
    }
    // Red changes while X + 0.5 lies between 0 and 1, which holds for 23 of the 91 values of X.
    // With the clamped 0 and 255 that makes 25 different reds; a constant colour would give one.
    EXPECT_GT(reds.size(), 20u);  // the colours really vary
  }
  const Ply first = ReadPly(RunWith({"--grid", "(X*X+Y*Y)-3", "--format", "ply"}).out);
  // The first point is (2, -2, 5): red 2.5 and blue 5 are clamped to 255, and green -2 to 0.
  EXPECT_EQ(first.rows.front(), (std::vector<std::string>{"2", "-2", "5", "255", "0", "255"}));
}

// The header states the number of vertices before the rows, so after an overflow it has to give
// the points really stored, 0 or 65, and not the full 8281.
TEST(EvalCli, PlyStopsAtTheTrialOrAtAnOverflow) {
  struct {
    const char* expr;
    int code;
    int vertices;  // -1: nothing printed
  } const cases[] = {
      {"X*Z", 1, -1},
      {"Exp(X+100)", 3, 0},
      {"Exp(Y*100)", 3, 65},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expr);
    const Outcome r = RunWith({"--grid", c.expr, "--format", "ply"});
    EXPECT_EQ(r.code, c.code);
    if (c.vertices < 0) {
      EXPECT_EQ(r.out, "");
      continue;
    }
    const Ply read = ReadPly(r.out);
    EXPECT_EQ(read.header, PlyHeader(c.expr, c.vertices));
    EXPECT_EQ(read.rows.size(), static_cast<std::size_t>(c.vertices));
  }
  // No byte of an expression can end the comment line early.
  TFuncionParser parser;
  // The sampler has made no pass, so it holds no points and the header must say 0. The text tries
  // to close the header itself; its newline, CR and byte ff each come out as "?", which keeps it
  // within the comment line.
  SurfaceSampler empty(parser);
  std::ostringstream out;
  WritePly(empty, "a\nend_header\r\xff", out);
  EXPECT_EQ(ReadPly(out.str()).header, PlyHeader("a?end_header??", 0));
}

// Any bytes, of any length, on the command line or on standard input: one
// result line per expression, valid JSON (UTF-8, no control character), no crash.
TEST(EvalCli, SurvivesArbitraryBytes) {
  // The fixed seed gives the same bytes on every run, so a failure can be repeated.
  std::mt19937 random(2);
  std::string input;
  int lines = 0;
  for (int length : {0, 1, 2, 7, 80, 81, 300, 5000, 65535, 65536, 70000, 200000}) {
    std::string text;
    for (int i = 0; i < length; ++i) {
      char c = static_cast<char>(random());
      // A newline would split the text in two and upset the count of lines.
      if (c == '\n') c = '(';
      text += c;
    }
    input += text + '\n';
    ++lines;
    // A mostly well-formed one of the same length, to reach deep into the parser.
    std::string formula;
    const char* const pieces[] = {"X", "+", "(", ")", "*", "Sin", "1e9999", ".", "!", "MOD", "-"};
    while (formula.size() < static_cast<std::size_t>(length)) formula += pieces[random() % 11];
    input += formula + '\n';
    ++lines;
    const Outcome argv = RunWith({"--json", "--", text, formula});
    // Failed expressions make the code 1; a 2 would mean that arbitrary bytes after "--" had been
    // taken for options.
    EXPECT_LE(argv.code, 1);
    EXPECT_EQ(Lines(argv.out).size(), 2u);
  }
  // All the lines gathered above go through standard input in a single run, so a long line that is
  // cut badly would disturb those after it. Twelve lengths with two texts each make 24 results.
  const Outcome r = RunWith({"--json"}, input);
  EXPECT_LE(r.code, 1);
  const auto out = Lines(r.out);
  ASSERT_EQ(out.size(), static_cast<std::size_t>(lines));
  for (const std::string& line : out) {
    ASSERT_TRUE(IsUtf8(line));
    // Where char is signed, the bytes of multi-byte UTF-8 characters are negative, and they are
    // allowed. DEL, 7f, passes this test and is looked for separately below.
    for (char c : line) ASSERT_TRUE(c >= 0x20 || c < 0) << static_cast<int>(c);
    ASSERT_EQ(line.find('\x7f'), std::string::npos);
    EXPECT_EQ(line.rfind("{\"expr\": \"", 0), 0u);
  }
}

}  // namespace
