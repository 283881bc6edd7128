#pragma once
// The application on Qt: the QApplication, its message loop, the override
// cursor and the error box. notify() catches whatever exception still
// escapes an event handler of Qt's own and gives it to the application
// object, so none unwinds through Qt.

#include <QApplication>

#include "toolkit/widget_set.h"

class QtApplication : public QApplication, public TApplicationPeer {
 public:
  // The forms say when the loop ends (their main window closed), not the
  // last window Qt sees close.
  QtApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setQuitOnLastWindowClosed(false);
  }

  int Run() override { return exec(); }
  void Terminate() override { quit(); }
  void SetCursor(TCursor Value) override;
  void ErrorBox(const std::string& Title, const std::string& Message) override;

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  TCursor FCursor = crDefault;
};
