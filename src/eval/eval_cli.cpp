#include "eval_cli.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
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
#include "plot_command.h"
#include "point_export.h"
#include "real48.h"
#include "surface_sampler.h"

const char* const EvalVersion = SURFAXO_VERSION;

const char* const TryHelp = "Try 'surfaxo-eval --help' for more information.";

// Laid out for people and for help2man, which makes the manual page from it:
// "Usage:" and "or:" lines become the synopsis, "Options:" a section of one
// entry per option (descriptions at column 20, continued there), and the
// "Exit status:" list the page's EXIT STATUS section.
const char* const EvalUsage =
    "Usage: surfaxo-eval [--x V] [--y V] [--json] [--] [EXPR ...]\n"
    "  or:  surfaxo-eval --grid [--format csv|ply] [--repeat N] [--] EXPR\n"
    "  or:  surfaxo-eval --render FILE.png [VIEW ...] [--] EXPR\n"
    "  or:  surfaxo-eval --render FILE.gif [--frames N] [VIEW ...] [--] EXPR\n"
    "  or:  surfaxo-eval --render FILE.html [VIEW ...] [--] EXPR\n"
    "  or:  surfaxo-eval --render --frames N --out DIR [VIEW ...] [--] EXPR\n"
    "Evaluates each EXPR, a function of X and Y, or each line of standard input\n"
    "when there is none (a byte order mark at its start is skipped and a carriage\n"
    "return ending a line dropped; a line is read up to 65534 bytes). --grid and\n"
    "--render sample one EXPR over the 91 x 91 grid, as the window's plot does.\n"
    "\n"
    "Options:\n"
    "  --x V             X for every EXPR: an optional sign and a number written\n"
    "                    as in the expressions (default 0)\n"
    "  --y V             Y for every EXPR, written the same way (default 0)\n"
    "  --json            one JSON object per expression; the bytes of one that is\n"
    "                    not UTF-8 show as U+FFFD and are given in \"expr_hex\"\n"
    "  --grid EXPR       one sampling pass over the grid, printed as CSV\n"
    "  --format csv|ply  with --grid: CSV, or an ASCII PLY point cloud with each\n"
    "                    point's colour in the picture\n"
    "  --repeat N        with --grid: run the pass N times, print it once\n"
    "  --render FILE     draw the frame the window would show into FILE, a PNG\n"
    "                    picture; a FILE ending in .gif (in any case) gets the\n"
    "                    spin as a looping GIF film, one ending in .html or .htm a\n"
    "                    page that draws the points in a web browser, turned with\n"
    "                    the mouse and the window's controls (it needs no OpenGL\n"
    "                    here); never standard output: FILE cannot be -\n"
    "  --frames N        with --render FILE.gif: the film's frames (1 to 9999,\n"
    "                    default 36: one turn); with --render --out DIR: that\n"
    "                    many pictures (1 to 9999). The first shows the view as\n"
    "                    given, each next one is turned 10 degrees further, as by\n"
    "                    the window's animation\n"
    "  --out DIR         with --render --frames N and no FILE: the folder of the\n"
    "                    pictures DIR/frame-0001.png ..., made when missing\n"
    "  --size WxH        picture size in pixels, each 1 to 8192 (default 289x225)\n"
    "  --angle DEG       turn in whole degrees, -360 to 360 (default 0)\n"
    "  --axis X,Y,Z      axis of the turn, each 0 or 1 (default 0,0,1)\n"
    "  --distance D      the scene's distance, a whole number from -15 (far) to 0\n"
    "                    (default -10)\n"
    "  --                ends the options: what follows is expressions, also one\n"
    "                    that begins with -\n"
    "  -h, --help        print this text\n"
    "  --version         print the version\n"
    "Each option may be given once. VIEW is --size, --angle, --axis and\n"
    "--distance, which go with --render only; without them the picture is the\n"
    "window's at its start. A FILE that begins with - is written ./-name or\n"
    "--render=-name.\n"
    "\n"
    "Exit status:\n"
    "  0  all went well\n"
    "  1  an expression failed (--grid, --render: at X = 0, Y = 0, and nothing\n"
    "     is written)\n"
    "  2  a wrong command line, an output that cannot be written or input that\n"
    "     cannot be read (no file is left half-written)\n"
    "  3  floating point overflow (--grid, --render: at X = 0, Y = 0 no point is\n"
    "     printed and no picture made; later in the pass the points stored\n"
    "     before it are printed or drawn, as the window shows them)\n"
    "  4  an internal error of the parser\n"
    "  5  --render found no off-screen OpenGL (never for a page)\n"
    "  6  not enough memory\n";

