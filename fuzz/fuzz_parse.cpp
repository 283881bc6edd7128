// Parse over arbitrary bytes: it must never throw, hang, trap or read outside
// its text, and its outcome must always be consistent.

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
  const std::uint16_t position = parser.Position();
  parser.Parse();
  if (parser.ParseFailed() != failed || !SameBits(parser.ParseValue(), value) ||
      parser.ErrorCode() != code || parser.Position() != position)
    std::abort();
  return 0;
}
