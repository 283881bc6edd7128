#pragma once
// TGLPanel: a panel control whose window carries an OpenGL rendering context.
// The owner states the pixel format it wants through the GL* properties and
// does all the drawing in the panel's events; the panel draws nothing itself
// and paints only when the owner calls Redraw. When the window system needs
// the panel drawn again (it was uncovered, or mapped again), the panel asks
// its owner for a paint, whose handler is expected to call Redraw.
//
// The panel knows no toolkit: it draws on a host control (gl_panel_host.h),
// which must outlive it.

#include <cstdint>
#include <initializer_list>
#include <memory>

#include "gl_panel_host.h"
#include "gl_platform.h"
#include "tobject.h"

enum TPFDPixelType : std::uint8_t { GLp_TYPE_RGBA, GLp_TYPE_COLORINDEX };
enum TPFDLayerType : std::uint8_t { GLL_MAIN_PLANE, GLL_OVERLAY_PLANE, GLL_UNDERLAY_PLANE };
enum TPFDFlag : std::uint8_t {
  GLf_DOUBLEBUFFER,
  GLf_STEREO,
  GLf_DRAW_TO_WINDOW,
  GLf_DRAW_TO_BITMAP,
  GLf_SUPPORT_GDI,
  GLf_SUPPORT_OPENGL,
  GLf_GENERIC_FORMAT,
  GLf_NEED_PALETTE,
  GLf_NEED_SYSTEM_PALETTE,
  GLf_SWAP_EXCHANGE,
  GLf_SWAP_COPY,
};

// A set of enumeration members stored as bits: bit n for the member of
// ordinal n, in an unsigned word of the set's width.
template <typename Member, typename Bits, int MemberCount>
class TPFDSet {
  static_assert(MemberCount <= static_cast<int>(8 * sizeof(Bits)));

 public:
  using BitsType = Bits;
  static constexpr int Count = MemberCount;

  constexpr TPFDSet() = default;
  constexpr TPFDSet(std::initializer_list<Member> members) {
    for (Member m : members) Stored = static_cast<Bits>(Stored | Bit(m));
  }
  // The set whose stored bits are value (bits above the last member dropped).
  static constexpr TPFDSet FromValue(Bits value) {
    TPFDSet s;
    s.Stored = static_cast<Bits>(value & AllMembers);
    return s;
  }

  constexpr Bits Value() const { return Stored; }
  constexpr bool Contains(Member m) const { return (Stored & Bit(m)) != 0; }
  constexpr bool Empty() const { return Stored == 0; }
  constexpr TPFDSet& Include(Member m) {
    Stored = static_cast<Bits>(Stored | Bit(m));
    return *this;
  }
  constexpr TPFDSet& Exclude(Member m) {
    Stored = static_cast<Bits>(Stored & ~Bit(m));
    return *this;
  }
  friend constexpr bool operator==(TPFDSet, TPFDSet) = default;

 private:
  static constexpr Bits Bit(Member m) { return static_cast<Bits>(Bits{1} << static_cast<int>(m)); }
  static constexpr Bits AllMembers = static_cast<Bits>((1u << MemberCount) - 1u);
  Bits Stored = 0;
};

using TPFDPixelTypes = TPFDSet<TPFDPixelType, std::uint8_t, GLp_TYPE_COLORINDEX + 1>;
using TPFDLayerTypes = TPFDSet<TPFDLayerType, std::uint8_t, GLL_UNDERLAY_PLANE + 1>;
using TPFDFlags = TPFDSet<TPFDFlag, std::uint16_t, GLf_SWAP_COPY + 1>;
static_assert(sizeof(TPFDPixelTypes) == 1);
static_assert(sizeof(TPFDLayerTypes) == 1);
static_assert(sizeof(TPFDFlags) == 2);

class TGLPanel : public TObject {
 public:
  using GLPlatform = gdi::GLPlatform;
  using PIXELFORMATDESCRIPTOR = gdi::PIXELFORMATDESCRIPTOR;

  // Declared defaults: what a form description may leave out. GLFlags' differs
  // from the constructor's value, so a form that wants the constructor's value
  // names it.
  static constexpr std::uint32_t DefaultGLColorBits = 24;
  static constexpr std::uint32_t DefaultGLDepthBits = 32;
  static constexpr TPFDFlags DefaultGLFlags{GLf_DRAW_TO_WINDOW, GLf_SUPPORT_OPENGL};
  static constexpr TPFDLayerTypes DefaultGLLayerType{GLL_MAIN_PLANE};
  static constexpr TPFDPixelTypes DefaultGLPixelType{GLp_TYPE_RGBA};

  // platform == nullptr: the panel runs on, and owns, the platform its host
  // makes for it.
  explicit TGLPanel(TGLPanelHost& Host, GLPlatform* platform = nullptr);
  ~TGLPanel() override;
  TGLPanel(const TGLPanel&) = delete;
  TGLPanel& operator=(const TGLPanel&) = delete;

  // One paint cycle, run at once. Does nothing in design time.
  void Redraw();

  // Whether the window system shows any of the panel: false while its window
  // is minimised, unmapped or on another workspace. An owner that draws on its
  // own (a timer) may skip frames nobody could see; the window system asks for
  // a paint when the panel shows again.
  bool OnScreen() const { return FHost.OnScreen(); }

