#include "eval_options.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <cmath>
#include <limits>
#include <string_view>

#include "decimal_conversion.h"
#include "funcion_parser.h"
#include "true_value.h"
#include "view_state.h"

const char* const TryHelp = "Try 'surfaxo-eval --help' for more information.";

namespace {

// surfaxo-eval's limits, each stated here once: the help text, the checks and
// their messages all take them from here.
// Pictures larger than this per side would need gigabytes of memory.
constexpr int MaxPictureSide = 8192;
// Four digits in the frame names keep them in order when listed.
constexpr int MaxFrames = 9999;
// A turn in whole degrees, either way.
constexpr int MaxAngle = 360;
// The most passes --repeat runs: a count that fits in a long everywhere.
constexpr long MaxRepeat = 999999999;
// --mark's tolerance in digits: any such number fits 64 bits.
constexpr std::size_t MaxMarkDigits = 18;

constexpr std::size_t DigitsOf(long value) { return value < 10 ? 1 : 1 + DigitsOf(value / 10); }

std::string Str(long value) { return std::to_string(value); }

std::string MakeUsage() {
  const ViewState start;
  const std::string frames = Str(1) + " to " + Str(MaxFrames);
  const std::string sides = Str(1) + " to " + Str(MaxPictureSide);
  // Laid out for people and for help2man, which makes the manual page from it:
  // "Usage:" and "or:" lines become the synopsis, "Options:" a section of one
  // entry per option (descriptions at column 20, continued there), and the
  // "Exit status:" list the page's EXIT STATUS section.
  return
    "Usage: surfaxo-eval [--x V] [--y V] [--json] [--] [EXPR ...]\n"
    "  or:  surfaxo-eval --grid [--format csv|ply] [--repeat N] [GRID ...] [--] EXPR\n"
    "  or:  surfaxo-eval --render FILE.png [VIEW ...] [GRID ...] [--] EXPR\n"
    "  or:  surfaxo-eval --render FILE.gif [--frames N] [VIEW ...] [GRID ...] [--] EXPR\n"
    "  or:  surfaxo-eval --render FILE.html [VIEW ...] [GRID ...] [--] EXPR\n"
    "  or:  surfaxo-eval --render --frames N --out DIR [VIEW ...] [GRID ...] [--] EXPR\n"
    "Evaluates each EXPR, a function of X and Y, or each line of standard input\n"
    "when there is none (a byte order mark at its start is skipped and a carriage\n"
    "return ending a line dropped; a line is read up to " +
    Str(TFuncionParser::MaxFuncionLength) + " bytes). --grid and\n"
    "--render sample one EXPR over the 91 x 91 grid, as the window's plot does\n"
    "(or the grid that --region and --points give).\n"
    "\n"
    "Options:\n"
    "  --x V             X for every EXPR: an optional sign and a number written\n"
    "                    as in the expressions (default 0)\n"
    "  --y V             Y for every EXPR, written the same way (default 0)\n"
    "  --json            one JSON object per expression; the bytes of one that is\n"
    "                    not UTF-8 show as U+FFFD and are given in \"expr_hex\"\n"
    "  --true            beside each value its true value: the real value of the\n"
    "                    expression as written, correctly rounded to 80 bits, and\n"
    "                    the distance between the two in units in the last place;\n"
    "                    with --grid two more columns, true_z and ulps\n"
    "  --grid EXPR       one sampling pass over the grid, printed as CSV\n"
    "  --format csv|ply  with --grid: CSV, or an ASCII PLY point cloud with each\n"
    "                    point's colour in the picture\n"
    "  --repeat N        with --grid: run the pass N times, print it once\n"
    "  --render FILE     draw the frame the window would show into FILE, a PNG\n"
    "                    picture; a FILE ending in .gif (in any case) gets the\n"
    "                    spin as a looping GIF film, one ending in .html or .htm a\n"
    "                    page that draws the points in a web browser, turned with\n"
    "                    the mouse and the window's controls; never standard\n"
    "                    output: FILE cannot be -\n"
    "  --frames N        with --render FILE.gif: the film's frames (" + frames + ",\n"
    "                    default " + Str(FilmFrames) + ": one turn); with --render --out DIR: that\n"
    "                    many pictures (" + frames + "). The first shows the view as\n"
    "                    given, each next one is turned 10 degrees further, as by\n"
    "                    the window's animation\n"
    "  --out DIR         with --render --frames N and no FILE: the folder of the\n"
    "                    pictures DIR/frame-0001.png ..., made when missing\n"
    "  --mark N          with --render: points more than N units in the last\n"
    "                    place from their true value (or defined only in one of\n"
    "                    the two) are drawn in a colour no other point has\n"
    "  --region X0,X1,Y0,Y1  with --grid or --render: sample this region instead\n"
    "                    of [-2, 2] x [-2, 2]\n"
    "  --points N        with --grid or --render: N x N points, N from 2 to " +
    Str(MaxGridSide) + "\n"
    "                    (default 91, the window's)\n"
    "  --size WxH        picture size in pixels, each " + sides + " (default " +
    Str(PanelWidth) + "x" + Str(PanelHeight) + ")\n"
    "  --angle DEG       turn in whole degrees, " + Str(-MaxAngle) + " to " + Str(MaxAngle) +
    " (default " + Str(start.RotAngle) + ")\n"
    "  --axis X,Y,Z      axis of the turn, each 0 or 1 (default 0,0,1)\n"
    "  --distance D      the scene's distance, a whole number from " + Str(DistanceFar) +
    " (far) to " + Str(DistanceNear) + "\n"
    "                    (default " + Str(start.Distance) + ")\n"
    "  --                ends the options: what follows is expressions, also one\n"
    "                    that begins with -\n"
    "  -h, --help        print this text\n"
    "  --version         print the version\n"
    "Each option may be given once. VIEW is --size, --angle, --axis and\n"
    "--distance, which go with --render only; without them the picture is the\n"
    "window's at its start. GRID is --region and --points. A FILE that begins\n"
    "with - is written ./-name or --render=-name. --true and --mark need a build\n"
    "with ball arithmetic (Linux on x86-64); other builds refuse them.\n"
    "\n"
    "Exit status:\n"
    "  0  all went well\n"
    "  1  an expression failed (--grid, --render: at X = 0, Y = 0, or with\n"
    "     --region or --points at the grid's first point, and nothing is written)\n"
    "  2  a wrong command line, an output that cannot be written or input that\n"
    "     cannot be read (no file is left half-written)\n"
    "  3  floating point overflow (--grid, --render: at X = 0, Y = 0 no point is\n"
    "     printed and no picture made; later in the pass the points stored\n"
    "     before it are printed or drawn, as the window shows them)\n"
    "  4  an internal error of the parser\n"
    "  5  --render in a build that draws no pictures\n"
    "  6  not enough memory\n";
}

}  // namespace

