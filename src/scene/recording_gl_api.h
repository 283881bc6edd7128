#pragma once
// A GLApi that draws nothing and keeps every call with its arguments, in
// order, so that a frame can be compared call by call with what it should be.

#include <array>
#include <string>
#include <vector>

#include "gl_api.h"

enum class GLOp {
  Enable,
  MatrixMode,
  LoadIdentity,
  Viewport,
  Clear,
  ClearColor,
  Translatef,
  Rotatef,
  Begin,
  Color3f,
  Vertex3f,
  End,
  PointSize,
  Perspective,
};

// One call. Every argument type the seam uses (32-bit integers, floats,
// doubles) converts to double without loss, so one array holds them all;
// unused slots stay 0.
struct GLCall {
  GLOp Op = GLOp::End;
  std::array<double, 4> Args{};

  friend bool operator==(const GLCall&, const GLCall&) = default;
};

// "glRotatef(90, 1, 0, 0)": the OpenGL name and the arguments in full precision.
std::string ToString(const GLCall& call);

class RecordingGLApi final : public GLApi {
 public:
  std::vector<GLCall> Calls;

  void Enable(std::uint32_t cap) override { Add(GLOp::Enable, {double(cap)}); }
  void MatrixMode(std::uint32_t mode) override { Add(GLOp::MatrixMode, {double(mode)}); }
  void LoadIdentity() override { Add(GLOp::LoadIdentity, {}); }
  void Viewport(std::int32_t x, std::int32_t y, std::int32_t width,
                std::int32_t height) override {
    Add(GLOp::Viewport, {double(x), double(y), double(width), double(height)});
  }
  void Clear(std::uint32_t mask) override { Add(GLOp::Clear, {double(mask)}); }
  void ClearColor(float red, float green, float blue, float alpha) override {
    Add(GLOp::ClearColor, {red, green, blue, alpha});
  }
  void Translatef(float x, float y, float z) override { Add(GLOp::Translatef, {x, y, z}); }
  void Rotatef(float angle, float x, float y, float z) override {
    Add(GLOp::Rotatef, {angle, x, y, z});
  }
  void Begin(std::uint32_t mode) override { Add(GLOp::Begin, {double(mode)}); }
  void Color3f(float red, float green, float blue) override {
    Add(GLOp::Color3f, {red, green, blue});
  }
  void Vertex3f(float x, float y, float z) override { Add(GLOp::Vertex3f, {x, y, z}); }
  void End() override { Add(GLOp::End, {}); }
  void PointSize(float size) override { Add(GLOp::PointSize, {size}); }
  void Perspective(double fovy, double aspect, double zNear, double zFar) override {
    Add(GLOp::Perspective, {fovy, aspect, zNear, zFar});
  }

 private:
  void Add(GLOp op, std::array<double, 4> args) { Calls.push_back(GLCall{op, args}); }
};
