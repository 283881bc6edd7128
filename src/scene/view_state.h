#pragma once
// The view settings of the scene: how far it is turned, about which axis, and
// how far from the eye it sits.

#include <cstdint>

struct ViewState {
  std::int32_t RotAngle = 0;   // degrees of the variable turn
  std::int32_t RotX = 0;       // axis of that turn, each component 0 or 1
  std::int32_t RotY = 0;
  std::int32_t RotZ = 1;
  std::int32_t Distance = -10;  // translation along the eye's Z axis
};

// One animation step: 10 degrees on, and back to 0 once the sum passes 360.
// 360 itself is kept, so a full turn takes 37 steps and draws both 360 and 0.
void AdvanceRotation(ViewState& view);
