// The program's WebAssembly, compiled from the page's head on: the browser
// compiles it on threads of its own while it goes on reading the page (the
// style, the fonts and the program's script come after it). The bytes are
// decoded here at once, by the browser's own base64 decoder where it has one;
// a data: URL fetched, or the decoding left to the program's script, each
// came out slower. The program's script (application.js) takes the compiled
// module from here.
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
