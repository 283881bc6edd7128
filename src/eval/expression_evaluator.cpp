#include "expression_evaluator.h"

#include <optional>
#include <ostream>

#include "decimal_printing.h"
#include "drawn_points.h"
#include "point_truth.h"
#include "eval_options.h"
#include "exit_codes.h"
#include "fpu_control.h"
#include "parser_messages.h"
#include "point_export.h"
#include "utf8_text.h"

namespace {

// People get the digits an Extended holds reliably; --json and --grid get
// enough digits to read the exact value back.
constexpr int HumanDigits = 18;
constexpr int ExactDigits = 21;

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

// What one failed Parse says to people: the window's error line, or that the
// value cannot be computed.
std::string FailureText(const TFuncionParser& parser) {
  if (parser.ErrorCode() != 0) return ParserErrorLine(parser.ErrorCode());
  return CannotCompute;
}

// A true value for people: the value and the distance, or why there is none.
std::string TruthText(const PointTruth& p) {
  std::string text;
  switch (p.True.Status) {
    case TrueStatus::Value:
      text = FormatExtended(p.True.Value, HumanDigits);
      if (!p.Ulps.empty()) text += "  ulps: " + p.Ulps;
      break;
    case TrueStatus::Undefined:
      text = "undefined (" + p.True.Guard + ")";
      break;
    default:
      text = "undecided at " + std::to_string(p.True.Precision) + " bits, between " +
             p.True.Lower + " and " + p.True.Upper;
      if (!p.True.Guard.empty()) text += " (" + p.True.Guard + ")";
  }
  if (p.GuardsDisagree) text += "  guards disagree";
  return text;
}

std::string TruthJson(const PointTruth& p) {
  static constexpr const char* Statuses[] = {"value", "undefined", "undecided", "unavailable"};
  const TrueValue& t = p.True;
  std::string json = std::string("{\"status\": \"") + Statuses[static_cast<int>(t.Status)] + '"';
  if (t.Status == TrueStatus::Value) {
    json += ", \"value\": \"" + FormatExtended(t.Value, ExactDigits) + "\", \"bits\": \"" +
            ExtendedHex(t.Value) + '"';
  }
  json += ", \"ulps\": " + (p.Ulps.empty() ? std::string("null") : p.Ulps);
  json += ", \"guard\": " + (t.Guard.empty() ? std::string("null") : '"' + t.Guard + '"');
  if (t.Status == TrueStatus::Undecided)
    json += ", \"lower\": \"" + t.Lower + "\", \"upper\": \"" + t.Upper + '"';
  json += std::string(", \"guards_disagree\": ") + (p.GuardsDisagree ? "true" : "false") +
          ", \"precision\": " + std::to_string(t.Precision) + '}';
  return json;
}

}  // namespace

ExpressionEvaluator::ExpressionEvaluator() : Sampler(std::make_unique<SurfaceSampler>(Parser)) {}

bool ExpressionEvaluator::Evaluate(Extended x, Extended y, bool json, const std::string& expr,
                                   bool tooLong, std::ostream& out) {
  {
    FpuControlScope fpu;
    Sampler->XValue = x;
    Sampler->YValue = y;
    Parser.Funcion = expr;
    // One byte past the limit gives the parser's own verdict on the line.
    if (tooLong) Parser.Funcion += ' ';
    Parser.Parse();
  }
  // The true value needs a text the parser read without a syntax error.
  std::optional<PointTruth> truth;
  if (ShowTrue && Parser.ErrorCode() == 0) {
    TrueValueEvaluator balls(expr);
    if (balls.Valid()) truth = TruthAt(*Sampler, balls, x, y);
  }
  const bool failed = Parser.ParseFailed();
  if (json) {
    WriteJson(expr, truth ? &*truth : nullptr, out);
  } else {
    out << (failed ? FailureText(Parser) : FormatExtended(Parser.ParseValue(), HumanDigits));
    if (truth) out << "  true: " << TruthText(*truth);
    out << '\n';
  }
  return !failed;
}

std::vector<PointTruth> ExpressionEvaluator::StoredTruths(const std::string& expr) {
  std::vector<PointTruth> truths;
  TrueValueEvaluator balls(expr);
  Parser.Funcion = expr;
  for (std::int32_t i = 1; i < Sampler->PointCount; ++i) {
    truths.push_back(TruthAt(*Sampler, balls, Sampler->PointX[i].ToExtended(),
                             Sampler->PointY[i].ToExtended()));
  }
  LargestPrecision = balls.LargestPrecision();
  return truths;
}

