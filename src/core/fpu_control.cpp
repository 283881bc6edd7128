#include "fpu_control.h"

// The x87 unit exists on x86 and x86-64 only; elsewhere there is nothing to
// load and the word reads as 0.
#if defined(__i386__) || defined(__x86_64__)
#define SURFAXO_HAS_X87 1
#else
#define SURFAXO_HAS_X87 0
#endif

namespace {

#if SURFAXO_HAS_X87
void LoadControlWord(std::uint16_t word) {
  // fldcw reads its operand from memory; the "m" constraint keeps it there.
  // The memory clobber keeps loads and stores of Extended values on their
  // own side of the switch.
  asm volatile("fldcw %0" : : "m"(word) : "memory");
}
#endif

}  // namespace

void LoadStartupControlWord() {
#if SURFAXO_HAS_X87
  LoadControlWord(StartupControlWord);
#endif
}

std::uint16_t CurrentControlWord() {
#if SURFAXO_HAS_X87
  std::uint16_t word = 0;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
#else
  return 0;
#endif
}

FpuControlScope::FpuControlScope() : saved_(CurrentControlWord()) {
  LoadStartupControlWord();
}

FpuControlScope::~FpuControlScope() {
#if SURFAXO_HAS_X87
  LoadControlWord(saved_);
#endif
}
