#pragma once
// The GLApi that draws in memory, with no OpenGL at all: surfaxo-eval's
// pictures, whose bytes so depend on the points and the view alone, on every
// system and build. The matrices are kept as the fixed-function pipeline
// keeps them (FixedFunctionMatrices); a point covers the pixels whose centres
// lie within half the point size of its window position (a lone pixel is the
// one whose square holds the position, its left and lower edges included),
// the position taken as the window's GL takes it: mapped by the viewport with
// fused multiply-adds and snapped to 1/256 of a pixel. A nearer point hides
// a farther one through a 24-bit depth buffer, the first drawn winning a tie
// (GL_LESS). So the pictures show every point on the very pixel the window's
// panel shows it on.
//
// Its arithmetic is IEEE single and double precision, one rounding per
// operation (built without the compiler's own contraction into fused
// multiply-adds and, on 32-bit x86, with SSE rather than the x87), its
// sines, cosines and fused multiply-adds its own, so every processor,
// compiler and C library gives the same bits.

#include <cstdint>
#include <vector>

#include "fixed_function_matrices.h"
#include "gl_api.h"
#include "scene_renderer.h"

class SoftwareGLApi final : public GLApi {
 public:
  // A width x height frame, each side at least 1: black (OpenGL's initial
  // clear colour), its depth buffer at the far plane, the viewport the whole
  // frame. Throws std::bad_alloc when the frame does not fit in memory.
  SoftwareGLApi(int width, int height);

  void Enable(std::uint32_t cap) override;
  void MatrixMode(std::uint32_t mode) override { Matrices.MatrixMode(mode); }
  void LoadIdentity() override { Matrices.LoadIdentity(); }
  void Viewport(std::int32_t x, std::int32_t y, std::int32_t width,
                std::int32_t height) override;
  void Clear(std::uint32_t mask) override;
  void ClearColor(float red, float green, float blue, float alpha) override;
  void Translatef(float x, float y, float z) override { Matrices.Translate(x, y, z); }
  void Rotatef(float angle, float x, float y, float z) override {
    Matrices.Rotate(angle, x, y, z);
  }
  void Begin(std::uint32_t mode) override;
  // The colour of the points that follow, each component clamped and
  // rounded to 8 bits by ColourByte.
  void Color3f(float red, float green, float blue) override;
  void Vertex3f(float x, float y, float z) override;
  void End() override { InPoints = false; }
  void PointSize(float size) override;
  void Perspective(double fovy, double aspect, double zNear, double zFar) override {
    Matrices.Perspective(fovy, aspect, zNear, zFar);
  }

  // The colour of the points that follow, given as the bytes a picture
  // stores: for points coloured otherwise than by Color3f.
  void Colour(RgbBytes colour) { FColour = colour; }

  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  // The frame as 8-bit RGB triples, top row first.
  const std::vector<std::uint8_t>& Rgb() const { return Frame; }

 private:
  int FWidth;
  int FHeight;
  FixedFunctionMatrices Matrices;
  FixedFunctionMatrices::Matrix Transform = FixedFunctionMatrices::Identity;  // taken at Begin
  bool DepthTest = false;
  bool InPoints = false;
  float ClearRgb[3] = {0, 0, 0};
  RgbBytes FColour = {255, 255, 255};  // OpenGL's initial colour
  int Size = 1;                        // a point's side in pixels
  // glViewport's mapping of x and y, as Mesa keeps it: window = ndc * scale
  // + offset.
  float ScaleX, ScaleY, OffsetX, OffsetY;
  std::vector<std::uint8_t> Frame;   // RGB, top row first
  std::vector<std::uint32_t> Depth;  // 24-bit depths, top row first
};

// a * b + c rounded once to single precision, as a fused multiply-add does.
// Computed here rather than by the C library's fmaf, so that no system's
// library can make it differ.
float FusedMultiplyAdd(float a, float b, float c);