const std::string EvalUsage = MakeUsage();


namespace {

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

// A count from 1 to MaxRepeat: digits only.
bool ReadCount(const std::string& text, long& value) {
  long v = 0;
  if (!ReadDigits(text, DigitsOf(MaxRepeat), v) || v < 1 || v > MaxRepeat) return false;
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

// Which command an option belongs to.
enum class Mode { Any, Eval, Grid, Render, Sampling /* --grid or --render */,
                  Values /* evaluating or --grid */ };

enum class Takes {
  Nothing,   // a flag
  Value,     // the next argument
  Optional,  // the next argument unless it is an option, "--" or missing
};

// Each option, in the table's order.
enum class Option { X, Y, Json, True, Grid, Format, Repeat, Render, Frames, Out, Mark, Region,
                    Points, Size, Angle, Axis, Distance, Help, Version };

// The options, each given at most once. The command is --grid, --render or
// else evaluating expressions; an option of another command is an error.
struct OptionSpec {
  Option Id;
  const char* Name;
  Takes Argument;
  Mode Command;
};
constexpr OptionSpec OptionSpecs[] = {
    {Option::X, "--x", Takes::Value, Mode::Eval},                 // X for every expression
    {Option::Y, "--y", Takes::Value, Mode::Eval},                 // Y for every expression
    {Option::Json, "--json", Takes::Nothing, Mode::Eval},         // one JSON object per expression
    {Option::True, "--true", Takes::Nothing, Mode::Values},       // true values beside
    {Option::Grid, "--grid", Takes::Optional, Mode::Any},         // EXPR, or the one after "--"
    {Option::Format, "--format", Takes::Value, Mode::Grid},       // csv or ply
    {Option::Repeat, "--repeat", Takes::Value, Mode::Grid},       // passes before printing
    {Option::Render, "--render", Takes::Optional, Mode::Any},     // FILE; none with --out
    {Option::Frames, "--frames", Takes::Value, Mode::Render},     // N frames of the spin
    {Option::Out, "--out", Takes::Value, Mode::Render},           // the pictures' folder
    {Option::Mark, "--mark", Takes::Value, Mode::Render},         // N ulps
    {Option::Region, "--region", Takes::Value, Mode::Sampling},   // X0,X1,Y0,Y1
    {Option::Points, "--points", Takes::Value, Mode::Sampling},   // N per side
    {Option::Size, "--size", Takes::Value, Mode::Render},         // WxH
    {Option::Angle, "--angle", Takes::Value, Mode::Render},       // the view: turn,
    {Option::Axis, "--axis", Takes::Value, Mode::Render},         // axis
    {Option::Distance, "--distance", Takes::Value, Mode::Render}, // and distance
    {Option::Help, "--help", Takes::Nothing, Mode::Any},          // also -h
    {Option::Version, "--version", Takes::Nothing, Mode::Any},
};
constexpr std::size_t OptionCount = std::size(OptionSpecs);

constexpr bool RowsInOptionOrder() {
  for (std::size_t i = 0; i < OptionCount; ++i)
    if (static_cast<std::size_t>(OptionSpecs[i].Id) != i) return false;
  return static_cast<std::size_t>(Option::Version) + 1 == OptionCount;
}
static_assert(RowsInOptionOrder());

// What the command line gave for one option.
struct Given {
  std::string Name;  // as shown in messages: the long name
  bool IsGiven = false;
  std::string Value;  // empty for a flag, or an optional value not given
};
using GivenOptions = std::array<Given, OptionCount>;

// The options that set a value of EvalOptions from a number.
constexpr struct {
  Option Id;
  Extended EvalOptions::*Field;
} NumberOptions[] = {
    {Option::X, &EvalOptions::X},
    {Option::Y, &EvalOptions::Y},
};

const char* ModeOption(Mode mode) {
  switch (mode) {
    case Mode::Grid: return "--grid";
    case Mode::Sampling: return "--grid or --render";
    case Mode::Values: return "an expression's value or --grid";
    default: return "--render";
  }
}

// Whether an option of the given command goes with the mode.
bool GoesWith(Mode command, Mode mode) {
  if (command == Mode::Any || command == mode) return true;
  if (command == Mode::Sampling) return mode == Mode::Grid || mode == Mode::Render;
  if (command == Mode::Values) return mode == Mode::Eval || mode == Mode::Grid;
  return false;
}


// An optional sign, then a number as the expression language writes it
// (the core's reader: digits with an optional point, ".5" and "5." too, and
// an optional exponent) with an exponent of at most four digits. No nan, inf
// or hexadecimal; a value beyond Extended's range is refused, one below it
// becomes the nearest Extended.
bool ReadNumber(std::string_view text, Extended& value) {
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
  const std::size_t marker = text.find_first_of("eE");
  if (marker != std::string_view::npos) {
    std::string_view exponent = text.substr(marker + 1);
    if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) exponent.remove_prefix(1);
    if (exponent.size() > static_cast<std::size_t>(MaxExponentDigits)) return false;
  }
  Extended v = 0;
  std::size_t stop = 0;
  if (!ReadDecimal(text, v, stop) || v == std::numeric_limits<Extended>::infinity()) return false;
  value = negative ? -v : v;
  return true;
}

// Four numbers separated by commas, each read as --x reads one.
bool ReadRegion(const std::string& text, SampleGrid& grid) {
  Extended* const bounds[] = {&grid.X0, &grid.X1, &grid.Y0, &grid.Y1};
  std::size_t start = 0;
  for (std::size_t k = 0; k < 4; ++k) {
    const std::size_t comma = k < 3 ? text.find(',', start) : text.size();
    if (comma == std::string::npos) return false;
    if (!ReadNumber(std::string_view(text).substr(start, comma - start), *bounds[k]))
      return false;
    start = comma + 1;
  }
  return start == text.size() + 1;
}

// Every check of the command line once the options are known.
class OptionReader {
 public:
  OptionReader(GivenOptions& given, EvalOptions& options, std::string& error)
      : Supplied(given), Options(options), Error(error) {}

