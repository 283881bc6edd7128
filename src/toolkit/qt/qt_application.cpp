#include "qt_application.h"

#include <QCursor>
#include <QMessageBox>
#include <QWidget>

#include "qt_control_peer.h"
#include "toolkit/application.h"

namespace {

// A message box that sits centred over the window it belongs to. It takes its
// final size only as it is shown, after the toolkit placed it for the size it
// had before; a window manager then keeps that place, off centre.
class TCentredMessageBox : public QMessageBox {
 public:
  using QMessageBox::QMessageBox;

 protected:
  void showEvent(QShowEvent* event) override {
    QMessageBox::showEvent(event);
    if (const QWidget* over = parentWidget())
      move(over->window()->geometry().center() - rect().center());
  }
};

}  // namespace

void QtApplication::SetCursor(TCursor Value) {
  if (Value == FCursor) return;
  // One override cursor at most is ours on the application's stack.
  if (FCursor != crDefault) restoreOverrideCursor();
  if (Value == crHourGlass) setOverrideCursor(QCursor(Qt::WaitCursor));
  FCursor = Value;
}

void QtApplication::ErrorBox(const std::string& Title, const std::string& Message) {
  TCentredMessageBox box(QMessageBox::Critical, ToQString(Title), ToQString(Message),
                         QMessageBox::Ok, activeWindow());
  box.exec();
}

bool QtApplication::notify(QObject* receiver, QEvent* event) {
  bool handled = true;  // an event whose handler failed is used up
  Guarded([&] { handled = QApplication::notify(receiver, event); });
  return handled;
}
