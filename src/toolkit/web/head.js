// What the page's head makes ready before the browser reads the rest of the
// page (the program's script comes last): the window's fonts and the
// program's compiled WebAssembly, both at once, so that the program starts
// within its own script and paints its first frame without waiting for a
// task of the browser's (any wait lets the browser paint the empty page
// first, and the window then waits for the next frame after it). The bytes
// are in the elements above this script, in base64, decoded by the
// browser's own decoder where it has one.

function surfaxoBytes(id) {
  var text = document.getElementById(id).textContent;
  if (Uint8Array.fromBase64) return Uint8Array.fromBase64(text);
  var binary = atob(text);
  var bytes = new Uint8Array(binary.length);
  for (var i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  return bytes;
}

// The window's two faces (the program measures its captions in them): a
// face made from its bytes is read there and then, and usable at once.
if (window.FontFace && document.fonts) {
  [['normal', 'surfaxo-font'], ['bold', 'surfaxo-font-bold']].forEach(function (face) {
    document.fonts.add(new FontFace('Surfaxo Sans', surfaxoBytes(face[1]), {weight: face[0]}));
  });
}

// The program's module, unpacked and compiled here (about a millisecond
// each: the browser compiles each function when it is first called); the
// program's script (application.js) makes its instance. It is in the page as
// one LZ4 block, about half its size, which the page's own small unpacker
// (unpack_block.c) writes out: the packed block and then the module, and the
// 7 bytes of room the unpacker's copies may write past its end, in one
// memory of the unpacker's.
function surfaxoUnpacked(id) {
  var packed = surfaxoBytes(id);
  var size = +document.getElementById(id).dataset.size;
  var pageSize = 65536;
  var memory = new WebAssembly.Memory({initial: Math.ceil((packed.length + size + 7) / pageSize)});
  new Uint8Array(memory.buffer).set(packed);
  var unpacker = new WebAssembly.Instance(new WebAssembly.Module(surfaxoBytes('surfaxo-unpacker')),
                                          {env: {memory: memory}});
  if (unpacker.exports.unpack(0, packed.length, packed.length, size) !== size)
    throw new Error('The page\'s WebAssembly does not unpack');
  return new Uint8Array(memory.buffer, packed.length, size);
}
var surfaxoProgram = typeof WebAssembly !== 'object' ? null :
  new WebAssembly.Module(surfaxoUnpacked('surfaxo-program'));
