#include "eval_cli.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <istream>
#include <limits>
#include <ostream>
#include <string_view>

#include "funcion_parser.h"
#include "input_decoder.h"

const char* const EvalVersion = SURFAXO_VERSION;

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
  std::string Text;      // at most TFuncionParser::MaxFuncionLength bytes
  bool TooLong = false;  // the line had more (the rest is skipped)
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
  line.TooLong = tooLong;
  line.Text.assign(buffer.data() + start, std::min(length, Keep));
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
  if (options.Help) {
    out << EvalUsage;
    return CheckedOutput(out, err, ExitOk);
  }
  if (options.Version) {
    out << "surfaxo-eval " << EvalVersion << '\n';
    return CheckedOutput(out, err, ExitOk);
  }

  ExpressionEvaluator evaluator;
  evaluator.ShowTrue = options.True;
  evaluator.Mark = options.Mark;
  evaluator.MarkUlps = options.MarkUlps;
  if (options.CustomGrid) evaluator.CustomGrid = &options.Sampled;
  if (options.Grid) {
    return CheckedOutput(
        out, err, evaluator.Grid(options.GridExpr, options.Repeat, options.Format, out, err));
  }
  if (options.Render) return evaluator.Render(options.Picture, err, facts.ErrTerminal);

  const auto evaluate = [&](const std::string& expr, bool tooLong) {
    return evaluator.Evaluate(options.X, options.Y, options.Json, expr, tooLong, out);
  };
  bool allOk = true;
  if (!options.Exprs.empty()) {
    for (const std::string& expr : options.Exprs) {
      allOk &= evaluate(expr, false);
      if (!out) break;
    }
  } else {
    if (facts.InputIsOutput == SameFile::Yes) {
      err << "surfaxo-eval: input file is output file\n";
      return ExitUsage;
    }
    if (facts.InputIsOutput == SameFile::CannotTell) {
      err << "surfaxo-eval: cannot tell whether the input file is the output file, which would "
             "be read for ever: give the input through a pipe\n";
      return ExitUsage;
    }
    // Each answer shows before the input is waited for again: typed lines
    // are answered as they come.
    InputDecoder decoder(*in.rdbuf(), &out);
    std::istream text(&decoder);
    InputLine line;
    for (bool first = true; out && ReadInputLine(text, first, line); first = false) {
      allOk &= evaluate(line.Text, line.TooLong);
    }
    if (text.bad()) {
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