  const Given& Get(Option id) const { return Supplied[static_cast<std::size_t>(id)]; }

  bool Fail(const std::string& what) {
    Error = what;
    return false;
  }

  bool Bad(const Given& g, const std::string& wants) {
    return Fail(g.Name + " needs " + wants + ", not \"" + g.Value + "\"");
  }

  bool Read() {
    Options.Help = Get(Option::Help).IsGiven;
    Options.Version = Get(Option::Version).IsGiven;
    if (Options.Help || Options.Version) return true;
    const bool grid = Get(Option::Grid).IsGiven;
    const bool render = Get(Option::Render).IsGiven;
    if (grid && render) return Fail("--grid and --render do not go together");
    const Mode mode = grid ? Mode::Grid : render ? Mode::Render : Mode::Eval;
    for (const OptionSpec& spec : OptionSpecs) {
      const Given& g = Get(spec.Id);
      if (!g.IsGiven || GoesWith(spec.Command, mode)) continue;
      if (spec.Command == Mode::Eval || spec.Command == Mode::Values)
        return Fail(g.Name + " does not go with " + ModeOption(mode));
      return Fail(g.Name + " goes with " + ModeOption(spec.Command));
    }
    switch (mode) {
      case Mode::Grid: return ReadGrid();
      case Mode::Render: return ReadRender();
      default: return ReadEval();
    }
  }

