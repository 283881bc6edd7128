#include "application.h"

#include <QMessageBox>
#include <QWidget>

#include "parser_messages.h"

TApplication* Application = nullptr;

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
  ShowError = ErrorBox;
  Application = this;
}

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

void TApplication::ErrorBox(const QString& Title, const QString& Message) {
  TCentredMessageBox box(QMessageBox::Critical, Title, Message, QMessageBox::Ok,
                         QApplication::activeWindow());
  box.exec();
}

TApplication::~TApplication() {
  if (Application == this) Application = nullptr;
}

QString ExceptionMessage(std::exception_ptr error) {
  std::string message;
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    message = e.what();
  } catch (...) {
    message = "Unknown exception";
  }
  return QString::fromStdString(WithFullStop(message));
}

void TApplication::HandleException(std::exception_ptr error) {
  const QString message = ExceptionMessage(error);
  // The reporter may run a modal loop; an exception from inside that loop is
  // its own business, not this one's.
  if (ShowError) ShowError(Title, message);
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    HandleException(std::current_exception());
    return true;
  }
}
