// A point's pixels take its colour, opaque.
precision mediump float;
varying vec3 pointColour;

void main() {
  gl_FragColor = vec4(pointColour, 1.0);
}
