#include "html_page.h"

#include <cstdio>
#include <cstring>
#include <ostream>

#include "point_export.h"
#include "scene_renderer.h"

namespace {

// A float as the shortest text that reads back as the same float.
std::string FloatText(float value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
  return text;
}

// The script. It draws with the window's steps: the projection of a
// width x height panel (a 30 degree field of view, near plane 1, far plane
// 100), then the translation by Distance, the fixed +90 degree turn about X
// and the variable turn, in that order, each matrix as OpenGL builds it; the
// depth test on; every point one pixel. The page's own additions: a drag
// (mouse, pen or finger) turns 1 degree per CSS pixel, a wheel notch moves
// Distancia one step. On a sharp screen (a device pixel ratio above 1) the
// canvas holds that many device pixels per CSS pixel and a point is as wide,
// so the picture is the window's, sharper, not an enlargement of it.
constexpr const char* Script = R"JS(
function decode(text) {
  const raw = atob(text);
  const bytes = new Uint8Array(raw.length);
  for (let i = 0; i < raw.length; ++i) bytes[i] = raw.charCodeAt(i);
  return bytes;
}
const positionBytes = decode(data.positions);
const positions = new Float32Array(positionBytes.length / 4);
const reader = new DataView(positionBytes.buffer);
for (let i = 0; i < positions.length; ++i) positions[i] = reader.getFloat32(4 * i, true);
const colours = decode(data.colours);
const count = positions.length / 3;

// Column-major 4x4 matrices, as OpenGL keeps them.
function multiply(a, b) {
  const m = new Array(16).fill(0);
  for (let c = 0; c < 4; ++c)
    for (let r = 0; r < 4; ++r)
      for (let k = 0; k < 4; ++k) m[4 * c + r] += a[4 * k + r] * b[4 * c + k];
  return m;
}
function perspective(fovy, aspect, near, far) {
  const f = 1 / Math.tan(fovy * Math.PI / 360);
  return [f / aspect, 0, 0, 0, 0, f, 0, 0, 0, 0, (far + near) / (near - far), -1,
          0, 0, 2 * far * near / (near - far), 0];
}
function translation(x, y, z) {
  return [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1];
}
// A turn of angle degrees about the axis (x, y, z). A null axis turns
// nothing, as in OpenGL.
function rotation(angle, x, y, z) {
  const length = Math.hypot(x, y, z);
  if (length <= 1e-4) return translation(0, 0, 0);
  x /= length; y /= length; z /= length;
  const a = angle * Math.PI / 180, c = Math.cos(a), s = Math.sin(a), t = 1 - c;
  return [x * x * t + c, y * x * t + z * s, x * z * t - y * s, 0,
          x * y * t - z * s, y * y * t + c, y * z * t + x * s, 0,
          x * z * t + y * s, y * z * t - x * s, z * z * t + c, 0,
          0, 0, 0, 1];
}

const canvas = document.getElementById('lienzo');
const gl = canvas.getContext('webgl', {alpha: false, antialias: false, depth: true});
if (!gl) {
  // The sentence alone: controls without a picture would do nothing.
  const note = document.createElement('p');
  note.id = 'sin-webgl';
  note.textContent = 'Este navegador no puede mostrar la gr\u00e1fica: no tiene WebGL.';
  canvas.replaceWith(note);
  document.getElementById('controles').remove();
} else {
  function shader(type, source) {
    const s = gl.createShader(type);
    gl.shaderSource(s, source);
    gl.compileShader(s);
    return s;
  }
  const program = gl.createProgram();
  gl.attachShader(program, shader(gl.VERTEX_SHADER,
      'attribute vec3 position; attribute vec3 colour; uniform mat4 transform;' +
      'uniform float pointSize; varying vec3 shade;' +
      'void main() { gl_Position = transform * vec4(position, 1.0);' +
      ' gl_PointSize = pointSize; shade = colour; }'));
  gl.attachShader(program, shader(gl.FRAGMENT_SHADER,
      'precision mediump float; varying vec3 shade;' +
      'void main() { gl_FragColor = vec4(shade, 1.0); }'));
  gl.linkProgram(program);
  gl.useProgram(program);
  function attribute(name, array, type, normalized) {
    const buffer = gl.createBuffer();
    gl.bindBuffer(gl.ARRAY_BUFFER, buffer);
    gl.bufferData(gl.ARRAY_BUFFER, array, gl.STATIC_DRAW);
    const location = gl.getAttribLocation(program, name);
    gl.enableVertexAttribArray(location);
    gl.vertexAttribPointer(location, 3, type, normalized, 0, 0);
  }
  attribute('position', positions, gl.FLOAT, false);
  attribute('colour', colours, gl.UNSIGNED_BYTE, true);
  const transform = gl.getUniformLocation(program, 'transform');
  const ratio = window.devicePixelRatio || 1;
  canvas.width = Math.round(canvas.width * ratio);
  canvas.height = Math.round(canvas.height * ratio);
  gl.uniform1f(gl.getUniformLocation(program, 'pointSize'), ratio);
  gl.enable(gl.DEPTH_TEST);
  gl.viewport(0, 0, canvas.width, canvas.height);
  gl.clearColor(data.background[0], data.background[1], data.background[2], 1);
  const projection = perspective(30, canvas.width / canvas.height, 1, 100);

  const view = data.view;
  function draw() {
    let m = multiply(projection, translation(0, 0, view.distance));
    m = multiply(m, rotation(90, 1, 0, 0));
    m = multiply(m, rotation(view.angle, view.x, view.y, view.z));
    gl.uniformMatrix4fv(transform, false, new Float32Array(m));
    gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
    gl.drawArrays(gl.POINTS, 0, count);
  }

  // Animar: 10 degrees a step, back to 0 once past 360, at most 64 steps a
  // second (the window's timer asks for more; its screen shows about that).
  const animar = document.getElementById('animar');
  let last = null;
  function tick(now) {
    if (!animar.checked) { last = null; return; }
    if (last === null || now - last >= 1000 / 64) {
      last = now;
      view.angle += 10;
      if (view.angle > 360) view.angle = 0;
      draw();
    }
    requestAnimationFrame(tick);
  }
  animar.addEventListener('change', () => { if (animar.checked) requestAnimationFrame(tick); });

  for (const axis of ['x', 'y', 'z']) {
    const box = document.getElementById('rotar-' + axis);
    box.addEventListener('change', () => { view[axis] = box.checked ? 1 : 0; draw(); });
  }
  const distancia = document.getElementById('distancia');
  distancia.addEventListener('input', () => { view.distance = Number(distancia.value); draw(); });

  // A horizontal drag turns about the chosen axis: 1 degree per CSS pixel,
  // rightward adding, whole degrees kept within a turn. The canvas keeps a
  // finger's drag to itself (touch-action: none): the browser pans nothing.
  let dragX = null, dragged = 0;
  canvas.addEventListener('pointerdown', (e) => {
    if (!e.isPrimary) return;
    dragX = e.clientX; dragged = 0;
    canvas.setPointerCapture(e.pointerId);
  });
  canvas.addEventListener('pointermove', (e) => {
    if (dragX === null || !e.isPrimary) return;
    const degrees = Math.trunc(e.clientX - dragX) - dragged;
    if (degrees === 0) return;
    dragged += degrees;
    view.angle = ((view.angle + degrees) % 360 + 360) % 360;
    draw();
  });
  const release = () => { dragX = null; };
  canvas.addEventListener('pointerup', release);
  canvas.addEventListener('pointercancel', release);

  // Each wheel notch: Distancia one step, nearer when rolled away from the
  // user, within its slider's range; the slider follows. A notch is an
  // event of lines or pages, or of a notch's pixels (about 100 in Chromium)
  // or more; smaller pixel deltas, a touchpad's, add up to steps of a notch.
  const NotchPixels = 100;
  let wheelSum = 0;
  canvas.addEventListener('wheel', (e) => {
    e.preventDefault();
    if (e.deltaY === 0) return;
    const step = e.deltaY < 0 ? 1 : -1;
    if (e.deltaMode === WheelEvent.DOM_DELTA_PIXEL && Math.abs(e.deltaY) < NotchPixels) {
      if (Math.sign(wheelSum) !== Math.sign(e.deltaY)) wheelSum = 0;  // turned back
      wheelSum += e.deltaY;
      if (Math.abs(wheelSum) < NotchPixels) return;
      wheelSum += step * NotchPixels;
    } else {
      wheelSum = 0;
    }
    const next = Math.min(0, Math.max(-15, view.distance + step));
    view.distance = next;
    distancia.value = String(next);
    draw();
  }, {passive: false});

  draw();
}
)JS";

