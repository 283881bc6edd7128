// The screen the windows stand on: their scale, so that the main window
// fits the screen both ways, and their places, centred. A change of the
// screen's size or of its pixel ratio lays them out again.

(function (toolkit) {
  'use strict';

  // The windows' 11-pixel text stays readable down to this scale; on a
  // screen smaller still the page scrolls instead.
  var MinScale = 0.6;
  var Margin = 4;  // around the main window, on each side

  // The windows' scale, so that the main window fits the screen, both ways,
  // with a small margin, though never below MinScale; the screen's area
  // grows to hold it then, and scrolls. Every shown window is centred in it.
  toolkit.layout = function () {
    var main = toolkit.elements[toolkit.mainForm];
    var screen = document.getElementById('screen');
    var fit = 1;
    if (main) {
      fit = Math.min(1, (window.innerWidth - 2 * Margin) / main.surfaxoWidth,
                     (window.innerHeight - 2 * Margin) / main.surfaxoHeight);
    }
    var scale = toolkit.scale = Math.max(MinScale, fit);
    var needed = function (size, room) {
      var outer = Math.ceil(size * scale) + 2 * Margin;
      return outer > room ? outer + 'px' : '';
    };
    screen.style.width = main ? needed(main.surfaxoWidth, window.innerWidth) : '';
    screen.style.height = main ? needed(main.surfaxoHeight, window.innerHeight) : '';
    var areaWidth = screen.clientWidth;
    var areaHeight = screen.clientHeight;
    toolkit.forms.forEach(function (id) {
      var form = toolkit.elements[id];
      form.style.transform = scale === 1 ? '' : 'scale(' + scale + ')';
      form.style.left = Math.max(0, Math.round((areaWidth - form.surfaxoWidth * scale) / 2)) + 'px';
      form.style.top = Math.max(0, Math.round((areaHeight - form.surfaxoHeight * scale) / 2)) + 'px';
    });
    document.querySelectorAll('.error-box').forEach(toolkit.placeBox);
  };

  // A box over the windows (the error box), centred on the screen.
  toolkit.placeBox = function (box) {
    var scale = toolkit.scale;
    box.style.transform = scale === 1 ? '' : 'scale(' + scale + ')';
    box.style.left = Math.max(0, Math.round((window.innerWidth - box.offsetWidth * scale) / 2)) + 'px';
    box.style.top = Math.max(0, Math.round((window.innerHeight - box.offsetHeight * scale) / 2)) + 'px';
  };

  // Device pixels per pixel of a form.
  toolkit.pixelRatio = function () { return (window.devicePixelRatio || 1) * toolkit.scale; };

  function onResize() {
    toolkit.layout();
    toolkit.fitCanvases(true);
  }

  // A new device pixel ratio (another screen, or the page zoomed) fires no
  // resize of its own: a query on the current ratio says when it changes,
  // and is made anew for the next one.
  function watchPixelRatio() {
    if (!window.matchMedia) return;
    var query = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
    var changed = function () {
      query.removeEventListener('change', changed);
      onResize();
      watchPixelRatio();
    };
    query.addEventListener('change', changed);
  }

  window.addEventListener('resize', onResize);
  watchPixelRatio();

  toolkit.api.pixelRatio = toolkit.pixelRatio;
})(Toolkit);
