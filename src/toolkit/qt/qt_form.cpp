#include "qt_form.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QApplication>
#include <QComboBox>
#include <QScreen>

#include "qt_window_font.h"

QtForm::QtForm(TForm& Control, const TFormProps& Props)
    : QDialog(nullptr, Qt::Window | Qt::FramelessWindowHint),
      FControl(Control),
      FControlsFillBackground(Props.ControlsFillBackground) {
  setFont(WindowFont());
  setObjectName(ToQString(Props.Name));
  resize(Props.ClientWidth, Props.ClientHeight);
  setMinimumSize(Props.ClientWidth, Props.ClientHeight);
  setMaximumSize(Props.ClientWidth, Props.ClientHeight);
  if (!Props.Color.Default) {
    QPalette palette;
    const QBrush brush(ToQColor(Props.Color));
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
      palette.setBrush(group, QPalette::Window, brush);
    setPalette(palette);
  }
  setWindowTitle(ToQString(Props.Caption));
  qApp->installEventFilter(this);
}

TRect QtForm::ScreenRect() const {
  const QScreen* where = screen();
  if (where == nullptr) return Bounds();
  const QRect area = where->geometry();
  return {area.x(), area.y(), area.width(), area.height()};
}

TRect QtForm::Bounds() const {
  const QRect g = geometry();
  return {g.x(), g.y(), g.width(), g.height()};
}

void QtForm::SetBounds(const TRect& Value) {
  setGeometry(Value.Left, Value.Top, Value.Width, Value.Height);
}

void QtForm::SetTabOrder(std::span<TControl* const> Controls) {
  for (std::size_t i = 1; i < Controls.size(); ++i)
    setTabOrder(static_cast<QWidget*>(Controls[i - 1]->Peer().Native()),
                static_cast<QWidget*>(Controls[i]->Peer().Native()));
}

void QtForm::EndLayout() {
  if (!FControlsFillBackground) return;
  // Each control fills its own rectangle before it paints, in the form's
  // colour (the edit field in its own white, a track bar in the colour it
  // was given): a control that repaints itself (the blinking text cursor, a
  // hovered button, a ticked box, the moving thumb) then leaves the form
  // alone, whose paint draws over all of it.
  for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (control->autoFillBackground() || control->testAttribute(Qt::WA_PaintOnScreen)) continue;
    control->setBackgroundRole(QPalette::Window);
    control->setAutoFillBackground(true);
  }
  for (auto* combo : findChildren<QComboBox*>(Qt::FindDirectChildrenOnly))
    combo->lineEdit()->setAutoFillBackground(true);
}

void QtForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FControl.Shown();
}

void QtForm::paintEvent(QPaintEvent*) { FControl.Paint(); }

void QtForm::keyPressEvent(QKeyEvent* event) {
  // The dialog's own Enter and Esc handling would press buttons by Qt's
  // rules and close the form on Esc; the form's rules decide instead.
  if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
    switch (event->key()) {
      case Qt::Key_Escape:
        FControl.KeyDown(TKey::Escape);
        event->accept();
        return;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        FControl.KeyDown(TKey::Enter);
        event->accept();
        return;
      default:
        break;
    }
  }
  QDialog::keyPressEvent(event);
}

bool QtForm::focusNextPrevChild(bool next) {
  QtFocusReason = next ? Qt::TabFocusReason : Qt::BacktabFocusReason;
  FControl.SelectNext(!next);
  QtFocusReason = Qt::OtherFocusReason;
  return true;
}

bool QtForm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !watched->isWidgetType() ||
      static_cast<QWidget*>(watched)->window() != this)
    return QDialog::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::ShiftModifier;
  if (modifiers != Qt::AltModifier || key->key() < Qt::Key_A || key->key() > Qt::Key_Z)
    return QDialog::eventFilter(watched, event);
  QtFocusReason = Qt::ShortcutFocusReason;
  const bool taken = FControl.Accelerator(U'A' + static_cast<char32_t>(key->key() - Qt::Key_A));
  QtFocusReason = Qt::OtherFocusReason;
  return taken || QDialog::eventFilter(watched, event);
}

void QtForm::reject() { FControl.Close(); }
