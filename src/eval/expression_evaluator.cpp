#include "expression_evaluator.h"

#include <ostream>

#include "decimal_printing.h"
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
  if (json) {
    WriteJson(expr, out);
  } else if (Parser.ParseFailed()) {
    out << FailureText(Parser) << '\n';
  } else {
    out << FormatExtended(Parser.ParseValue(), HumanDigits) << '\n';
  }
  return !Parser.ParseFailed();
}

// The plot command's sampling: the trial at the origin, then one pass (or
// repeat passes). Says what went wrong on err.
PlotOutcome ExpressionEvaluator::Sample(const std::string& expr, long repeat, std::ostream& err) {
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

int ExpressionEvaluator::Grid(const std::string& expr, long repeat, PointFormat format,
                              std::ostream& out, std::ostream& err) {
  const PlotOutcome sampled = Sample(expr, repeat, err);
  if (sampled == PlotOutcome::TrialFailed) return ExitFailed;
  if (format == PointFormat::Ply) {
    WritePly(*Sampler, expr, out);
  } else {
    WriteGridCsv(*Sampler, out);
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
  const int code = RenderPictures(picture, *Sampler, err, terminal);
  if (code != ExitOk) return code;
  return sampled == PlotOutcome::Complete ? ExitOk : ExitOverflow;
}

void ExpressionEvaluator::WriteJson(const std::string& expr, std::ostream& out) const {
  const Extended value = Parser.ParseValue();
  out << "{\"expr\": " << JsonString(expr);
  // Bytes that are not UTF-8 show as U+FFFD in "expr"; these digits keep them.
  if (!IsUtf8(expr)) out << ", \"expr_hex\": \"" << HexText(expr) << '"';
  out << ", \"failed\": " << (Parser.ParseFailed() ? "true" : "false")
      << ", \"value\": \"" << FormatExtended(value, ExactDigits) << '"'
      << ", \"bits\": \"" << ExtendedHex(value) << '"'
      << ", \"error\": " << static_cast<int>(Parser.ErrorCode())
      << ", \"math_error\": " << (Parser.MathError() ? "true" : "false")
      << ", \"position\": " << Parser.Position() << "}\n";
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
