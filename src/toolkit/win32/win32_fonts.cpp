#include "win32_fonts.h"

#include <map>
#include <tuple>

HFONT WindowFont(const TFont& Styles) {
  static std::map<std::tuple<bool, bool, bool>, HFONT> fonts;
  const auto key = std::make_tuple(Styles.Bold, Styles.Italic, Styles.Underline);
  if (auto found = fonts.find(key); found != fonts.end()) return found->second;
  HFONT font = CreateFontW(-11, 0, 0, 0, Styles.Bold ? FW_BOLD : FW_NORMAL, Styles.Italic,
                           Styles.Underline, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                           L"MS Sans Serif");
  fonts.emplace(key, font);
  return font;
}