 private:
  bool ReadEval() {
    for (const auto& number : NumberOptions) {
      const Given& g = Get(number.Id);
      if (g.IsGiven && !ReadNumber(g.Value, Options.*number.Field)) {
        return Bad(g, "a number (digits, a point, an exponent of up to " + Str(MaxExponentDigits) +
                          " digits) within range");
      }
    }
    Options.Json = Get(Option::Json).IsGiven;
    return ReadTrue();
  }

  bool BadMark(const Given& g) {
    return Bad(g, "a whole number of units in the last place, of up to " + Str(MaxMarkDigits) +
                      " digits");
  }

  // --true and --mark need the ball arithmetic this build may lack.
  bool ReadTrue() {
    Options.True = Get(Option::True).IsGiven;
    const Given& mark = Get(Option::Mark);
    if (mark.IsGiven) {
      // Up to 18 digits: a distance can be as large as 2^78.
      unsigned long long n = 0;
      if (mark.Value.empty() || mark.Value.size() > MaxMarkDigits) return BadMark(mark);
      for (const char c : mark.Value) {
        if (c < '0' || c > '9') return BadMark(mark);
        n = n * 10 + static_cast<unsigned>(c - '0');
      }
      Options.Mark = true;
      Options.MarkUlps = n;
    }
    if ((Options.True || Options.Mark) && !TrueValuesAvailable()) {
      return Fail(std::string(Options.True ? "--true" : "--mark") +
                  " needs true values, which this build of surfaxo-eval lacks (only the Linux "
                  "build on x86-64 has the ball arithmetic they take)");
    }
    return true;
  }

