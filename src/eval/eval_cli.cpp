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
#include "point_export.h"
#include "real48.h"
#include "surface_sampler.h"

const char* const kEvalUsage =
    "usage: surfaxo-eval [--x V] [--y V] [--json] [--] [EXPR ...]\n"
    "       surfaxo-eval --grid EXPR [--format csv|ply] [--repeat N]\n"
    "       surfaxo-eval --render FILE.png [VIEW ...] [--] EXPR\n"
    "       surfaxo-eval --render --frames N --out DIR [VIEW ...] [--] EXPR\n"
    "\n"
    "Evaluates each EXPR, or each line of standard input when there is none (a\n"
    "carriage return ending a line is dropped). X and Y are V (default 0).\n"
    "  --json          one JSON object per expression\n"
    "  --grid EXPR     one sampling pass over the 91 x 91 grid, printed as CSV\n"
    "  --format ply    print the pass as an ASCII PLY point cloud instead, each\n"
    "                  point with its colour in the picture\n"
    "  --repeat N      run the pass N times, print it once\n"
    "  --render FILE   sample EXPR as the window's plot does and draw the frame\n"
    "                  the window would show into FILE, a PNG picture\n"
    "  --frames N      with --render and no FILE: N frames of the spin (1 to\n"
    "  --out DIR       9999), DIR/frame-0001.png ...; the first shows the view\n"
    "                  as given, each next one is turned 10 degrees further, as\n"
    "                  by the window's animation; DIR is made when missing\n"
    "  --              ends the options: what follows is expressions\n"
    "VIEW, with --render (the window's start values by default):\n"
    "  --size WxH      picture size in pixels, each 1 to 8192 (default 289x225)\n"
    "  --angle DEG     turn in whole degrees, -360 to 360 (default 0)\n"
    "  --axis X,Y,Z    axis of the turn, each 0 or 1 (default 0,0,1)\n"
    "  --distance D    the scene's distance, a whole number from -15 (far) to 0\n"
    "                  (default -10)\n"
    "Exit: 0 all evaluated, 1 an expression failed (--grid, --render: at X = 0,\n"
    "      Y = 0, and nothing is written), 2 usage error, or an output that\n"
    "      cannot be written (none is left half-written), 3 floating point\n"
    "      overflow (--grid, --render: at X = 0, Y = 0 no point is printed and\n"
    "      no picture made; later in the pass the points stored before it are\n"
    "      printed or drawn, as the window shows them), 4 internal error,\n"
    "      5 --render found no off-screen OpenGL.\n";

namespace {

// People get the digits an Extended holds reliably; --json and --grid get
// enough digits to read the exact value back.
constexpr const char* kHumanFormat = "%.18Lg";
constexpr const char* kExactFormat = "%.21Lg";

// Said when the value cannot be computed (a domain or range failure).
constexpr const char* kCannotCompute = "No se puede calcular el valor.";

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

// A whole number from min to max: an optional minus sign, then digits only.
bool ReadWhole(std::string_view text, int min, int max, int& value) {
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) text.remove_prefix(1);
  if (text.empty() || text.size() > 6) return false;
  int v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (negative) v = -v;
  if (v < min || v > max) return false;
  value = v;
  return true;
}

// Pictures larger than this per side would need gigabytes of memory.
constexpr int kMaxPictureSide = 8192;
// Four digits in the frame names keep them in order when listed.
constexpr int kMaxFrames = 9999;

// WxH, as in 640x480.
bool ReadSize(const std::string& text, int& width, int& height) {
  const auto cross = text.find('x');
  if (cross == std::string::npos) return false;
  const std::string_view all(text);
  return ReadWhole(all.substr(0, cross), 1, kMaxPictureSide, width) &&
         ReadWhole(all.substr(cross + 1), 1, kMaxPictureSide, height);
}

// X,Y,Z as three digits 0 or 1, as the window's three check boxes give them.
bool ReadAxis(const std::string& text, ViewState& view) {
  if (text.size() != 5 || text[1] != ',' || text[3] != ',') return false;
  for (std::size_t i : {0u, 2u, 4u}) {
    if (text[i] != '0' && text[i] != '1') return false;
  }
  view.RotX = text[0] - '0';
  view.RotY = text[2] - '0';
  view.RotZ = text[4] - '0';
  return true;
}

