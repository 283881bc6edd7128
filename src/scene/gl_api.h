#pragma once
// GLApi: the fixed-function OpenGL 1.1 and GLU calls the scene is drawn with,
// behind an interface, so that the same drawing code runs on a real context
// (OpenGLApi) or is recorded call by call (RecordingGLApi).

#include <cstdint>

// The enumerants the scene passes, with their OpenGL values. They live in a
// namespace of their own so that this header never clashes with the GL
// header's macros of the same meaning.
namespace glc {
inline constexpr std::uint32_t DEPTH_TEST = 0x0B71;
inline constexpr std::uint32_t MODELVIEW = 0x1700;
inline constexpr std::uint32_t PROJECTION = 0x1701;
inline constexpr std::uint32_t POINTS = 0x0000;
inline constexpr std::uint32_t DEPTH_BUFFER_BIT = 0x00000100;
inline constexpr std::uint32_t COLOR_BUFFER_BIT = 0x00004000;
}  // namespace glc

class GLApi {
 public:
  virtual ~GLApi() = default;

  virtual void Enable(std::uint32_t cap) = 0;
  virtual void MatrixMode(std::uint32_t mode) = 0;
  virtual void LoadIdentity() = 0;
  virtual void Viewport(std::int32_t x, std::int32_t y, std::int32_t width,
                        std::int32_t height) = 0;
  virtual void Clear(std::uint32_t mask) = 0;
  virtual void ClearColor(float red, float green, float blue, float alpha) = 0;
  virtual void Translatef(float x, float y, float z) = 0;
  virtual void Rotatef(float angle, float x, float y, float z) = 0;
  virtual void Begin(std::uint32_t mode) = 0;
  virtual void Color3f(float red, float green, float blue) = 0;
  virtual void Vertex3f(float x, float y, float z) = 0;
  virtual void End() = 0;
  virtual void PointSize(float size) = 0;
  // GLU's gluPerspective.
  virtual void Perspective(double fovy, double aspect, double zNear, double zFar) = 0;
};