namespace {

// People get the digits an Extended holds reliably; --json and --grid get
// enough digits to read the exact value back.
constexpr const char* HumanFormat = "%.18Lg";
constexpr const char* ExactFormat = "%.21Lg";

// Said when the value cannot be computed (a domain or range failure).
constexpr const char* CannotCompute = "No se puede calcular el valor.";

constexpr char HexDigits[] = "0123456789abcdef";

// Two lower-case hexadecimal digits per byte.
std::string HexText(std::string_view bytes) {
  std::string text;
  text.reserve(2 * bytes.size());
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    text += HexDigits[byte >> 4];
    text += HexDigits[byte & 0xF];
  }
  return text;
}

std::string Format(const char* format, Extended value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Digits only, at most maxDigits of them, so that the value cannot overflow.
bool ReadDigits(std::string_view text, std::size_t maxDigits, long& value) {
  if (text.empty() || text.size() > maxDigits) return false;
  long v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  value = v;
  return true;
}

// A count of at least 1: digits only.
bool ReadCount(const std::string& text, long& value) {
  long v = 0;
  if (!ReadDigits(text, 9, v) || v < 1) return false;
  value = v;
  return true;
}

// A whole number from min to max: an optional minus sign, then digits only.
bool ReadWhole(std::string_view text, int min, int max, int& value) {
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) text.remove_prefix(1);
  long v = 0;
  if (!ReadDigits(text, 6, v)) return false;
  if (negative) v = -v;
  if (v < min || v > max) return false;
  value = static_cast<int>(v);
  return true;
}

// Pictures larger than this per side would need gigabytes of memory.
constexpr int MaxPictureSide = 8192;
// Four digits in the frame names keep them in order when listed.
constexpr int MaxFrames = 9999;

// WxH, as in 640x480.
bool ReadSize(const std::string& text, int& width, int& height) {
  const auto cross = text.find('x');
  if (cross == std::string::npos) return false;
  const std::string_view all(text);
  return ReadWhole(all.substr(0, cross), 1, MaxPictureSide, width) &&
         ReadWhole(all.substr(cross + 1), 1, MaxPictureSide, height);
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
  if (parser.ErrorCode() != 0) return ParserErrorLine(parser.ErrorCode());
  return CannotCompute;
}

class Evaluator {
 public:
  Evaluator() : Sampler(std::make_unique<SurfaceSampler>(Parser)) {}

  // Evaluates one expression with X and Y as given; returns false when it
  // failed. tooLong: expr is the start of a longer line, which fails as too
  // long for the parser.
  bool Evaluate(const EvalOptions& options, const std::string& expr, bool tooLong,
                std::ostream& out) {
    {
      FpuControlScope fpu;
      Sampler->XValue = options.x;
      Sampler->YValue = options.y;
      Parser.Funcion = expr;
      // One byte past the limit gives the parser's own verdict on the line.
      if (tooLong) Parser.Funcion += ' ';
      Parser.Parse();
    }
    if (options.json) {
      WriteJson(expr, out);
    } else if (Parser.ParseFailed()) {
      out << FailureText(Parser) << '\n';
    } else {
      out << Format(HumanFormat, Parser.ParseValue()) << '\n';
    }
    return !Parser.ParseFailed();
  }

