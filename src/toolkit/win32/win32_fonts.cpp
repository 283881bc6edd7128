#include "win32_fonts.h"

#include <map>
#include <tuple>

HFONT WindowFont(const TFont& Styles, const TScaling& Scaling) {
  static std::map<std::tuple<bool, bool, bool, int>, HFONT> fonts;
  // A negative height asks for the characters' height, as the design's
  // 11 pixels are.
  const int height = Scaling.Scale(-WindowFontHeight);
  const auto key = std::make_tuple(Styles.Bold, Styles.Italic, Styles.Underline, height);
  if (auto found = fonts.find(key); found != fonts.end()) return found->second;
  HFONT font = CreateFontW(height, 0, 0, 0, Styles.Bold ? FW_BOLD : FW_NORMAL, Styles.Italic,
                           Styles.Underline, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                           L"MS Sans Serif");
  fonts.emplace(key, font);
  return font;
}
