// The scene's GL calls, recorded and compared call by call.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "funcion_parser.h"
#include "real48.h"
#include "recording_gl_api.h"
#include "scene_renderer.h"
#include "surface_sampler.h"
#include "view_state.h"

namespace {

GLCall Call(GLOp op, std::array<double, 4> args = {}) { return GLCall{op, args}; }

// Prints whole call lists on failure, one call per line.
::testing::AssertionResult SameCalls(const std::vector<GLCall>& actual,
                                     const std::vector<GLCall>& expected) {
  if (actual == expected) return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure();
  failure << "\nexpected:\n";
  for (const GLCall& c : expected) failure << "  " << ToString(c) << "\n";
  failure << "actual:\n";
  for (const GLCall& c : actual) failure << "  " << ToString(c) << "\n";
  return failure;
}

// Everything a frame issues before the points.
std::vector<GLCall> FramePrefix(const ViewState& v) {
  return {
      Call(GLOp::Clear, {0x4100}),
      Call(GLOp::ClearColor, {0.3f, 0.0f, 0.3f, 0.5f}),
      Call(GLOp::MatrixMode, {0x1700}),
      Call(GLOp::LoadIdentity),
      Call(GLOp::Translatef, {0, 0, double(v.Distance)}),
      Call(GLOp::Rotatef, {90, 1, 0, 0}),
      Call(GLOp::Rotatef, {double(v.RotAngle), double(v.RotX), double(v.RotY), double(v.RotZ)}),
      Call(GLOp::Begin, {0x0000}),
  };
}

// A point store filled by hand; the parser is never run.
class SceneDrawTest : public ::testing::Test {
 protected:
  void Store(int index, Extended x, Extended y, Extended z) {
    sampler->PointX[index] = Real48::FromExtended(x);
    sampler->PointY[index] = Real48::FromExtended(y);
    sampler->PointZ[index] = Real48::FromExtended(z);
  }

  TFuncionParser parser;
  std::unique_ptr<SurfaceSampler> sampler = std::make_unique<SurfaceSampler>(parser);
  ViewState view;
  RecordingGLApi gl;
};

TEST(SceneGLInitTest, EnablesDepthTestAndNothingElse) {
  RecordingGLApi gl;
  SceneGLInit(gl);
  EXPECT_TRUE(SameCalls(gl.Calls, {Call(GLOp::Enable, {0x0B71})}));
}

TEST(SceneResizeTest, SetsPerspectiveThenViewportAndLeavesProjectionSelected) {
  RecordingGLApi gl;
  SceneResize(gl, 289, 225);
  EXPECT_TRUE(SameCalls(gl.Calls, {
                                      Call(GLOp::MatrixMode, {0x1701}),
                                      Call(GLOp::LoadIdentity),
                                      Call(GLOp::Perspective, {30.0, 289.0 / 225.0, 1.0, 100.0}),
                                      Call(GLOp::Viewport, {0, 0, 289, 225}),
                                  }));
}

TEST(SceneResizeTest, ZeroHeightPassesTheDivisionOnUnchanged) {
  struct Case {
    int width, height;
    bool infinite;  // else NaN
  };
  for (const Case c : {Case{289, 0, true}, Case{0, 0, false}}) {
    RecordingGLApi gl;
    SceneResize(gl, c.width, c.height);
    ASSERT_EQ(gl.Calls.size(), 4u);
    const double aspect = gl.Calls[2].Args[1];
    EXPECT_EQ(std::isinf(aspect), c.infinite) << c.width << "x" << c.height;
    EXPECT_EQ(std::isnan(aspect), !c.infinite) << c.width << "x" << c.height;
  }
}

TEST_F(SceneDrawTest, EmptyStoreDrawsBackgroundOnly) {
  for (int count : {0, 1}) {
    gl.Calls.clear();
    sampler->PointCount = count;
    Store(1, 1, 1, 1);  // present but not counted
    SceneDraw(gl, view, *sampler);
    auto expected = FramePrefix(view);
    expected.push_back(Call(GLOp::End));
    EXPECT_TRUE(SameCalls(gl.Calls, expected)) << "PointCount " << count;
  }
}

TEST_F(SceneDrawTest, DrawsStoredPointsInOrderAndNotTheNextEntry) {
  view = ViewState{360, 1, 0, 1, -15};
  Store(1, 2, -2, 5);
  Store(2, -1.5L, 0.25L, -3);
  Store(3, 0, 2, 1e10L);  // colour components outside [0, 1] pass unclamped
  Store(4, 7, 7, 7);      // the entry PointCount points at: not drawn
  sampler->PointCount = 4;
  SceneDraw(gl, view, *sampler);

  auto expected = FramePrefix(view);
  for (auto p : {std::array<double, 3>{2, -2, 5}, {-1.5, 0.25, -3}, {0, 2, 1e10}}) {
    expected.push_back(
        Call(GLOp::Color3f, {double(float(p[0] + 0.5)), double(float(p[1])), double(float(p[2]))}));
    expected.push_back(Call(GLOp::Vertex3f, {double(float(p[0])), double(float(p[1])),
                                             double(float(p[2]))}));
  }
  expected.push_back(Call(GLOp::End));
  EXPECT_TRUE(SameCalls(gl.Calls, expected));
}

TEST_F(SceneDrawTest, RedComponentIsRoundedOnceFromExtended) {
  // X = 2^-25 + 2^-60: X + 0.5 is exact in Extended and, rounded once, gives
  // the float just above 0.5. Rounded to double first it would become the
  // tie 0.5 + 2^-25 and then 0.5.
  const Extended x = std::ldexp(1.0L, -25) + std::ldexp(1.0L, -60);
  Store(1, x, 0, 0);
  sampler->PointCount = 2;
  SceneDraw(gl, view, *sampler);
  ASSERT_EQ(gl.Calls.size(), FramePrefix(view).size() + 3);
  const GLCall& colour = gl.Calls[FramePrefix(view).size()];
  ASSERT_EQ(colour.Op, GLOp::Color3f);
  EXPECT_EQ(colour.Args[0], double(std::nextafter(0.5f, 1.0f)));
}

TEST_F(SceneDrawTest, NullAxisIsStillIssued) {
  view = ViewState{40, 0, 0, 0, -10};
  sampler->PointCount = 0;
  SceneDraw(gl, view, *sampler);
  ASSERT_GE(gl.Calls.size(), 7u);
  EXPECT_EQ(gl.Calls[6], Call(GLOp::Rotatef, {40, 0, 0, 0}));
}

TEST(AdvanceRotationTest, StepsByTenAndWrapsPast360) {
  struct Case {
    int before, after;
  };
  for (const Case c : {Case{0, 10}, Case{10, 20}, Case{350, 360}, Case{360, 0}, Case{355, 0}}) {
    ViewState v;
    v.RotAngle = c.before;
    AdvanceRotation(v);
    EXPECT_EQ(v.RotAngle, c.after) << "from " << c.before;
  }
}

TEST(AdvanceRotationTest, AFullTurnTakes37Steps) {
  ViewState v;
  std::vector<int> seen;
  for (int i = 0; i < 37; ++i) {
    AdvanceRotation(v);
    seen.push_back(v.RotAngle);
  }
  EXPECT_EQ(seen[34], 350);
  EXPECT_EQ(seen[35], 360);
  EXPECT_EQ(seen[36], 0);
}

}  // namespace