  TGLPanelHost& Host() const { return FHost; }

  // The host's client size, in the window's units, and its device pixels per unit.
  int Width() const { return FHost.ClientWidth(); }
  int Height() const { return FHost.ClientHeight(); }
  double PixelRatio() const { return FHost.PixelRatio(); }

  // The host's notifications. HostResized: the toolkit's resize notification
  // (the host reports a resize of the shown panel, not the size it gets while
  // its owner's form is being built). HostExposed: the window system lost
  // what the panel showed (it was covered, or unmapped and mapped again).
  void HostResized() { Resize(); }
  void HostExposed();
  // The system palette changed under the panel (another window realized its
  // own) or its window is about to be activated: a panel whose format needed
  // a palette selects and realizes it again, so that its colours are mapped
  // anew. Whether it did (the panel has a palette, outside design time); the
  // frame on screen was mapped through the earlier system palette, so a host
  // asks its owner for a paint when it did.
  bool PaletteChanged();

  // Owner's handlers; all receive the panel as sender. Unassigned ones are skipped.
  // OnGLPrep (after OnGLInit, before OnResize, once per new context) belongs
  // to the component's interface although the program assigns no handler to
  // it; the panel tests check it and its place in the paint cycle.
  TNotifyEvent OnGLInit;
  TNotifyEvent OnGLPrep;
  TNotifyEvent OnGLDraw;
  TNotifyEvent OnResize;

  std::uint32_t GLColorBits() const { return FGLColorBits; }
  void SetGLColorBits(std::uint32_t Value) { FGLColorBits = Value; }
  std::uint32_t GLDepthBits() const { return FGLDepthBits; }
  void SetGLDepthBits(std::uint32_t Value) { FGLDepthBits = Value; }
  TPFDFlags GLFlags() const { return FGLFlags; }
  void SetGLFlags(TPFDFlags Value);
  TPFDLayerTypes GLLayerType() const { return FGLLayerType; }
  void SetGLLayerType(TPFDLayerTypes Value);
  TPFDPixelTypes GLPixelType() const { return FGLPixelType; }
  void SetGLPixelType(TPFDPixelTypes Value);

  // Stored for the form designer only; nothing of the panel reads it, and the
  // program never sets it. It belongs to the component's interface, which a
  // form designer hosting the component depends on.
  bool Locked() const { return FLocked; }
  void SetLocked(bool Value) { FLocked = Value; }

  // The toolkit's design-time state (a form designer hosts the component):
  // no context is made and nothing is painted. The program never runs in
  // design time; the state and every check of it belong to the component's
  // interface, and the recording platform's tests check them.
  bool DesignTime() const { return FDesignTime; }
  void SetDesignTime(bool Value) { FDesignTime = Value; }

 protected:
  // The toolkit's resize notification (HostResized): fires OnResize.
  virtual void Resize();

  void TranslateFlags(TPFDFlags Value);
  void TranslatePixelType(TPFDPixelTypes Value);
  void TranslateLayerType(TPFDLayerTypes Value);
  void SetupPixelFormat();
  // The descriptor SetupPixelFormat asks for, from the translated fields.
  PIXELFORMATDESCRIPTOR Descriptor() const;

  // The panel's window handle, made by its host on demand.
  gdi::GLWindowHandle Handle() { return FHost.NativeHandle(); }

  // Fields, in the order the component declares them.
  gdi::GLDCHandle DeviceContext = nullptr;
  gdi::GLRCHandle RenderContext = nullptr;
  gdi::GLPaletteHandle PaletteHandle = nullptr;
  bool NeedsInit = false;
  bool FormatChanged = false;
  TPFDPixelTypes FGLPixelType;
  TPFDLayerTypes FGLLayerType;
  TPFDFlags FGLFlags;
  std::int16_t PFDPixelType = 0;
  std::int16_t PFDLayerType = 0;
  std::uint16_t PFDFlags = 0;
  std::uint32_t FGLColorBits = 0;
  std::uint32_t FGLDepthBits = 0;

 private:
  void Fire(const TNotifyEvent& event) {
    if (event) event(this);
  }
  // What SetGLFlags, SetGLLayerType and SetGLPixelType do, each with its field
  // and its translation.
  template <class TSet>
  void SetFormatProperty(TSet& Field, TSet Value, void (TGLPanel::*Translate)(TSet));

  TGLPanelHost& FHost;
  std::unique_ptr<GLPlatform> FOwnedPlatform;  // the host's, when none was given
  GLPlatform* FPlatform = nullptr;
  bool FDesignTime = false;
  bool FLocked = false;
};

// The palette path (the described format asks for a palette; the panel builds,
// selects and realizes one) belongs to the component's interface. No format
// a Qt surface offers needs it, so the program never takes it; the recording
// platform's tests and the Win32 host's palette messages do.
//
// Builds the logical palette of a described format: 2^cColorBits entries,
// each channel's value scaled from its bit field to 0..255. A channel of 0 bits
// gives 0 in every entry.
gdi::LOGPALETTE BuildLogPalette(const gdi::PIXELFORMATDESCRIPTOR& pfd);