constexpr const char* Style =
    "html, body { margin: 0; padding: 0; background: #ffffff; color: #000000; }\n"
    "body { font: 14px sans-serif; }\n"
    "canvas { display: block; touch-action: none; }\n"
    "#controles { padding: 8px; }\n"
    "#controles label { margin-right: 12px; }\n"
    "#expresion { margin: 0 0 8px 0; font-family: monospace; white-space: pre-wrap;\n"
    "  overflow-wrap: anywhere; }\n";

}  // namespace

std::string HtmlEscape(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&#39;"; break;
      case ':': escaped += "&#58;"; break;
      default:
        escaped += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? '?' : c;
    }
  }
  return escaped;
}

std::string Base64(std::string_view bytes) {
  static constexpr char DigitChars[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = bytes.size() - i < 3 ? bytes.size() - i : 3;
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      group = (group << 8) | (k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u);
    }
    for (std::size_t k = 0; k < 4; ++k) {
      text += k <= n ? DigitChars[(group >> (18 - 6 * k)) & 0x3F] : '=';
    }
  }
  return text;
}

void WritePage(const SurfaceSampler& points, std::string_view expr, int width, int height,
               const ViewState& view, std::ostream& out) {
  // Positions as little-endian float32 triples, colours as byte triples.
  std::string positions, colours;
  for (const DrawnPoint& p : DrawnPoints(points)) {
    for (const float v : {p.x, p.y, p.z}) {
      std::uint32_t bits;
      std::memcpy(&bits, &v, sizeof bits);
      for (int k = 0; k < 4; ++k) positions += static_cast<char>((bits >> (8 * k)) & 0xFF);
    }
    colours.append(reinterpret_cast<const char*>(p.colour.data()), p.colour.size());
  }
  const std::string title = HtmlEscape(expr);
  const auto checked = [](std::int32_t on) { return on != 0 ? " checked" : ""; };
  out << "<!DOCTYPE html>\n<html lang=\"es\">\n<head>\n<meta charset=\"utf-8\">\n"
      << "<title>" << title << "</title>\n<style>\n" << Style << "</style>\n</head>\n<body>\n"
      << "<canvas id=\"lienzo\" width=\"" << width << "\" height=\"" << height
      << "\" style=\"width: " << width << "px; height: " << height << "px\"></canvas>\n"
      << "<div id=\"controles\">\n<p id=\"expresion\">Z = " << title << "</p>\n"
      << "<label><input type=\"checkbox\" id=\"animar\"> Animar</label>\n"
      << "<label><input type=\"checkbox\" id=\"rotar-x\"" << checked(view.RotX)
      << "> Rotar En X</label>\n"
      << "<label><input type=\"checkbox\" id=\"rotar-y\"" << checked(view.RotY)
      << "> Rotar En Y</label>\n"
      << "<label><input type=\"checkbox\" id=\"rotar-z\"" << checked(view.RotZ)
      << "> Rotar En Z</label>\n"
      << "<label>Distancia: <input type=\"range\" id=\"distancia\" min=\"-15\" max=\"0\" step=\"1\""
      << " value=\"" << view.Distance << "\"></label>\n</div>\n"
      << "<script>\n'use strict';\nconst data = {\n"
      << "  view: {angle: " << view.RotAngle << ", x: " << view.RotX << ", y: " << view.RotY
      << ", z: " << view.RotZ << ", distance: " << view.Distance << "},\n"
      << "  background: [" << FloatText(SceneBackground[0]) << ", "
      << FloatText(SceneBackground[1]) << ", " << FloatText(SceneBackground[2]) << "],\n"
      << "  positions: '" << Base64(positions) << "',\n"
      << "  colours: '" << Base64(colours) << "'\n};\n"
      << Script << "</script>\n</body>\n</html>\n";
}
