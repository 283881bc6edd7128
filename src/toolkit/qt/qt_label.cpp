#include "qt_label.h"

#include <QEvent>
#include <QFontMetrics>

QtLabel::QtLabel(TLabel& Control, TControlPeer& Parent, const TLabelProps& Props)
    : QtControlPeer(Parent), FControl(Control) {
  Place(Props.Name, Props.Bounds);
  ApplyTextColor(*this, Props.Font.Color);
  ApplyFont(*this, Props.Font);
  setTextFormat(Qt::PlainText);
  if (Props.WordWrap) {
    setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
  }
  setText(ToQString(Props.Caption));
  FBuilt = true;
}

TSize QtLabel::TextExtent(std::string_view Value) const {
  const QFontMetrics metrics(font());
  return {metrics.horizontalAdvance(ToQString(Value)), metrics.height()};
}

bool QtLabel::event(QEvent* event) {
  const bool handled = QLabel::event(event);
  // The font is final once the label is polished; a new font changes the
  // extent.
  if (FBuilt && (event->type() == QEvent::Polish || event->type() == QEvent::FontChange))
    FControl.AdjustBounds();
  return handled;
}
