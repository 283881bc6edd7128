#pragma once
// The GLApi that calls OpenGL and GLU on whatever context is current.

#include "gl_api.h"

class OpenGLApi final : public GLApi {
 public:
  void Enable(std::uint32_t cap) override;
  void MatrixMode(std::uint32_t mode) override;
  void LoadIdentity() override;
  void Viewport(std::int32_t x, std::int32_t y, std::int32_t width,
                std::int32_t height) override;
  void Clear(std::uint32_t mask) override;
  void ClearColor(float red, float green, float blue, float alpha) override;
  void Translatef(float x, float y, float z) override;
  void Rotatef(float angle, float x, float y, float z) override;
  void Begin(std::uint32_t mode) override;
  void Color3f(float red, float green, float blue) override;
  void Vertex3f(float x, float y, float z) override;
  void End() override;
  void PointSize(float size) override;
  void Perspective(double fovy, double aspect, double zNear, double zFar) override;
};
