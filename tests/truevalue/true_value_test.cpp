// True values against a table made with mpmath (scripts/true_values_reference.py),
// an evaluation of its own: the status, the value's bits or the failed guard,
// the 80-bit value, and the distance between the two.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "funcion_parser.h"
#include "point_truth.h"
#include "surface_sampler.h"
#include "true_value.h"
#include "ulp_distance.h"

namespace {

struct Row {
  std::string Group, Expr, X, Y, Plotted, Status, Payload, Ulps;
};

std::vector<Row> ReadTable() {
  std::ifstream in(TRUE_VALUES_REFERENCE);
  std::vector<Row> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    Row r;
    for (std::string* f : {&r.Group, &r.Expr, &r.X, &r.Y, &r.Plotted, &r.Status, &r.Payload})
      std::getline(fields, *f, '\t');
    std::getline(fields, r.Ulps);
    rows.push_back(r);
  }
  return rows;
}

Extended FromHex(const std::string& hex) {
  Extended v = 0;
  EXPECT_TRUE(ExtendedFromHex(hex.c_str(), v)) << hex;
  return v;
}

const char* StatusName(TrueStatus s) {
  switch (s) {
    case TrueStatus::Value: return "value";
    case TrueStatus::Undefined: return "undefined";
    case TrueStatus::Undecided: return "undecided";
    default: return "unavailable";
  }
}

// What this row gives here, in the table's words.
std::string Describe(const PointTruth& p) {
  std::string text = (p.Failed ? std::string("failed") : ExtendedHex(p.Plotted)) + ' ' +
                     StatusName(p.True.Status) + ' ';
  // A zero's sign is not compared: the table cannot tell an exact zero from
  // a tiny residue of either sign.
  if (p.True.Status == TrueStatus::Value) text += ExtendedHex(p.True.Value == 0 ? 0 : p.True.Value);
  if (p.True.Status == TrueStatus::Undefined) text += p.True.Guard;
  return text + ' ' + p.Ulps;
}

TEST(TrueValues, AgreeWithTheReferenceTable) {
  const std::vector<Row> rows = ReadTable();
  ASSERT_FALSE(rows.empty()) << "no rows in " << TRUE_VALUES_REFERENCE;
  TFuncionParser parser;
  SurfaceSampler sampler(parser);
  int differences = 0;
  for (const Row& r : rows) {
    parser.Funcion = r.Expr;
    TrueValueEvaluator truth(r.Expr);
    ASSERT_TRUE(truth.Valid()) << r.Expr;
    const PointTruth p = TruthAt(sampler, truth, FromHex(r.X), FromHex(r.Y));
    const std::string want = r.Plotted + ' ' + r.Status + ' ' + r.Payload + ' ' + r.Ulps;
    const std::string got = Describe(p);
    if (got != want && ++differences <= 20)
      ADD_FAILURE() << r.Expr << " at X " << r.X << ", Y " << r.Y << "\n  want " << want
                    << "\n  got  " << got;
  }
  EXPECT_EQ(differences, 0) << "of " << rows.size() << " rows";
}

}  // namespace
