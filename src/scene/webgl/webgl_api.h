#pragma once
// The GLApi over WebGL (OpenGL ES 2), for the browser: WebGL has no fixed
// function, so the two matrices, glRotatef, gluPerspective and the points
// between Begin and End are kept here, and End draws them with a small
// shader (webgl/points.vert and points.frag) in one call. Draws on whatever
// WebGL context is current; its program and buffer are made on first use in
// each context.

#include <array>
#include <vector>

#include "fixed_function_matrices.h"
#include "gl_api.h"

class WebGLApi final : public GLApi {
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

 private:
  void PrepareProgram();

  FixedFunctionMatrices Matrices;
  std::array<float, 3> FColour{1, 1, 1};
  float FPointSize = 1;
  std::array<float, 4> FViewport{0, 0, 1, 1};  // x, y, width, height
  bool FInPoints = false;
  std::vector<float> FVertices;  // x, y, z, red, green, blue per point
  // What is made in the current context: its id, the program, its buffer.
  int FContext = 0;
  unsigned FProgram = 0;
  unsigned FBuffer = 0;
};
