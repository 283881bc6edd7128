#include "qt_window_font.h"

QFont WindowFont() {
  QFont font(QString::fromLatin1(WindowFontFamily));
  font.setPixelSize(WindowFontPixelSize);
  font.setStyleHint(QFont::SansSerif);
  return font;
}
