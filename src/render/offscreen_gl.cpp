// What every platform's off-screen context shares: reading the frame back.
#include "offscreen_gl.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstddef>

std::vector<std::uint8_t> OffscreenGL::ReadRgbTopDown() const {
  const std::size_t row = static_cast<std::size_t>(FWidth) * 3;
  std::vector<std::uint8_t> rgb(row * static_cast<std::size_t>(FHeight));
  glFinish();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, FWidth, FHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  if (RowsTopDown) return rgb;
  // Rows swapped in place: a large frame is not held twice.
  for (int top = 0, bottom = FHeight - 1; top < bottom; ++top, --bottom) {
    std::swap_ranges(rgb.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(top)),
                     rgb.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(top + 1)),
                     rgb.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(bottom)));
  }
  return rgb;
}