// The plot command's sampling: the trial at the origin, then one pass (or
// repeat passes). Says what went wrong on err.
PlotOutcome ExpressionEvaluator::Sample(const std::string& expr, long repeat, std::ostream& err) {
  Parser.Funcion = expr;
  Real48 trialX, trialY;
  if (CustomGrid != nullptr) {
    trialX = GridValue(CustomGrid->X0, CustomGrid->X1, 0, CustomGrid->Points);
    trialY = GridValue(CustomGrid->Y0, CustomGrid->Y1, CustomGrid->Points - 1, CustomGrid->Points);
  }
  const PlotOutcome outcome = RunPlot(*Sampler, [&] {
    for (long i = 0; i < repeat; ++i) {
      if (CustomGrid != nullptr) {
        ComputeGridPoints(*Sampler, *CustomGrid);
      } else {
        Sampler->ComputePoints();
      }
    }
  }, trialX, trialY);
  if (outcome == PlotOutcome::TrialFailed) {
    err << FailureText(Parser) << '\n';
  } else if (outcome != PlotOutcome::Complete) {
    err << WithFullStop(EOverflow().what()) << '\n';
  }
  return outcome;
}

int ExpressionEvaluator::Grid(const std::string& expr, long repeat, PointFormat format,
                              std::ostream& out, std::ostream& err) {
  const PlotOutcome sampled = Sample(expr, repeat, err);
  if (sampled == PlotOutcome::TrialFailed) return ExitFailed;
  std::vector<PointTruth> truths;
  if (ShowTrue) truths = StoredTruths(expr);
  const std::vector<PointTruth>* columns = ShowTrue ? &truths : nullptr;
  if (format == PointFormat::Ply) {
    WritePly(*Sampler, expr, out, columns);
  } else {
    WriteGridCsv(*Sampler, out, columns);
  }
  return sampled == PlotOutcome::Complete ? ExitOk : ExitOverflow;
}

// An overflow in the pass still draws the points stored before it, as the
// window's next paint does; a failed or overflowing trial draws nothing.
// The output paths are checked first: a wrong one costs no sampling.
int ExpressionEvaluator::Render(const RenderRequest& picture, std::ostream& err,
                                TerminalKind terminal) {
  std::string error;
  if (!CheckPictureOutputs(picture, error)) {
    err << "surfaxo-eval: " << error << '\n';
    return ExitCannotWrite;
  }
  const PlotOutcome sampled = Sample(picture.Expr, 1, err);
  if (sampled == PlotOutcome::TrialFailed) return ExitFailed;
  if (sampled == PlotOutcome::TrialOverflow) return ExitOverflow;
  PointMarks marks;
  RenderRequest request = picture;
  if (Mark) {
    const std::vector<PointTruth> truths = StoredTruths(picture.Expr);
    for (const PointTruth& point : truths) marks.Marked.push_back(IsMarked(point, MarkUlps));
    marks.Colour = UnusedColour(DrawnPoints(*Sampler), marks.Marked);
    marks.Ulps = MarkUlps;
    request.Marks = &marks;
  }
  // A region of its own is drawn stretched over the window's square.
  std::unique_ptr<TFuncionParser> spareParser;
  std::unique_ptr<SurfaceSampler> stretched;
  const SurfaceSampler* drawn = Sampler.get();
  if (CustomGrid != nullptr) {
    spareParser = std::make_unique<TFuncionParser>();
    stretched = std::make_unique<SurfaceSampler>(*spareParser);
    StretchToWindow(*Sampler, *CustomGrid, *stretched);
    drawn = stretched.get();
  }
  const int code = RenderPictures(request, *drawn, err, terminal);
  if (code != ExitOk) return code;
  return sampled == PlotOutcome::Complete ? ExitOk : ExitOverflow;
}

void ExpressionEvaluator::WriteJson(const std::string& expr, const PointTruth* truth,
                                    std::ostream& out) const {
  const Extended value = Parser.ParseValue();
  out << "{\"expr\": " << JsonString(expr);
  // Bytes that are not UTF-8 show as U+FFFD in "expr"; these digits keep them.
  if (!IsUtf8(expr)) out << ", \"expr_hex\": \"" << HexText(expr) << '"';
  out << ", \"failed\": " << (Parser.ParseFailed() ? "true" : "false")
      << ", \"value\": \"" << FormatExtended(value, ExactDigits) << '"'
      << ", \"bits\": \"" << ExtendedHex(value) << '"'
      << ", \"error\": " << static_cast<int>(Parser.ErrorCode())
      << ", \"math_error\": " << (Parser.MathError() ? "true" : "false")
      << ", \"position\": " << Parser.Position();
  if (ShowTrue) out << ", \"true\": " << (truth != nullptr ? TruthJson(*truth) : "null");
  out << "}\n";
}

std::string JsonString(std::string_view text) {
  std::string json;
  json.reserve(text.size() + 2);
  json += '"';
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Character character = ReadUtf8(text.substr(i));
    const std::size_t length = character.Length;
    const auto byte = static_cast<unsigned char>(text[i]);
    if (!character.WellFormed) {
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
