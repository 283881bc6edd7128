#include "label.h"

#include <QEvent>
#include <QFontMetrics>

TLabel::TLabel(QWidget* Owner) : QLabel(Owner) { setTextFormat(Qt::PlainText); }

void TLabel::SetAutoSize(bool Value) {
  FAutoSize = Value;
  AdjustBounds();
}

void TLabel::SetCaption(const QString& Value) {
  setText(Value);
  AdjustBounds();
}

bool TLabel::event(QEvent* event) {
  const bool handled = QLabel::event(event);
  // The caption a layout file gives is in place by the time the label is
  // polished; a new font changes the extent.
  if (event->type() == QEvent::Polish || event->type() == QEvent::FontChange) AdjustBounds();
  return handled;
}

void TLabel::AdjustBounds() {
  if (!FAutoSize || wordWrap()) return;
  const QFontMetrics metrics(font());
  resize(metrics.horizontalAdvance(text()), metrics.height());
}
