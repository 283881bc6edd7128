// The view's transform for a page that draws the scene with WebGL of its
// own, without the program's WebAssembly: the matrices by the rules of
// fixed_function_matrices.cpp and the scene's steps of scene_renderer.cpp
// (SceneResize's projection, SceneStartFrame's translation and two turns),
// operation by operation. What the C++ computes in single precision is
// rounded to single here after every operation (Math.fround), what it
// computes in double is computed in double, in the same order, so a page's
// matrix has the very bits of the window's. tests/scene/view_transform_check.js
// holds the two together over a table of views.
//
// The one difference is the sines: the C++ takes them from the core's
// correctly rounded functions, this from the browser's Math.sin and
// Math.cos, which are within an ulp of them. Over every whole degree (the
// only angles a page turns by) the two agree, in V8 to the bit.

const ViewTransform = (() => {
  'use strict';

  const f = Math.fround;
  const MODELVIEW = 0x1700;  // OpenGL's enumerants, as glMatrixMode takes them
  const PROJECTION = 0x1701;
  // Column-major, as OpenGL keeps a matrix.
  const Identity = Object.freeze([1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1]);
  const Epsilon = f(1.0e-4);  // an axis at most this long turns nothing

  // As DegreesSine and DegreesCosine: the radians degrees * pi / 180 in double.
  const degreesSine = (degrees) => Math.sin(degrees * Math.PI / 180);
  const degreesCosine = (degrees) => Math.cos(degrees * Math.PI / 180);

  // a times b, each element a sum of four single-precision products.
  function product(a, b) {
    const m = new Array(16);
    for (let col = 0; col < 4; ++col)
      for (let row = 0; row < 4; ++row) {
        let sum = f(a[row] * b[col * 4]);
        for (let k = 1; k < 4; ++k) sum = f(sum + f(a[k * 4 + row] * b[col * 4 + k]));
        m[col * 4 + row] = sum;
      }
    return m;
  }

  // glRotatef's matrix for angle degrees about (x, y, z), all single
  // precision; null for an axis too short to have a direction (the matrix
  // is then left as it is).
  function rotation(angle, x, y, z) {
    angle = f(angle); x = f(x); y = f(y); z = f(z);
    const s = f(degreesSine(angle));
    const c = f(degreesCosine(angle));
    const m = Identity.slice();
    const set = (r, k, value) => { m[k * 4 + r] = value; };  // row r, column k
    if (x === 0 && y === 0 && z !== 0) {
      set(0, 0, c); set(1, 1, c);
      set(0, 1, z < 0 ? s : -s); set(1, 0, z < 0 ? -s : s);
    } else if (x === 0 && z === 0 && y !== 0) {
      set(0, 0, c); set(2, 2, c);
      set(0, 2, y < 0 ? -s : s); set(2, 0, y < 0 ? s : -s);
    } else if (y === 0 && z === 0 && x !== 0) {
      set(1, 1, c); set(2, 2, c);
      set(1, 2, x < 0 ? s : -s); set(2, 1, x < 0 ? -s : s);
    } else {
      // The single square root, correctly rounded from the double one.
      const length = f(Math.sqrt(f(f(f(x * x) + f(y * y)) + f(z * z))));
      if (length <= Epsilon) return null;
      x = f(x / length); y = f(y / length); z = f(z / length);
      const t = f(1 - c);
      const sum = (p, q) => f(p + q), difference = (p, q) => f(p - q);
      const tt = (p, q) => f(f(t * p) * q);  // t * p * q
      set(0, 0, sum(tt(x, x), c));
      set(0, 1, difference(tt(x, y), f(z * s)));
      set(0, 2, sum(tt(z, x), f(y * s)));
      set(1, 0, sum(tt(x, y), f(z * s)));
      set(1, 1, sum(tt(y, y), c));
      set(1, 2, difference(tt(y, z), f(x * s)));
      set(2, 0, difference(tt(z, x), f(y * s)));
      set(2, 1, sum(tt(y, z), f(x * s)));
      set(2, 2, sum(tt(z, z), c));
    }
    return m;
  }

  // gluPerspective's matrix: computed in double, kept in single.
  function perspective(fovy, aspect, near, far) {
    const half = fovy / 2;
    const cotangent = degreesCosine(half) / degreesSine(half);
    const depth = far - near;
    const m = new Array(16).fill(0);
    m[0] = f(cotangent / aspect);
    m[5] = f(cotangent);
    m[10] = f(-(far + near) / depth);
    m[11] = -1;
    m[14] = f(-2 * near * far / depth);
    return m;
  }

  // The two matrices of the fixed-function pipeline and the calls that
  // change them, as FixedFunctionMatrices keeps them.
  class Matrices {
    constructor() {
      this.mode = MODELVIEW;
      this.projection = Identity.slice();
      this.modelview = Identity.slice();
    }
    matrixMode(mode) { this.mode = mode; }
    loadIdentity() { this.current = Identity.slice(); }
    translate(x, y, z) {
      const m = Identity.slice();
      m[12] = f(x); m[13] = f(y); m[14] = f(z);
      this.multiply(m);
    }
    rotate(angle, x, y, z) {
      const m = rotation(angle, x, y, z);
      if (m !== null) this.multiply(m);
    }
    perspective(fovy, aspect, near, far) { this.multiply(perspective(fovy, aspect, near, far)); }
    // Projection times modelview: the one matrix a vertex is transformed by.
    transform() { return product(this.projection, this.modelview); }

    get current() { return this.mode === PROJECTION ? this.projection : this.modelview; }
    set current(m) {
      if (this.mode === PROJECTION) this.projection = m; else this.modelview = m;
    }
    multiply(m) { this.current = product(this.current, m); }
  }

  // The scene's transform for a width x height canvas (in its own pixels):
  // the projection (fieldOfView, near and far as the view's fixed numbers
  // give them), then the translation by view.distance, the fixed +90 degree
  // turn about X and the turn of view.angle about (view.x, view.y, view.z).
  function scene(projection, width, height, view) {
    const matrices = new Matrices();
    matrices.matrixMode(PROJECTION);
    matrices.loadIdentity();
    matrices.perspective(projection.fieldOfView, width / height, projection.near, projection.far);
    matrices.matrixMode(MODELVIEW);
    matrices.loadIdentity();
    matrices.translate(0, 0, view.distance);
    matrices.rotate(90, 1, 0, 0);
    matrices.rotate(view.angle, view.x, view.y, view.z);
    return new Float32Array(matrices.transform());
  }

  return {Matrices, scene, MODELVIEW, PROJECTION};
})();