  // The plot command's sampling: the trial at the origin, then one pass (or
  // repeat passes). Says what went wrong on err.
  PlotOutcome Sample(const std::string& expr, long repeat, std::ostream& err) {
    Parser.Funcion = expr;
    const PlotOutcome outcome = RunPlot(*Sampler, [&] {
      for (long i = 0; i < repeat; ++i) Sampler->ComputePoints();
    });
    if (outcome == PlotOutcome::TrialFailed) {
      err << FailureText(Parser) << '\n';
    } else if (outcome != PlotOutcome::Complete) {
      err << WithFullStop(EOverflow().what()) << '\n';
    }
    return outcome;
  }

  // A failed trial prints nothing; an overflow prints the points stored
  // before it (none at the trial: the format's bare header).
  int Grid(const EvalOptions& options, std::ostream& out, std::ostream& err) {
    const PlotOutcome sampled = Sample(options.gridExpr, options.repeat, err);
    if (sampled == PlotOutcome::TrialFailed) return ExitFailed;
    if (options.format == PointFormat::Ply) {
      WritePly(*Sampler, options.gridExpr, out);
    } else {
      WriteGridCsv(*Sampler, out);
    }
    return sampled == PlotOutcome::Complete ? ExitOk : ExitOverflow;
  }

  // An overflow in the pass still draws the points stored before it, as the
  // window's next paint does; a failed or overflowing trial draws nothing.
  // The output paths are checked first: a wrong one costs no sampling.
  int Render(const EvalOptions& options, std::ostream& err, bool showProgress) {
    std::string error;
    if (!CheckPictureOutputs(options.picture, error)) {
      err << "surfaxo-eval: " << error << '\n';
      return ExitCannotWrite;
    }
    const PlotOutcome sampled = Sample(options.exprs.front(), 1, err);
    if (sampled == PlotOutcome::TrialFailed) return ExitFailed;
    if (sampled == PlotOutcome::TrialOverflow) return ExitOverflow;
    const int code = RenderPictures(options.picture, *Sampler, err, showProgress);
    if (code != ExitOk) return code;
    return sampled == PlotOutcome::Complete ? ExitOk : ExitOverflow;
  }

 private:
  void WriteJson(const std::string& expr, std::ostream& out) const {
    const Extended value = Parser.ParseValue();
    out << "{\"expr\": " << JsonString(expr);
    // Bytes that are not UTF-8 show as U+FFFD in "expr"; these digits keep them.
    if (!IsUtf8(expr)) out << ", \"expr_hex\": \"" << HexText(expr) << '"';
    out << ", \"failed\": " << (Parser.ParseFailed() ? "true" : "false")
        << ", \"value\": \"" << Format(ExactFormat, value) << '"'
        << ", \"bits\": \"" << ExtendedHex(value) << '"'
        << ", \"error\": " << static_cast<int>(Parser.ErrorCode())
        << ", \"math_error\": " << (Parser.MathError() ? "true" : "false")
        << ", \"position\": " << Parser.Position() << "}\n";
  }

  TFuncionParser Parser;
  std::unique_ptr<SurfaceSampler> Sampler;  // the point store is large
};

// The length of the well-formed UTF-8 character at the start of text, or 0
// when its first byte does not begin one. The second byte's range rules out
// overlong forms, surrogates and code points beyond U+10FFFF.
std::size_t Utf8Length(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char first = byte(0);
  if (first < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the second byte's range
  if (first >= 0xC2 && first <= 0xDF) {
    length = 2;
  } else if (first >= 0xE0 && first <= 0xEF) {
    length = 3;
    if (first == 0xE0) low = 0xA0;
    if (first == 0xED) high = 0x9F;
  } else if (first >= 0xF0 && first <= 0xF4) {
    length = 4;
    if (first == 0xF0) low = 0x90;
    if (first == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
  }
  return length;
}

}  // namespace

bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8Length(text.substr(i));
    if (length == 0) return false;
    i += length;
  }
  return true;
}

