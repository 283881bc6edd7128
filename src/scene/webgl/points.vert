// The scene's points as the fixed-function pipeline draws them: the vertex
// through the product of the projection and modelview matrices; the colour
// clamped to [0, 1] as a colour of glColor3f is; every point one size.
attribute vec3 position;
attribute vec3 colour;
uniform mat4 transform;
uniform float pointSize;
varying vec3 pointColour;

void main() {
  gl_Position = transform * vec4(position, 1.0);
  gl_PointSize = pointSize;
  pointColour = clamp(colour, 0.0, 1.0);
}
