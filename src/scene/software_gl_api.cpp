#include "software_gl_api.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "drawn_points.h"

namespace {

constexpr std::uint32_t FarDepth = 0xFFFFFF;  // the depth buffer's clear value, 1.0
// Sub-pixel precision: the window's GL (Mesa) snaps positions to 1/256 of a
// pixel before it decides which pixels a point covers. Taken exactly, 0.75 %
// of the points would land a pixel away from where the window shows them.
constexpr double SubpixelSteps = 256;

// A window depth in [0, 1] as a 24-bit depth buffer holds it: the nearest step.
std::uint32_t DepthStep(float depth) {
  return static_cast<std::uint32_t>(std::lround(static_cast<double>(depth) * FarDepth));
}

// A window coordinate on the grid of SubpixelSteps a pixel that the window's
// rasterizer places vertices on: the nearest step, a half step away from
// zero. In double, where a float times a power of two is exact.
double OnSubpixelGrid(float window) {
  const double steps = static_cast<double>(window) * SubpixelSteps;
  return std::copysign(std::floor(std::abs(steps) + 0.5), steps) / SubpixelSteps;
}

// The first of size pixels along an axis whose centres (i + 1/2) lie within
// size / 2 of the snapped position p: centres in (p - size / 2, p + size / 2],
// so the smallest i with i + 1/2 > p - size / 2, floor(p - (size - 1) / 2).
// A lone pixel is the one whose square holds p, its lower edge included.
long FirstPixel(double p, int size) { return static_cast<long>(std::floor(p - (size - 1) * 0.5)); }

}  // namespace

// The product is exact in double; the double sum is off the true value by
// error (an exact two-sum), which decides the one case where rounding the sum
// to single would round twice: a sum exactly halfway between two singles.
float FusedMultiplyAdd(float a, float b, float c) {
  const double product = static_cast<double>(a) * static_cast<double>(b);
  const double sum = product + static_cast<double>(c);
  const double back = sum - product;
  const double error = (product - (sum - back)) + (static_cast<double>(c) - back);
  const float rounded = static_cast<float>(sum);
  if (error == 0 || static_cast<double>(rounded) == sum) return rounded;
  const float other = std::nextafter(rounded, sum > static_cast<double>(rounded) ? HUGE_VALF : -HUGE_VALF);
  if (sum != (static_cast<double>(rounded) + static_cast<double>(other)) / 2) return rounded;
  const float larger = std::max(rounded, other), smaller = std::min(rounded, other);
  return error > 0 ? larger : smaller;
}

SoftwareGLApi::SoftwareGLApi(int width, int height)
    : FWidth(std::max(1, width)),
      FHeight(std::max(1, height)),
      Frame(static_cast<std::size_t>(FWidth) * static_cast<std::size_t>(FHeight) * 3, 0),
      Depth(static_cast<std::size_t>(FWidth) * static_cast<std::size_t>(FHeight), FarDepth) {
  Viewport(0, 0, FWidth, FHeight);
}

void SoftwareGLApi::Enable(std::uint32_t cap) {
  if (cap == glc::DEPTH_TEST) DepthTest = true;
}

void SoftwareGLApi::Viewport(std::int32_t x, std::int32_t y, std::int32_t width,
                             std::int32_t height) {
  ScaleX = static_cast<float>(width) * 0.5f;
  ScaleY = static_cast<float>(height) * 0.5f;
  OffsetX = static_cast<float>(x) + ScaleX;
  OffsetY = static_cast<float>(y) + ScaleY;
}

void SoftwareGLApi::Clear(std::uint32_t mask) {
  if ((mask & glc::COLOR_BUFFER_BIT) != 0) {
    const RgbBytes colour = {ColourByte(ClearRgb[0]), ColourByte(ClearRgb[1]),
                             ColourByte(ClearRgb[2])};
    for (std::size_t i = 0; i < Frame.size(); i += 3) {
      std::copy(colour.begin(), colour.end(), Frame.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  if ((mask & glc::DEPTH_BUFFER_BIT) != 0) std::fill(Depth.begin(), Depth.end(), FarDepth);
}

// The frame has no alpha channel: alpha is never seen.
void SoftwareGLApi::ClearColor(float red, float green, float blue, float) {
  ClearRgb[0] = red;
  ClearRgb[1] = green;
  ClearRgb[2] = blue;
}

void SoftwareGLApi::Begin(std::uint32_t mode) {
  // Only points are drawn; other primitives draw nothing.
  InPoints = mode == glc::POINTS;
  Transform = Matrices.Transform();
}

void SoftwareGLApi::Color3f(float red, float green, float blue) {
  FColour = {ColourByte(red), ColourByte(green), ColourByte(blue)};
}

void SoftwareGLApi::PointSize(float size) {
  // A point's size is rounded to whole pixels, at least one, as OpenGL does
  // for points without antialiasing. The comparison lets NaN give one.
  Size = size >= 1.5f ? static_cast<int>(std::lround(std::min(size, 8192.0f))) : 1;
}

void SoftwareGLApi::Vertex3f(float px, float py, float pz) {
  if (!InPoints) return;
  const auto& m = Transform;
  // Column by column, as the fixed-function pipeline multiplies.
  const float cx = m[0] * px + m[4] * py + m[8] * pz + m[12];
  const float cy = m[1] * px + m[5] * py + m[9] * pz + m[13];
  const float cz = m[2] * px + m[6] * py + m[10] * pz + m[14];
  const float cw = m[3] * px + m[7] * py + m[11] * pz + m[15];
  // A point whose position lies outside the view volume is not drawn at all.
  // The comparisons are written so that NaN fails them.
  if (!(cw > 0) || !(std::abs(cx) <= cw) || !(std::abs(cy) <= cw) || !(std::abs(cz) <= cw)) {
    return;
  }
  const float inverse = 1.0f / cw;
  // The viewport's mapping as Mesa applies it, one fused multiply-add an
  // axis. Its rows run from the top of the frame, so y is mapped and snapped
  // top down (a position half a step off the grid so goes down the picture,
  // as one in x goes right), then counted from the bottom as OpenGL does.
  const double column = OnSubpixelGrid(FusedMultiplyAdd(cx * inverse, ScaleX, OffsetX));
  const double fromTop = OnSubpixelGrid(
      FusedMultiplyAdd(cy * inverse, -ScaleY, static_cast<float>(FHeight) - OffsetY));
  const double row = static_cast<double>(FHeight) - fromTop;
  const std::uint32_t depth = DepthStep(cz * inverse * 0.5f + 0.5f);
  const long firstColumn = FirstPixel(column, Size), firstRow = FirstPixel(row, Size);
  const long left = std::max(firstColumn, 0L);
  const long right = std::min(firstColumn + Size, static_cast<long>(FWidth));
  const long bottom = std::max(firstRow, 0L);
  const long top = std::min(firstRow + Size, static_cast<long>(FHeight));
  // OpenGL counts rows from the bottom, the frame from the top.
  for (long y = bottom; y < top; ++y) {
    const std::size_t line = static_cast<std::size_t>(FHeight - 1 - y) * static_cast<std::size_t>(FWidth);
    for (long x = left; x < right; ++x) {
      const std::size_t pixel = line + static_cast<std::size_t>(x);
      if (DepthTest) {
        if (!(depth < Depth[pixel])) continue;
        Depth[pixel] = depth;
      }
      std::copy(FColour.begin(), FColour.end(), Frame.begin() + static_cast<std::ptrdiff_t>(pixel * 3));
    }
  }
}
