// The panel in a Win32 window on the system's own calls: a real child window
// in a shown top-level window, a real WGL context on it, the scene drawn by
// the program's own handlers, and the window manager's messages passed on by
// the host. Runs under Wine on an X display (Xvfb).

#include <windows.h>
// after windows.h, which GL/gl.h needs for its calling conventions
#include <GL/gl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "background.h"
#include "funcion_parser.h"
#include "glpanel.h"
#include "opengl_api.h"
#include "recording_gl_platform.h"
#include "scene_picture.h"
#include "scene_renderer.h"
#include "surface_sampler.h"
#include "view_state.h"
#include "win32_gl_panel_host.h"
#include "win32_gl_platform.h"

namespace {

using Texts = std::vector<std::string>;

// The main window's arrangement: the panel at 240,128, 289 x 225, in a
// borderless window.
constexpr int FormWidth = 545;
constexpr int FormHeight = 362;
constexpr int PanelLeft = 240;
constexpr int PanelTop = 128;

// What the panel asks for with the program's flags: double-buffered RGBA in
// a window, for OpenGL, 24 colour and 32 depth bits.
gdi::PIXELFORMATDESCRIPTOR PanelRequest() {
  gdi::PIXELFORMATDESCRIPTOR pfd{};
  pfd.nSize = sizeof pfd;
  pfd.nVersion = 1;
  pfd.dwFlags = gdi::pfd::DOUBLEBUFFER | gdi::pfd::DRAW_TO_WINDOW | gdi::pfd::SUPPORT_OPENGL;
  pfd.cColorBits = 24;
  pfd.cDepthBits = 32;
  return pfd;
}

// Runs the message loop for a while: paints and the X server's answers come
// in their own time. A storm of paints ends it all the same, to be counted.
void PumpFor(DWORD milliseconds) {
  const DWORD start = GetTickCount();
  const auto running = [&] { return GetTickCount() - start < milliseconds; };
  do {
    MSG message;
    while (running() && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  } while (running());
}

// The owner form as far as the panel sees it: every paint of it redraws the
// panel, as the main window's paint handler does.
struct OwnerForm {
  HWND Window = nullptr;
  TGLPanel* Panel = nullptr;
  int Paints = 0;

  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE)
      SetWindowLongPtrW(window, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    auto* form = reinterpret_cast<OwnerForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (form != nullptr && message == WM_PAINT) {
      PAINTSTRUCT paint;
      BeginPaint(window, &paint);
      ++form->Paints;
      if (form->Panel != nullptr) form->Panel->Redraw();
      EndPaint(window, &paint);
      return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }

  explicit OwnerForm(DWORD style) {
    static const ATOM windowClass = [] {
      WNDCLASSW c{};
      c.lpfnWndProc = Procedure;
      c.hInstance = GetModuleHandleW(nullptr);
      c.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
      c.lpszClassName = L"SurfaxoTestForm";
      return RegisterClassW(&c);
    }();
    if (windowClass != 0)
      Window = CreateWindowExW(0, L"SurfaxoTestForm", L"", style, 100, 100, FormWidth, FormHeight,
                               nullptr, nullptr, GetModuleHandleW(nullptr), this);
  }
  ~OwnerForm() {
    if (Window != nullptr) DestroyWindow(Window);
  }
  void Show() {
    ShowWindow(Window, SW_SHOWNORMAL);
    UpdateWindow(Window);
    PumpFor(200);
  }
};

// A form with the panel on it, made as the main window makes its own: the
// host first, then the panel with the program's flags. The panel goes
// before its host, and both before the form.
class Win32PanelTest : public ::testing::Test {
 protected:
  explicit Win32PanelTest(DWORD formStyle = WS_POPUP) : form(formStyle) {}
  void SetUp() override {
    ASSERT_NE(form.Window, nullptr);
    host = std::make_unique<Win32GLPanelHost>(form.Window, PanelLeft, PanelTop, PanelWidth, PanelHeight);
    ASSERT_NE(host->Handle(), nullptr);
    panel = std::make_unique<TGLPanel>(*host);
    panel->SetGLFlags({GLf_DOUBLEBUFFER, GLf_DRAW_TO_WINDOW, GLf_SUPPORT_OPENGL});
  }
  void TearDown() override {
    form.Panel = nullptr;
    panel.reset();
    host.reset();
  }
  HWND PanelWindow() const { return host->Handle(); }
  bool PanelNeedsPaint() const { return GetUpdateRect(PanelWindow(), nullptr, FALSE) != FALSE; }

  OwnerForm form;
  std::unique_ptr<Win32GLPanelHost> host;
  std::unique_ptr<TGLPanel> panel;
};

// One paint cycle on the system: the events in their order, the context made
// current on the window's own device context with a format that has the
// colour and depth the panel asked for, the drawing between begin-paint and
// end-paint, and the context current until the panel goes.
TEST_F(Win32PanelTest, PaintCycleOnTheSystemsCalls) {
  Texts events;
  HGLRC initContext = nullptr, drawContext = nullptr;
  HDC initDevice = nullptr;
  ::PIXELFORMATDESCRIPTOR format{};
  int formatIndex = 0;
  bool updateLeftWhileDrawing = true;
  panel->OnGLInit = [&](TObject*) {
    events.push_back("OnGLInit");
    initContext = wglGetCurrentContext();
    initDevice = wglGetCurrentDC();
    formatIndex = GetPixelFormat(initDevice);
    DescribePixelFormat(initDevice, formatIndex, sizeof format, &format);
  };
  panel->OnGLPrep = [&](TObject*) { events.push_back("OnGLPrep"); };
  panel->OnResize = [&](TObject*) { events.push_back("OnResize"); };
  panel->OnGLDraw = [&](TObject*) {
    events.push_back("OnGLDraw");
    drawContext = wglGetCurrentContext();
    updateLeftWhileDrawing = PanelNeedsPaint();
  };
  form.Show();

  // An invalid panel: begin-paint validates it before the drawing.
  InvalidateRect(PanelWindow(), nullptr, FALSE);
  panel->Redraw();
  EXPECT_EQ(events, (Texts{"OnGLInit", "OnGLPrep", "OnResize", "OnGLDraw"}));
  ASSERT_NE(initContext, nullptr);
  EXPECT_EQ(drawContext, initContext);
  EXPECT_FALSE(updateLeftWhileDrawing);
  // The window's own device context, the same at every GetDC.
  EXPECT_EQ(initDevice, GetDC(PanelWindow()));
  EXPECT_NE(formatIndex, 0);
  const DWORD wanted = PFD_DOUBLEBUFFER | PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
  EXPECT_EQ(format.dwFlags & wanted, wanted);
  EXPECT_EQ(format.dwFlags & PFD_NEED_PALETTE, 0u);
  EXPECT_EQ(format.iPixelType, PFD_TYPE_RGBA);
  EXPECT_GE(format.cColorBits, 24);
  EXPECT_GE(format.cDepthBits, 24);

  // Later cycles only draw, on the context that stayed current.
  events.clear();
  EXPECT_EQ(wglGetCurrentContext(), initContext);
  panel->Redraw();
  EXPECT_EQ(events, (Texts{"OnGLDraw"}));
  EXPECT_EQ(drawContext, initContext);

  // The panel takes its context with it.
  panel.reset();
  EXPECT_EQ(wglGetCurrentContext(), nullptr);
  EXPECT_FALSE(wglMakeCurrent(initDevice, initContext));
}

// The frame the panel shows is the picture surfaxo-eval draws of the same
// view: the same scene code, through the window's context here and drawn in
// memory there.
TEST_F(Win32PanelTest, FrameIsSurfaxoEvalsPictureOfTheSameView) {
  TFuncionParser parser;
  SurfaceSampler sampler(parser);
  parser.Funcion = "Cos(X*X+Y*Y)";
  sampler.ComputePoints();
  ASSERT_EQ(sampler.PointCount, 8282);

  struct View {
    const char* what;
    ViewState state;
  };
  const View views[] = {
      {"the window's first view", ViewState{}},
      {"turned about X and Y, nearer", ViewState{40, 1, 1, 0, -7}},
      {"almost a full turn about Z, farthest", ViewState{350, 0, 0, 1, DistanceFar}},
  };
  // The references: surfaxo-eval's pictures of the same views.
  std::vector<std::vector<std::uint8_t>> references;
  ScenePicture picture(PanelWidth, PanelHeight);
  for (const View& v : views) references.push_back(picture.Render(v.state, sampler));

  // The main window's handlers, and the back buffer read before the swap.
  OpenGLApi gl;
  ViewState view;
  std::vector<std::uint8_t> frame;
  panel->OnGLInit = [&](TObject*) { SceneGLInit(gl); };
  panel->OnResize = [&](TObject*) { SceneResize(gl, panel->Width(), panel->Height()); };
  panel->OnGLDraw = [&](TObject*) {
    SceneDraw(gl, view, sampler);
    const int w = panel->Width(), h = panel->Height();
    std::vector<std::uint8_t> bottomUp(static_cast<std::size_t>(w) * h * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    frame.resize(bottomUp.size());
    const std::size_t row = static_cast<std::size_t>(w) * 3;
    for (int y = 0; y < h; ++y)
      std::memcpy(&frame[y * row], &bottomUp[(h - 1 - y) * row], row);
  };
  form.Show();
  // A new context's first frame is cleared black, as the window's is.
  panel->Redraw();

  for (std::size_t i = 0; i < std::size(views); ++i) {
    view = views[i].state;
    panel->Redraw();
    const std::vector<std::uint8_t>& reference = references[i];
    ASSERT_EQ(frame.size(), reference.size()) << views[i].what;
    int largest = 0, points = 0;
    for (std::size_t p = 0; p < frame.size(); p += 3) {
      if (!IsBackground(&reference[p])) ++points;
      for (int c = 0; c < 3; ++c) largest = std::max(largest, std::abs(frame[p + c] - reference[p + c]));
    }
    // The comparison means something only with points in the picture.
    EXPECT_GT(points, 1000) << views[i].what;
    EXPECT_LE(largest, 1) << views[i].what;
  }
}

// The system's paint request of the panel becomes one paint of its owner,
// and no more: neither the panel nor the form is asked again, whether the
// form's paint redraws the panel (and so validates it) or not. A form
// without WS_CLIPCHILDREN, whose own invalidation could reach the panel too,
// is the case that could loop.
class PanelPaintTest : public Win32PanelTest, public ::testing::WithParamInterface<DWORD> {
 protected:
  PanelPaintTest() : Win32PanelTest(GetParam()) {}
};

TEST_P(PanelPaintTest, PanelPaintBecomesOneOwnerPaint) {
  int draws = 0;
  panel->OnGLDraw = [&](TObject*) { ++draws; };
  form.Panel = panel.get();
  form.Show();
  ASSERT_GE(form.Paints, 1);
  ASSERT_GE(draws, 1);

  struct Case {
    const char* what;
    int invalidations;
    bool formRedraws;
  };
  const Case cases[] = {
      {"one request", 1, true},
      {"three requests before the loop runs", 3, true},
      {"a form whose paint leaves the panel alone", 1, false},
  };
  for (const Case& c : cases) {
    form.Panel = c.formRedraws ? panel.get() : nullptr;
    form.Paints = 0;
    draws = 0;
    for (int i = 0; i < c.invalidations; ++i) InvalidateRect(PanelWindow(), nullptr, FALSE);
    PumpFor(300);
    EXPECT_EQ(form.Paints, 1) << c.what;
    EXPECT_EQ(draws, c.formRedraws ? 1 : 0) << c.what;
    EXPECT_FALSE(PanelNeedsPaint()) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(FormStyles, PanelPaintTest,
                         ::testing::Values(DWORD{WS_POPUP}, DWORD{WS_POPUP | WS_CLIPCHILDREN}),
                         [](const ::testing::TestParamInfo<DWORD>& info) {
                           return (info.param & WS_CLIPCHILDREN) != 0 ? "ClipChildren"
                                                                      : "NoClipChildren";
                         });

// The size the panel gets while its form is built is no resize; once shown,
// each resize reaches OnResize once, with the panel's context current: the
// main window's projection takes the new size.
TEST_F(Win32PanelTest, ResizeOfTheShownPanelReachesOnResize) {
  OpenGLApi gl;
  int resizes = 0;
  GLint viewport[4] = {};
  panel->OnResize = [&](TObject*) {
    ++resizes;
    SceneResize(gl, panel->Width(), panel->Height());
    glGetIntegerv(GL_VIEWPORT, viewport);
  };
  SetWindowPos(PanelWindow(), nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER);
  SetWindowPos(PanelWindow(), nullptr, 0, 0, PanelWidth, PanelHeight, SWP_NOMOVE | SWP_NOZORDER);
  form.Show();
  EXPECT_EQ(resizes, 0);
  panel->Redraw();
  EXPECT_EQ(resizes, 1);
  SetWindowPos(PanelWindow(), nullptr, 0, 0, 200, 100, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(resizes, 2);
  EXPECT_EQ(panel->Width(), 200);
  EXPECT_EQ(panel->Height(), 100);
  EXPECT_EQ(viewport[2], 200);
  EXPECT_EQ(viewport[3], 100);
}

// What the host answers for the panel as the form is shown, minimised,
// restored and the panel hidden.
TEST_F(Win32PanelTest, HostAnswersForItsWindow) {
  EXPECT_EQ(panel->Host().NativeHandle(), Win32GLPlatform::HandleOf(PanelWindow()));
  EXPECT_EQ(panel->Width(), PanelWidth);
  EXPECT_EQ(panel->Height(), PanelHeight);
  // The program is not DPI-aware: the system scales it, not the panel.
  EXPECT_EQ(panel->PixelRatio(), 1.0);
  // Nothing erases the panel's background: OpenGL draws every pixel.
  EXPECT_EQ(SendMessageW(PanelWindow(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(GetDC(PanelWindow())), 0), 1);

  struct Step {
    const char* what;
    std::function<void()> act;
    bool onScreen;
  };
  const Step steps[] = {
      {"form not shown yet", [] {}, false},
      {"form shown", [&] { form.Show(); }, true},
      {"form minimised", [&] { ShowWindow(form.Window, SW_MINIMIZE); }, false},
      {"form restored", [&] { ShowWindow(form.Window, SW_RESTORE); }, true},
      {"panel hidden", [&] { ShowWindow(PanelWindow(), SW_HIDE); }, false},
      {"panel shown again", [&] { ShowWindow(PanelWindow(), SW_SHOW); }, true},
  };
  for (const Step& s : steps) {
    s.act();
    PumpFor(50);
    EXPECT_EQ(panel->OnScreen(), s.onScreen) << s.what;
  }
}

// The palette messages the form passes on: a panel whose format needs a
// palette selects and realizes it again and asks its form for a paint,
// unless the change came from its own window; a panel without one does
// nothing. No format of a true-colour display needs a palette, so the panel
// runs on a recording platform here, on the real window and its messages.
class Win32PanelPaletteTest : public Win32PanelTest {
 protected:
  // A new panel on the host, drawn once with a format that needs a palette
  // or not; the name of the palette it made ("" for none).
  std::string NewPanel(bool paletted) {
    panel.reset();
    platform.Described.dwFlags = paletted ? gdi::pfd::NEED_PALETTE : 0;
    platform.Described.cColorBits = paletted ? 8 : 24;
    panel = std::make_unique<TGLPanel>(*host, &platform);
    panel->Redraw();
    const auto made = platform.CallsTo("CreatePalette");
    const std::string name = made.empty() ? "" : made[0].text.substr(made[0].text.rfind(' ') + 1);
    platform.Clear();
    return name;
  }
  RecordingGLPlatform platform;  // outlives the panel, which the fixture ends
};

TEST_F(Win32PanelPaletteTest, PaletteMessagesRealizeThePanelsPaletteAgain) {
  struct Case {
    const char* what;
    bool paletted;
    UINT message;
    bool fromItsOwnWindow;
    LRESULT answer;
    bool realized;
  };
  const Case cases[] = {
      {"activated, with a palette", true, WM_QUERYNEWPALETTE, false, TRUE, true},
      {"another window's palette, with a palette", true, WM_PALETTECHANGED, false, 0, true},
      {"its own palette", true, WM_PALETTECHANGED, true, 0, false},
      {"activated, true colour", false, WM_QUERYNEWPALETTE, false, FALSE, false},
      {"another window's palette, true colour", false, WM_PALETTECHANGED, false, 0, false},
  };
  form.Show();
  for (const Case& c : cases) {
    const std::string palette = NewPanel(c.paletted);
    PumpFor(50);
    form.Paints = 0;
    const HWND from = c.fromItsOwnWindow ? PanelWindow() : form.Window;
    EXPECT_EQ(SendMessageW(PanelWindow(), c.message, reinterpret_cast<WPARAM>(from), 0), c.answer)
        << c.what;
    PumpFor(200);
    const Texts again = {"SelectPalette(DC1, " + palette + ", 0) = null", "RealizePalette(DC1) = 0"};
    EXPECT_EQ(platform.Texts(), c.realized ? again : Texts{}) << c.what;
    EXPECT_EQ(form.Paints, c.realized ? 1 : 0) << c.what;
  }
}

// A form destroyed first takes the panel's window with it; the host then
// has no window, and going after it is harmless.
TEST(Win32PanelHost, WindowGoneWithItsParent) {
  auto form = std::make_unique<OwnerForm>(WS_POPUP);
  Win32GLPanelHost host(form->Window, PanelLeft, PanelTop, PanelWidth, PanelHeight);
  ASSERT_NE(host.Handle(), nullptr);
  form.reset();
  EXPECT_EQ(host.Handle(), nullptr);
  EXPECT_EQ(host.NativeHandle(), nullptr);
  EXPECT_EQ(host.ClientWidth(), 0);
  EXPECT_FALSE(host.OnScreen());
}

// The platform layer on its own, on a real window's device context.
class Win32PlatformTest : public Win32PanelTest {
 protected:
  HDC Device() { return GetDC(PanelWindow()); }
  gdi::GLDCHandle DeviceHandle() { return reinterpret_cast<gdi::GLDCHandle>(Device()); }
  Win32GLPlatform platform;
};

// What the layer describes is what the system describes, byte for byte, and
// no more of the record than the caller's byte count is written.
TEST_F(Win32PlatformTest, DescribedFormatIsTheSystemsOwn) {
  ::PIXELFORMATDESCRIPTOR system{};
  const int count = ::DescribePixelFormat(Device(), 1, sizeof system, &system);
  ASSERT_GT(count, 0);
  struct Case {
    unsigned bytes;
    std::size_t written;
  };
  for (const Case c : {Case{40, 40}, Case{8, 8}, Case{100, 40}}) {
    gdi::PIXELFORMATDESCRIPTOR ours;
    std::memset(&ours, 0xAB, sizeof ours);
    EXPECT_EQ(platform.DescribePixelFormat(DeviceHandle(), 1, c.bytes, &ours), count) << c.bytes;
    EXPECT_EQ(std::memcmp(&ours, &system, c.written), 0) << c.bytes;
    const auto* rest = reinterpret_cast<const std::uint8_t*>(&ours) + c.written;
    EXPECT_TRUE(std::all_of(rest, rest + (sizeof ours - c.written), [](std::uint8_t b) { return b == 0xAB; }))
        << c.bytes;
  }
  EXPECT_EQ(platform.DescribePixelFormat(DeviceHandle(), 1, 40, nullptr), count);

  // The panel's request chooses what the system chooses for its own record.
  const gdi::PIXELFORMATDESCRIPTOR request = PanelRequest();
  ::PIXELFORMATDESCRIPTOR same;
  std::memcpy(&same, &request, sizeof same);
  EXPECT_EQ(platform.ChoosePixelFormat(DeviceHandle(), &request), ::ChoosePixelFormat(Device(), &same));
}

// The palette the system makes of our record holds our entries, all of them.
TEST_F(Win32PlatformTest, PaletteOfTheRecordHoldsItsEntries) {
  // 256 entries, each telling its place in the block in every channel.
  gdi::LOGPALETTE record;
  record.palVersion = gdi::LOGPALETTE_VERSION;
  record.palNumEntries = 256;
  for (int i = 0; i < 256; ++i)
    record.palPalEntry.push_back({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(255 - i),
                                  static_cast<std::uint8_t>(i * 7), 0});
  const gdi::GLPaletteHandle palette = platform.CreatePalette(&record);
  ASSERT_NE(palette, nullptr);
  std::vector<::PALETTEENTRY> entries(257);
  ASSERT_EQ(GetPaletteEntries(Win32GLPlatform::PaletteOf(palette), 0, 257, entries.data()), 256u);
  EXPECT_EQ(std::memcmp(entries.data(), record.palPalEntry.data(), 256 * sizeof(::PALETTEENTRY)), 0);

  // Selected into a device context, and back out again.
  HDC memory = CreateCompatibleDC(Device());
  const auto dc = reinterpret_cast<gdi::GLDCHandle>(memory);
  const gdi::GLPaletteHandle earlier = platform.SelectPalette(dc, palette, false);
  EXPECT_NE(earlier, nullptr);
  EXPECT_NE(platform.RealizePalette(dc), GDI_ERROR);
  EXPECT_EQ(platform.SelectPalette(dc, earlier, false), palette);
  DeleteDC(memory);
  EXPECT_TRUE(platform.DeleteObject(palette));
  EXPECT_FALSE(platform.DeleteObject(palette));
}

// Begin-paint hands over the system's paint record, and end-paint ends the
// very paint it began.
TEST_F(Win32PlatformTest, PaintRecordOfTheSystem) {
  form.Show();
  const gdi::GLWindowHandle window = Win32GLPlatform::HandleOf(PanelWindow());
  const RECT area{10, 20, 30, 40};
  InvalidateRect(PanelWindow(), &area, FALSE);
  gdi::PAINTSTRUCT paint;
  EXPECT_EQ(platform.BeginPaint(window, &paint), DeviceHandle());
  EXPECT_EQ(paint.hdc, DeviceHandle());
  EXPECT_LE(paint.left, 10);
  EXPECT_LE(paint.top, 20);
  EXPECT_GE(paint.right, 30);
  EXPECT_GE(paint.bottom, 40);
  EXPECT_FALSE(PanelNeedsPaint());
  EXPECT_TRUE(platform.EndPaint(window, &paint));
  // No paint is open any more to end.
  EXPECT_FALSE(platform.EndPaint(window, &paint));
}

// A null handle means "none": every call takes it and fails (none maps a
// palette entry), and GetDC does not reach for the screen, which is what
// the system makes of a null window.
TEST(Win32GLPlatform, NullHandlesAreRefused) {
  Win32GLPlatform platform;
  gdi::PIXELFORMATDESCRIPTOR pfd = PanelRequest();
  gdi::PAINTSTRUCT paint;
  struct Case {
    const char* call;
    std::function<bool()> failed;
  };
  const Case cases[] = {
      {"GetDC", [&] { return platform.GetDC(nullptr) == nullptr; }},
      {"BeginPaint", [&] { return platform.BeginPaint(nullptr, &paint) == nullptr && paint.hdc == nullptr; }},
      {"BeginPaint without a record", [&] { return platform.BeginPaint(nullptr, nullptr) == nullptr; }},
      {"EndPaint", [&] { return !platform.EndPaint(nullptr, &paint); }},
      {"ChoosePixelFormat", [&] { return platform.ChoosePixelFormat(nullptr, &pfd) == 0; }},
      {"SetPixelFormat", [&] { return !platform.SetPixelFormat(nullptr, 1, &pfd); }},
      {"DescribePixelFormat", [&] { return platform.DescribePixelFormat(nullptr, 1, 40, &pfd) == 0; }},
      {"CreatePalette", [&] { return platform.CreatePalette(nullptr) == nullptr; }},
      {"SelectPalette", [&] { return platform.SelectPalette(nullptr, nullptr, false) == nullptr; }},
      {"RealizePalette", [&] {
         const unsigned mapped = platform.RealizePalette(nullptr);
         return mapped == 0 || mapped == GDI_ERROR;
       }},
      {"DeleteObject", [&] { return !platform.DeleteObject(nullptr); }},
      {"SwapBuffers", [&] { return !platform.SwapBuffers(nullptr); }},
      {"wglCreateContext", [&] { return platform.wglCreateContext(nullptr) == nullptr; }},
      {"wglDeleteContext", [&] { return !platform.wglDeleteContext(nullptr); }},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.failed()) << c.call;
}

}  // namespace
