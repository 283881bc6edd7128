#pragma once
// A platform layer for tests: it records every call with its arguments, in
// order, and answers with scripted results. Handles are named by kind and
// serial number (W1, DC1, RC1, PAL1, and PS1 for paint records) so that a
// sequence reads as text; a window handle, which the toolkit makes, is named
// when the platform first sees it.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "gl_platform.h"

class RecordingGLPlatform : public gdi::GLPlatform {
 public:
  using LOGPALETTE = gdi::LOGPALETTE;
  using PIXELFORMATDESCRIPTOR = gdi::PIXELFORMATDESCRIPTOR;

  struct Call {
    std::string text;                          // "Name(arg, ...) = result"
    std::optional<PIXELFORMATDESCRIPTOR> pfd;  // the descriptor as passed (as filled, for Describe)
    std::optional<LOGPALETTE> palette;         // the palette block passed to CreatePalette
  };

  RecordingGLPlatform();

  // Scripted answers.
  int ChooseResult = 1;              // format index ChoosePixelFormat gives (0: none)
  PIXELFORMATDESCRIPTOR Described;   // what DescribePixelFormat writes
  int DescribeResult = 1;            // what DescribePixelFormat returns
  bool ContextFails = false;         // wglCreateContext gives null
  bool PaletteFails = false;         // CreatePalette gives null

  // The log: platform calls, and whatever the test notes in between.
  std::vector<Call> Calls;
  void Note(const std::string& text) { Calls.push_back({text, {}, {}}); }
  std::vector<std::string> Texts() const;
  void Clear() { Calls.clear(); }
  // The calls whose text starts with name.
  std::vector<Call> CallsTo(const std::string& name) const;

  // The name a handle was given ("null" for none, "?" for one never handed out).
  std::string Name(const void* handle) const;

#define RECORDING_GL_PLATFORM_OVERRIDE(Result, Name, Parameters) Result Name Parameters override;
  GDI_PLATFORM_CALLS(RECORDING_GL_PLATFORM_OVERRIDE)
#undef RECORDING_GL_PLATFORM_OVERRIDE

 private:
  // Hands out a fresh fake handle named prefix + serial.
  std::uintptr_t NewHandle(const std::string& prefix);
  // The name of a record the platform does not make, given at first sight.
  std::string NameAtFirstSight(const void* record, const std::string& prefix);
  void Log(std::string text, std::optional<PIXELFORMATDESCRIPTOR> pfd = {},
           std::optional<LOGPALETTE> palette = {});

  std::map<std::uintptr_t, std::string> Names;
  std::map<std::string, int> Serials;
  std::map<std::uintptr_t, std::uintptr_t> DeviceContexts;  // window -> its DC
  std::uintptr_t NextHandle = 0x1000;
};
