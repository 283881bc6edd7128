#include "fpu_control.h"

namespace {

#if defined(__i386__) || defined(__x86_64__)
void LoadControlWord(std::uint16_t word) {
  // fldcw reads its operand from memory; the "m" constraint keeps it there.
  // The memory clobber keeps loads and stores of Extended values on their
  // own side of the switch.
  asm volatile("fldcw %0" : : "m"(word) : "memory");
}

std::uint16_t ReadControlWord() {
  std::uint16_t word = 0;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}
#else
// No x87 unit: SoftExtended computes as under the start-up word, always, and
// there is nothing to load.
void LoadControlWord(std::uint16_t) {}
std::uint16_t ReadControlWord() { return StartupControlWord; }
#endif

}  // namespace

void LoadStartupControlWord() { LoadControlWord(StartupControlWord); }

std::uint16_t CurrentControlWord() { return ReadControlWord(); }

namespace {

// The fields of a control word: the six exception masks, precision,
// rounding and infinity control. The other bits are reserved, and the unit
// reads them back as it likes (bit 6 as 1).
constexpr std::uint16_t ControlFields = 0x1F3F;

bool IsStartupWord(std::uint16_t word) {
  return (word & ControlFields) == (StartupControlWord & ControlFields);
}

}  // namespace

// Loading a word costs many times reading one, and a scope usually opens
// under the start-up word already (the sampler's EvaluateAt at every point
// of a pass): then there is nothing to load, either way.
FpuControlScope::FpuControlScope() : Saved(CurrentControlWord()) {
  if (!IsStartupWord(Saved)) LoadStartupControlWord();
}

FpuControlScope::~FpuControlScope() {
  if (!IsStartupWord(Saved)) LoadControlWord(Saved);
}
