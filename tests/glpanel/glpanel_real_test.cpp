// The panel on the real platform layer: a real OpenGL context on the panel's
// own native window, in a shown borderless window on an X display.

#include <GL/gl.h>
#include <GL/glu.h>

#include <QImage>
#include <QOpenGLContext>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "glpanel.h"
#include "qt_gl_platform.h"

namespace {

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

 protected:
  void paintEvent(QPaintEvent*) override {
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
    panel = new TGLPanel(&window);
    panel->setGeometry(240, 128, 289, 225);
    panel->SetGLFlags({GLf_DOUBLEBUFFER, GLf_DRAW_TO_WINDOW, GLf_SUPPORT_OPENGL});
  }
  void TearDown() override {
    // The panel goes with its window; leave no context of ours current.
    delete panel;
  }
  // What is on screen where the panel is.
  QImage Grab() {
    QCoreApplication::processEvents();
    return window.screen()->grabWindow(window.winId(), 240, 128, 289, 225).toImage();
  }

  MainWindowLike window;
  TGLPanel* panel = nullptr;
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
    glViewport(0, 0, panel->width(), panel->height());
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, double(panel->width()) / panel->height(), 1.0, 100.0);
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
  window.panel = panel;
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
    glViewport(0, 0, panel->width(), panel->height());
    glGetIntegerv(GL_VIEWPORT, viewport);
  };
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(resizes, 0);  // showing is no resize
  panel->Redraw();
  EXPECT_EQ(resizes, 1);
  panel->resize(200, 100);
  EXPECT_EQ(resizes, 2);
  EXPECT_EQ(viewport[2], 200);
  EXPECT_EQ(viewport[3], 100);
}

TEST(QtGLPlatform, DescribesWhatTheContextGot) {
  QWidget window;
  QWidget* control = new GLSurfaceWidget(&window);
  QtGLPlatform platform(control);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  GLDCHandle dc = platform.GetDC(platform.WindowHandle(control));
  ASSERT_NE(dc, nullptr);

  PIXELFORMATDESCRIPTOR want{};
  want.nSize = sizeof want;
  want.nVersion = 1;
  want.dwFlags = PFD_DOUBLEBUFFER | PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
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
  EXPECT_EQ(got.iPixelType, PFD_TYPE_RGBA);
  EXPECT_EQ(got.cColorBits, 24);
  EXPECT_EQ(got.cRedBits, 8);
  EXPECT_EQ(got.cRedShift, 16);
  EXPECT_EQ(got.cGreenBits, 8);
  EXPECT_EQ(got.cGreenShift, 8);
  EXPECT_EQ(got.cBlueBits, 8);
  EXPECT_EQ(got.cBlueShift, 0);
  EXPECT_GE(got.cDepthBits, 16);
  EXPECT_EQ(got.dwFlags & (PFD_DOUBLEBUFFER | PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL),
            PFD_DOUBLEBUFFER | PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL);
  EXPECT_EQ(got.dwFlags & PFD_NEED_PALETTE, 0u);

  // A different format for a window that has one already is refused.
  PIXELFORMATDESCRIPTOR single = want;
  single.dwFlags &= ~PFD_DOUBLEBUFFER;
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
  EXPECT_EQ(platform.WindowHandle(nullptr), nullptr);
  EXPECT_EQ(platform.GetDC(nullptr), nullptr);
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
  auto* panel = new TGLPanel(&window, &platform);
  QtGLPlatform::PrepareControl(panel);
  panel->setGeometry(240, 128, 289, 225);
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
  delete panel;  // before the platform it uses
}

}  // namespace
