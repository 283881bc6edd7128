/*
 * Each refill turns one console read from UTF-16 into UTF-8 for the stream, and reads again while
 * a read yields no bytes and the input has not ended.
 */
#include "console_input.h"

#include <algorithm>

namespace {

constexpr wchar_t EndOfInput = 0x1A;  // ^Z

bool IsHighSurrogate(wchar_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

}  // namespace

ConsoleInput::int_type ConsoleInput::underflow() {
  while (!Ended) {
    const DWORD held = HoldsHighSurrogate ? 1 : 0;
    DWORD read = 0;
    if (!ReadConsoleW(Console, Wide + held, WideSize - held, &read, nullptr) || read == 0) {
      Ended = true;
      read = 0;
    }
    DWORD units = held + read;
    wchar_t* const end = std::find(Wide + held, Wide + units, EndOfInput);
    if (end != Wide + units) {
      units = static_cast<DWORD>(end - Wide);  // what follows ^Z is not input
      Ended = true;
    }
    // Tested after the ^Z cut and a failed read: once the input has ended no second half can come,
    // so the last unit is converted now.
    HoldsHighSurrogate = !Ended && units > 0 && IsHighSurrogate(Wide[units - 1]);
    if (HoldsHighSurrogate) --units;
    // A surrogate left alone becomes U+FFFD in the conversion.
    const int count = units == 0 ? 0
                                 : WideCharToMultiByte(CP_UTF8, 0, Wide, static_cast<int>(units),
                                                       Bytes, sizeof Bytes, nullptr, nullptr);
    // units is already one lower, so this is the held half; moved before the conversion, it would
    // overwrite the first unit.
    if (HoldsHighSurrogate) Wide[0] = Wide[units];
    if (count > 0) {
      setg(Bytes, Bytes, Bytes + count);
      return traits_type::to_int_type(Bytes[0]);
    }
  }
  return traits_type::eof();
}
