// The application's side of the page: the hourglass, the error box, and
// the program's start. SurfaxoPage is what the bridge calls, made of what
// each kind's script offers; window.surfaxo gives tests and the curious what
// the page did.

(function (toolkit) {
  'use strict';

  var busy = false;  // the hourglass asked for and not yet taken back

  // The hourglass. A page repaints only between scripts, so a cursor set
  // and taken back within one (a plot runs whole in the click's handler)
  // would never be seen: the busy cursor goes at once, the normal one
  // comes back only after a frame has been painted with the hourglass.
  function cursor(hourglass) {
    var root = document.documentElement;
    busy = !!hourglass;
    if (busy) {
      toolkit.stats.busy++;
      root.classList.add('busy');
      return;
    }
    requestAnimationFrame(function () {
      requestAnimationFrame(function () {
        if (!busy) root.classList.remove('busy');
      });
    });
  }

  // The error box: a message over the windows, modal, closed by OK, Enter
  // or Esc (form.js gives it the keys).
  function errorBox(title, message) {
    toolkit.stats.errorBoxes.push(title + ': ' + message);
    var box = document.createElement('div');
    box.className = 'window error-box';
    box.setAttribute('role', 'alertdialog');
    var heading = document.createElement('div');
    heading.className = 'title';
    heading.id = 'error-box-title';
    heading.textContent = title;
    var text = document.createElement('div');
    text.className = 'message';
    text.id = 'error-box-message';
    text.textContent = message;
    box.setAttribute('aria-labelledby', heading.id);
    box.setAttribute('aria-describedby', text.id);
    var ok = document.createElement('button');
    ok.type = 'button';
    ok.className = 'button';
    ok.textContent = 'OK';
    box.append(heading, text, ok);
    var focused = document.activeElement;
    // Once the box is gone the windows under it are painted, as a desktop
    // repaints what a closed window uncovers.
    box.surfaxoClose = function () {
      box.remove();
      toolkit.veil();
      if (focused && focused.focus) focused.focus();
      toolkit.forms.forEach(toolkit.invalidate);
    };
    ok.addEventListener('click', box.surfaxoClose);
    document.body.appendChild(box);
    toolkit.veil();
    toolkit.placeBox(box);
    ok.focus();
  }

  toolkit.api.cursor = cursor;
  toolkit.api.errorBox = errorBox;
})(Toolkit);

var SurfaxoPage = Toolkit.api;
window.surfaxo = SurfaxoPage;

// The program's instance is made within this script: the page's head has
// made the window's fonts (captions are measured in them) and compiled the
// program's WebAssembly (head.js), so nothing is waited for. main runs once
// the browser has read the whole page (DOMContentLoaded, a millisecond or
// so later): run within this script, before the page was read, its first
// frame waited for a later tick of the display's clock (the median of fresh
// loads 6 ms later, though its panel was cleared as soon).
// Without WebGL the panel could show nothing: the page
// says so instead. A browser without it has no WebGL context type at all; one
// that has it but cannot make a context (a blocked graphics driver) tells
// the panel's canvas so, when the program asks for its context. No context
// is made only to find out: each costs time before the first frame.
function surfaxoNoWebGL() {
  var screen = document.getElementById('screen');
  if (screen) screen.hidden = true;
  document.getElementById('no-webgl').hidden = false;
}
document.addEventListener('webglcontextcreationerror', surfaxoNoWebGL, true);
Module.noInitialRun = true;
Module.instantiateWasm = function (imports, receiveInstance) {
  var instance = new WebAssembly.Instance(surfaxoProgram, imports);
  receiveInstance(instance, surfaxoProgram);
  return instance.exports;
};
Module.onRuntimeInitialized = function () {
  if (!window.WebGLRenderingContext) {
    surfaxoNoWebGL();
    return;
  }
  document.addEventListener('DOMContentLoaded', startMain);
};
// main with no arguments (argc 0, argv holding only its closing null), called
// as it is rather than by the runtime's callMain, which on return calls the
// program's exit and leaves by throwing the exit status: a millisecond
// before the first paint, with the page's program ending only with the page.
function startMain() {
  var argv = stackAlloc(4);
  HEAP32[argv >> 2] = 0;
  _main(0, argv);
}
