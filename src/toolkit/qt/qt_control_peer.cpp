#include "qt_control_peer.h"

void ApplyFont(QWidget& Widget, const TFont& Font) {
  if (!Font.Bold && !Font.Italic && !Font.Underline) return;
  QFont font;
  if (Font.Bold) font.setBold(true);
  if (Font.Italic) font.setItalic(true);
  if (Font.Underline) font.setUnderline(true);
  Widget.setFont(font);
}

void ApplyTextColor(QWidget& Widget, TColor Color) {
  if (Color.Default) return;
  QPalette palette;
  const QBrush brush(ToQColor(Color));
  palette.setBrush(QPalette::Active, QPalette::WindowText, brush);
  palette.setBrush(QPalette::Inactive, QPalette::WindowText, brush);
  Widget.setPalette(palette);
}
