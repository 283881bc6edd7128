#include "win32_gl_panel_host.h"

#include "glpanel.h"
#include "win32_gl_platform.h"
#include "win32_window_class.h"

namespace {

constexpr wchar_t WindowClassName[] = L"SurfaxoGLPanel";

// The density the window's units are measured at.
constexpr int UnitDpi = 96;

}  // namespace

Win32GLPanelHost::Win32GLPanelHost(HWND Parent, int Left, int Top, int Width, int Height) {
  // CS_OWNDC: the window keeps one device context for its life, so the pixel
  // format and the rendering context the panel sets up at its first paint
  // cycle stay valid for every later one. No background brush: OpenGL paints
  // every pixel.
  if (!RegisterWindowClass(WindowClassName, WindowProc, WindowClassStyle)) return;
  // WS_CLIPSIBLINGS and WS_CLIPCHILDREN keep other windows' painting out of
  // the area OpenGL draws. The window procedure learns this host from the
  // creation parameters, before the first message that needs it.
  CreateWindowExW(0, WindowClassName, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                  Left, Top, Width, Height, Parent, nullptr, GetModuleHandleW(nullptr), this);
}

Win32GLPanelHost::~Win32GLPanelHost() {
  if (FHandle == nullptr || !FOwnsWindow) return;
  // No message of the window's last ones may reach a host that is going.
  SetWindowObject(FHandle, nullptr);
  DestroyWindow(FHandle);
}

gdi::GLWindowHandle Win32GLPanelHost::NativeHandle() { return Win32GLPlatform::HandleOf(FHandle); }

RECT Win32GLPanelHost::Client() const {
  RECT r{};
  if (FHandle != nullptr) GetClientRect(FHandle, &r);
  return r;
}

// The window is FDpi / 96 device pixels a unit; its size in units, rounded,
// times that ratio rounded again gives back its size in pixels (for a ratio
// of 1 or more), which the frame's viewport takes.
int Win32GLPanelHost::ClientWidth() const { return MulDiv(Client().right, UnitDpi, FDpi); }
int Win32GLPanelHost::ClientHeight() const { return MulDiv(Client().bottom, UnitDpi, FDpi); }

double Win32GLPanelHost::PixelRatio() const { return static_cast<double>(FDpi) / UnitDpi; }

void Win32GLPanelHost::SetDpi(int Dpi) {
  if (Dpi == FDpi || Dpi <= 0) return;
  FDpi = Dpi;
  // A new ratio is a new frame size, even where the window keeps its size.
  if (Panel != nullptr && FHandle != nullptr && IsWindowVisible(FHandle)) Panel->HostResized();
}

bool Win32GLPanelHost::OnScreen() const {
  // IsWindowVisible answers for the window and all its ancestors; a
  // minimised top-level window keeps them visible but shows none of them.
  return FHandle != nullptr && IsWindowVisible(FHandle) &&
         !IsIconic(GetAncestor(FHandle, GA_ROOT));
}

void Win32GLPanelHost::InvalidateOwner() {
  if (FHandle == nullptr) return;
  // The parent alone: invalidating a parent without WS_CLIPCHILDREN would
  // invalidate this window too, whose paint asks the parent again, and so on
  // for ever. No erase: the parent's background is as it was, and erasing
  // it would paint over the panel. The window manager merges the requests
  // made before the parent paints into one paint.
  RedrawWindow(GetAncestor(FHandle, GA_PARENT), nullptr, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
}

std::unique_ptr<gdi::GLPlatform> Win32GLPanelHost::MakePlatform(const gdi::PIXELFORMATDESCRIPTOR&) {
  return std::make_unique<Win32GLPlatform>();
}

LRESULT CALLBACK Win32GLPanelHost::WindowProc(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* host = static_cast<Win32GLPanelHost*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    host->FHandle = window;
    SetWindowObject(window, host);
  }
  auto* host = WindowObjectAs<Win32GLPanelHost>(window);
  if (host == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_NCDESTROY) SetWindowObject(window, nullptr);
  return host->Handle(message, wParam, lParam);
}

LRESULT Win32GLPanelHost::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCDESTROY: {
      // The window went (with its parent, say): the host has none any more.
      const HWND window = FHandle;
      FHandle = nullptr;
      return DefWindowProcW(window, message, wParam, lParam);
    }
    case WM_ERASEBKGND:
      // Erased by nobody: OpenGL draws every pixel, and an erase would show
      // as a flash of the background between frames.
      return 1;
    case WM_PAINT:
      // The window system lost what the panel showed. The panel draws only
      // when its owner calls Redraw: the area is taken as handled, so that no
      // further WM_PAINT comes for it, and the owner is asked for a paint.
      ValidateRect(FHandle, nullptr);
      if (Panel != nullptr) Panel->HostExposed();
      return 0;
    case WM_SIZE:
      // A window that is not shown yet is still being set up by its owner's
      // form: the size it is given then is no resize to report.
      if (Panel != nullptr && IsWindowVisible(FHandle)) Panel->HostResized();
      return 0;
    case WM_PALETTECHANGED:
      // Another window realized its palette, which may have remapped ours;
      // our own realizing tells us nothing new.
      if (reinterpret_cast<HWND>(wParam) != FHandle && Panel != nullptr && Panel->PaletteChanged())
        Panel->HostExposed();
      return 0;
    case WM_QUERYNEWPALETTE: {
      // The window is about to be activated: its palette comes to the foreground.
      const bool realized = Panel != nullptr && Panel->PaletteChanged();
      if (realized) Panel->HostExposed();
      return realized ? TRUE : FALSE;
    }
    default:
      return DefWindowProcW(FHandle, message, wParam, lParam);
  }
}
