// The panel on the recording platform layer and host: the exact platform
// calls of its paint cycles with the events in between, the descriptor bytes
// it asks for, the palette it builds, what its property setters translate,
// and what it asks of its host.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "glpanel.h"
#include "recording_gl_panel_host.h"
#include "recording_gl_platform.h"

namespace {

using gdi::LOGPALETTE;
using gdi::PALETTEENTRY;
using gdi::PIXELFORMATDESCRIPTOR;

using Texts = std::vector<std::string>;
using Bytes = std::array<std::uint8_t, 40>;

Bytes BytesOf(const PIXELFORMATDESCRIPTOR& pfd) {
  Bytes b;
  std::memcpy(b.data(), &pfd, sizeof pfd);
  return b;
}

// Opens the panel's fields and protected operations to the tests.
class Probe : public TGLPanel {
 public:
  using TGLPanel::TGLPanel;
  using TGLPanel::DeviceContext;
  using TGLPanel::FormatChanged;
  using TGLPanel::NeedsInit;
  using TGLPanel::PaletteHandle;
  using TGLPanel::PFDFlags;
  using TGLPanel::PFDLayerType;
  using TGLPanel::PFDPixelType;
  using TGLPanel::RenderContext;
  using TGLPanel::Resize;
};

// A panel on a recording platform, whose four events note themselves in the
// platform's log, so that calls and events read as one sequence.
class PanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Wire(panel->OnGLInit, "OnGLInit");
    Wire(panel->OnGLPrep, "OnGLPrep");
    Wire(panel->OnResize, "OnResize");
    Wire(panel->OnGLDraw, "OnGLDraw");
  }
  void Wire(TNotifyEvent& event, const std::string& name) {
    event = [this, name](TObject* sender) {
      EXPECT_EQ(sender, static_cast<TObject*>(panel.get())) << name;
      platform.Note(name);
    };
  }
  // The descriptor handed to the last ChoosePixelFormat.
  PIXELFORMATDESCRIPTOR LastRequest() const {
    auto calls = platform.CallsTo("ChoosePixelFormat");
    EXPECT_FALSE(calls.empty());
    return calls.empty() ? PIXELFORMATDESCRIPTOR{} : *calls.back().pfd;
  }
  // A described format that needs a palette: 8 colour bits as 3-3-2.
  void DescribePalettedFormat() {
    platform.Described.dwFlags |= gdi::pfd::NEED_PALETTE;
    platform.Described.cColorBits = 8;
    platform.Described.cRedBits = 3;
    platform.Described.cRedShift = 0;
    platform.Described.cGreenBits = 3;
    platform.Described.cGreenShift = 3;
    platform.Described.cBlueBits = 2;
    platform.Described.cBlueShift = 6;
  }

  // Both outlive the panel, whose destructor calls the one and lets go of the other.
  RecordingGLPlatform platform;
  RecordingGLPanelHost host;
  std::unique_ptr<Probe> panel = std::make_unique<Probe>(host, &platform);
};

const Texts FirstCycle = {
    "GetDC(W1) = DC1",
    "ChoosePixelFormat(DC1, PFD) = 1",
    "SetPixelFormat(DC1, 1, PFD) = 1",
    "DescribePixelFormat(DC1, 1, 40, PFD) = 1",
    "wglCreateContext(DC1) = RC1",
    "wglMakeCurrent(DC1, RC1) = 1",
    "OnGLInit",
    "OnGLPrep",
    "OnResize",
    "BeginPaint(W1, PS1) = DC1",
    "OnGLDraw",
    "SwapBuffers(DC1) = 1",
    "EndPaint(W1, PS1) = 1",
};

// What a pending format change adds before a cycle, on the device context
// the panel has then ("null" before the first cycle).
Texts FormatSetUp(const std::string& dc) {
  return {
      "ChoosePixelFormat(" + dc + ", PFD) = 1",
      "SetPixelFormat(" + dc + ", 1, PFD) = 1",
      "DescribePixelFormat(" + dc + ", 1, 40, PFD) = 1",
  };
}

