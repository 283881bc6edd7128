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
  // "MS Sans Serif" is drawn from bitmaps made for 96 dots per inch, of a few
  // heights only: scaled, the letters come from its outline successor,
  // "Microsoft Sans Serif", which every Windows since 2000 has and which
  // keeps its widths, so they grow with the form.
  const bool designed = Scaling.Dpi == DesignDpi;
  HFONT font = CreateFontW(height, 0, 0, 0, Styles.Bold ? FW_BOLD : FW_NORMAL, Styles.Italic,
                           Styles.Underline, FALSE, DEFAULT_CHARSET,
                           designed ? OUT_DEFAULT_PRECIS : OUT_TT_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                           designed ? L"MS Sans Serif" : L"Microsoft Sans Serif");
  fonts.emplace(key, font);
  return font;
}
