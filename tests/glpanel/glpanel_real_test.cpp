// The panel in a Qt window on the real platform layer: a real OpenGL context
// on its host's own native window, in a shown borderless window on an X
// display, and the host's part: Qt's events passed on to the panel.

#include <GL/gl.h>
#include <GL/glu.h>

#include <QImage>
#include <QOpenGLContext>
#include <QPaintEvent>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "glpanel.h"
#include "qt_gl_panel_host.h"
#include "qt_gl_platform.h"

namespace {

using gdi::GLDCHandle;
using gdi::GLPaletteHandle;
using gdi::GLRCHandle;
using gdi::LOGPALETTE;
using gdi::PAINTSTRUCT;
using gdi::PIXELFORMATDESCRIPTOR;

struct Rgb {
  int r, g, b;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

std::ostream& operator<<(std::ostream& os, const Rgb& c) {
  return os << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

Rgb ReadPixel(int x, int y) {
  std::array<GLubyte, 4> px{};
  glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
  return {px[0], px[1], px[2]};
}

Rgb PixelOf(const QImage& image, int x, int y) {
  const QRgb p = image.pixel(x, y);
  return {qRed(p), qGreen(p), qBlue(p)};
}

// A window that redraws its panel whenever it is painted, as the main window does.
class MainWindowLike : public QWidget {
 public:
  TGLPanel* panel = nullptr;
  int Paints = 0;

 protected:
  void paintEvent(QPaintEvent*) override {
    ++Paints;
    if (panel != nullptr) panel->Redraw();
  }
};

// A widget that Qt never paints: it is drawn by OpenGL only.
class GLSurfaceWidget : public QWidget {
 public:
  using QWidget::QWidget;
  QPaintEngine* paintEngine() const override { return nullptr; }
};

// The main window's arrangement: a borderless window holding the panel at
// 240,128, 289 x 225.
class RealPanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.setWindowFlags(Qt::FramelessWindowHint);
    window.setFixedSize(640, 480);
    host = new QtGLPanelHost(&window);
    panel = std::make_unique<TGLPanel>(*host);
    host->setGeometry(240, 128, 289, 225);
    panel->SetGLFlags({GLf_DOUBLEBUFFER, GLf_DRAW_TO_WINDOW, GLf_SUPPORT_OPENGL});
  }
  void TearDown() override {
    // The panel goes before its host; leave no context of ours current.
    panel.reset();
  }
  // What is on screen where the panel is.
  QImage Grab() {
    QCoreApplication::processEvents();
    return window.screen()->grabWindow(window.winId(), 240, 128, 289, 225).toImage();
  }

