// The page's script. It draws the stored points with the window's view
// transform (ViewTransform, from the scene's view_transform.js, the script
// before this one): the projection of the canvas (data.projection: field of
// view, near and far planes), then the translation by Distancia, the fixed
// +90 degree turn about X and the variable turn, the matrix to the bit the
// window's; the depth test on; every point one pixel. The page's own
// additions: a drag (mouse, pen or finger) turns 1 degree per CSS pixel, a
// wheel notch moves Distancia one step. On a sharp screen (a device pixel
// ratio above 1) the canvas holds that many device pixels per CSS pixel and
// a point is as wide, so the picture is the window's, sharper, not an
// enlargement of it.
'use strict';

// What surfaxo-eval wrote: the view to start from (the controls show it
// too), an animation step, the projection, the background colour, and the
// points in base64 (positions as little-endian float32 triples, colours as
// byte triples).
const data = JSON.parse(document.getElementById('datos').textContent);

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
    return buffer;
  }
  attribute('position', positions, gl.FLOAT, false);
  const colourBuffer = attribute('colour', colours, gl.UNSIGNED_BYTE, true);
  const transform = gl.getUniformLocation(program, 'transform');
  const ratio = window.devicePixelRatio || 1;
  canvas.width = Math.round(canvas.width * ratio);
  canvas.height = Math.round(canvas.height * ratio);
  gl.uniform1f(gl.getUniformLocation(program, 'pointSize'), ratio);
  gl.enable(gl.DEPTH_TEST);
  gl.viewport(0, 0, canvas.width, canvas.height);
  gl.clearColor(data.background[0], data.background[1], data.background[2], 1);

  const view = data.view;
  function draw() {
    gl.uniformMatrix4fv(transform, false,
                        ViewTransform.scene(data.projection, canvas.width, canvas.height, view));
    gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
    gl.drawArrays(gl.POINTS, 0, count);
  }

  // Animar: data.step degrees a step, back to 0 once past 360, at most 64 steps a
  // second (the window's timer asks for more; its screen shows about that).
  const animar = document.getElementById('animar');
  let last = null;
  function tick(now) {
    if (!animar.checked) { last = null; return; }
    if (last === null || now - last >= 1000 / 64) {
      last = now;
      view.angle += data.step;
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

  // Marked points (surfaxo-eval --mark): how many, and a check box that
  // shows them in their own colours again (data.marks.plain).
  if (data.marks) {
    const plain = decode(data.marks.plain);
    const label = document.createElement('label');
    const box = document.createElement('input');
    box.type = 'checkbox';
    box.id = 'marcas';
    box.checked = true;
    label.append(box, ' Marcas');
    const note = document.createElement('p');
    note.id = 'marcados';
    note.textContent = 'Marcados: ' + data.marks.count + ' de ' + count +
        ' puntos (a m\u00e1s de ' + data.marks.ulps + ' ulp del valor verdadero)';
    document.getElementById('controles').append(label, note);
    box.addEventListener('change', () => {
      gl.bindBuffer(gl.ARRAY_BUFFER, colourBuffer);
      gl.bufferData(gl.ARRAY_BUFFER, box.checked ? colours : plain, gl.STATIC_DRAW);
      draw();
    });
  }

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
    const next = Math.min(Number(distancia.max), Math.max(Number(distancia.min), view.distance + step));
    view.distance = next;
    distancia.value = String(next);
    draw();
  }, {passive: false});

  draw();
}
