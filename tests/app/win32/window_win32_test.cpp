// The forms on the Win32 toolkit, read back from the real windows: where
// each control sits, its font, the window's style and place, the Tab order.
// What the user does to them is checked through the X server
// (tests/windows/window_check.py).

#include <windows.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "toolkit/application.h"
#include "unit1.h"
#include "unit2.h"
#include "win32_form.h"

namespace {

HWND WindowOf(const TControl* control) { return static_cast<HWND>(control->Peer().Native()); }

// A control's rectangle in its parent's client area, as the window system has it.
TRect Placed(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

LOGFONTW FontOf(HWND window) {
  LOGFONTW font{};
  GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font, &font);
  return font;
}

void PumpMessages() {
  MSG message;
  for (int i = 0; i < 50; ++i) {
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    Sleep(10);
  }
}

class WindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "window_win32_test";
    static char* argv[] = {name, nullptr};
    App = new TApplication(argc, argv);
  }
  static void TearDownTestSuite() {
    delete App;
    App = nullptr;
  }
  void SetUp() override {
    Form = std::make_unique<TForm1>();
    About = std::make_unique<TAboutBox>();
    Form->Show();
    PumpMessages();
  }
  void TearDown() override {
    About.reset();
    Form.reset();
  }

  static TApplication* App;
  std::unique_ptr<TForm1> Form;
  std::unique_ptr<TAboutBox> About;
};

TApplication* WindowTest::App = nullptr;

TEST_F(WindowTest, TheWindowIsABorderlessPopupCentredOnTheScreen) {
  const HWND window = WindowOf(Form.get());
  const LONG style = GetWindowLongW(window, GWL_STYLE);
  EXPECT_TRUE(style & WS_POPUP);
  EXPECT_FALSE(style & (WS_CAPTION | WS_THICKFRAME | WS_SYSMENU));
  RECT client;
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, 545);
  EXPECT_EQ(client.bottom, 362);
  RECT placed;
  GetWindowRect(window, &placed);
  EXPECT_EQ(placed.left, (GetSystemMetrics(SM_CXSCREEN) - 545) / 2);
  EXPECT_EQ(placed.top, (GetSystemMetrics(SM_CYSCREEN) - 362) / 2);
  wchar_t title[128] = {};
  GetWindowTextW(window, title, 128);
  EXPECT_EQ(std::wstring(title), L"Ejemplo de Gr\u00e1ficas Tridimensionales...");
}

struct Placement {
  const char* name;
  TRect bounds;
  bool bold;
};

class ControlsTest : public WindowTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(ControlsTest, SitWhereTheLayoutPutsThemInTheirFont) {
  const Placement& expected = GetParam();
  const TControl* control = nullptr;
  for (const auto& c : Form->Controls())
    if (c->Name() == expected.name) control = c.get();
  ASSERT_NE(control, nullptr);
  const HWND window = WindowOf(control);
  EXPECT_EQ(GetParent(window), WindowOf(Form.get()));
  EXPECT_EQ(Placed(window), expected.bounds);
  // The panel and the track bar show no text.
  if (expected.name == std::string("GLPanel1") || expected.name == std::string("TrackBar1")) return;
  const LOGFONTW font = FontOf(window);
  EXPECT_EQ(std::wstring(font.lfFaceName), L"MS Sans Serif");
  EXPECT_EQ(font.lfHeight, -11);
  EXPECT_EQ(font.lfWeight >= FW_BOLD, expected.bold);
}

