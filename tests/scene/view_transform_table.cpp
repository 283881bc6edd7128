// Prints the window's view transform for a table of views, each matrix as
// the bits of its sixteen floats, for view_transform_check.js to hold the
// share page's script (src/scene/view_transform.js) to. The first line is
//   projection FIELD_OF_VIEW NEAR FAR       the view's numbers, as a page gets them
// and each other one of
//   rotate ANGLE X Y Z : BITS...            glRotatef's matrix alone
//   perspective FOVY ASPECT NEAR FAR : BITS...   gluPerspective's alone
//   scene WIDTH HEIGHT DISTANCE ANGLE X Y Z : BITS...   the scene's whole transform
// every number printed so that it reads back as the same double.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "fixed_function_matrices.h"
#include "recording_gl_api.h"
#include "scene_renderer.h"

namespace {

void PrintBits(const FixedFunctionMatrices::Matrix& m) {
  std::printf(" :");
  for (const float v : m) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    std::printf(" %08x", static_cast<unsigned>(bits));
  }
  std::printf("\n");
}

// The matrices the scene's calls build, as every renderer without a
// fixed-function pipeline keeps them.
FixedFunctionMatrices Replay(const RecordingGLApi& gl) {
  FixedFunctionMatrices matrices;
  for (const GLCall& call : gl.Calls) {
    const auto& a = call.Args;
    const auto f = [&a](int i) { return static_cast<float>(a[i]); };
    switch (call.Op) {
      case GLOp::MatrixMode: matrices.MatrixMode(static_cast<std::uint32_t>(a[0])); break;
      case GLOp::LoadIdentity: matrices.LoadIdentity(); break;
      case GLOp::Translatef: matrices.Translate(f(0), f(1), f(2)); break;
      case GLOp::Rotatef: matrices.Rotate(f(0), f(1), f(2), f(3)); break;
      case GLOp::Perspective: matrices.Perspective(a[0], a[1], a[2], a[3]); break;
      default: break;
    }
  }
  return matrices;
}

// The axes the page's three check boxes give, and some no box gives: the
// negative ones and a long one take the other branches of a turn.
constexpr int Axes[][3] = {{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}, {0, 1, 1},
                           {1, 0, 1}, {1, 1, 0}, {1, 1, 1}, {0, 0, -1}, {0, -1, 0},
                           {-1, 0, 0}, {-1, 2, -3}};
// Canvas sizes in device pixels: the window's panel and surfaxo-eval's
// sizes at device pixel ratios 1, 1.25, 1.5, 2 and 3, square, tall and wide.
constexpr int Sizes[][2] = {{289, 225}, {361, 281}, {434, 338}, {578, 450}, {867, 675},
                            {320, 240}, {301, 199}, {100, 100}, {225, 289}, {1920, 1080}};

}  // namespace

int main() {
  std::printf("projection %.17g %.17g %.17g\n", FieldOfView, NearPlane, FarPlane);
  // Every whole degree of a turn, and a few more, about every axis: the
  // angles a page turns by (a drag's whole degrees, the animation's steps).
  for (int angle = -360; angle <= 720; ++angle)
    for (const auto& axis : Axes) {
      FixedFunctionMatrices matrices;
      matrices.Rotate(static_cast<float>(angle), static_cast<float>(axis[0]),
                      static_cast<float>(axis[1]), static_cast<float>(axis[2]));
      std::printf("rotate %d %d %d %d", angle, axis[0], axis[1], axis[2]);
      PrintBits(matrices.Modelview());
    }
  // The view's projection at every size, and at other fields of view and
  // planes, whose halves and products are not exact.
  constexpr double Planes[][2] = {{NearPlane, FarPlane}, {0.1, 1000}, {0.3, 7.7}};
  for (const double fovy : {FieldOfView, 1.0, 45.0, 60.0, 77.7, 90.0, 179.0})
    for (const auto& planes : Planes)
      for (const auto& size : Sizes) {
        const double aspect = static_cast<double>(size[0]) / size[1];
        FixedFunctionMatrices matrices;
        matrices.Perspective(fovy, aspect, planes[0], planes[1]);
        std::printf("perspective %.17g %.17g %.17g %.17g", fovy, aspect, planes[0], planes[1]);
        PrintBits(matrices.Modelview());
      }
  // The whole transform: at every size, and at every distance Distancia has
  // on the panel's size; the animation's angles and some a drag reaches;
  // every axis.
  const ViewState start;
  for (const auto& size : Sizes)
    for (std::int32_t distance = DistanceFar; distance <= DistanceNear; ++distance) {
      if (distance != start.Distance && &size != &Sizes[0]) continue;
      for (std::int32_t angle = 0; angle <= 360; angle += angle % 10 == 0 ? 7 : 3)
        for (const auto& axis : Axes) {
          const ViewState view{angle, axis[0], axis[1], axis[2], distance};
          RecordingGLApi gl;
          SceneResize(gl, size[0], size[1]);
          SceneStartFrame(gl, view);
          std::printf("scene %d %d %d %d %d %d %d", size[0], size[1], distance, angle, axis[0],
                      axis[1], axis[2]);
          PrintBits(Replay(gl).Transform());
        }
    }
  return 0;
}
