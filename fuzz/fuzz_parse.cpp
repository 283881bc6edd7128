// Parse over arbitrary bytes: it must never throw, hang, trap or read outside
// its text, and its outcome must always be consistent; a record of it,
// replayed at other values, must give what a Parse gives.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "funcion_parser.h"

namespace {

// Values that sit on or beside the guards' bounds, and the special values.
const Extended Values[] = {
    0.0L, -0.0L, 1.0L, -1.0L, 0.5L, -2.5L, 2.0L, 1e9L, -1e9L, 9e18L, 11356.0L,
    2147483647.5L, -2147483648.5L, 1e2466L, 1e4000L,
    std::numeric_limits<Extended>::denorm_min(),
    std::numeric_limits<Extended>::max(),
    std::numeric_limits<Extended>::infinity(),
    -std::numeric_limits<Extended>::infinity(),
    std::numeric_limits<Extended>::quiet_NaN(),
};
constexpr std::size_t ValueCount = sizeof Values / sizeof Values[0];

bool SameBits(Extended a, Extended b) { return std::memcmp(&a, &b, 10) == 0; }

// Whether the parser's outcome is the one given.
bool SameOutcome(const TFuncionParser& p, bool failed, Extended value, int code, bool mathError,
                 std::uint16_t position) {
  return p.ParseFailed() == failed && SameBits(p.ParseValue(), value) && p.ErrorCode() == code &&
         p.MathError() == mathError && p.Position() == position;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TFuncionParser parser;
  int errorEvents = 0;
  // Every name is known except those that start with "Q"; its value is picked
  // by its length and first letter, so inputs can reach every special value.
  parser.OnPideVariable = [&](TObject* Sender, std::string_view Variable, Extended& Valor,
                              bool& Found) {
    if (Sender != &parser || Found || Variable.empty()) std::abort();
    if (Variable[0] == 'Q' || Variable[0] == 'q') return;
    Valor = Values[(Variable.size() * 7 + static_cast<unsigned char>(Variable[0])) % ValueCount];
    Found = true;
  };
  parser.OnParserError = [&](TObject* Sender, int ParseError) {
    if (Sender != &parser || ParseError < 1 || ParseError > 7) std::abort();
    ++errorEvents;
  };
  parser.Funcion.assign(reinterpret_cast<const char*>(data), size);

  parser.Parse();

  const int code = parser.ErrorCode();
  if (parser.ParseFailed() != (code != 0 || parser.MathError())) std::abort();
  if (parser.ParseFailed() && !SameBits(parser.ParseValue(), 0.0L)) std::abort();
  if (errorEvents != (code != 0 ? 1 : 0)) std::abort();
  if (size > TFuncionParser::MaxFuncionLength) {
    if (code != 2 || parser.Position() != 1) std::abort();
  } else {
    if (code == 2 || parser.Position() < 1 || parser.Position() > size + 1) std::abort();
  }

  // The same text gives the same outcome.
  const bool failed = parser.ParseFailed();
  const Extended value = parser.ParseValue();
  const bool mathError = parser.MathError();
  const std::uint16_t position = parser.Position();
  parser.Parse();
  if (!SameOutcome(parser, failed, value, code, mathError, position)) std::abort();

  // Recorded at one point and replayed at others, the text gives what a Parse
  // gives there: names that start with X or Y are those variables, told to
  // the record as the sampler's handler tells it; others are unknown.
  TReductionRecord record;
  Extended x = 0, y = 0;
  parser.OnPideVariable = [&](TObject*, std::string_view Variable, Extended& Valor, bool& Found) {
    const char first = static_cast<char>(Variable[0] | 0x20);
    if (first != 'x' && first != 'y') return;
    Valor = first == 'x' ? x : y;
    Found = true;
    record.Answer(first == 'x' ? TReductionRecord::TVariable::X : TReductionRecord::TVariable::Y,
                  Valor);
  };
  std::size_t pick = size;
  const auto nextValue = [&] { return Values[(pick = pick * 31 + 7) % ValueCount]; };
  x = nextValue();
  y = nextValue();
  parser.Parse(record);
  if (record.Replayable() != (parser.ErrorCode() == 0)) std::abort();
  if (!record.Replayable()) return 0;
  for (int i = 0; i < 3; ++i) {
    x = nextValue();
    y = nextValue();
    parser.Replay(record, x, y);
    const bool replayedFailed = parser.ParseFailed();
    const Extended replayed = parser.ParseValue();
    const bool replayedMath = parser.MathError();
    const std::uint16_t replayedPosition = parser.Position();
    parser.Parse();
    if (!SameOutcome(parser, replayedFailed, replayed, 0, replayedMath, replayedPosition))
      std::abort();
  }
  return 0;
}
