#include "qt_gl_panel_host.h"

#include <QEvent>
#include <QWindow>

#include "glpanel.h"
#include "qt_gl_platform.h"

QtGLPanelHost::QtGLPanelHost(QWidget* parent) : QWidget(parent) {
  // The panel draws nothing of its own: no background, no frame.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
}

gdi::GLWindowHandle QtGLPanelHost::NativeHandle() { return QtGLPlatform::NativeHandleOf(this); }

bool QtGLPanelHost::OnScreen() const {
  // The top-level window's state: a native child of a minimised window is
  // still taken for exposed, and a Wayland subsurface never is.
  const QWindow* shown = window()->windowHandle();
  return isVisible() && shown != nullptr && shown->isExposed();
}

void QtGLPanelHost::InvalidateOwner() {
  // Qt makes the requests of one pass of the event loop one paint.
  if (QWidget* owner = parentWidget()) owner->update();
}

std::unique_ptr<gdi::GLPlatform> QtGLPanelHost::MakePlatform(
    const gdi::PIXELFORMATDESCRIPTOR& expected) {
  return std::make_unique<QtGLPlatform>(this, &expected);
}

void QtGLPanelHost::ReportResize() {
  ShownRatio = devicePixelRatioF();
  if (Panel != nullptr) Panel->HostResized();
}

bool QtGLPanelHost::event(QEvent* event) {
  // On a screen of another scale the panel keeps its size in the window's
  // units but not in pixels: for the window it is resized all the same.
  // The ratio is taken when the panel is shown; before, it has no screen.
  if (event->type() == QEvent::Show) {
    ShownRatio = devicePixelRatioF();
  } else if (event->type() == QEvent::ScreenChangeInternal && isVisible() &&
             devicePixelRatioF() != ShownRatio) {
    ReportResize();
  }
  return QWidget::event(event);
}

void QtGLPanelHost::paintEvent(QPaintEvent*) {
  // The window system lost what the panel showed (it was covered, or
  // unmapped and mapped again).
  if (Panel != nullptr) Panel->HostExposed();
}

void QtGLPanelHost::resizeEvent(QResizeEvent*) {
  // A panel that is not shown yet is still being set up by its owner's form:
  // the size it is given then is no resize to report.
  if (isVisible()) ReportResize();
}

QPaintEngine* QtGLPanelHost::paintEngine() const {
  // Painted on screen by OpenGL only; Qt has no engine to paint it with.
  return nullptr;
}
