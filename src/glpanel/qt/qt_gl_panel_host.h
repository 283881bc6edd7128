#pragma once
// The OpenGL panel's host in a Qt window: a widget that only OpenGL paints,
// on its own native window, which passes Qt's resize, screen and paint
// events on to the panel.

#include <QWidget>

#include <memory>

#include "gl_panel_host.h"

class QtGLPanelHost : public QWidget, public TGLPanelHost {
  Q_OBJECT

 public:
  explicit QtGLPanelHost(QWidget* parent = nullptr);

  gdi::GLWindowHandle NativeHandle() override;
  int ClientWidth() const override { return width(); }
  int ClientHeight() const override { return height(); }
  double PixelRatio() const override { return devicePixelRatioF(); }
  bool OnScreen() const override;
  void InvalidateOwner() override;
  // A QtGLPlatform that has made this widget ready for a surface of the
  // format expected asks for.
  std::unique_ptr<gdi::GLPlatform> MakePlatform(const gdi::PIXELFORMATDESCRIPTOR& expected) override;

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  QPaintEngine* paintEngine() const override;

 private:
  void ReportResize();

  double ShownRatio = 0;  // the device pixel ratio when the panel last learnt its size
};
