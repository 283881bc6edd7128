#pragma once
// TLabel: a text on its parent's background, shown as written (no markup).
// With AutoSize on (the default) it takes the width of its caption and the
// height of a line of its font, keeping its top left corner; with AutoSize
// off it keeps the bounds it was given and wraps words when asked to.

#include <QLabel>

#include "tobject.h"

class TLabel : public QLabel, public TObject {
  Q_OBJECT
  Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)

 public:
  explicit TLabel(QWidget* Owner = nullptr);

  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool Value);

  // Sets the text, and the bounds too when AutoSize is on.
  void SetCaption(const QString& Value);

 protected:
  bool event(QEvent* event) override;

 private:
  void AdjustBounds();

  bool FAutoSize = true;
};
