#pragma once
// The view settings of the scene: how far it is turned, about which axis, and
// how far from the eye it sits.

#include <cstdint>

// The view's fixed numbers, written once here: the window's controls,
// surfaxo-eval's options and its page take them from here.
inline constexpr std::int32_t DistanceFar = -15;  // Distancia's range: farthest
inline constexpr std::int32_t DistanceNear = 0;   // and nearest
inline constexpr std::int32_t RotationStep = 10;  // degrees an animation step turns
// The projection: the vertical field of view in degrees, the near and far planes.
inline constexpr double FieldOfView = 30.0;
inline constexpr double NearPlane = 1.0;
inline constexpr double FarPlane = 100.0;
// The window's drawing panel, in pixels: also surfaxo-eval's picture size.
inline constexpr int PanelWidth = 289;
inline constexpr int PanelHeight = 225;

struct ViewState {
  std::int32_t RotAngle = 0;   // degrees of the variable turn
  std::int32_t RotX = 0;       // axis of that turn, each component 0 or 1
  std::int32_t RotY = 0;
  std::int32_t RotZ = 1;
  std::int32_t Distance = -10;  // translation along the eye's Z axis
};

// One animation step: RotationStep degrees on, and back to 0 once the sum passes 360.
// 360 itself is kept, so a full turn takes 37 steps and draws both 360 and 0.
void AdvanceRotation(ViewState& view);
