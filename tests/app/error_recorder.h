#pragma once
// Stands in for the application object's error box: what it was asked to show
// is kept in a list for the test to read.

#include <QList>
#include <QPair>
#include <QString>

#include "toolkit/application.h"

class ErrorRecorder {
 public:
  // Title and message of every error shown since RecordErrors.
  QList<QPair<QString, QString>> Errors;

  // Empties the list and routes the application's errors into it.
  void RecordErrors() {
    Errors.clear();
    Application->ShowError = [this](const std::string& Title, const std::string& Message) {
      Errors.append({QString::fromStdString(Title), QString::fromStdString(Message)});
    };
  }
};
