#pragma once
// The x87 control word that every evaluation runs under.

#include <cstdint>

// All six exceptions masked, 64-bit significand, round to nearest even,
// infinity-control bit set.
inline constexpr std::uint16_t StartupControlWord = 0x133F;

// Loads StartupControlWord into the x87 unit. Called once at start-up.
void LoadStartupControlWord();

// Reads the current x87 control word.
std::uint16_t CurrentControlWord();

// Loads StartupControlWord for its lifetime and restores the caller's word
// afterwards, so that results cannot depend on what a library did to it.
class FpuControlScope {
 public:
  FpuControlScope();
  ~FpuControlScope();
  FpuControlScope(const FpuControlScope&) = delete;
  FpuControlScope& operator=(const FpuControlScope&) = delete;

 private:
  std::uint16_t Saved;
};