INSTANTIATE_TEST_SUITE_P(
    Form1, ControlsTest,
    ::testing::Values(Placement{"Label2", {424, 64, 109, 41}, true},
                      Placement{"Button1", {416, 24, 105, 25}, false},
                      Placement{"Button2", {8, 72, 121, 33}, false},
                      Placement{"ComboBox1", {160, 24, 217, 21}, false},
                      Placement{"CheckBox1", {240, 104, 97, 17}, true},
                      Placement{"CheckBox2", {96, 160, 89, 17}, true},
                      Placement{"CheckBox3", {96, 184, 89, 17}, true},
                      Placement{"CheckBox4", {96, 208, 89, 17}, true},
                      Placement{"GLPanel1", {240, 128, 289, 225}, false},
                      Placement{"TrackBar1", {16, 280, 150, 45}, false},
                      Placement{"Button3", {8, 112, 121, 33}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Labels that size themselves keep their corner and take their caption's
// width in their font, one line high.
TEST_F(WindowTest, AutoSizedLabelsFitTheirCaption) {
  const struct {
    TLabel* label;
    int left, top;
  } labels[] = {{Form->Label1, 8, 32}, {Form->Label3, 24, 264}, {Form->Label4, 192, 56}};
  for (const auto& l : labels) {
    const HWND window = WindowOf(l.label);
    const TRect placed = Placed(window);
    EXPECT_EQ(placed.Left, l.left) << l.label->Name();
    EXPECT_EQ(placed.Top, l.top) << l.label->Name();
    EXPECT_EQ(placed.Height, 13) << l.label->Name();
    const HDC dc = GetDC(window);
    SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
    wchar_t text[128] = {};
    const int length = GetWindowTextW(window, text, 128);
    SIZE size{};
    GetTextExtentPoint32W(dc, text, length, &size);
    ReleaseDC(window, dc);
    EXPECT_EQ(placed.Width, size.cx) << l.label->Name();
  }
}

TEST_F(WindowTest, TabVisitsTheControlsInTheLayoutsOrder) {
  auto* form = dynamic_cast<Win32Form*>(&Form->Peer());
  ASSERT_NE(form, nullptr);
  const TControl* order[] = {Form->Button1,   Form->Button2,   Form->ComboBox1, Form->CheckBox1,
                             Form->CheckBox2, Form->CheckBox3, Form->CheckBox4, nullptr,
                             Form->TrackBar1, Form->Button3,   Form->Button1};
  EXPECT_TRUE(Form->Button1->Focused());
  for (const TControl* next : order) {
    if (next == nullptr) continue;  // the panel: a tab stop the focus passes through
    if (next == Form->Button1 && Form->Button1->Focused()) continue;
    Form->SelectNext(false);
    if (!next->Focused()) Form->SelectNext(false);
    EXPECT_TRUE(next->Focused()) << next->Name();
  }
}

TEST_F(WindowTest, TheAboutBoxHasItsPicturesAndTextsOnItsPanel) {
  const HWND panel = WindowOf(About->Panel1);
  EXPECT_EQ(Placed(panel), (TRect{8, 8, 281, 161}));
  for (const TControl* onPanel : {static_cast<const TControl*>(About->ProgramIcon),
                                  static_cast<const TControl*>(About->Image1),
                                  static_cast<const TControl*>(About->ProductName)})
    EXPECT_EQ(GetParent(WindowOf(onPanel)), panel) << onPanel->Name();
  EXPECT_EQ(Placed(WindowOf(About->ProgramIcon)), (TRect{2, 2, 277, 157}));
  EXPECT_EQ(Placed(WindowOf(About->Image1)), (TRect{16, 32, 105, 89}));
  // The drawing reaches the image as a bitmap with opacity, at its size.
  EXPECT_TRUE(About->Image1->Picture().Bitmap.Alpha);
  EXPECT_EQ(About->Image1->Picture().Bitmap.Width, 105);
  EXPECT_EQ(About->Image1->Picture().Bitmap.Height, 89);
  const LOGFONTW maker = FontOf(WindowOf(About->MakerLabel));
  EXPECT_TRUE(maker.lfItalic);
  EXPECT_GE(maker.lfWeight, FW_BOLD);
  EXPECT_TRUE(FontOf(WindowOf(About->Label1)).lfUnderline);
}

}  // namespace
