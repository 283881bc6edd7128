#pragma once
// TImage: a control that shows a picture stretched over its whole area:
// either a bitmap, scaled pixel by pixel without smoothing, or a vector
// drawing (SVG), drawn at the control's size.

#include <QImage>
#include <QWidget>

#include <memory>

#include "tobject.h"

class QSvgRenderer;

class TImage : public QWidget, public TObject {
  Q_OBJECT

 public:
  explicit TImage(QWidget* Owner = nullptr);
  ~TImage() override;

  void SetBitmap(const QImage& bitmap);
  // Returns false when the data is not a valid SVG drawing.
  bool SetDrawing(const QByteArray& svg);

  const QImage& Bitmap() const { return FBitmap; }
  bool HasDrawing() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage FBitmap;
  std::unique_ptr<QSvgRenderer> FDrawing;
};
