#pragma once
// The projection and modelview matrices of OpenGL's fixed-function pipeline,
// kept where there is no fixed function to keep them: in WebGL, which has
// none, and in the software renderer. In single precision and multiplied as
// Mesa's fixed-function pipeline does, so that their pictures agree with a
// real context's. Their sines and cosines come from the core's correctly
// rounded functions, not from the C library, so that every system gives
// every matrix the same bits. The share page, which runs no C++, has these
// rules in script (view_transform.js): a change here is made there too, and
// the test view_transform_in_script holds the two to the same bits.

#include <array>
#include <cstdint>

class FixedFunctionMatrices {
 public:
  using Matrix = std::array<float, 16>;  // column-major, as OpenGL keeps it
  static constexpr Matrix Identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  // glMatrixMode: which matrix the calls below change (glc::PROJECTION or
  // glc::MODELVIEW; any other mode is taken as the modelview).
  void MatrixMode(std::uint32_t mode) { Mode = mode; }
  void LoadIdentity() { Current() = Identity; }
  void Translate(float x, float y, float z);
  // glRotatef: angle degrees about (x, y, z).
  void Rotate(float angle, float x, float y, float z);
  // gluPerspective: computed in double, multiplied in as single.
  void Perspective(double fovy, double aspect, double zNear, double zFar);

  const Matrix& Projection() const { return FProjection; }
  const Matrix& Modelview() const { return FModelview; }
  // Projection times modelview: the one matrix a vertex is transformed by.
  Matrix Transform() const { return Product(FProjection, FModelview); }

  // a times b, each element a sum of four single-precision products.
  static Matrix Product(const Matrix& a, const Matrix& b);

 private:
  Matrix& Current();
  // The selected matrix multiplied on the right by m.
  void MultMatrix(const Matrix& m);

  std::uint32_t Mode = 0x1700;  // GL_MODELVIEW, OpenGL's initial mode
  Matrix FProjection = Identity;
  Matrix FModelview = Identity;
};

// The sine and cosine of an angle in degrees, as the nearest doubles to those
// of its radians (degrees * pi / 180 in double): the same on every system.
double DegreesSine(double degrees);
double DegreesCosine(double degrees);