  MainWindowLike window;
  QtGLPanelHost* host = nullptr;  // the window's child
  std::unique_ptr<TGLPanel> panel;
};

constexpr Rgb Clear{64, 128, 191};  // 0.25, 0.5, 0.75
constexpr Rgb Quad{255, 255, 0};

TEST_F(RealPanelTest, ShowsWhatItsHandlersDraw) {
  int inits = 0, resizes = 0, draws = 0;
  GLenum initError = GL_NO_ERROR, resizeError = GL_NO_ERROR;
  Rgb backClear{}, backQuad{};
  const char* version = nullptr;

  panel->OnGLInit = [&](TObject*) {
    ++inits;
    version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    glEnable(GL_DEPTH_TEST);
    initError = glGetError();
  };
  // The window's handler: viewport and a GLU perspective, fixed-function.
  panel->OnResize = [&](TObject*) {
    ++resizes;
    glViewport(0, 0, panel->Width(), panel->Height());
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, double(panel->Width()) / panel->Height(), 1.0, 100.0);
    glMatrixMode(GL_MODELVIEW);
    resizeError = glGetError();
  };
  // Clears to a known colour and covers the left half with a yellow quad.
  panel->OnGLDraw = [&](TObject*) {
    ++draws;
    glClearColor(0.25f, 0.5f, 0.75f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glColor3f(1.0f, 1.0f, 0.0f);
    glBegin(GL_QUADS);
    glVertex3f(-1.0f, -1.0f, 0.0f);
    glVertex3f(0.0f, -1.0f, 0.0f);
    glVertex3f(0.0f, 1.0f, 0.0f);
    glVertex3f(-1.0f, 1.0f, 0.0f);
    glEnd();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glFinish();
    backClear = ReadPixel(289 * 3 / 4, 225 / 2);
    backQuad = ReadPixel(289 / 4, 225 / 2);
  };

  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  panel->Redraw();

  EXPECT_EQ(inits, 1);
  EXPECT_EQ(resizes, 1);
  EXPECT_EQ(draws, 1);
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(initError, GLenum(GL_NO_ERROR));
  EXPECT_EQ(resizeError, GLenum(GL_NO_ERROR));
  EXPECT_EQ(backClear, Clear);
  EXPECT_EQ(backQuad, Quad);

  // The swapped frame is on screen, inside the main window at the panel's place.
  const QImage shot = Grab();
  ASSERT_EQ(shot.size(), QSize(289, 225));
  EXPECT_EQ(PixelOf(shot, 289 * 3 / 4, 225 / 2), Clear);
  EXPECT_EQ(PixelOf(shot, 289 / 4, 225 / 2), Quad);
  EXPECT_EQ(PixelOf(shot, 288, 0), Clear);
  EXPECT_EQ(PixelOf(shot, 0, 224), Quad);

  // The context stays current between cycles: GL works outside the handlers.
  ASSERT_NE(QOpenGLContext::currentContext(), nullptr);
  EXPECT_NE(glGetString(GL_RENDERER), nullptr);

  // A later cycle: only the drawing handler runs, and the new frame shows.
  panel->OnGLDraw = [&](TObject*) {
    ++draws;
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  };
  panel->Redraw();
  EXPECT_EQ(inits, 1);
  EXPECT_EQ(resizes, 1);
  EXPECT_EQ(draws, 2);
  EXPECT_EQ(PixelOf(Grab(), 144, 112), (Rgb{255, 0, 0}));
}

TEST_F(RealPanelTest, WindowPaintEventsRedrawThePanel) {
  int inits = 0;
  panel->OnGLInit = [&](TObject*) { ++inits; };
  panel->OnGLDraw = [](TObject*) {
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  };
  window.panel = panel.get();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  for (int i = 0; i < 100 && inits == 0; ++i) QTest::qWait(10);
  ASSERT_EQ(inits, 1);
  EXPECT_EQ(PixelOf(Grab(), 144, 112), (Rgb{0, 255, 0}));
  window.panel = nullptr;
}

// The owner may plot before its window is first shown: the context is made
// on the panel's native window then, and serves once the window shows.
TEST_F(RealPanelTest, FirstRedrawBeforeTheWindowIsShown) {
  int draws = 0;
  panel->OnGLDraw = [&](TObject*) {
    ++draws;
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  };
  panel->Redraw();
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  panel->Redraw();
  EXPECT_EQ(draws, 2);
  EXPECT_EQ(PixelOf(Grab(), 144, 112), (Rgb{0, 0, 255}));
}

TEST_F(RealPanelTest, ResizeOfTheShownPanelReachesTheHandlerWithTheContextCurrent) {
  int resizes = 0;
  GLint viewport[4] = {};
  panel->OnResize = [&](TObject*) {
    ++resizes;
    glViewport(0, 0, panel->Width(), panel->Height());
    glGetIntegerv(GL_VIEWPORT, viewport);
  };
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(resizes, 0);  // showing is no resize
  panel->Redraw();
  EXPECT_EQ(resizes, 1);
  host->resize(200, 100);
  EXPECT_EQ(resizes, 2);
  EXPECT_EQ(viewport[2], 200);
  EXPECT_EQ(viewport[3], 100);
}

// Qt's resize events reach the panel once it is shown: the size it gets
// while its owner's form is being built, and showing it, are no resize; nor
// is a move to a screen of the same scale.
TEST_F(RealPanelTest, HostReportsResizesOfTheShownPanelOnly) {
  int resizes = 0;
  panel->OnResize = [&](TObject*) { ++resizes; };
  host->setGeometry(240, 128, 300, 200);
  host->resize(289, 225);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(resizes, 0);

  struct Step {
    const char* what;
    void (*act)(QtGLPanelHost&);
    int resizes;  // reported so far
  };
  const Step steps[] = {
      {"resized", [](QtGLPanelHost& h) { h.resize(200, 100); }, 1},
      {"moved only", [](QtGLPanelHost& h) { h.move(10, 10); }, 1},
      {"same size again", [](QtGLPanelHost& h) { h.resize(200, 100); }, 1},
      {"a screen of the same scale",
       [](QtGLPanelHost& h) {
         QEvent changed(QEvent::ScreenChangeInternal);
         QCoreApplication::sendEvent(&h, &changed);
       },
       1},
      {"resized again", [](QtGLPanelHost& h) { h.resize(289, 225); }, 2},
  };
  for (const Step& step : steps) {
    step.act(*host);
    QCoreApplication::processEvents();
    EXPECT_EQ(resizes, step.resizes) << step.what;
  }
  EXPECT_EQ(panel->Width(), 289);
  EXPECT_EQ(panel->Height(), 225);
  EXPECT_EQ(panel->PixelRatio(), host->devicePixelRatioF());

  // A host whose panel is gone reports to nobody.
  panel.reset();
  host->resize(100, 100);
  QCoreApplication::processEvents();
  EXPECT_EQ(resizes, 2);
}

// The window system asking for the panel to be drawn again (several exposed
// rectangles at once) asks the owner for one paint, and the panel draws
// nothing itself; in design time it asks nothing.
TEST_F(RealPanelTest, ExposedRectanglesAskTheOwnerForOnePaint) {
  int draws = 0;
  panel->OnGLDraw = [&](TObject*) { ++draws; };
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QTest::qWait(50);  // the paints of showing
  for (const bool designTime : {false, true}) {
    panel->SetDesignTime(designTime);
    window.Paints = 0;
    for (const QRect exposed : {QRect(0, 0, 10, 10), QRect(50, 40, 30, 20), host->rect()}) {
      QPaintEvent event(exposed);
      QCoreApplication::sendEvent(host, &event);
    }
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(window.Paints, designTime ? 0 : 1) << "design time " << designTime;
  }
  EXPECT_EQ(draws, 0);
}

// Shown means the panel is visible in a window the window system exposes.
TEST_F(RealPanelTest, OnScreenFollowsTheWindowAndThePanel) {
  EXPECT_FALSE(panel->OnScreen());  // not shown yet
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_TRUE(panel->OnScreen());
  host->hide();
  EXPECT_FALSE(panel->OnScreen());
  host->show();
  EXPECT_TRUE(panel->OnScreen());
  window.hide();
  EXPECT_FALSE(panel->OnScreen());
}

constexpr std::uint32_t WindowFlags =
    gdi::pfd::DOUBLEBUFFER | gdi::pfd::DRAW_TO_WINDOW | gdi::pfd::SUPPORT_OPENGL;

TEST(QtGLPlatform, DescribesWhatTheContextGot) {
  QWidget window;
  QWidget* control = new GLSurfaceWidget(&window);
  QtGLPlatform platform(control);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  GLDCHandle dc = platform.GetDC(QtGLPlatform::NativeHandleOf(control));
  ASSERT_NE(dc, nullptr);
  // The native window is the widget's own: the same device context by it.
  EXPECT_EQ(platform.GetDC(reinterpret_cast<gdi::GLWindowHandle>(control->winId())), dc);

  PIXELFORMATDESCRIPTOR want{};
  want.nSize = sizeof want;
  want.nVersion = 1;
  want.dwFlags = WindowFlags;
  want.cColorBits = 24;
  want.cDepthBits = 32;
  const int format = platform.ChoosePixelFormat(dc, &want);
  ASSERT_GE(format, 1);
  EXPECT_EQ(platform.ChoosePixelFormat(dc, &want), format);  // the same request, the same format
  EXPECT_TRUE(platform.SetPixelFormat(dc, format, &want));

  PIXELFORMATDESCRIPTOR got{};
  EXPECT_GE(platform.DescribePixelFormat(dc, format, sizeof got, &got), format);
  EXPECT_EQ(got.nSize, 40);
  EXPECT_EQ(got.nVersion, 1);
  EXPECT_EQ(got.iPixelType, gdi::pfd::TYPE_RGBA);
  EXPECT_EQ(got.cColorBits, 24);
  EXPECT_EQ(got.cRedBits, 8);
  EXPECT_EQ(got.cRedShift, 16);
  EXPECT_EQ(got.cGreenBits, 8);
  EXPECT_EQ(got.cGreenShift, 8);
  EXPECT_EQ(got.cBlueBits, 8);
  EXPECT_EQ(got.cBlueShift, 0);
  EXPECT_GE(got.cDepthBits, 16);
  EXPECT_EQ(got.dwFlags & WindowFlags, WindowFlags);
  EXPECT_EQ(got.dwFlags & gdi::pfd::NEED_PALETTE, 0u);

  // A different format for a window that has one already is refused.
  PIXELFORMATDESCRIPTOR single = want;
  single.dwFlags &= ~gdi::pfd::DOUBLEBUFFER;
  const int other = platform.ChoosePixelFormat(dc, &single);
  ASSERT_GE(other, 1);
  EXPECT_NE(other, format);
  EXPECT_FALSE(platform.SetPixelFormat(dc, other, &single));
  EXPECT_TRUE(platform.SetPixelFormat(dc, format, &want));

  GLRCHandle rc = platform.wglCreateContext(dc);
  ASSERT_NE(rc, nullptr);
  EXPECT_TRUE(platform.wglMakeCurrent(dc, rc));
  EXPECT_NE(QOpenGLContext::currentContext(), nullptr);
  EXPECT_TRUE(platform.wglMakeCurrent(nullptr, nullptr));
  EXPECT_EQ(QOpenGLContext::currentContext(), nullptr);
  EXPECT_TRUE(platform.wglDeleteContext(rc));
  EXPECT_FALSE(platform.wglDeleteContext(rc));  // stale now
}

// Every call takes null (and stale) handles without harm.
TEST(QtGLPlatform, ToleratesNullHandles) {
  QtGLPlatform platform;
  PIXELFORMATDESCRIPTOR pfd{};
  PAINTSTRUCT paint;
  LOGPALETTE pal;
  EXPECT_EQ(QtGLPlatform::NativeHandleOf(nullptr), nullptr);
  EXPECT_EQ(platform.GetDC(nullptr), nullptr);
  // A handle that is no widget's native window.
  EXPECT_EQ(platform.GetDC(reinterpret_cast<gdi::GLWindowHandle>(&pfd)), nullptr);
  EXPECT_EQ(platform.BeginPaint(nullptr, &paint), nullptr);
  EXPECT_EQ(platform.BeginPaint(nullptr, nullptr), nullptr);
  EXPECT_FALSE(platform.EndPaint(nullptr, &paint));
  EXPECT_EQ(platform.ChoosePixelFormat(nullptr, &pfd), 0);
  EXPECT_FALSE(platform.SetPixelFormat(nullptr, 0, &pfd));
  EXPECT_EQ(platform.DescribePixelFormat(nullptr, 0, 40, &pfd), 0);
  EXPECT_EQ(platform.CreatePalette(nullptr), nullptr);
  GLPaletteHandle p = platform.CreatePalette(&pal);
  EXPECT_EQ(platform.SelectPalette(nullptr, p, false), nullptr);
  EXPECT_EQ(platform.SelectPalette(nullptr, nullptr, false), nullptr);
  EXPECT_EQ(platform.RealizePalette(nullptr), 0u);
  EXPECT_TRUE(platform.DeleteObject(p));
  EXPECT_FALSE(platform.DeleteObject(p));
  EXPECT_FALSE(platform.DeleteObject(nullptr));
  EXPECT_FALSE(platform.SwapBuffers(nullptr));
  EXPECT_EQ(platform.wglCreateContext(nullptr), nullptr);
  EXPECT_FALSE(platform.wglMakeCurrent(nullptr, reinterpret_cast<GLRCHandle>(&pfd)));
  EXPECT_TRUE(platform.wglMakeCurrent(nullptr, nullptr));
  EXPECT_FALSE(platform.wglDeleteContext(nullptr));
}

// A platform that finds no pixel format: no context can be made.
class NoFormatPlatform : public QtGLPlatform {
 public:
  using QtGLPlatform::QtGLPlatform;
  int ChoosePixelFormat(GLDCHandle, const PIXELFORMATDESCRIPTOR*) override { return 0; }
};

// Without a format or context the panel runs its cycles, fires its events
// and simply draws nothing.
TEST(RealPanelFailures, PanelWithoutContextDrawsNothing) {
  QWidget window;
  window.setWindowFlags(Qt::FramelessWindowHint);
  window.setFixedSize(640, 480);
  NoFormatPlatform platform;
  auto* host = new QtGLPanelHost(&window);
  auto panel = std::make_unique<TGLPanel>(*host, &platform);
  QtGLPlatform::PrepareControl(host);
  host->setGeometry(240, 128, 289, 225);
  int draws = 0;
  panel->OnGLInit = [](TObject*) { glEnable(GL_DEPTH_TEST); };
  panel->OnGLDraw = [&](TObject*) {
    ++draws;
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
  };
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  panel->Redraw();
  panel->Redraw();
  EXPECT_EQ(draws, 2);
  EXPECT_EQ(QOpenGLContext::currentContext(), nullptr);
  panel.reset();  // before the platform it uses
}

}  // namespace
