#pragma once
// TApplication: the application object. An exception that leaves an event
// handler ends here: its message is shown in an error box and the message
// loop goes on. Handlers are run through Guarded(), so no exception ever
// unwinds through Qt's own code; notify() catches whatever still escapes an
// event handler.

#include <QApplication>
#include <QString>

#include <exception>
#include <functional>

class TApplication : public QApplication {
  Q_OBJECT

 public:
  TApplication(int& argc, char** argv);
  ~TApplication() override;

  // Shown as the caption of the error box.
  QString Title = QStringLiteral("Surfaxo");

  // Shows one error to the user. By default a modal error box; tests put a
  // recorder here instead.
  using TErrorReporter = std::function<void(const QString& Title, const QString& Message)>;
  TErrorReporter ShowError;
  // The default reporter: a modal error box over the active window.
  static void ErrorBox(const QString& Title, const QString& Message);

  // Tells the user about the exception: its message, with a full stop added
  // when it does not end in one.
  void HandleException(std::exception_ptr error);

  bool notify(QObject* receiver, QEvent* event) override;
};

// The one application object, while it exists.
extern TApplication* Application;

// The text the error box shows for an exception.
QString ExceptionMessage(std::exception_ptr error);

// Runs a handler; an exception that leaves it goes to the application object.
// Without an application object the exception propagates.
template <typename Handler>
void Guarded(Handler&& handler) {
  try {
    handler();
  } catch (...) {
    if (Application == nullptr) throw;
    Application->HandleException(std::current_exception());
  }
}
