// The page's unpacker (src/toolkit/web/unpack_block.c) under node: a table
// of LZ4 blocks written by hand, with what each unpacks to or -1 for one
// it must refuse; that nothing is written more than 7 bytes past the
// output's room; and blocks the lz4 program makes, at two levels, of the
// program's own module and of text, unpacked byte for byte.
//
// Usage: node unpack_block_check.js UNPACKER.wasm LZ4 MODULE.wasm

'use strict';
const fs = require('fs');
const childProcess = require('child_process');

const [unpackerPath, lz4, modulePath] = process.argv.slice(2);
const memory = new WebAssembly.Memory({initial: 32});
const unpack = new WebAssembly.Instance(new WebAssembly.Module(fs.readFileSync(unpackerPath)),
                                        {env: {memory: memory}}).exports.unpack;
const SLACK = 7;
const SENTINEL = 0xa5;
let failures = 0;

function fail(message) {
  console.log('FAIL ' + message);
  failures++;
}

// Unpacks block (an array of bytes) into room for outSize bytes; the result
// and the bytes written. Everything from the input's start on is set to the
// sentinel first, so that a write past the room shows.
function run(block, outSize) {
  const bytes = new Uint8Array(memory.buffer);
  bytes.fill(SENTINEL);
  bytes.set(block, 0);
  const out = block.length;
  const result = unpack(0, block.length, out, outSize);
  const past = bytes.subarray(out + outSize + SLACK, out + outSize + SLACK + 64);
  if (past.some((b) => b !== SENTINEL)) fail('wrote more than ' + SLACK + ' bytes past its room');
  return [result, bytes.slice(out, out + Math.max(result, 0))];
}

const text = (s) => Array.from(Buffer.from(s, 'latin1'));
const repeat = (s, n) => s.repeat(n);
const letters = Array.from({length: 300}, (_, i) => String.fromCharCode(97 + (i % 26))).join('');

// [what, block, room for, what it unpacks to (null: refused)]
const CASES = [
  ['literals only', [0x50, ...text('hello')], 5, 'hello'],
  ['no literals at all', [0x00], 0, ''],
  ['15 literals: a count of 15 and a continuation of 0', [0xf0, 0x00, ...text(letters.slice(0, 15))], 15,
   letters.slice(0, 15)],
  ['273 literals: 15 + 255 + 3', [0xf0, 0xff, 0x03, ...text(letters.slice(0, 273))], 273,
   letters.slice(0, 273)],
  ['a match at offset 1 repeats a byte', [0x10, ...text('a'), 0x01, 0x00, 0x10, ...text('b')], 6,
   'aaaaab'],
  ['offset 2, overlapping', [0x26, ...text('ab'), 0x02, 0x00, 0x00], 12, repeat('ab', 6)],
  ['offset 7, overlapping', [0x7a, ...text('abcdefg'), 0x07, 0x00, 0x00], 21,
   repeat('abcdefg', 3)],
  ['offset 8, copied in chunks, overlapping', [0x8c, ...text('abcdefgh'), 0x08, 0x00, 0x00], 24,
   repeat('abcdefgh', 3)],
  ['offset 9, not a multiple of the chunk', [0x9e, ...text('abcdefghi'), 0x09, 0x00, 0x00], 27,
   repeat('abcdefghi', 3)],
  ['a match of 4 + 15 + 255 + 1 bytes', [0x1f, ...text('z'), 0x01, 0x00, 0xff, 0x01, 0x00], 276,
   repeat('z', 276)],
  ['a match from further back than its length',
   [0xa0, ...text('0123456789'), 0x0a, 0x00, 0x30, ...text('xyz')], 17, '01234567890123xyz'],
  ['exactly the room', [0x30, ...text('abc')], 3, 'abc'],

  ['an empty block', [], 16, null],
  ['literals past the input', [0x50, ...text('abc')], 16, null],
  ['a literal count cut off', [0xf0, 0xff], 300, null],
  ['more literals than the room', [0x50, ...text('hello')], 4, null],
  ['a match of offset 0', [0x10, ...text('a'), 0x00, 0x00, 0x00], 16, null],
  ['a match before the output', [0x10, ...text('a'), 0x02, 0x00, 0x00], 16, null],
  ['an offset cut off', [0x10, ...text('a'), 0x01], 16, null],
  ['a match length cut off', [0x1f, ...text('a'), 0x01, 0x00, 0xff], 400, null],
  ['a match longer than the room', [0x10, ...text('a'), 0x01, 0x00, 0x00], 4, null],
  ['a block that ends with a match, not literals', [0x10, ...text('a'), 0x01, 0x00], 16, null],
];

for (const [what, block, room, expected] of CASES) {
  const [result, out] = run(block, room);
  if (expected === null) {
    if (result !== -1) fail(what + ': unpacked ' + result + ' bytes, expected it refused');
  } else if (result !== expected.length || Buffer.from(out).toString('latin1') !== expected) {
    fail(what + ': ' + result + ' bytes, "' + Buffer.from(out).toString('latin1') + '", expected "' +
         expected + '"');
  }
}

// The lz4 program's blocks: its frame holds one block of up to 4 MB (-B7),
// after a 7-byte header (no content size, no checksums asked for).
function lz4Block(data, level) {
  const frame = childProcess.execFileSync(lz4, ['-q', level, '-B7', '--no-frame-crc', '-c'], {input: data});
  const size = frame.readUInt32LE(7);
  return frame.subarray(11, 11 + size);
}
const module_ = fs.readFileSync(modulePath);
const prose = Buffer.from(repeat('Ecuación a Graficar: Z = Sin(X*X+Y*Y) ', 2000) + letters, 'utf8');
for (const [what, data] of [['the program\'s module', module_], ['text', prose]]) {
  for (const level of ['-1', '-12']) {
    const block = lz4Block(data, level);
    const [result, out] = run(block, data.length);
    if (result !== data.length || !Buffer.from(out).equals(data))
      fail(what + ' packed by lz4 ' + level + ' does not unpack to itself (' + result + ' bytes)');
  }
}

console.log(failures ? failures + ' failed' : CASES.length + ' blocks and 4 packed files unpacked as expected');
process.exit(failures ? 1 : 0);
