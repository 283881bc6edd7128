#include "scene_renderer.h"

#include <algorithm>
#include <cmath>

#include "extended.h"
#include "fpu_control.h"

void AdvanceRotation(ViewState& view) {
  view.RotAngle += RotationStep;
  if (view.RotAngle > 360) view.RotAngle = 0;
}

void SceneGLInit(GLApi& gl) { gl.Enable(glc::DEPTH_TEST); }

void SceneResize(GLApi& gl, int width, int height) {
  gl.MatrixMode(glc::PROJECTION);
  gl.LoadIdentity();
  // The aspect is divided in floating point: a zero height gives an infinite
  // (or, with a zero width too, invalid) aspect, passed on unchanged.
  gl.Perspective(FieldOfView, static_cast<double>(width) / static_cast<double>(height), NearPlane,
                 FarPlane);
  gl.Viewport(0, 0, width, height);
}

int ScenePointSize(double pixelRatio) {
  return std::max(1, static_cast<int>(std::lround(pixelRatio)));
}

void SceneStartFrame(GLApi& gl, const ViewState& view) {
  // The clear comes before the clear colour is set, so each frame is cleared
  // with the colour the frame before it set: the first frame of a new context
  // gets OpenGL's initial black, every later one the dark purple.
  gl.Clear(glc::COLOR_BUFFER_BIT | glc::DEPTH_BUFFER_BIT);
  gl.ClearColor(SceneBackground[0], SceneBackground[1], SceneBackground[2],
                SceneBackground[3]);
  gl.MatrixMode(glc::MODELVIEW);
  gl.LoadIdentity();
  gl.Translatef(0, 0, static_cast<float>(view.Distance));
  // A fixed +90 degree turn about X stands the surface up: with no variable
  // turn, a larger Z is drawn lower and a larger Y nearer to the eye.
  gl.Rotatef(90, 1, 0, 0);
  gl.Rotatef(static_cast<float>(view.RotAngle), static_cast<float>(view.RotX),
             static_cast<float>(view.RotY), static_cast<float>(view.RotZ));
}

void SceneDraw(GLApi& gl, const ViewState& view, const SurfaceSampler& points,
               const PointMarks* marks) {
  // The colour sums below need full 64-bit precision, whatever a driver
  // did to the control word.
  FpuControlScope fpu;
  SceneStartFrame(gl, view);
  gl.Begin(glc::POINTS);
  for (std::int32_t i = 1; i <= points.PointCount - 1; ++i) {
    const Extended x = points.PointX[i].ToExtended();
    const Extended y = points.PointY[i].ToExtended();
    const Extended z = points.PointZ[i].ToExtended();
    if (marks != nullptr && marks->IsMarked(i)) {
      gl.Color3f(marks->Colour[0] / 255.0f, marks->Colour[1] / 255.0f, marks->Colour[2] / 255.0f);
    } else {
      const PointColor colour = ScenePointColor(x, y, z);
      gl.Color3f(colour.Red, colour.Green, colour.Blue);
    }
    gl.Vertex3f(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
  }
  gl.End();
}
