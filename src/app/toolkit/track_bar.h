#pragma once
// TTrackBar: a slider that can also show a selection range: the part of the
// channel between SelStart and SelEnd is filled, and small triangles below
// mark its ends.

#include <QSlider>

#include "tobject.h"

class TTrackBar : public QSlider, public TObject {
  Q_OBJECT

 public:
  explicit TTrackBar(QWidget* Owner = nullptr);

  int SelStart() const { return FSelStart; }
  int SelEnd() const { return FSelEnd; }
  void SetSelStart(int Value);
  void SetSelEnd(int Value);

  // The horizontal pixel centre of the thumb when the position is value.
  int ValueToPixel(int value) const;

 signals:
  void Change();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int FSelStart = 0;
  int FSelEnd = 0;
};
