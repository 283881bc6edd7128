/*
 * Answers platform calls with scripted or fixed results and appends one line of text per call to
 * Calls. Handles are made-up numbers cast to handle types, and nothing here looks behind them.
 * Names is shared by those handles and by the windows and paint records passed in, so one address
 * reads as the same name throughout the log. Each call works out its result first, since the
 * logged text ends with it. Clearing the log leaves names, serials and device contexts in place,
 * so numbering carries on afterwards.
 */
#include "recording_gl_platform.h"

#include <algorithm>
#include <cstring>

using gdi::GLDCHandle;
using gdi::GLPaletteHandle;
using gdi::GLRCHandle;
using gdi::GLWindowHandle;
using gdi::PAINTSTRUCT;

namespace {

std::string Bool(bool b) { return b ? "1" : "0"; }

}  // namespace

RecordingGLPlatform::RecordingGLPlatform() {
  // By default the chosen format is what the panel asks for out of the box:
  // 24-bit RGBA, double-buffered, 32-bit depth, no palette.
  Described = PIXELFORMATDESCRIPTOR{};
  Described.nSize = sizeof(PIXELFORMATDESCRIPTOR);
  Described.nVersion = 1;
  Described.dwFlags = gdi::pfd::DOUBLEBUFFER | gdi::pfd::DRAW_TO_WINDOW | gdi::pfd::SUPPORT_OPENGL;
  Described.iPixelType = gdi::pfd::TYPE_RGBA;
  Described.cColorBits = 24;
  Described.cRedBits = 8;
  Described.cRedShift = 16;
  Described.cGreenBits = 8;
  Described.cGreenShift = 8;
  Described.cBlueBits = 8;
  Described.cDepthBits = 32;
}

std::vector<std::string> RecordingGLPlatform::Texts() const {
  std::vector<std::string> texts;
  for (const Call& c : Calls) texts.push_back(c.text);
  return texts;
}

// The opening parenthesis is part of the comparison, so only the whole call name matches: "GetDC"
// compares six characters, while "wglCreate" finds nothing in "wglCreateContext(DC1) = RC1". A
// note is found too if its text begins that way.
std::vector<RecordingGLPlatform::Call> RecordingGLPlatform::CallsTo(const std::string& name) const {
  std::vector<Call> found;
  for (const Call& c : Calls)
    if (c.text.compare(0, name.size() + 1, name + "(") == 0) found.push_back(c);
  return found;
}

// Only looks up and never adds a name, so a handle made elsewhere shows as "?" in the log instead
// of taking a serial.
std::string RecordingGLPlatform::Name(const void* handle) const {
  if (handle == nullptr) return "null";
  auto it = Names.find(reinterpret_cast<std::uintptr_t>(handle));
  return it == Names.end() ? "?" : it->second;
}

// Addresses and serials advance separately: addresses are shared by all kinds, serials count per
// prefix from 1. If the first two handles are a device context and a rendering context, they are
// 0x1000 as DC1 and 0x1010 as RC1.
std::uintptr_t RecordingGLPlatform::NewHandle(const std::string& prefix) {
  const std::uintptr_t h = NextHandle;
  NextHandle += 0x10;
  Names[h] = prefix + std::to_string(++Serials[prefix]);
  return h;
}

// The address is the whole identity. A paint record that reuses the address of an earlier one
// keeps its name, and prefix counts only when the address is new.
std::string RecordingGLPlatform::NameAtFirstSight(const void* record, const std::string& prefix) {
  if (record == nullptr) return "null";
  const auto key = reinterpret_cast<std::uintptr_t>(record);
  auto it = Names.find(key);
  if (it != Names.end()) return it->second;
  return Names[key] = prefix + std::to_string(++Serials[prefix]);
}

void RecordingGLPlatform::Log(std::string text, std::optional<PIXELFORMATDESCRIPTOR> pfd,
                              std::optional<LOGPALETTE> palette) {
  Calls.push_back({std::move(text), std::move(pfd), std::move(palette)});
}

GLDCHandle RecordingGLPlatform::GetDC(GLWindowHandle window) {
  GLDCHandle dc = nullptr;
  if (window != nullptr) {
    const auto w = reinterpret_cast<std::uintptr_t>(window);
    auto it = DeviceContexts.find(w);
    // A window gets one device context for the life of this object, so a second GetDC returns the
    // same handle and uses up no serial.
    if (it == DeviceContexts.end()) it = DeviceContexts.emplace(w, NewHandle("DC")).first;
    dc = reinterpret_cast<GLDCHandle>(it->second);
  }
  Log("GetDC(" + NameAtFirstSight(window, "W") + ") = " + Name(dc));
  return dc;
}

