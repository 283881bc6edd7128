#pragma once
// TEMPORARY, Windows build only, until the number reader stops depending on
// the C library's locale: MinGW has no newlocale/strtold_l. With no locale
// object the reader falls back to strtold, which under MinGW follows the
// process locale ("C" unless the program changes it; surfaxo-eval does not).
#ifdef __cplusplus
#include <cstdlib>
typedef void* locale_t;
#ifndef LC_ALL_MASK
#define LC_ALL_MASK 0
#endif
inline locale_t newlocale(int, const char*, locale_t) { return nullptr; }
inline long double strtold_l(const char* s, char** end, locale_t) { return std::strtold(s, end); }
#endif
