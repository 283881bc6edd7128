// The forms on the Win32 toolkit, read back from the real windows: where
// each control sits, its font, the window's style and place, the Tab order.
// What the user does to them is checked through the X server
// (tests/wine/window_check.py).

#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "../syntax_error_cases.h"
#include "toolkit/application.h"
#include "unit1.h"
#include "unit1_form.h"
#include "unit2.h"
#include "unit2_form.h"
#include "win32_form.h"
#include "win32_text.h"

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

// --- At the screen's density ------------------------------------------------
// The tests below hold at any density: scripts/windows.sh runs them at 96,
// 120, 144 and 192 dots per inch (Wine's LogPixels), with
// SURFAXO_EXPECTED_DPI naming the one the program must find.

// A described length at dpi, as a form designer scales it.
int AtDpi(int value, int dpi) { return static_cast<int>(std::lround(value * dpi / 96.0)); }
TRect AtDpi(const TRect& r, int dpi) {
  return {AtDpi(r.Left, dpi), AtDpi(r.Top, dpi), AtDpi(r.Width, dpi), AtDpi(r.Height, dpi)};
}

const TControl* Named(const TForm& form, std::string_view name) {
  for (const auto& c : form.Controls())
    if (c->Name() == name) return c.get();
  return nullptr;
}

// A text's size in a window's own font; wrapped to width when it is given.
SIZE Extent(HWND window, const std::string& text, int width = 0) {
  const HDC dc = GetDC(window);
  const HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)));
  const std::wstring wide = WideFromUtf8(text);
  RECT r{0, 0, width, 0};
  const UINT wrap = width > 0 ? DT_WORDBREAK : DT_SINGLELINE;
  DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &r, DT_CALCRECT | DT_NOPREFIX | wrap);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  return {r.right - r.left, r.bottom - r.top};
}

std::string Caption(HWND window) { return WindowText(window); }

// The main window's controls with fixed bounds, as described.
struct Described {
  const char* name;
  TRect bounds;
};
const Described Form1Fixed[] = {
    {"Label2", Form1Layout::Label2.Bounds},       {"Button1", Form1Layout::Button1.Bounds},
    {"Button2", Form1Layout::Button2.Bounds},     {"ComboBox1", Form1Layout::ComboBox1.Bounds},
    {"CheckBox1", Form1Layout::CheckBox1.Bounds}, {"CheckBox2", Form1Layout::CheckBox2.Bounds},
    {"CheckBox3", Form1Layout::CheckBox3.Bounds}, {"CheckBox4", Form1Layout::CheckBox4.Bounds},
    {"GLPanel1", Form1Layout::GLPanel1.Bounds},   {"TrackBar1", Form1Layout::TrackBar1.Bounds},
    {"Button3", Form1Layout::Button3.Bounds},
};
const Described AboutFixed[] = {
    {"Panel1", AboutBoxLayout::Panel1.Bounds},           {"ProgramIcon", AboutBoxLayout::ProgramIcon.Bounds},
    {"ProductName", AboutBoxLayout::ProductName.Bounds}, {"Version", AboutBoxLayout::Version.Bounds},
    {"MakerLabel", AboutBoxLayout::MakerLabel.Bounds},   {"Image1", AboutBoxLayout::Image1.Bounds},
    {"Label1", AboutBoxLayout::Label1.Bounds},           {"Label2", AboutBoxLayout::Label2.Bounds},
    {"OKButton", AboutBoxLayout::OKButton.Bounds},
};
// The main window's labels that take their caption's size, at their corner.
const Described Form1AutoSized[] = {
    {"Label1", Form1Layout::Label1.Bounds},
    {"Label3", Form1Layout::Label3.Bounds},
    {"Label4", Form1Layout::Label4.Bounds},
};

