#include "image.h"

#include <QPainter>
#include <QSvgRenderer>

TImage::TImage(QWidget* Owner) : QWidget(Owner) {}

TImage::~TImage() = default;

void TImage::SetBitmap(const QImage& bitmap) {
  FBitmap = bitmap;
  FDrawing.reset();
  update();
}

bool TImage::SetDrawing(const QByteArray& svg) {
  auto drawing = std::make_unique<QSvgRenderer>(svg);
  if (!drawing->isValid()) return false;
  FDrawing = std::move(drawing);
  FBitmap = QImage();
  update();
  return true;
}

bool TImage::HasDrawing() const { return FDrawing != nullptr; }

void TImage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (FDrawing) {
    painter.setRenderHint(QPainter::Antialiasing);
    FDrawing->render(&painter, QRectF(rect()));
  } else if (!FBitmap.isNull()) {
    // Plain pixel replication, as a stretched bitmap looks.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(rect(), FBitmap);
  }
}
