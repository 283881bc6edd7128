#pragma once
// std::bit_cast where the C++ library lacks it: Emscripten's (from Debian,
// 3.1.6) has no std::bit_cast, though its compiler has the builtin the
// library's cast is made of. The engine's bit patterns depend on it.

#include <bit>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
  requires(sizeof(To) == sizeof(From))
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
