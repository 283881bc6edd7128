#include "fpu_control.h"

#include "extended.h"  // the guard that the target has an x87 unit

namespace {

void LoadControlWord(std::uint16_t word) {
  // fldcw reads its operand from memory; the "m" constraint keeps it there.
  // The memory clobber keeps loads and stores of Extended values on their
  // own side of the switch.
  asm volatile("fldcw %0" : : "m"(word) : "memory");
}

}  // namespace

void LoadStartupControlWord() { LoadControlWord(StartupControlWord); }

std::uint16_t CurrentControlWord() {
  std::uint16_t word = 0;
  asm volatile("fnstcw %0" : "=m"(word));
  return word;
}

FpuControlScope::FpuControlScope() : Saved(CurrentControlWord()) { LoadStartupControlWord(); }

FpuControlScope::~FpuControlScope() { LoadControlWord(Saved); }
