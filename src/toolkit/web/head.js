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

// The program's module, compiled here (about a millisecond: the browser
// compiles each function when it is first called); the program's script
// (application.js) makes its instance.
var surfaxoProgram = typeof WebAssembly !== 'object' ? null :
  new WebAssembly.Module(surfaxoBytes('surfaxo-program'));