Texts Concat(Texts a, const Texts& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const Texts LaterCycle = {
    "BeginPaint(W1, PS1) = DC1",
    "OnGLDraw",
    "SwapBuffers(DC1) = 1",
    "EndPaint(W1, PS1) = 1",
};

// What the constructor leaves shows in its properties, and in the first
// paint cycle and its descriptor (the tests below).
TEST_F(PanelTest, ConstructorStoresItsValuesAndTouchesNoPlatform) {
  EXPECT_EQ(panel->GLColorBits(), 24u);
  EXPECT_EQ(panel->GLDepthBits(), 32u);
  EXPECT_EQ(panel->GLFlags().Value(), 37);  // DOUBLEBUFFER, DRAW_TO_WINDOW, SUPPORT_OPENGL
  EXPECT_EQ(panel->GLLayerType(), TPFDLayerTypes{GLL_MAIN_PLANE});
  EXPECT_EQ(panel->GLPixelType(), TPFDPixelTypes{GLp_TYPE_RGBA});
  EXPECT_FALSE(panel->Locked());
  // Construction touches no platform call, not even the window handle.
  EXPECT_TRUE(platform.Calls.empty());
  EXPECT_EQ(host.NativeHandleRequests, 0);
  // Given a platform, the panel asks its host for none.
  EXPECT_EQ(host.MakePlatformCalls, 0);
}

// The declared defaults are what a form description leaves out; the
// constructor sets the same values except that it adds double buffering.
TEST_F(PanelTest, DeclaredDefaultsDifferFromConstructorForGLFlagsOnly) {
  EXPECT_EQ(panel->GLColorBits(), TGLPanel::DefaultGLColorBits);
  EXPECT_EQ(panel->GLDepthBits(), TGLPanel::DefaultGLDepthBits);
  EXPECT_EQ(panel->GLLayerType(), TGLPanel::DefaultGLLayerType);
  EXPECT_EQ(panel->GLPixelType(), TGLPanel::DefaultGLPixelType);
  EXPECT_FALSE(TGLPanel::DefaultGLFlags.Contains(GLf_DOUBLEBUFFER));
  EXPECT_EQ(panel->GLFlags(), TPFDFlags{TGLPanel::DefaultGLFlags}.Include(GLf_DOUBLEBUFFER));
}

TEST_F(PanelTest, FirstPaintCycleSetsUpThenDraws) {
  panel->Redraw();
  EXPECT_EQ(platform.Texts(), FirstCycle);
  EXPECT_FALSE(panel->NeedsInit);
  EXPECT_EQ(platform.Name(panel->DeviceContext), "DC1");
  EXPECT_EQ(platform.Name(panel->RenderContext), "RC1");
  EXPECT_EQ(panel->PaletteHandle, nullptr);
}

TEST_F(PanelTest, LaterPaintCyclesOnlyBracketTheDrawing) {
  panel->Redraw();
  for (int cycle = 0; cycle < 3; ++cycle) {
    platform.Clear();
    panel->Redraw();
    EXPECT_EQ(platform.Texts(), LaterCycle) << "cycle " << cycle;
  }
}

TEST_F(PanelTest, DescriptorBytesOfTheConstructorValues) {
  panel->Redraw();
  // size 40, version 1, flags 0x25, RGBA, 24 colour bits, 32 depth bits, main plane.
  const Bytes expected = {40, 0, 1, 0, 0x25, 0, 0, 0,  //
                          0,  24, 0, 0, 0, 0, 0, 0,    //
                          0,  0,  0, 0, 0, 0, 0, 32,   //
                          0,  0,  0, 0, 0, 0, 0, 0,    //
                          0,  0,  0, 0, 0, 0, 0, 0};
  EXPECT_EQ(BytesOf(LastRequest()), expected);
  // SetPixelFormat gets the same request; DescribePixelFormat fills in the chosen format.
  EXPECT_EQ(BytesOf(*platform.CallsTo("SetPixelFormat")[0].pfd), expected);
  EXPECT_EQ(BytesOf(*platform.CallsTo("DescribePixelFormat")[0].pfd), BytesOf(platform.Described));
}

TEST_F(PanelTest, DesignTimeRedrawDoesNothing) {
  panel->SetDesignTime(true);
  panel->Redraw();
  panel->Redraw();
  EXPECT_TRUE(platform.Calls.empty());
  EXPECT_EQ(host.NativeHandleRequests, 0);
  EXPECT_TRUE(panel->NeedsInit);
  EXPECT_EQ(panel->DeviceContext, nullptr);
}

// The window system losing what the panel showed asks the owner for a paint
// each time, and draws nothing itself; in design time it asks nothing.
TEST_F(PanelTest, ExposureAsksTheOwnerForAPaintOutsideDesignTime) {
  panel->Redraw();
  platform.Clear();
  for (const bool designTime : {false, true}) {
    panel->SetDesignTime(designTime);
    host.InvalidateOwnerCalls = 0;
    panel->HostExposed();
    panel->HostExposed();
    EXPECT_EQ(host.InvalidateOwnerCalls, designTime ? 0 : 2) << "design time " << designTime;
    EXPECT_TRUE(platform.Calls.empty()) << "design time " << designTime;
  }
  panel->SetDesignTime(false);
}

// Size, scale and visibility are the host's as they stand at each call.
TEST_F(PanelTest, SizeScaleAndVisibilityAreTheHosts) {
  struct Case {
    const char* what;
    int width, height;
    double ratio;
    bool shown;
  };
  const Case cases[] = {
      {"before the form shows", 0, 0, 1, false},
      {"the window's panel", 289, 225, 1, true},
      {"on a screen of scale 2", 289, 225, 2, true},
      {"minimised at a fractional scale", 300, 200, 1.25, false},
  };
  for (const Case& c : cases) {
    host.Width = c.width;
    host.Height = c.height;
    host.Ratio = c.ratio;
    host.Shown = c.shown;
    EXPECT_EQ(panel->Width(), c.width) << c.what;
    EXPECT_EQ(panel->Height(), c.height) << c.what;
    EXPECT_EQ(panel->PixelRatio(), c.ratio) << c.what;
    EXPECT_EQ(panel->OnScreen(), c.shown) << c.what;
  }
  EXPECT_EQ(&panel->Host(), &host);
}

// The host reaches its panel only while the panel lives: a notification
// after it is gone must find none.
TEST_F(PanelTest, HostKnowsItsPanelWhileItLives) {
  EXPECT_EQ(host.Panel, panel.get());
  panel.reset();
  EXPECT_EQ(host.Panel, nullptr);
}

// Without a platform of its own the panel runs on the one its host makes,
// told beforehand the very format the first paint cycle asks for.
TEST(PanelOnItsHostsPlatform, HostMakesThePlatformForTheFirstCyclesFormat) {
  RecordingGLPanelHost host;
  auto panel = std::make_unique<TGLPanel>(host);
  ASSERT_EQ(host.MakePlatformCalls, 1);
  ASSERT_NE(host.Made, nullptr);
  RecordingGLPlatform& platform = *host.Made;
  EXPECT_TRUE(platform.Calls.empty());
  panel->Redraw();
  // The first cycle's calls, without the events (none is assigned here).
  Texts calls = FirstCycle;
  std::erase_if(calls, [](const std::string& t) { return t.rfind("On", 0) == 0; });
  EXPECT_EQ(platform.Texts(), calls);
  const auto requests = platform.CallsTo("ChoosePixelFormat");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(BytesOf(*host.Expected), BytesOf(*requests[0].pfd));
  EXPECT_EQ(host.MakePlatformCalls, 1);
}

// The panel asks its host for the window at each call, as the toolkit keeps
// it; the device and rendering contexts stay those of the window the first
// cycle found, even when the toolkit makes the window again.
TEST_F(PanelTest, WindowMadeAgainKeepsTheFirstContexts) {
  panel->Redraw();
  RecordingGLPanelHost other;
  host.Handle = other.Handle;  // a new native window for the same control
  platform.Clear();
  panel->Redraw();
  const Texts expected = {
      "BeginPaint(W2, PS1) = null",
      "OnGLDraw",
      "SwapBuffers(DC1) = 1",
      "EndPaint(W2, PS1) = 1",
  };
  EXPECT_EQ(platform.Texts(), expected);
}

TEST_F(PanelTest, DesignTimeSettersOnlyStoreAndDestructorReleasesNothing) {
  panel->SetDesignTime(true);
  panel->SetGLFlags({GLf_STEREO});
  panel->SetGLPixelType({GLp_TYPE_COLORINDEX});
  panel->SetGLLayerType({GLL_OVERLAY_PLANE});
  EXPECT_EQ(panel->GLFlags(), TPFDFlags{GLf_STEREO});
  EXPECT_EQ(panel->PFDFlags, 0x25);
  EXPECT_EQ(panel->PFDPixelType, 0);
  EXPECT_EQ(panel->PFDLayerType, 0);
  EXPECT_FALSE(panel->FormatChanged);
  panel.reset();
  EXPECT_TRUE(platform.Calls.empty());
}

// Each TPFDFlag member lands on the descriptor flag bit of its ordinal.
TEST_F(PanelTest, FlagsTranslateToDescriptorBits) {
  struct Case {
    TPFDFlag member;
    std::uint16_t bit;
  };
  const Case cases[] = {
      {GLf_DOUBLEBUFFER, 0x1},        {GLf_STEREO, 0x2},
      {GLf_DRAW_TO_WINDOW, 0x4},      {GLf_DRAW_TO_BITMAP, 0x8},
      {GLf_SUPPORT_GDI, 0x10},        {GLf_SUPPORT_OPENGL, 0x20},
      {GLf_GENERIC_FORMAT, 0x40},     {GLf_NEED_PALETTE, 0x80},
      {GLf_NEED_SYSTEM_PALETTE, 0x100}, {GLf_SWAP_EXCHANGE, 0x200},
      {GLf_SWAP_COPY, 0x400},
  };
  TPFDFlags all;
  for (const Case& c : cases) {
    panel->SetGLFlags({c.member});
    EXPECT_EQ(panel->PFDFlags, c.bit) << int(c.member);
    all.Include(c.member);
  }
  panel->SetGLFlags(all);
  EXPECT_EQ(panel->PFDFlags, 0x7FF);
  panel->SetGLFlags({});
  EXPECT_EQ(panel->PFDFlags, 0);  // flags are rebuilt, not merged
}

// The last member present wins; an empty set keeps the previous value.
TEST_F(PanelTest, PixelAndLayerTypesTranslateLastMemberWins) {
  struct PixelCase {
    TPFDPixelTypes set;
    std::int16_t expected;
  };
  const PixelCase pixel[] = {
      {{}, 0},  // the empty set keeps the constructor's translation
      {{GLp_TYPE_COLORINDEX}, 1},
      {{}, 1},  // ... and any other previous one
      {{GLp_TYPE_RGBA}, 0},
      {{GLp_TYPE_RGBA, GLp_TYPE_COLORINDEX}, 1},
  };
  for (const PixelCase& c : pixel) {
    panel->SetGLPixelType(c.set);
    EXPECT_EQ(panel->PFDPixelType, c.expected) << int(c.set.Value());
  }
  struct LayerCase {
    TPFDLayerTypes set;
    std::int16_t expected;
  };
  const LayerCase layer[] = {
      {{}, 0},
      {{GLL_OVERLAY_PLANE}, 1},
      {{}, 1},
      {{GLL_MAIN_PLANE, GLL_UNDERLAY_PLANE}, -1},
      {{GLL_MAIN_PLANE, GLL_OVERLAY_PLANE}, 1},
      {{GLL_UNDERLAY_PLANE}, -1},
  };
  for (const LayerCase& c : layer) {
    panel->SetGLLayerType(c.set);
    EXPECT_EQ(panel->PFDLayerType, c.expected) << int(c.set.Value());
  }
}

TEST_F(PanelTest, DescriptorGetsTheLowBytesOfTranslationsAndBitCounts) {
  panel->SetGLLayerType({GLL_MAIN_PLANE, GLL_UNDERLAY_PLANE});
  panel->SetGLPixelType({GLp_TYPE_RGBA, GLp_TYPE_COLORINDEX});
  panel->SetGLColorBits(280);  // 0x118
  panel->SetGLDepthBits(300);  // 0x12C
  panel->SetGLFlags({GLf_SWAP_COPY, GLf_SUPPORT_OPENGL});
  panel->Redraw();
  const PIXELFORMATDESCRIPTOR pfd = LastRequest();
  EXPECT_EQ(pfd.iLayerType, 0xFF);
  EXPECT_EQ(pfd.iPixelType, 1);
  EXPECT_EQ(pfd.cColorBits, 24);
  EXPECT_EQ(pfd.cDepthBits, 0x2C);
  EXPECT_EQ(pfd.dwFlags, 0x420u);
  EXPECT_EQ(panel->GLColorBits(), 280u);  // the property keeps its full value
}

// Setting a set property to the value it holds neither translates nor raises
// FormatChanged; a different value does both.
TEST_F(PanelTest, ChangeRuleOfTheSetProperties) {
  // A sentinel in the translated fields shows whether a translation ran.
  panel->PFDFlags = 0xBEEF;
  panel->PFDPixelType = 77;
  panel->PFDLayerType = 77;
  panel->SetGLFlags(panel->GLFlags());
  panel->SetGLPixelType(panel->GLPixelType());
  panel->SetGLLayerType(panel->GLLayerType());
  EXPECT_EQ(panel->PFDFlags, 0xBEEF);
  EXPECT_EQ(panel->PFDPixelType, 77);
  EXPECT_EQ(panel->PFDLayerType, 77);
  EXPECT_FALSE(panel->FormatChanged);

  struct Case {
    const char* name;
    void (*change)(Probe&);
  };
  const Case cases[] = {
      {"GLFlags", [](Probe& p) { p.SetGLFlags({GLf_DRAW_TO_WINDOW}); }},
      {"GLPixelType", [](Probe& p) { p.SetGLPixelType({GLp_TYPE_COLORINDEX}); }},
      {"GLLayerType", [](Probe& p) { p.SetGLLayerType({GLL_OVERLAY_PLANE}); }},
  };
  for (const Case& c : cases) {
    RecordingGLPanelHost freshHost;
    Probe fresh(freshHost, &platform);
    c.change(fresh);
    EXPECT_TRUE(fresh.FormatChanged) << c.name;
  }
  EXPECT_EQ(panel->PFDFlags, 0xBEEF);

  panel->SetGLColorBits(16);
  panel->SetGLDepthBits(16);
  EXPECT_FALSE(panel->FormatChanged);
}

TEST_F(PanelTest, BitCountsChangedAfterFirstCycleDoNotTouchTheFormat) {
  panel->Redraw();
  panel->SetGLColorBits(16);
  panel->SetGLDepthBits(16);
  platform.Clear();
  panel->Redraw();
  EXPECT_EQ(platform.Texts(), LaterCycle);
}

// A format change stays pending: the pixel format is set up again in every
// later cycle, and before the first one even without a device context.
TEST_F(PanelTest, ChangedFormatIsSetUpInEveryCycle) {
  panel->SetGLFlags({GLf_DOUBLEBUFFER, GLf_DRAW_TO_WINDOW, GLf_SUPPORT_OPENGL, GLf_STEREO});
  panel->Redraw();
  // The pending set-up runs before the device context exists, then the
  // ordinary first cycle follows.
  EXPECT_EQ(platform.Texts(), Concat(FormatSetUp("null"), FirstCycle));
  EXPECT_EQ(LastRequest().dwFlags, 0x27u);

  platform.Clear();
  panel->Redraw();
  EXPECT_EQ(platform.Texts(), Concat(FormatSetUp("DC1"), LaterCycle));
}

TEST_F(PanelTest, SwapFollowsThePropertyNotTheChosenFormat) {
  panel->SetGLFlags({GLf_DRAW_TO_WINDOW, GLf_SUPPORT_OPENGL});
  panel->Redraw();
  panel->Redraw();
  EXPECT_TRUE(platform.CallsTo("SwapBuffers").empty());
  EXPECT_EQ(platform.CallsTo("EndPaint").size(), 2u);

  // A double-buffered property swaps even over a single-buffered format.
  RecordingGLPlatform single;
  single.Described.dwFlags &= ~gdi::pfd::DOUBLEBUFFER;
  {
    RecordingGLPanelHost otherHost;
    TGLPanel other(otherHost, &single);
    other.Redraw();
  }
  EXPECT_EQ(single.CallsTo("SwapBuffers").size(), 1u);
}

TEST_F(PanelTest, DestructorReleasesContextAfterFirstCycle) {
  panel->Redraw();
  platform.Clear();
  panel.reset();
  EXPECT_EQ(platform.Texts(), (Texts{"wglMakeCurrent(null, null) = 1", "wglDeleteContext(RC1) = 1"}));
}

TEST_F(PanelTest, DestructorOfAnUnusedPanelPassesTheNullContext) {
  panel.reset();
  EXPECT_EQ(platform.Texts(), (Texts{"wglMakeCurrent(null, null) = 1", "wglDeleteContext(null) = 1"}));
}

TEST_F(PanelTest, ResizeNotificationFiresOnResizeOnce) {
  panel->Resize();
  EXPECT_EQ(platform.Texts(), Texts{"OnResize"});

  // The host's report of a resize is the same notification, and touches no
  // platform call even after the first cycle.
  panel->Redraw();
  platform.Clear();
  panel->HostResized();
  EXPECT_EQ(platform.Texts(), Texts{"OnResize"});

  panel->OnResize = nullptr;
  panel->HostResized();  // unassigned: skipped
  EXPECT_EQ(platform.Texts(), Texts{"OnResize"});
}

TEST_F(PanelTest, UnassignedEventsAreSkipped) {
  RecordingGLPanelHost bareHost;
  Probe bare(bareHost, &platform);
  bare.Redraw();
  bare.Redraw();
  EXPECT_EQ(platform.CallsTo("EndPaint").size(), 2u);
  EXPECT_TRUE(std::none_of(platform.Calls.begin(), platform.Calls.end(),
                           [](const auto& c) { return c.text.rfind("On", 0) == 0; }));
}

// Platform failures are passed on unchecked, and the cycle goes on.
TEST_F(PanelTest, PlatformFailuresArePassedOnUnchecked) {
  platform.ChooseResult = 0;
  platform.DescribeResult = 0;
  platform.ContextFails = true;
  panel->Redraw();
  const Texts expected = {
      "GetDC(W1) = DC1",
      "ChoosePixelFormat(DC1, PFD) = 0",
      "SetPixelFormat(DC1, 0, PFD) = 1",
      "DescribePixelFormat(DC1, 0, 40, PFD) = 0",
      "wglCreateContext(DC1) = null",
      "wglMakeCurrent(DC1, null) = 1",
      "OnGLInit",
      "OnGLPrep",
      "OnResize",
      "BeginPaint(W1, PS1) = DC1",
      "OnGLDraw",
      "SwapBuffers(DC1) = 1",
      "EndPaint(W1, PS1) = 1",
  };
  EXPECT_EQ(platform.Texts(), expected);
  EXPECT_EQ(panel->RenderContext, nullptr);
}

// The 3-3-2 format: red in bits 0-2, green in 3-5, blue in 6-7.
TEST_F(PanelTest, PaletteOfA332FormatIsBuiltSelectedAndRealized) {
  DescribePalettedFormat();
  panel->Redraw();
  const Texts expected = {
      "GetDC(W1) = DC1",
      "ChoosePixelFormat(DC1, PFD) = 1",
      "SetPixelFormat(DC1, 1, PFD) = 1",
      "DescribePixelFormat(DC1, 1, 40, PFD) = 1",
      "CreatePalette(LOGPALETTE) = PAL1",
      "SelectPalette(DC1, PAL1, 0) = null",
      "RealizePalette(DC1) = 0",
      "wglCreateContext(DC1) = RC1",
      "wglMakeCurrent(DC1, RC1) = 1",
      "OnGLInit",
      "OnGLPrep",
      "OnResize",
      "BeginPaint(W1, PS1) = DC1",
      "OnGLDraw",
      "SwapBuffers(DC1) = 1",
      "EndPaint(W1, PS1) = 1",
  };
  EXPECT_EQ(platform.Texts(), expected);
  EXPECT_EQ(platform.Name(panel->PaletteHandle), "PAL1");

  const LOGPALETTE pal = *platform.CallsTo("CreatePalette")[0].palette;
  EXPECT_EQ(pal.palVersion, 0x300);
  EXPECT_EQ(pal.palNumEntries, 256);
  ASSERT_EQ(pal.palPalEntry.size(), 256u);
  struct Entry {
    int index;
    std::uint8_t r, g, b;
  };
  const Entry entries[] = {
      {0, 0, 0, 0},       {1, 36, 0, 0},   {7, 255, 0, 0},   {8, 0, 36, 0},
      {56, 0, 255, 0},    {64, 0, 0, 85},  {192, 0, 0, 255}, {0x6B, 109, 182, 85},
      {255, 255, 255, 255},
  };
  for (const Entry& e : entries) {
    const PALETTEENTRY& got = pal.palPalEntry[e.index];
    EXPECT_EQ(got.peRed, e.r) << e.index;
    EXPECT_EQ(got.peGreen, e.g) << e.index;
    EXPECT_EQ(got.peBlue, e.b) << e.index;
    EXPECT_EQ(got.peFlags, 0) << e.index;
  }

  platform.Clear();
  panel.reset();
  EXPECT_EQ(platform.Texts(), (Texts{"wglMakeCurrent(null, null) = 1", "wglDeleteContext(RC1) = 1",
                                     "DeleteObject(PAL1) = 1"}));
}

TEST_F(PanelTest, FailedPaletteIsNeitherSelectedNorDeleted) {
  DescribePalettedFormat();
  platform.PaletteFails = true;
  panel->Redraw();
  EXPECT_EQ(platform.CallsTo("CreatePalette").size(), 1u);
  EXPECT_TRUE(platform.CallsTo("SelectPalette").empty());
  EXPECT_TRUE(platform.CallsTo("RealizePalette").empty());
  EXPECT_EQ(panel->PaletteHandle, nullptr);
  platform.Clear();
  panel.reset();
  EXPECT_TRUE(platform.CallsTo("DeleteObject").empty());
}

// A pending format change builds a new palette every cycle; the one it
// replaces is deleted once the new one is selected, not left to pile up.
TEST_F(PanelTest, ReplacedPaletteIsDeleted) {
  DescribePalettedFormat();
  panel->Redraw();
  panel->SetGLPixelType({GLp_TYPE_COLORINDEX});
  platform.Clear();
  panel->Redraw();
  const Texts expected = {
      "ChoosePixelFormat(DC1, PFD) = 1",
      "SetPixelFormat(DC1, 1, PFD) = 1",
      "DescribePixelFormat(DC1, 1, 40, PFD) = 1",
      "CreatePalette(LOGPALETTE) = PAL2",
      "SelectPalette(DC1, PAL2, 0) = null",
      "RealizePalette(DC1) = 0",
      "DeleteObject(PAL1) = 1",
      "BeginPaint(W1, PS1) = DC1",
      "OnGLDraw",
      "SwapBuffers(DC1) = 1",
      "EndPaint(W1, PS1) = 1",
  };
  EXPECT_EQ(platform.Texts(), expected);
  EXPECT_EQ(platform.Name(panel->PaletteHandle), "PAL2");
}

// A change of the system palette selects and realizes the panel's palette
// again on its device context, and nothing else; without a palette (none
// needed, none made yet, or none to be had) and in design time nothing is
// called.
TEST_F(PanelTest, PaletteChangeRealizesThePanelsPaletteAgain) {
  struct Case {
    const char* what;
    bool paletted;     // the chosen format needs a palette
    bool paletteFails; // CreatePalette gives null
    bool drawnFirst;   // a paint cycle ran before the change
    bool designTime;
    Texts expected;
  };
  const Texts again = {"SelectPalette(DC1, PAL1, 0) = null", "RealizePalette(DC1) = 0"};
  const Case cases[] = {
      {"paletted format, after the first cycle", true, false, true, false, again},
      {"before the first cycle", true, false, false, false, {}},
      {"true-colour format", false, false, true, false, {}},
      {"palette refused by the system", true, true, true, false, {}},
      {"design time", true, false, true, true, {}},
  };
  for (const Case& c : cases) {
    RecordingGLPlatform platform;
    RecordingGLPanelHost host;
    Probe panel(host, &platform);
    if (c.paletted) {
      platform.Described.dwFlags |= gdi::pfd::NEED_PALETTE;
      platform.Described.cColorBits = 8;
    }
    platform.PaletteFails = c.paletteFails;
    if (c.drawnFirst) panel.Redraw();
    panel.SetDesignTime(c.designTime);
    platform.Clear();
    EXPECT_EQ(panel.PaletteChanged(), !c.expected.empty()) << c.what;
    EXPECT_EQ(platform.Texts(), c.expected) << c.what;
    EXPECT_EQ(host.InvalidateOwnerCalls, 0) << c.what;
    panel.SetDesignTime(false);
  }
}

// Palettes of formats the entry formula meets at its edges.
TEST(BuildLogPalette, ChannelEdges) {
  struct Case {
    const char* what;
    std::uint8_t colorBits, redBits, redShift, greenBits, greenShift, blueBits, blueShift;
    std::uint16_t count;     // the count word
    std::size_t entries;     // entries built
    int index;               // one entry to look at
    std::uint8_t r, g, b;
  };
  const Case cases[] = {
      // A channel of 0 bits has no mask to divide by: it stays 0.
      {"no red bits", 4, 0, 0, 2, 0, 2, 2, 16, 16, 0xF, 0, 255, 255},
      {"no red bits, middle", 4, 0, 0, 2, 0, 2, 2, 16, 16, 0x6, 0, 170, 85},
      {"colour index: no channel at all", 8, 0, 0, 0, 0, 0, 0, 256, 256, 200, 0, 0, 0},
      {"no colour bits: one entry", 0, 3, 0, 3, 3, 2, 6, 1, 1, 0, 0, 0, 0},
      // Eight or more bits scale by 255: the value passes as it is.
      {"8-bit red", 8, 8, 0, 0, 0, 0, 0, 256, 256, 200, 200, 0, 0},
      {"9-bit red masks as 8", 8, 9, 0, 0, 0, 0, 0, 256, 256, 131, 131, 0, 0},
      // A shift past the index width leaves the field 0.
      {"shift 40", 4, 2, 40, 2, 0, 0, 0, 16, 16, 3, 0, 255, 0},
      // More colour bits than a 16-bit count holds: capped at 2^16 entries.
      {"24 colour bits", 24, 8, 16, 8, 8, 8, 0, 0, 65536, 0xFFFF, 0, 255, 255},
  };
  for (const Case& c : cases) {
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.dwFlags = gdi::pfd::NEED_PALETTE;
    pfd.cColorBits = c.colorBits;
    pfd.cRedBits = c.redBits;
    pfd.cRedShift = c.redShift;
    pfd.cGreenBits = c.greenBits;
    pfd.cGreenShift = c.greenShift;
    pfd.cBlueBits = c.blueBits;
    pfd.cBlueShift = c.blueShift;
    const LOGPALETTE pal = BuildLogPalette(pfd);
    EXPECT_EQ(pal.palVersion, 0x300) << c.what;
    EXPECT_EQ(pal.palNumEntries, c.count) << c.what;
    ASSERT_EQ(pal.palPalEntry.size(), c.entries) << c.what;
    const PALETTEENTRY& e = pal.palPalEntry[c.index];
    EXPECT_EQ(e.peRed, c.r) << c.what;
    EXPECT_EQ(e.peGreen, c.g) << c.what;
    EXPECT_EQ(e.peBlue, c.b) << c.what;
  }
}

// A colour-index format that asks for a palette goes through the panel
// without a division by zero.
TEST_F(PanelTest, ZeroBitPaletteThroughThePanel) {
  platform.Described.dwFlags |= gdi::pfd::NEED_PALETTE;
  platform.Described.iPixelType = gdi::pfd::TYPE_COLORINDEX;
  platform.Described.cColorBits = 8;
  platform.Described.cRedBits = platform.Described.cGreenBits = platform.Described.cBlueBits = 0;
  panel->Redraw();
  const LOGPALETTE pal = *platform.CallsTo("CreatePalette")[0].palette;
  ASSERT_EQ(pal.palPalEntry.size(), 256u);
  for (const PALETTEENTRY& e : pal.palPalEntry) {
    EXPECT_EQ(e.peRed | e.peGreen | e.peBlue | e.peFlags, 0);
  }
}

// Sets are stored by value (bit n for the member of ordinal n), so each
// member must own its bit, and a stored value keep only the bits of the
// members, which are allMembers.
template <class TSet, class TMember>
void ExpectEveryMemberOwnsItsBit(unsigned allMembers) {
  using Bits = typename TSet::BitsType;
  Bits all = 0;
  for (int n = 0; n < TSet::Count; ++n) {
    SCOPED_TRACE(n);
    const TSet one{static_cast<TMember>(n)};
    EXPECT_EQ(one.Value(), Bits(1u << n));
    for (int m = 0; m < TSet::Count; ++m) EXPECT_EQ(one.Contains(static_cast<TMember>(m)), m == n);
    all = static_cast<Bits>(all | one.Value());
  }
  EXPECT_EQ(all, allMembers);
  EXPECT_EQ(TSet::FromValue(static_cast<Bits>(~Bits{0})).Value(), allMembers);
  EXPECT_TRUE(TSet{}.Empty());
}

TEST(PFDSets, EveryMemberOwnsItsBit) {
  ExpectEveryMemberOwnsItsBit<TPFDFlags, TPFDFlag>(0x7FF);  // GLf_DOUBLEBUFFER to GLf_SWAP_COPY
  ExpectEveryMemberOwnsItsBit<TPFDLayerTypes, TPFDLayerType>(0x7);
  ExpectEveryMemberOwnsItsBit<TPFDPixelTypes, TPFDPixelType>(0x3);
}

}  // namespace
