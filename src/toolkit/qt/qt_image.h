#pragma once
// An image on Qt: a bitmap stretched without smoothing, or an SVG drawing
// rendered at the widget's size.

#include <QImage>
#include <QWidget>

#include <memory>

#include "qt_control_peer.h"
#include "toolkit/image.h"

class QSvgRenderer;

class QtImage : public QtControlPeer<QWidget> {
 public:
  QtImage(TImage& Control, TControlPeer& Parent, const TImageProps& Props);
  ~QtImage() override;

  void SetPicture(const TPicture& Picture) override;

  const QImage& Bitmap() const { return FBitmap; }
  bool HasDrawing() const { return FDrawing != nullptr; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage FBitmap;
  std::unique_ptr<QSvgRenderer> FDrawing;
};
