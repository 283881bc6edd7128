#include "eval_cli.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <memory>
#include <ostream>

#include "fpu_control.h"
#include "funcion_parser.h"
#include "parser_messages.h"
#include "real48.h"
#include "surface_sampler.h"

const char* const kEvalUsage =
    "usage: surfaxo-eval [--x V] [--y V] [--json] [--] [EXPR ...]\n"
    "       surfaxo-eval --grid EXPR [--repeat N]\n"
    "\n"
    "Evaluates each EXPR, or each line of standard input when there is none (a\n"
    "carriage return ending a line is dropped). X and Y are V (default 0).\n"
    "  --json       one JSON object per expression\n"
    "  --grid EXPR  one sampling pass over the 91 x 91 grid, printed as CSV\n"
    "  --repeat N   run the pass N times, print it once\n"
    "  --           ends the options: what follows is expressions\n"
    "Exit: 0 all evaluated, 1 an expression failed, 2 usage error,\n"
    "      3 floating point overflow in --grid, 4 internal error.\n";

namespace {

// People get the digits an Extended holds reliably; --json and --grid get
// enough digits to read the exact value back.
constexpr const char* kHumanFormat = "%.18Lg";
constexpr const char* kExactFormat = "%.21Lg";

// Said when the value cannot be computed (a domain or range failure).
constexpr const char* kCannotCompute = "No se puede calcular el valor.";

constexpr const char* kGridHeader = "index,x,y,z,x_real48,y_real48,z_real48\n";

std::string Format(const char* format, Extended value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Reads V as an Extended: the whole argument must be a number.
bool ReadExtended(const std::string& text, Extended& value) {
  if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
  char* end = nullptr;
  errno = 0;
  const Extended v = std::strtold(text.c_str(), &end);
  if (end != text.c_str() + text.size()) return false;
  value = v;
  return true;
}

bool ReadCount(const std::string& text, long& value) {
  if (text.empty() || text.size() > 9) return false;
  long v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v < 1) return false;
  value = v;
  return true;
}

// What one failed Parse says to people: the window's error line, or that the
// value cannot be computed.
std::string FailureText(const TFuncionParser& parser) {
  if (parser.ErrorCode() != 0) return std::string("Error! ") + ParserErrorMessage(parser.ErrorCode());
  return kCannotCompute;
}

std::string Real48Hex(const Real48& r) {
  char text[13];
  std::snprintf(text, sizeof text, "%02x%02x%02x%02x%02x%02x", r.Bytes[0], r.Bytes[1],
                r.Bytes[2], r.Bytes[3], r.Bytes[4], r.Bytes[5]);
  return text;
}

// The window's application object shows an exception's message with a full
// stop added when it has none.
std::string WithFullStop(const char* message) {
  std::string text = message;
  if (text.empty() || text.back() != '.') text += '.';
  return text;
}

class Evaluator {
 public:
  Evaluator() : sampler_(std::make_unique<SurfaceSampler>(parser_)) {}

  // Evaluates one expression with X and Y as given; returns false when it failed.
  bool Evaluate(const EvalOptions& options, const std::string& expr, std::ostream& out) {
    {
      FpuControlScope fpu;
      sampler_->XValue = options.x;
      sampler_->YValue = options.y;
      parser_.Funcion = expr;
      parser_.Parse();
    }
    if (options.json) {
      WriteJson(expr, out);
    } else if (parser_.ParseFailed()) {
      out << FailureText(parser_) << '\n';
    } else {
      out << Format(kHumanFormat, parser_.ParseValue()) << '\n';
    }
    return !parser_.ParseFailed();
  }

  int Grid(const EvalOptions& options, std::ostream& out, std::ostream& err) {
    parser_.Funcion = options.gridExpr;
    try {
      // The trial at the origin, as the plot command runs it before a pass.
      sampler_->EvaluateAt(Real48{}, Real48{});
    } catch (const EOverflow& e) {
      out << kGridHeader;
      err << WithFullStop(e.what()) << '\n';
      return kExitOverflow;
    }
    if (parser_.ParseFailed()) {
      err << FailureText(parser_) << '\n';
      return kExitFailed;
    }
    try {
      for (long i = 0; i < options.repeat; ++i) sampler_->ComputePoints();
    } catch (const EOverflow& e) {
      WriteRows(out);
      err << WithFullStop(e.what()) << '\n';
      return kExitOverflow;
    }
    WriteRows(out);
    return kExitOk;
  }

 private:
  void WriteJson(const std::string& expr, std::ostream& out) const {
    const Extended value = parser_.ParseValue();
    out << "{\"expr\": " << JsonString(expr)
        << ", \"failed\": " << (parser_.ParseFailed() ? "true" : "false")
        << ", \"value\": \"" << Format(kExactFormat, value) << '"'
        << ", \"bits\": \"" << ExtendedBitsHex(value) << '"'
        << ", \"error\": " << static_cast<int>(parser_.ErrorCode())
        << ", \"math_error\": " << (parser_.MathError() ? "true" : "false")
        << ", \"position\": " << parser_.Position() << "}\n";
  }

