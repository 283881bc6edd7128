// The share page's view transform (src/scene/view_transform.js) against the
// window's (FixedFunctionMatrices and the scene's steps, in C++): every
// matrix view_transform_table prints, rebuilt by the script, must have the
// very same bits, -0 and +0 told apart.
//   node view_transform_check.js VIEW_TRANSFORM_JS VIEW_TRANSFORM_TABLE
'use strict';

const fs = require('fs');
const {execFileSync} = require('child_process');

const [scriptPath, tablePath] = process.argv.slice(2);
// The page loads the script as a classic script: so does this.
const ViewTransform = new Function(fs.readFileSync(scriptPath, 'utf8') + '\nreturn ViewTransform;')();

function bits(matrix) {
  const words = new Uint32Array(new Float32Array(matrix).buffer);
  return Array.from(words, (w) => w.toString(16).padStart(8, '0')).join(' ');
}

// What each kind of line asks of the script, from the numbers before its colon.
const Rebuild = {
  rotate: ([angle, x, y, z]) => {
    const m = new ViewTransform.Matrices();
    m.rotate(angle, x, y, z);
    return m.modelview;
  },
  perspective: ([fovy, aspect, near, far]) => {
    const m = new ViewTransform.Matrices();
    m.perspective(fovy, aspect, near, far);
    return m.modelview;
  },
  scene: ([width, height, distance, angle, x, y, z]) => ViewTransform.scene(
      projection, width, height, {distance, angle, x, y, z}),
};

const [first, ...lines] = execFileSync(tablePath, {encoding: 'utf8', maxBuffer: 1 << 28})
    .trim().split('\n');
// The view's field of view and planes, as surfaxo-eval writes them into a page.
const [fieldOfView, near, far] = first.split(' ').slice(1).map(Number);
const projection = {fieldOfView, near, far};
const counts = {};
const failures = [];
for (const line of lines) {
  const [head, want] = line.split(' : ');
  const [kind, ...numbers] = head.split(' ');
  const got = bits(Rebuild[kind](numbers.map(Number)));
  counts[kind] = (counts[kind] || 0) + 1;
  if (got !== want) failures.push(`${head}\n  C++:    ${want}\n  script: ${got}`);
}
for (const kind of Object.keys(Rebuild)) {
  if (!counts[kind]) failures.push(`the table has no ${kind} line`);
}
console.log(Object.entries(counts).map(([k, n]) => `${n} ${k}`).join(', ') + ' matrices compared');
if (failures.length) {
  console.log(failures.slice(0, 20).join('\n'));
  console.log(`${failures.length} differ`);
  process.exit(1);
}