// What one failed Parse says to people: the window's error line, or that the
// value cannot be computed.
std::string FailureText(const TFuncionParser& parser) {
  if (parser.ErrorCode() != 0) return std::string("Error! ") + ParserErrorMessage(parser.ErrorCode());
  return kCannotCompute;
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

  // The plot command's sampling: the trial at the origin, then one pass (or
  // repeat passes). Says what went wrong on err.
  enum class Sampled {
    kAll,             // a complete pass is stored
    kTrialFailed,     // the trial failed: no pass ran
    kTrialOverflow,   // the trial overflowed: no pass ran
    kStoppedOverflow  // a pass stopped at an overflow; the points before it are stored
  };
  Sampled Sample(const std::string& expr, long repeat, std::ostream& err) {
    parser_.Funcion = expr;
    try {
      sampler_->EvaluateAt(Real48{}, Real48{});
    } catch (const EOverflow& e) {
      err << WithFullStop(e.what()) << '\n';
      return Sampled::kTrialOverflow;
    }
    if (parser_.ParseFailed()) {
      err << FailureText(parser_) << '\n';
      return Sampled::kTrialFailed;
    }
    try {
      for (long i = 0; i < repeat; ++i) sampler_->ComputePoints();
    } catch (const EOverflow& e) {
      err << WithFullStop(e.what()) << '\n';
      return Sampled::kStoppedOverflow;
    }
    return Sampled::kAll;
  }

  // A failed trial prints nothing; an overflow prints the points stored
  // before it (none at the trial: the format's bare header).
  int Grid(const EvalOptions& options, std::ostream& out, std::ostream& err) {
    const Sampled sampled = Sample(options.gridExpr, options.repeat, err);
    if (sampled == Sampled::kTrialFailed) return kExitFailed;
    if (options.format == PointFormat::kPly) {
      WritePly(*sampler_, options.gridExpr, out);
    } else {
      WriteGridCsv(*sampler_, out);
    }
    return sampled == Sampled::kAll ? kExitOk : kExitOverflow;
  }

  // An overflow in the pass still draws the points stored before it, as the
  // window's next paint does; a failed or overflowing trial draws nothing.
  int Render(const EvalOptions& options, std::ostream& err) {
    const Sampled sampled = Sample(options.exprs.front(), 1, err);
    if (sampled == Sampled::kTrialFailed) return kExitFailed;
    if (sampled == Sampled::kTrialOverflow) return kExitOverflow;
    const int code = RenderPictures(options.picture, *sampler_, err);
    if (code != kExitOk) return code;
    return sampled == Sampled::kAll ? kExitOk : kExitOverflow;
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
  bool formatGiven = false;
  bool xyGiven = false;
  bool framesGiven = false;
  bool outGiven = false;
  std::string renderOnly;  // the first option given that needs --render
  std::vector<std::string> seen;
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
    // The options added with the pictures may each be given once.
    auto once = [&] {
      for (const std::string& name : seen) {
        if (name == arg) {
          error = arg + " may be given once";
          return false;
        }
      }
      seen.push_back(arg);
      return true;
    };
    auto bad = [&](const std::string& v, const char* wants) {
      error = arg + " needs " + wants + ", not \"" + v + "\"";
      return false;
    };
    // Options of the pictures alone.
    static constexpr std::string_view kRenderOnly[] = {"--frames", "--out", "--size",
                                                       "--angle", "--axis", "--distance"};
    for (std::string_view name : kRenderOnly) {
      if (arg == name && renderOnly.empty()) renderOnly = arg;
    }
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
    } else if (arg == "--format") {
      if (!once() || !value(v)) return false;
      if (*v == "csv") {
        options.format = PointFormat::kCsv;
      } else if (*v == "ply") {
        options.format = PointFormat::kPly;
      } else {
        return bad(*v, "csv or ply");
      }
      formatGiven = true;
    } else if (arg == "--render") {
      if (!once()) return false;
      options.render = true;
      // The file is optional (--frames and --out name the files instead); an
      // argument that looks like an option is never taken for it.
      if (i + 1 < args.size() && !args[i + 1].empty() && args[i + 1][0] != '-') {
        options.picture.file = args[++i];
      }
    } else if (arg == "--frames") {
      if (!once() || !value(v)) return false;
      int frames = 0;
      if (!ReadWhole(*v, 1, kMaxFrames, frames)) return bad(*v, "a count from 1 to 9999");
      options.picture.frames = frames;
      framesGiven = true;
    } else if (arg == "--out") {
      if (!once() || !value(v)) return false;
      if (v->empty()) return bad(*v, "a directory");
      options.picture.outDir = *v;
      outGiven = true;
    } else if (arg == "--size") {
      if (!once() || !value(v)) return false;
      if (!ReadSize(*v, options.picture.width, options.picture.height)) {
        return bad(*v, "WxH, each from 1 to 8192 pixels");
      }
    } else if (arg == "--angle") {
      if (!once() || !value(v)) return false;
      int angle = 0;
      if (!ReadWhole(*v, -360, 360, angle)) return bad(*v, "whole degrees from -360 to 360");
      options.picture.view.RotAngle = angle;
    } else if (arg == "--axis") {
      if (!once() || !value(v)) return false;
      if (!ReadAxis(*v, options.picture.view)) return bad(*v, "X,Y,Z, each 0 or 1");
    } else if (arg == "--distance") {
      if (!once() || !value(v)) return false;
      int distance = 0;
      if (!ReadWhole(*v, -15, 0, distance)) return bad(*v, "a whole number from -15 to 0");
      options.picture.view.Distance = distance;
    } else {
      error = "unknown option " + arg + " (put -- before an expression that begins with -)";
      return false;
    }
  }
  if (options.help) return true;
  if (options.grid && (options.json || xyGiven || !options.exprs.empty() || options.render)) {
    error = "--grid takes no other expression and no --json, --x, --y or --render";
    return false;
  }
  if (repeatGiven && !options.grid) {
    error = "--repeat goes with --grid";
    return false;
  }
  if (formatGiven && !options.grid) {
    error = "--format goes with --grid";
    return false;
  }
  if (!renderOnly.empty() && !options.render) {
    error = renderOnly + " goes with --render";
    return false;
  }
  if (options.render) {
    if (options.json || xyGiven) {
      error = "--render takes no --json, --x or --y: it samples the grid";
      return false;
    }
    if (options.exprs.size() != 1) {
      error = "--render draws one expression";
      return false;
    }
    if (framesGiven != outGiven) {
      error = "--frames and --out go together";
      return false;
    }
    if (framesGiven && !options.picture.file.empty()) {
      error = "--render takes no FILE with --frames and --out (they name the files)";
      return false;
    }
    if (!framesGiven && options.picture.file.empty()) {
      error = "--render needs a FILE, or --frames and --out";
      return false;
    }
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
  if (options.render) return evaluator.Render(options, err);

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
