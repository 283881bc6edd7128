#include "fixed_function_matrices.h"

#include <cmath>
#include <numbers>

#include "exact_math.h"
#include "extended.h"
#include "gl_api.h"

namespace {

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

}  // namespace

// The core's functions are correctly rounded in Extended: rounded once more
// to double they are a system's library's result but for the rarest ties,
// and the same everywhere.
double DegreesSine(double degrees) { return static_cast<double>(Sine(Extended(Radians(degrees)))); }
double DegreesCosine(double degrees) {
  return static_cast<double>(Cosine(Extended(Radians(degrees))));
}

FixedFunctionMatrices::Matrix& FixedFunctionMatrices::Current() {
  return Mode == glc::PROJECTION ? FProjection : FModelview;
}

void FixedFunctionMatrices::MultMatrix(const Matrix& m) {
  Matrix& c = Current();
  c = Product(c, m);
}

FixedFunctionMatrices::Matrix FixedFunctionMatrices::Product(const Matrix& a, const Matrix& b) {
  Matrix product{};
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 4; ++row) {
      float sum = a[row] * b[col * 4];
      for (int k = 1; k < 4; ++k) sum += a[k * 4 + row] * b[col * 4 + k];
      product[col * 4 + row] = sum;
    }
  return product;
}

void FixedFunctionMatrices::Translate(float x, float y, float z) {
  Matrix m = Identity;
  m[12] = x;
  m[13] = y;
  m[14] = z;
  MultMatrix(m);
}

// A turn about one axis has its sine and cosine alone; any other axis is
// normalised first, and a near-zero one leaves the matrix as it is (as Mesa
// does with the axis (0, 0, 0)).
void FixedFunctionMatrices::Rotate(float angle, float x, float y, float z) {
  const auto s = static_cast<float>(DegreesSine(angle));
  const auto c = static_cast<float>(DegreesCosine(angle));
  Matrix m = Identity;
  // The element at row r, column k.
  auto at = [&m](int r, int k) -> float& { return m[k * 4 + r]; };
  if (x == 0 && y == 0 && z != 0) {
    at(0, 0) = c;
    at(1, 1) = c;
    at(0, 1) = z < 0 ? s : -s;
    at(1, 0) = z < 0 ? -s : s;
  } else if (x == 0 && z == 0 && y != 0) {
    at(0, 0) = c;
    at(2, 2) = c;
    at(0, 2) = y < 0 ? -s : s;
    at(2, 0) = y < 0 ? s : -s;
  } else if (y == 0 && z == 0 && x != 0) {
    at(1, 1) = c;
    at(2, 2) = c;
    at(1, 2) = x < 0 ? s : -s;
    at(2, 1) = x < 0 ? -s : s;
  } else {
    // The square root is IEEE's correctly rounded one on every system.
    const float length = std::sqrt(x * x + y * y + z * z);
    if (length <= 1.0e-4f) return;
    x /= length;
    y /= length;
    z /= length;
    const float t = 1.0f - c;
    at(0, 0) = t * x * x + c;
    at(0, 1) = t * x * y - z * s;
    at(0, 2) = t * z * x + y * s;
    at(1, 0) = t * x * y + z * s;
    at(1, 1) = t * y * y + c;
    at(1, 2) = t * y * z - x * s;
    at(2, 0) = t * z * x - y * s;
    at(2, 1) = t * y * z + x * s;
    at(2, 2) = t * z * z + c;
  }
  MultMatrix(m);
}

void FixedFunctionMatrices::Perspective(double fovy, double aspect, double zNear, double zFar) {
  const double half = fovy / 2;
  const double cotangent = DegreesCosine(half) / DegreesSine(half);
  const double depth = zFar - zNear;
  Matrix m{};
  m[0] = static_cast<float>(cotangent / aspect);
  m[5] = static_cast<float>(cotangent);
  m[10] = static_cast<float>(-(zFar + zNear) / depth);
  m[11] = -1;
  m[14] = static_cast<float>(-2 * zNear * zFar / depth);
  MultMatrix(m);
}
