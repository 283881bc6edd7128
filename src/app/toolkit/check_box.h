#pragma once
// TCheckBox: a check box whose Click signal comes whenever its checked state
// changes, by the mouse, the keyboard or code.

#include <QCheckBox>

#include "tobject.h"

class TCheckBox : public QCheckBox, public TObject {
  Q_OBJECT

 public:
  explicit TCheckBox(QWidget* Owner = nullptr);

 signals:
  void Click();
};
