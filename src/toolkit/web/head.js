// What the page starts from its head, before the browser reads the rest of
// it (the program's script comes last), so that it is under way by the time
// the program runs.

// The window's font, since the program measures its captions in it: the
// style above declares it, and the browser reads a face only when asked.
var surfaxoFontReady = !document.fonts ? Promise.resolve() :
  Promise.all(['11px "Surfaxo Sans"', 'bold 11px "Surfaxo Sans"'].map(function (font) {
    return document.fonts.load(font);
  }));

// The program's WebAssembly: the browser compiles it on threads of its own
// while it goes on reading the page. The bytes are decoded here at once, by
// the browser's own base64 decoder where it has one; a data: URL fetched, or
// the decoding left to the program's script, each came out slower. The
// program's script (application.js) takes the compiled module from here.
var surfaxoProgram = typeof WebAssembly !== 'object' ? null : (function (text) {
  var bytes;
  if (Uint8Array.fromBase64) {
    bytes = Uint8Array.fromBase64(text);
  } else {
    var binary = atob(text);
    bytes = new Uint8Array(binary.length);
    for (var i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
  }
  return WebAssembly.compile(bytes);
})('{{wasm}}');
