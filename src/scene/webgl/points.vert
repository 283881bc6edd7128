// The scene's points as the fixed-function pipeline draws them: the vertex
// through the product of the projection and modelview matrices; the colour
// clamped to [0, 1] as a colour of glColor3f is; every point one size.
//
// Which pixels a point covers is settled here, not left to the rasterizer:
// a browser's rasterizer snaps positions to a coarse sub-pixel grid (in
// software WebGL a point within about 1/32 of a pixel's edge moved a whole
// pixel), so one point in twenty landed a pixel away from where Mesa draws
// it, and where points crowd a hidden one showed instead. The point covers
// the pixels whose centres lie within pointSize / 2 of its exact window
// position (the rule for points), and is moved a quarter pixel inside them,
// where no snapping to a grid finer than half a pixel can move it out.
attribute vec3 position;
attribute vec3 colour;
uniform mat4 transform;
uniform float pointSize;
uniform vec4 viewport;  // x, y, width, height in pixels, as glViewport took them
varying vec3 pointColour;

void main() {
  vec4 clip = transform * vec4(position, 1.0);
  vec2 window = (clip.xy / clip.w * 0.5 + 0.5) * viewport.zw + viewport.xy;
  // The first pixel whose centre (i + 1/2) is at least window - pointSize / 2.
  vec2 first = ceil(window - (pointSize + 1.0) * 0.5);
  vec2 placed = first + pointSize * 0.5 + 0.25;
  clip.xy = ((placed - viewport.xy) / viewport.zw * 2.0 - 1.0) * clip.w;
  gl_Position = clip;
  gl_PointSize = pointSize;
  pointColour = clamp(colour, 0.0, 1.0);
}
