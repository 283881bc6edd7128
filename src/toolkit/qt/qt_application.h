#pragma once
// The application on Qt: the QApplication, its message loop, the override
// cursor and the error box. notify() catches whatever exception still
// escapes an event handler of Qt's own and gives it to the application
// object, so none unwinds through Qt.

#include <QApplication>

#include "toolkit/widget_set.h"

class QtApplication : public QApplication, public TApplicationPeer {
 public:
  QtApplication(int& argc, char** argv) : QApplication(argc, argv) {}

  int Run() override { return exec(); }
  void SetCursor(TCursor Value) override;
  void ErrorBox(const std::string& Title, const std::string& Message) override;

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  TCursor FCursor = crDefault;
};