  // --region and --points: the grid, checked before any sampling.
  bool ReadSampling() {
    const Given& region = Get(Option::Region);
    const Given& points = Get(Option::Points);
    Options.CustomGrid = region.IsGiven || points.IsGiven;
    if (region.IsGiven && !ReadRegion(region.Value, Options.Sampled))
      return Bad(region, "X0,X1,Y0,Y1: four numbers, each written as in the expressions");
    if (points.IsGiven) {
      long n = 0;
      if (!ReadDigits(points.Value, 6, n) || n < 2 || n > MaxGridSide)
        return Bad(points, "a count from 2 to " + Str(MaxGridSide) +
                               " (the grid's N x N points must fit the " + Str(MaxPoints) +
                               " the point store holds)");
      Options.Sampled.Points = static_cast<int>(n);
    }
    std::string why;
    if (Options.CustomGrid && !CheckSampleGrid(Options.Sampled, why)) return Fail(why);
    return ReadTrue();
  }

  bool ReadGrid() {
    Options.Grid = true;
    const Given& grid = Get(Option::Grid);
    // --grid EXPR, or --grid -- EXPR for one that begins with "-".
    if (!grid.Value.empty()) {
      if (!Options.Exprs.empty()) return Fail("--grid takes one expression");
      Options.GridExpr = grid.Value;
    } else {
      if (Options.Exprs.size() != 1) return Fail("--grid takes one expression");
      Options.GridExpr = Options.Exprs.front();
      Options.Exprs.clear();
    }
    if (const Given& g = Get(Option::Format); g.IsGiven) {
      if (g.Value == "csv") {
        Options.Format = PointFormat::Csv;
      } else if (g.Value == "ply") {
        Options.Format = PointFormat::Ply;
      } else {
        return Bad(g, "csv or ply");
      }
    }
    if (const Given& g = Get(Option::Repeat); g.IsGiven && !ReadCount(g.Value, Options.Repeat)) {
      return Bad(g, "a count from 1 to " + Str(MaxRepeat));
    }
    return ReadSampling();
  }

  bool ReadRender() {
    Options.Render = true;
    RenderRequest& picture = Options.Picture;
    picture.File = Get(Option::Render).Value;
    // "-" would be a file of that name, where a script means standard output.
    if (picture.File == "-") {
      return Fail("--render writes a picture, film or page into a named file, not to standard "
                  "output (./- names a file called -)");
    }
    if (Options.Exprs.size() != 1) return Fail("--render draws one expression");
    picture.Expr = Options.Exprs.front();
    const Given& frames = Get(Option::Frames);
    const Given& out = Get(Option::Out);
    if (!picture.File.empty()) {
      // One file: its name's extension says what it holds.
      picture.Format = FormatOf(picture.File);
      if (out.IsGiven) return Fail("--out does not go with a FILE (--render FILE is the output)");
      if (frames.IsGiven && picture.Format != PictureFormat::Gif) {
        return Fail("--frames goes with a .gif FILE (a film) or with --out DIR");
      }
    } else if (frames.IsGiven != out.IsGiven) {
      return Fail("--frames and --out go together");
    } else if (!frames.IsGiven) {
      return Fail("--render needs a FILE, or --frames and --out");
    }
    if (frames.IsGiven) {
      int count = 0;
      if (!ReadWhole(frames.Value, 1, MaxFrames, count)) {
        return Bad(frames, "a count from 1 to " + Str(MaxFrames));
      }
      picture.Frames = count;
    }
    if (out.IsGiven) {
      if (out.Value.empty()) return Bad(out, "a directory");
      picture.OutDir = out.Value;
    }
    if (const Given& g = Get(Option::Size);
        g.IsGiven && !ReadSize(g.Value, picture.Width, picture.Height)) {
      return Bad(g, "WxH, each from 1 to " + Str(MaxPictureSide) + " pixels");
    }
    if (const Given& g = Get(Option::Angle); g.IsGiven) {
      int angle = 0;
      if (!ReadWhole(g.Value, -MaxAngle, MaxAngle, angle))
        return Bad(g, "whole degrees from " + Str(-MaxAngle) + " to " + Str(MaxAngle));
      picture.View.RotAngle = angle;
    }
    if (const Given& g = Get(Option::Axis); g.IsGiven && !ReadAxis(g.Value, picture.View)) {
      return Bad(g, "X,Y,Z, each 0 or 1");
    }
    if (const Given& g = Get(Option::Distance); g.IsGiven) {
      int distance = 0;
      if (!ReadWhole(g.Value, DistanceFar, DistanceNear, distance)) {
        return Bad(g, "a whole number from " + Str(DistanceFar) + " to " + Str(DistanceNear));
      }
      picture.View.Distance = distance;
    }
    return ReadSampling();
  }