GLDCHandle RecordingGLPlatform::BeginPaint(GLWindowHandle window, PAINTSTRUCT* paint) {
  GLDCHandle dc = nullptr;
  // Unlike GetDC, this makes no device context: a window that GetDC has not yet seen gets null. A
  // null window finds nothing either, because GetDC stores no entry for it.
  if (auto it = DeviceContexts.find(reinterpret_cast<std::uintptr_t>(window)); it != DeviceContexts.end())
    dc = reinterpret_cast<GLDCHandle>(it->second);
  if (paint != nullptr) {
    *paint = PAINTSTRUCT{};
    paint->hdc = dc;
  }
  Log("BeginPaint(" + NameAtFirstSight(window, "W") + ", " + NameAtFirstSight(paint, "PS") +
      ") = " + Name(dc));
  return dc;
}

bool RecordingGLPlatform::EndPaint(GLWindowHandle window, const PAINTSTRUCT* paint) {
  Log("EndPaint(" + NameAtFirstSight(window, "W") + ", " + NameAtFirstSight(paint, "PS") + ") = 1");
  return true;
}

int RecordingGLPlatform::ChoosePixelFormat(GLDCHandle dc, const PIXELFORMATDESCRIPTOR* pfd) {
  std::optional<PIXELFORMATDESCRIPTOR> copy;
  // The descriptor is copied because the log outlives the call, and the caller may change or drop
  // its own afterwards.
  if (pfd != nullptr) copy = *pfd;
  Log("ChoosePixelFormat(" + Name(dc) + ", PFD) = " + std::to_string(ChooseResult), copy);
  return ChooseResult;
}

bool RecordingGLPlatform::SetPixelFormat(GLDCHandle dc, int format, const PIXELFORMATDESCRIPTOR* pfd) {
  std::optional<PIXELFORMATDESCRIPTOR> copy;
  if (pfd != nullptr) copy = *pfd;
  Log("SetPixelFormat(" + Name(dc) + ", " + std::to_string(format) + ", PFD) = 1", copy);
  return true;
}

int RecordingGLPlatform::DescribePixelFormat(GLDCHandle dc, int format, unsigned nBytes,
                                             PIXELFORMATDESCRIPTOR* pfd) {
  std::optional<PIXELFORMATDESCRIPTOR> copy;
  if (pfd != nullptr) {
    // Writes no more than the size the caller states, whatever the script holds. The log copy is
    // taken after this, so it shows the descriptor as the caller received it.
    std::memcpy(pfd, &Described, std::min<std::size_t>(nBytes, sizeof Described));
    copy = *pfd;
  }
  Log("DescribePixelFormat(" + Name(dc) + ", " + std::to_string(format) + ", " +
          std::to_string(nBytes) + ", PFD) = " + std::to_string(DescribeResult),
      copy);
  return DescribeResult;
}

GLPaletteHandle RecordingGLPlatform::CreatePalette(const LOGPALETTE* palette) {
  // A scripted failure takes neither an address nor a serial: after one failed call, the first
  // palette that succeeds is still PAL1.
  GLPaletteHandle h = PaletteFails ? nullptr : reinterpret_cast<GLPaletteHandle>(NewHandle("PAL"));
  std::optional<LOGPALETTE> copy;
  if (palette != nullptr) copy = *palette;
  Log("CreatePalette(LOGPALETTE) = " + Name(h), {}, std::move(copy));
  return h;
}

GLPaletteHandle RecordingGLPlatform::SelectPalette(GLDCHandle dc, GLPaletteHandle palette,
                                                   bool forceBackground) {
  Log("SelectPalette(" + Name(dc) + ", " + Name(palette) + ", " + Bool(forceBackground) + ") = null");
  return nullptr;
}

unsigned RecordingGLPlatform::RealizePalette(GLDCHandle dc) {
  Log("RealizePalette(" + Name(dc) + ") = 0");
  return 0;
}

bool RecordingGLPlatform::DeleteObject(GLPaletteHandle object) {
  // The name stays in Names and the address is not handed out again, so a later use of the deleted
  // palette still reads as PAL1 in the log.
  Log("DeleteObject(" + Name(object) + ") = 1");
  return true;
}

bool RecordingGLPlatform::SwapBuffers(GLDCHandle dc) {
  Log("SwapBuffers(" + Name(dc) + ") = 1");
  return true;
}

GLRCHandle RecordingGLPlatform::wglCreateContext(GLDCHandle dc) {
  GLRCHandle rc = ContextFails ? nullptr : reinterpret_cast<GLRCHandle>(NewHandle("RC"));
  Log("wglCreateContext(" + Name(dc) + ") = " + Name(rc));
  return rc;
}

bool RecordingGLPlatform::wglMakeCurrent(GLDCHandle dc, GLRCHandle rc) {
  // Either handle may be null and the call still succeeds; releasing the context reads
  // "wglMakeCurrent(null, null) = 1".
  Log("wglMakeCurrent(" + Name(dc) + ", " + Name(rc) + ") = 1");
  return true;
}

bool RecordingGLPlatform::wglDeleteContext(GLRCHandle rc) {
  Log("wglDeleteContext(" + Name(rc) + ") = 1");
  return true;
}