// Every control where its description puts it at dpi, in the font scaled
// for dpi; the window and the panel at that scale.
void ExpectScaled(const TForm1& form, const TAboutBox& about, int dpi) {
  const HWND window = WindowOf(&form);
  RECT client;
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, AtDpi(545, dpi)) << dpi;
  EXPECT_EQ(client.bottom, AtDpi(362, dpi)) << dpi;
  for (const auto& [forms, fixed] : {std::pair<const TForm*, std::span<const Described>>{&form, Form1Fixed},
                                     {&about, AboutFixed}})
    for (const Described& d : fixed) {
      const TControl* control = Named(*forms, d.name);
      ASSERT_NE(control, nullptr) << d.name;
      EXPECT_EQ(Placed(WindowOf(control)), AtDpi(d.bounds, dpi)) << d.name << " at " << dpi;
    }
  for (const Described& d : Form1AutoSized) {
    const HWND label = WindowOf(Named(form, d.name));
    const TRect placed = Placed(label);
    const SIZE text = Extent(label, Caption(label));
    EXPECT_EQ((TRect{placed.Left, placed.Top}), (TRect{AtDpi(d.bounds.Left, dpi), AtDpi(d.bounds.Top, dpi)}))
        << d.name << " at " << dpi;
    EXPECT_EQ(placed.Width, text.cx) << d.name << " at " << dpi;
  }
  for (const TForm* f : {static_cast<const TForm*>(&form), static_cast<const TForm*>(&about)})
    for (const auto& c : f->Controls()) {
      if (c->Name() == "GLPanel1" || c->Name() == "TrackBar1" || c->Name() == "Panel1" ||
          c->Name() == "ProgramIcon" || c->Name() == "Image1")
        continue;
      EXPECT_EQ(FontOf(WindowOf(c.get())).lfHeight, AtDpi(-11, dpi)) << c->Name() << " at " << dpi;
    }
  // The letters grow with the scale: a line is about 13 pixels at 96 in the
  // fonts the system finds for the face at that height.
  for (const TControl* c : {static_cast<const TControl*>(form.Button1), static_cast<const TControl*>(form.Label1),
                            static_cast<const TControl*>(about.MakerLabel)}) {
    const int line = Extent(WindowOf(c), "X").cy;
    EXPECT_NEAR(line, 13.0 * dpi / 96, 13.0 * dpi / 96 * 0.15) << c->Name() << " at " << dpi;
  }
  // The panel's frame: its pixels, points as many pixels across as the scale.
  EXPECT_EQ(form.GLPanel1->Width(), Form1Layout::GLPanel1.Bounds.Width) << dpi;
  EXPECT_EQ(form.GLPanel1->Height(), Form1Layout::GLPanel1.Bounds.Height) << dpi;
  EXPECT_DOUBLE_EQ(form.GLPanel1->PixelRatio(), dpi / 96.0);
}

class ScaledWindowTest : public WindowTest {
 protected:
  int Dpi() const { return Form->Scaling().Dpi; }
};

TEST_F(ScaledWindowTest, TheProgramScalesForTheScreensDensity) {
  // The manifest makes the program scale by itself: it sees the screen's own
  // density, not the 96 of a program the system stretches.
  if (const char* expected = std::getenv("SURFAXO_EXPECTED_DPI")) {
    EXPECT_EQ(Dpi(), std::atoi(expected));
  }
  EXPECT_EQ(About->Scaling().Dpi, Dpi());
  ExpectScaled(*Form, *About, Dpi());
  RECT placed;
  GetWindowRect(WindowOf(Form.get()), &placed);
  EXPECT_EQ(placed.left, (GetSystemMetrics(SM_CXSCREEN) - AtDpi(545, Dpi())) / 2);
  EXPECT_EQ(placed.top, (GetSystemMetrics(SM_CYSCREEN) - AtDpi(362, Dpi())) / 2);
}