  GivenOptions& Supplied;
  EvalOptions& Options;
  std::string& Error;
};

// Whether an argument reads as an option name rather than a value: "--"
// and a name, or "-" and a letter. "-" alone and a negative number ("-2",
// "-1.5", "-5x10") are values; so is "---x".
bool LooksLikeOption(std::string_view arg) {
  if (arg.size() < 2 || arg[0] != '-') return false;
  const bool isLong = arg[1] == '-';
  if (isLong && arg.size() == 2) return false;
  const char first = arg[isLong ? 2 : 1];
  if (first == '-' || first == '!' || first == ' ' || first == '\n') return false;
  return isLong || first < '0' || first > '9';
}

// The option table row an argument names ("--name", "--name=value", or "-h"), or null.
const OptionSpec* SpecNamed(std::string_view arg) {
  if (arg == "-h") arg = "--help";
  arg = arg.substr(0, arg.find('='));
  for (const OptionSpec& spec : OptionSpecs) {
    if (arg == spec.Name) return &spec;
  }
  return nullptr;
}

}  // namespace

bool ParseEvalOptions(const std::vector<std::string>& args, EvalOptions& options,
                      std::string& error) {
  // The first "--" ends the options: everything after it is an expression,
  // whatever it looks like.
  const auto end = std::find(args.begin(), args.end(), std::string("--"));
  GivenOptions given;
  for (const OptionSpec& spec : OptionSpecs) given[static_cast<std::size_t>(spec.Id)].Name = spec.Name;
  std::string repeated;  // the first option given twice, said once all are known
  for (auto at = args.begin(); at != end; ++at) {
    const std::string& arg = *at;
    if (!LooksLikeOption(arg)) {
      options.Exprs.push_back(arg);
      continue;
    }
    const OptionSpec* spec = SpecNamed(arg);
    if (spec == nullptr) {
      const std::string name = arg.substr(0, arg.find('='));
      if (at != args.begin() && *(at - 1) == "--render" && !name.starts_with("--")) {
        // --render's FILE is optional, so a name that looks like an option is not taken for it.
        error = "--render takes no FILE that begins with -: write ./" + name + " or --render=" +
                name;
      } else {
        error = "unknown option " + name + " (put -- before an expression that begins with -)";
      }
      return false;
    }
    Given& g = given[static_cast<std::size_t>(spec->Id)];
    if (g.IsGiven && repeated.empty()) repeated = g.Name;
    g.IsGiven = true;
    const std::size_t equals = arg.find('=');
    if (equals != std::string::npos) {
      if (spec->Argument == Takes::Nothing) {
        error = g.Name + " takes no value";
        return false;
      }
      g.Value = arg.substr(equals + 1);
    } else if (spec->Argument == Takes::Value) {
      if (at + 1 == end) {
        error = g.Name + " needs a value";
        return false;
      }
      g.Value = *++at;
    } else if (spec->Argument == Takes::Optional && at + 1 != end && !LooksLikeOption(*(at + 1))) {
      g.Value = *++at;
    }
  }
  if (!repeated.empty()) {
    error = repeated + " may be given once";
    return false;
  }
  if (end != args.end()) options.Exprs.insert(options.Exprs.end(), end + 1, args.end());
  return OptionReader(given, options, error).Read();
}
