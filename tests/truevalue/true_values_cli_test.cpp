// surfaxo-eval with true values: --true beside a value and in the grid's
// columns, the cap, and the marks of pictures and pages.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "eval_cli.h"
#include "exit_codes.h"
#include "true_value.h"
#include "ulp_distance.h"

namespace {

struct Outcome {
  int code;
  std::string out;
  std::string err;
};

Outcome RunArgs(const std::vector<std::string>& args) {
  std::istringstream in;
  std::ostringstream out, err;
  const int code = RunEval(args, in, out, err);
  return {code, out.str(), err.str()};
}

std::vector<std::string> Split(const std::string& text, char by) {
  std::vector<std::string> parts;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, by);) parts.push_back(part);
  return parts;
}

// 2^-70, exact in Extended: 1 - X is not, so 1 - (1 - X) is 0 in 80 bits.
const std::string TwoToMinus70 = "8.470329472543003390683225006796419620513916015625E-22";

TEST(TrueValuesCli, EachValueWithItsTrueValue) {
  struct Case {
    const char* X;
    const char* Expr;
    const char* Line;  // what people get
  } const cases[] = {
      // Absorbed: the 80-bit value is 0, the true one X.
      {"1", "(X + 1E20) - 1E20", "0  true: 1  ulps: 151106504079791792062464"},
      {"0", "Sin(X*3)", "0  true: 0  ulps: 0"},
      // Both fail the same guard: undefined, no disagreement.
      {"0", "Ln(X)", "No se puede calcular el valor.  true: undefined (LN)"},
      // A guard decides the other way for the true intermediate value, both ways.
      {"1", "Ln((X + 1E20) - 1E20)", "No se puede calcular el valor.  true: 0  guards disagree"},
      {TwoToMinus70.c_str(), "Ln(X - (1 - (1 - X)))",
       "-48.5203026391961717  true: undefined (LN)  guards disagree"},
      // A syntax error has no true value.
      {"0", "2 3", "Error! Esperaba un Operador."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Expr);
    const Outcome r = RunArgs({"--true", "--x", c.X, "--", c.Expr});
    EXPECT_EQ(r.out, std::string(c.Line) + "\n");
  }
  // JSON: the value's bits, the distance as a number, the guard, the cap's
  // bounds; null for a syntax error.
  const Outcome json = RunArgs({"--true", "--json", "--x", "1", "(X + 1E20) - 1E20",
                            "1/(Sqr(Sin(X))+Sqr(Cos(X))-1)", "2 3"});
  const auto lines = Split(json.out, '\n');
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("\"true\": {\"status\": \"value\", \"value\": \"1\", \"bits\": "
                          "\"3fff8000000000000000\", \"ulps\": 151106504079791792062464, \"guard\": "
                          "null, \"guards_disagree\": false, \"precision\": 96}}"),
            std::string::npos)
      << lines[0];
  EXPECT_NE(lines[1].find("\"status\": \"undecided\", \"ulps\": null, \"guard\": \"/\", \"lower\": "
                          "\"-"),
            std::string::npos)
      << lines[1];
  EXPECT_NE(lines[2].find("\"true\": null}"), std::string::npos) << lines[2];
}

// A true zero that the balls cannot prove: at the default cap the ball lies
// below half the smallest denormal and rounds to zero; at a low cap the
// bounds are reported.
TEST(TrueValuesCli, TheCapStopsTheGrowingPrecision) {
  TrueValueEvaluator exact("Sqr(Sin(X)) + Sqr(Cos(X)) - 1");
  const TrueValue zero = exact.At(1, 0);
  EXPECT_EQ(zero.Status, TrueStatus::Value);
  EXPECT_EQ(zero.Value, 0);
  EXPECT_EQ(zero.Precision, TruePrecisionCap);

  TrueValueEvaluator capped("Sqr(Sin(X)) + Sqr(Cos(X)) - 1", 192);
  const TrueValue bounds = capped.At(1, 0);
  EXPECT_EQ(bounds.Status, TrueStatus::Undecided);
  EXPECT_EQ(bounds.Guard, "");
  EXPECT_EQ(bounds.Precision, 192);
  EXPECT_LT(std::strtold(bounds.Lower.c_str(), nullptr), 0);
  EXPECT_GT(std::strtold(bounds.Upper.c_str(), nullptr), 0);
  // An exact cancellation needs no growing.
  EXPECT_EQ(TrueValueEvaluator("X - X").At(1, 0).Precision, TrueStartPrecision);
}