// Each caption fits its control in the control's own font: nothing hides
// under a neighbour, loses a letter or wraps where it should not.
TEST_F(ScaledWindowTest, EveryCaptionFitsItsControl) {
  const int dpi = Dpi();
  for (const TControl* button : {static_cast<const TControl*>(Form->Button1), static_cast<const TControl*>(Form->Button2),
                                 static_cast<const TControl*>(Form->Button3), static_cast<const TControl*>(About->OKButton)}) {
    const HWND w = WindowOf(button);
    const SIZE text = Extent(w, Caption(w));
    const TRect placed = Placed(w);
    // Inside the button's edges (two pixels each side at 96).
    EXPECT_LE(text.cx, placed.Width - 2 * AtDpi(4, dpi)) << button->Name() << " at " << dpi;
    EXPECT_LE(text.cy, placed.Height - 2 * AtDpi(2, dpi)) << button->Name() << " at " << dpi;
  }
  for (const TControl* box : {static_cast<const TControl*>(Form->CheckBox1), static_cast<const TControl*>(Form->CheckBox2),
                              static_cast<const TControl*>(Form->CheckBox3), static_cast<const TControl*>(Form->CheckBox4)}) {
    const HWND w = WindowOf(box);
    const SIZE text = Extent(w, Caption(w));
    const TRect placed = Placed(w);
    // The box and the gap before the caption: 13 and 4 pixels at 96.
    EXPECT_LE(AtDpi(17, dpi) + text.cx, placed.Width) << box->Name() << " at " << dpi;
    EXPECT_LE(text.cy, placed.Height) << box->Name() << " at " << dpi;
  }
  for (const auto& c : About->Controls()) {
    if (dynamic_cast<const TLabel*>(c.get()) == nullptr) continue;
    const HWND w = WindowOf(c.get());
    const SIZE text = Extent(w, Caption(w));
    const TRect placed = Placed(w);
    EXPECT_LE(text.cx, placed.Width) << c->Name() << " at " << dpi;
    EXPECT_LE(text.cy, placed.Height) << c->Name() << " at " << dpi;
  }
  // "Z =" ends before the combo box begins.
  EXPECT_LE(Placed(WindowOf(Form->Label1)).Left + Placed(WindowOf(Form->Label1)).Width,
            Placed(WindowOf(Form->ComboBox1)).Left) << dpi;
  // The message label: the good news on one line, every error within its two.
  const HWND message = WindowOf(Form->Label2);
  const TRect box = Placed(message);
  const int line = Extent(message, "X").cy;
  EXPECT_EQ(Extent(message, "No hay Problema...", box.Width).cy, line) << dpi;
  for (const SyntaxErrorCase& c : SyntaxErrorCases) {
    const SIZE wrapped = Extent(message, c.Line, box.Width);
    EXPECT_LE(wrapped.cy, box.Height) << c.Name << " at " << dpi;
    EXPECT_LE(wrapped.cx, box.Width) << c.Name << " at " << dpi;
  }
}

// A move to a screen of another density: the window takes the system's
// rectangle and every control is scaled again from its description, so
// moving back gives exactly the first layout.
TEST_F(ScaledWindowTest, AMoveToAnotherDensityScalesTheFormAgain) {
  const int first = Dpi();
  const int other = first == 192 ? 120 : 192;
  const HWND window = WindowOf(Form.get());
  const HWND aboutWindow = WindowOf(About.get());
  auto move = [&](HWND w, int dpi, int width, int height) {
    RECT suggested{10, 20, 10 + AtDpi(width, dpi), 20 + AtDpi(height, dpi)};
    SendMessageW(w, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    RECT placed;
    GetWindowRect(w, &placed);
    EXPECT_EQ(placed.left, 10);
    EXPECT_EQ(placed.top, 20);
  };
  move(window, other, 545, 362);
  move(aboutWindow, other, 298, 213);
  PumpMessages();
  EXPECT_EQ(Form->Scaling().Dpi, other);
  ExpectScaled(*Form, *About, other);
  move(window, first, 545, 362);
  move(aboutWindow, first, 298, 213);
  PumpMessages();
  ExpectScaled(*Form, *About, first);
}

}  // namespace
