#include "qt_image.h"

#include <QPainter>
#include <QSvgRenderer>

QtImage::QtImage(TImage&, TControlPeer& Parent, const TImageProps& Props) : QtControlPeer(Parent) {
  Place(Props.Name, Props.Bounds);
}

QtImage::~QtImage() = default;

void QtImage::SetPicture(const TPicture& Picture) {
  FDrawing.reset();
  FBitmap = QImage();
  if (!Picture.Drawing.empty()) {
    auto drawing = std::make_unique<QSvgRenderer>(
        QByteArray(Picture.Drawing.data(), static_cast<qsizetype>(Picture.Drawing.size())));
    if (drawing->isValid()) FDrawing = std::move(drawing);
  } else if (Picture.Bitmap.Width > 0) {
    // Four bytes a pixel with its opacity, drawn over what lies beneath.
    const TBitmap& b = Picture.Bitmap;
    const int channels = b.Alpha ? 4 : 3;
    FBitmap = QImage(b.Pixels.data(), b.Width, b.Height, b.Width * channels,
                     b.Alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888)
                  .copy();
  }
  update();
}

void QtImage::paintEvent(QPaintEvent*) {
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
