#include "qt_label.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLineEdit>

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
  FFocusControl = ToQString(Props.FocusControl);
  FBuilt = true;
}

// The control may be made after the label: it is looked for once the form
// is built, when the label is polished to be shown.
void QtLabel::NameFocusControl() {
  if (FFocusControl.isEmpty() || parentWidget() == nullptr) return;
  auto* control = parentWidget()->findChild<QWidget*>(FFocusControl, Qt::FindDirectChildrenOnly);
  if (control == nullptr) return;
  setBuddy(control);
  const QString name = text().simplified();
  control->setAccessibleName(name);
  // An editable combo box edits its text in a line edit inside it: that is
  // what a reader finds focused, and names.
  if (auto* edit = control->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly))
    edit->setAccessibleName(name);
  FFocusControl.clear();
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
  if (FBuilt && event->type() == QEvent::Polish) NameFocusControl();
  return handled;
}
