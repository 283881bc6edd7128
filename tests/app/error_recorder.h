#pragma once
// Stands in for the application object's error box: what it was asked to show
// is kept in a list for the test to read.

#include <QList>
#include <QPair>
#include <QString>

#include "application.h"

class ErrorRecorder {
 public:
  // Title and message of every error shown since RecordErrors.
  QList<QPair<QString, QString>> Errors;

  // Empties the list and routes the application's errors into it.
  void RecordErrors() {
    Errors.clear();
    Application->ShowError = [this](const QString& Title, const QString& Message) {
      Errors.append({Title, Message});
    };
  }
};