  // Entries 1 to PointCount - 1: the complete points of the last pass.
  void WriteRows(std::ostream& out) const {
    out << kGridHeader;
    const SurfaceSampler& s = *sampler_;
    char row[256];
    for (std::int32_t i = 1; i < s.PointCount; ++i) {
      const int n = std::snprintf(
          row, sizeof row, "%d,%.21Lg,%.21Lg,%.21Lg,%s,%s,%s\n", static_cast<int>(i),
          s.PointX[i].ToExtended(), s.PointY[i].ToExtended(), s.PointZ[i].ToExtended(),
          Real48Hex(s.PointX[i]).c_str(), Real48Hex(s.PointY[i]).c_str(),
          Real48Hex(s.PointZ[i]).c_str());
      out.write(row, n);
    }
  }

  TFuncionParser parser_;
  std::unique_ptr<SurfaceSampler> sampler_;  // the point store is large
};

}  // namespace

std::string JsonString(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string json;
  json.reserve(text.size() + 2);
  json += '"';
  for (char ch : text) {
    const auto byte = static_cast<unsigned char>(ch);
    switch (byte) {
      case '"': json += "\\\""; break;
      case '\\': json += "\\\\"; break;
      case '\n': json += "\\n"; break;
      case '\r': json += "\\r"; break;
      case '\t': json += "\\t"; break;
      case '\b': json += "\\b"; break;
      case '\f': json += "\\f"; break;
      default:
        // Control characters, DEL and every byte of 0x80 and above.
        if (byte < 0x20 || byte >= 0x7F) {
          json += "\\u00";
          json += kHex[byte >> 4];
          json += kHex[byte & 0xF];
        } else {
          json += ch;
        }
    }
  }
  json += '"';
  return json;
}

std::string ExtendedBitsHex(Extended value) {
  std::uint64_t significand = 0;
  std::uint16_t signExponent = 0;
  std::memcpy(&significand, &value, sizeof significand);
  std::memcpy(&signExponent, reinterpret_cast<const unsigned char*>(&value) + 8,
              sizeof signExponent);
  char text[21];
  std::snprintf(text, sizeof text, "%04x%016llx", static_cast<unsigned>(signExponent),
                static_cast<unsigned long long>(significand));
  return text;
}

bool ParseEvalOptions(const std::vector<std::string>& args, EvalOptions& options,
                      std::string& error) {
  bool optionsEnded = false;
  bool repeatGiven = false;
  bool xyGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || arg.empty() || arg[0] != '-') {
      options.exprs.push_back(arg);
      continue;
    }
    // Every option but the flags takes the next argument as its value.
    auto value = [&](const std::string*& v) {
      if (i + 1 >= args.size()) {
        error = "option " + arg + " needs a value";
        return false;
      }
      v = &args[++i];
      return true;
    };
    const std::string* v = nullptr;
    if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--json") {
      options.json = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--x" || arg == "--y") {
      if (!value(v)) return false;
      if (!ReadExtended(*v, arg == "--x" ? options.x : options.y)) {
        error = "option " + arg + " needs a number, not \"" + *v + "\"";
        return false;
      }
      xyGiven = true;
    } else if (arg == "--grid") {
      if (!value(v)) return false;
      if (options.grid) {
        error = "--grid may be given once";
        return false;
      }
      options.grid = true;
      options.gridExpr = *v;
    } else if (arg == "--repeat") {
      if (!value(v)) return false;
      if (!ReadCount(*v, options.repeat)) {
        error = "--repeat needs a count from 1 to 999999999, not \"" + *v + "\"";
        return false;
      }
      repeatGiven = true;
    } else {
      error = "unknown option " + arg + " (put -- before an expression that begins with -)";
      return false;
    }
  }
  if (options.help) return true;
  if (options.grid && (options.json || xyGiven || !options.exprs.empty())) {
    error = "--grid takes no other expression and no --json, --x or --y";
    return false;
  }
  if (repeatGiven && !options.grid) {
    error = "--repeat goes with --grid";
    return false;
  }
  return true;
}

int RunEval(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
            std::ostream& err) {
  EvalOptions options;
  std::string error;
  if (!ParseEvalOptions(args, options, error)) {
    err << "surfaxo-eval: " << error << '\n' << kEvalUsage;
    return kExitUsage;
  }
  if (options.help) {
    out << kEvalUsage;
    return kExitOk;
  }

  Evaluator evaluator;
  if (options.grid) return evaluator.Grid(options, out, err);

  bool allOk = true;
  if (!options.exprs.empty()) {
    for (const std::string& expr : options.exprs) allOk &= evaluator.Evaluate(options, expr, out);
  } else {
    std::string line;
    while (std::getline(in, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      allOk &= evaluator.Evaluate(options, line, out);
    }
  }
  out.flush();
  return allOk ? kExitOk : kExitFailed;
}