TEST(TrueValuesCli, GridColumnsGiveTheTrueValueAndTheDistance) {
  // The 80-bit value is 0 throughout; the true value is X.
  const std::vector<std::string> grid = {"--grid", "(X + 1E20) - 1E20", "--true", "--points", "5"};
  const auto csv = Split(RunArgs(grid).out, '\n');
  ASSERT_EQ(csv.size(), 26u);
  EXPECT_EQ(csv[0], "index,x,y,z,x_real48,y_real48,z_real48,true_z,ulps");
  for (std::size_t i = 1; i < csv.size(); ++i) {
    const auto f = Split(csv[i], ',');
    ASSERT_EQ(f.size(), 9u) << csv[i];
    EXPECT_EQ(f[7], f[1]) << csv[i];
    EXPECT_EQ(f[8], UlpDistance(0, std::strtold(f[1].c_str(), nullptr))) << csv[i];
  }
  std::vector<std::string> ply = grid;
  ply.insert(ply.end(), {"--format", "ply"});
  const std::string text = RunArgs(ply).out;
  EXPECT_NE(text.find("property uchar blue\nproperty double true_z\nproperty double ulps\n"
                      "end_header\n"),
            std::string::npos);
  EXPECT_NE(text.find(" 0 0\n"), std::string::npos);  // X = 0: no distance
  // Undefined points: no distance (nan in PLY).
  const auto ln = Split(RunArgs({"--grid", "Ln(X)", "--true", "--points", "2", "--region", "-1,1,0,1"})
                            .out, '\n');
  ASSERT_EQ(ln.size(), 5u);
  EXPECT_EQ(ln[1].substr(ln[1].size() - 2), ",0");  // Ln(1) = 0 exactly
  EXPECT_EQ(ln[3].substr(ln[3].size() - 11), ",undefined,");
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The marks are the points the grid's columns say are off by more than N
// ulps (or defined in only one of the evaluations): the page counts them.
TEST(TrueValuesCli, MarksAreThePointsOffByMoreThanTheTolerance) {
  const std::string dir = ::testing::TempDir();
  const std::vector<std::string> region = {"--region", "-0.1,0.1,-0.1,0.1", "--points", "40",
                                           "--", "(1 - Cos(X*Y))/Sqr(X*Y)"};
  std::vector<std::string> grid = {"--grid", "--true"};
  grid.insert(grid.end(), region.begin(), region.end());
  const auto csv = Split(RunArgs(grid).out, '\n');
  for (const char* tolerance : {"0", "1000000", "1000000000", "99999999999"}) {
    SCOPED_TRACE(tolerance);
    int expected = 0;
    for (std::size_t i = 1; i < csv.size(); ++i) {
      const auto f = Split(csv[i], ',');
      if (f.size() == 9 && f[8] != "" && std::stod(f[8]) > std::stod(tolerance)) ++expected;
    }
    const std::string page = dir + "marks.html";
    std::vector<std::string> args = {"--render", page, "--mark", tolerance};
    args.insert(args.end(), region.begin(), region.end());
    ASSERT_EQ(RunArgs(args).code, ExitOk);
    EXPECT_NE(ReadFile(page).find("\"marks\": {\"count\": " + std::to_string(expected) + ","),
              std::string::npos);
  }
  // Without --mark the page has no marks; a PNG with marks differs from one
  // without.
  std::vector<std::string> plain = {"--render", dir + "plain.html"};
  plain.insert(plain.end(), region.begin(), region.end());
  ASSERT_EQ(RunArgs(plain).code, ExitOk);
  EXPECT_EQ(ReadFile(dir + "plain.html").find("\"marks\""), std::string::npos);
  std::vector<std::string> png = {"--render", dir + "plain.png"};
  png.insert(png.end(), region.begin(), region.end());
  ASSERT_EQ(RunArgs(png).code, ExitOk);
  png[1] = dir + "marked.png";
  png.insert(png.begin() + 2, {"--mark", "0"});
  ASSERT_EQ(RunArgs(png).code, ExitOk);
  EXPECT_NE(ReadFile(dir + "plain.png"), ReadFile(dir + "marked.png"));
}

}  // namespace