std::string JsonString(std::string_view text) {
  std::string json;
  json.reserve(text.size() + 2);
  json += '"';
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8Length(text.substr(i));
    const auto byte = static_cast<unsigned char>(text[i]);
    if (length == 0) {
      json += "\\ufffd";
      ++i;
      continue;
    }
    if (length > 1) {
      json.append(text.substr(i, length));
      i += length;
      continue;
    }
    switch (byte) {
      case '"': json += "\\\""; break;
      case '\\': json += "\\\\"; break;
      case '\n': json += "\\n"; break;
      case '\r': json += "\\r"; break;
      case '\t': json += "\\t"; break;
      case '\b': json += "\\b"; break;
      case '\f': json += "\\f"; break;
      default:
        if (byte < 0x20 || byte == 0x7F) {
          json += "\\u00";
          json += HexDigits[byte >> 4];
          json += HexDigits[byte & 0xF];
        } else {
          json += static_cast<char>(byte);
        }
    }
    ++i;
  }
  json += '"';
  return json;
}

namespace {

// Which command an option belongs to.
enum class Mode { Any, Eval, Grid, Render };

enum class Takes {
  Nothing,   // a flag
  Value,     // the next argument
  Optional,  // the next argument unless it is an option, "--" or missing
};

// The options, each given at most once. The command is --grid, --render or
// else evaluating expressions; an option of another command is an error.
struct OptionSpec {
  const char* name;
  Takes takes;
  Mode mode;
};
constexpr OptionSpec OptionSpecs[] = {
    {"--x", Takes::Value, Mode::Eval},            // X for every expression
    {"--y", Takes::Value, Mode::Eval},            // Y for every expression
    {"--json", Takes::Nothing, Mode::Eval},       // one JSON object per expression
    {"--grid", Takes::Optional, Mode::Any},       // EXPR, or the one after "--"
    {"--format", Takes::Value, Mode::Grid},       // csv or ply
    {"--repeat", Takes::Value, Mode::Grid},       // passes before printing
    {"--render", Takes::Optional, Mode::Any},     // FILE; none with --out
    {"--frames", Takes::Value, Mode::Render},     // N frames of the spin: pictures or a film's
    {"--out", Takes::Value, Mode::Render},        // the pictures' folder
    {"--size", Takes::Value, Mode::Render},       // WxH
    {"--angle", Takes::Value, Mode::Render},      // the view: turn,
    {"--axis", Takes::Value, Mode::Render},       // axis
    {"--distance", Takes::Value, Mode::Render},   // and distance
    {"-h,--help", Takes::Nothing, Mode::Any},
    {"--version", Takes::Nothing, Mode::Any},
};

// What the command line gave for one option.
struct Given {
  std::string name;  // as shown in messages: the long name
  bool given = false;
  std::string value;  // empty for a flag, or an optional value not given
};

const char* ModeOption(Mode mode) { return mode == Mode::Grid ? "--grid" : "--render"; }

// An optional sign, then a number as the expression language writes it:
// digits with an optional point (".5" and "5." too) and an optional exponent
// of at most four digits. No nan, inf or hexadecimal; a value beyond
// Extended's range is refused, one below it becomes the nearest Extended.
bool ReadNumber(const std::string& text, Extended& value) {
  std::size_t i = 0;
  auto digits = [&] {
    const std::size_t from = i;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
    return i - from;
  };
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t mantissa = digits();
  if (i < text.size() && text[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t exponent = digits();
    if (exponent == 0 || exponent > 4) return false;
  }
  if (i != text.size()) return false;
  errno = 0;
  const Extended v = std::strtold(text.c_str(), nullptr);
  if (errno == ERANGE && std::isinf(v)) return false;
  value = v;
  return true;
}

// Every check of the command line once the options are known.
class OptionReader {
 public:
  OptionReader(std::vector<Given>& given, EvalOptions& options, std::string& error)
      : GivenOptions(given), Options(options), Error(error) {}

  const Given& Get(std::string_view name) const {
    for (const Given& g : GivenOptions) {
      if (g.name == name) return g;
    }
    static const Given NoneGiven;
    return NoneGiven;
  }

  bool Fail(const std::string& what) {
    Error = what;
    return false;
  }

  bool Bad(const Given& g, const char* wants) {
    return Fail(g.name + " needs " + wants + ", not \"" + g.value + "\"");
  }

  bool Read() {
    Options.help = Get("--help").given;
    Options.version = Get("--version").given;
    if (Options.help || Options.version) return true;
    const bool grid = Get("--grid").given;
    const bool render = Get("--render").given;
    if (grid && render) return Fail("--grid and --render do not go together");
    const Mode mode = grid ? Mode::Grid : render ? Mode::Render : Mode::Eval;
    for (const OptionSpec& spec : OptionSpecs) {
      const Given& g = GivenOptions[static_cast<std::size_t>(&spec - OptionSpecs)];
      if (!g.given || spec.mode == Mode::Any || spec.mode == mode) continue;
      if (spec.mode == Mode::Eval) return Fail(g.name + " does not go with " + ModeOption(mode));
      return Fail(g.name + " goes with " + ModeOption(spec.mode));
    }
    switch (mode) {
      case Mode::Grid: return ReadGrid();
      case Mode::Render: return ReadRender();
      default: return ReadEval();
    }
  }

 private:
  bool ReadEval() {
    for (const char* name : {"--x", "--y"}) {
      const Given& g = Get(name);
      if (g.given && !ReadNumber(g.value, name[2] == 'x' ? Options.x : Options.y)) {
        return Bad(g, "a number (digits, a point, an exponent of up to 4 digits) within range");
      }
    }
    Options.json = Get("--json").given;
    return true;
  }

  bool ReadGrid() {
    Options.grid = true;
    const Given& grid = Get("--grid");
    // --grid EXPR, or --grid -- EXPR for one that begins with "-".
    if (!grid.value.empty()) {
      if (!Options.exprs.empty()) return Fail("--grid takes one expression");
      Options.gridExpr = grid.value;
    } else {
      if (Options.exprs.size() != 1) return Fail("--grid takes one expression");
      Options.gridExpr = Options.exprs.front();
      Options.exprs.clear();
    }
    if (const Given& g = Get("--format"); g.given) {
      if (g.value == "csv") {
        Options.format = PointFormat::Csv;
      } else if (g.value == "ply") {
        Options.format = PointFormat::Ply;
      } else {
        return Bad(g, "csv or ply");
      }
    }
    if (const Given& g = Get("--repeat"); g.given && !ReadCount(g.value, Options.repeat)) {
      return Bad(g, "a count from 1 to 999999999");
    }
    return true;
  }

  bool ReadRender() {
    Options.render = true;
    RenderRequest& picture = Options.picture;
    picture.file = Get("--render").value;
    // "-" would be a file of that name, where a script means standard output.
    if (picture.file == "-") {
      return Fail("--render writes a picture, film or page into a named file, not to standard "
                  "output (./- names a file called -)");
    }
    if (Options.exprs.size() != 1) return Fail("--render draws one expression");
    picture.expr = Options.exprs.front();
    const Given& frames = Get("--frames");
    const Given& out = Get("--out");
    if (!picture.file.empty()) {
      // One file: its name's extension says what it holds.
      picture.format = FormatOf(picture.file);
      if (out.given) return Fail("--out does not go with a FILE (--render FILE is the output)");
      if (frames.given && picture.format != PictureFormat::Gif) {
        return Fail("--frames goes with a .gif FILE (a film) or with --out DIR");
      }
    } else if (frames.given != out.given) {
      return Fail("--frames and --out go together");
    } else if (!frames.given) {
      return Fail("--render needs a FILE, or --frames and --out");
    }
    if (frames.given) {
      int count = 0;
      if (!ReadWhole(frames.value, 1, MaxFrames, count)) {
        return Bad(frames, "a count from 1 to 9999");
      }
      picture.frames = count;
    }
    if (out.given) {
      if (out.value.empty()) return Bad(out, "a directory");
      picture.outDir = out.value;
    }
    if (const Given& g = Get("--size");
        g.given && !ReadSize(g.value, picture.width, picture.height)) {
      return Bad(g, "WxH, each from 1 to 8192 pixels");
    }
    if (const Given& g = Get("--angle"); g.given) {
      int angle = 0;
      if (!ReadWhole(g.value, -360, 360, angle)) return Bad(g, "whole degrees from -360 to 360");
      picture.view.RotAngle = angle;
    }
    if (const Given& g = Get("--axis"); g.given && !ReadAxis(g.value, picture.view)) {
      return Bad(g, "X,Y,Z, each 0 or 1");
    }
    if (const Given& g = Get("--distance"); g.given) {
      int distance = 0;
      if (!ReadWhole(g.value, -15, 0, distance)) return Bad(g, "a whole number from -15 to 0");
      picture.view.Distance = distance;
    }
    return true;
  }

  std::vector<Given>& GivenOptions;
  EvalOptions& Options;
  std::string& Error;
};

}  // namespace

bool ParseEvalOptions(const std::vector<std::string>& args, EvalOptions& options,
                      std::string& error) {
  // The first "--" ends the options: everything after it is an expression,
  // whatever it looks like. The option parser sees only what comes before.
  const auto end = std::find(args.begin(), args.end(), std::string("--"));
  CLI::App app{"", "surfaxo-eval"};
  app.set_help_flag();
  // On Windows CLI11 would take /x.png for an option; options are "--" ones everywhere.
  app.allow_windows_style_options(false);
  std::vector<CLI::Option*> parsed;
  for (const OptionSpec& spec : OptionSpecs) {
    CLI::Option* option = spec.takes == Takes::Nothing ? app.add_flag(spec.name)
                                                        : app.add_option(spec.name);
    if (spec.takes == Takes::Optional) option->expected(0, 1);
    if (spec.takes == Takes::Nothing) option->disable_flag_override();
    // Every occurrence is kept so that a repeat is seen and refused below.
    option->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    parsed.push_back(option);
  }
  app.add_option("EXPR", options.exprs);
  try {
    std::vector<std::string> front(args.begin(), end);
    std::reverse(front.begin(), front.end());  // the parser takes them last first
    app.parse(front);
  } catch (const CLI::ParseError& e) {
    std::string what = e.what();
    // "--x: 1 required V missing" in the parser's words.
    if (const auto colon = what.find(": ");
        e.get_name() == "ArgumentMismatch" && what.find("missing") != std::string::npos &&
        colon != std::string::npos) {
      what = what.substr(0, colon) + " needs a value";
    }
    if (what.rfind("The following argument", 0) == 0) {
      // "The following argument was not expected: -X" (the first, if several).
      std::string unexpected = what.substr(what.find(": ") + 2);
      unexpected = unexpected.substr(0, unexpected.find(' '));
      const auto at = std::find(args.begin(), end, unexpected);
      if (at != args.begin() && at != end && *(at - 1) == "--render" &&
          unexpected.rfind("--", 0) != 0) {
        // --render's FILE is optional, so a name that looks like an option is not taken for it.
        what = "--render takes no FILE that begins with -: write ./" + unexpected +
               " or --render=" + unexpected;
      } else {
        what = "unknown option " + unexpected + " (put -- before an expression that begins with -)";
      }
    }
    error = what;
    return false;
  }
  if (end != args.end()) options.exprs.insert(options.exprs.end(), end + 1, args.end());

  std::vector<Given> given;
  for (std::size_t i = 0; i < parsed.size(); ++i) {
    Given g;
    g.name = "--" + parsed[i]->get_lnames().front();
    g.given = parsed[i]->count() > 0;
    if (parsed[i]->count() > 1) {
      error = g.name + " may be given once";
      return false;
    }
    if (g.given && OptionSpecs[i].takes != Takes::Nothing) g.value = parsed[i]->results().front();
    given.push_back(g);
  }
  return OptionReader(given, options, error).Read();
}

namespace {

// Output that could not be written is an error like any other (a full disk,
// a closed standard output, a pipe whose reader left while SIGPIPE is
// ignored), and it wins over the other outcomes: the caller did not get
// what the exit code would claim. Flushes out, and says why on err.
int CheckedOutput(std::ostream& out, std::ostream& err, int code) {
  // A write that failed earlier left its reason in errno: nothing since
  // makes system calls on its behalf.
  if (out) errno = 0;
  out.flush();
  if (out) return code;
  const int reason = errno;
  err << "surfaxo-eval: cannot write standard output";
  if (reason != 0) err << ": " << std::strerror(reason);
  err << '\n';
  return ExitCannotWrite;
}

// One line of standard input, held to what the parser can take.
struct InputLine {
  std::string text;     // at most TFuncionParser::MaxFuncionLength bytes
  bool tooLong = false;  // the line had more (the rest is skipped)
};

// The UTF-8 byte order mark that editors on Windows put at the start of a file.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Reads the next line (a final CR dropped) into line; false at the end of
// the input or when it cannot be read (in.bad()). A longer line than the
// parser takes is never held whole: its first bytes are kept, the rest
// skipped. first: the input's first line, where a byte order mark is skipped.
bool ReadInputLine(std::istream& in, bool first, InputLine& line) {
  constexpr std::size_t Keep = TFuncionParser::MaxFuncionLength;
  // Room for a byte order mark, the kept bytes, a CR that may end them, and
  // one byte more that tells a longer line apart.
  static thread_local std::vector<char> buffer(ByteOrderMark.size() + Keep + 3);
  const std::size_t room = buffer.size() - (first ? 0 : ByteOrderMark.size());
  in.getline(buffer.data(), static_cast<std::streamsize>(room));
  if (in.bad()) return false;
  std::size_t length = static_cast<std::size_t>(in.gcount());
  const bool ended = !in.fail() && !in.eof();  // the newline was read
  if (length == 0 && in.eof()) return false;
  bool tooLong = false;
  if (in.fail() && !in.eof()) {
    // The buffer filled before the newline came: skip the rest of the line.
    in.clear();
    in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    if (in.bad()) return false;
    tooLong = true;
  } else if (ended) {
    --length;  // the newline itself
  }
  std::size_t start = 0;
  if (first && std::string_view(buffer.data(), length).starts_with(ByteOrderMark)) {
    start = ByteOrderMark.size();
    length -= start;
    if (length == 0 && in.eof()) return false;  // the mark alone: an empty file
  }
  if (!tooLong && length > 0 && buffer[start + length - 1] == '\r') --length;
  if (length > Keep) tooLong = true;
  line.tooLong = tooLong;
  line.text.assign(buffer.data() + start, std::min(length, Keep));
  return true;
}

}  // namespace

int RunEval(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
            std::ostream& err, const StreamFacts& facts) {
  EvalOptions options;
  std::string error;
  if (!ParseEvalOptions(args, options, error)) {
    err << "surfaxo-eval: " << error << '\n' << TryHelp << '\n';
    return ExitUsage;
  }
  if (options.help) {
    out << EvalUsage;
    return CheckedOutput(out, err, ExitOk);
  }
  if (options.version) {
    out << "surfaxo-eval " << EvalVersion << '\n';
    return CheckedOutput(out, err, ExitOk);
  }

  Evaluator evaluator;
  if (options.grid) return CheckedOutput(out, err, evaluator.Grid(options, out, err));
  if (options.render) return evaluator.Render(options, err, facts.errIsTerminal);

  bool allOk = true;
  if (!options.exprs.empty()) {
    for (const std::string& expr : options.exprs) {
      allOk &= evaluator.Evaluate(options, expr, false, out);
      if (!out) break;
    }
  } else {
    if (facts.inputIsOutput) {
      err << "surfaxo-eval: input file is output file\n";
      return ExitUsage;
    }
    InputLine line;
    for (bool first = true; out && ReadInputLine(in, first, line); first = false) {
      allOk &= evaluator.Evaluate(options, line.text, line.tooLong, out);
    }
    if (in.bad()) {
      const int reason = errno;
      out.flush();
      err << "surfaxo-eval: cannot read standard input";
      if (reason != 0) err << ": " << std::strerror(reason);
      err << '\n';
      return ExitUsage;
    }
  }
  return CheckedOutput(out, err, allOk ? ExitOk : ExitFailed);
}
