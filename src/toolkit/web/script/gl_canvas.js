// The GL panel's canvas: it holds as many pixels as the screen shows of it
// (its bounds times the device pixel ratio and the windows' scale), takes
// the focus as the desktop's panel does, and is a picture to assistive
// technology. The program draws into it with WebGL; the page reports when
// it shows again after the page was hidden, and when its pixels changed.

(function (toolkit) {
  'use strict';

  function canvases() {
    return toolkit.elements.filter(function (element) {
      return element && element.surfaxoKind === 'gl-canvas';
    });
  }

  // Each GL canvas to its size on the screen; report: tell the program.
  toolkit.fitCanvases = function (report) {
    canvases().forEach(function (element) {
      var ratio = toolkit.pixelRatio();
      var width = Math.round(element.surfaxoBounds[2] * ratio);
      var height = Math.round(element.surfaxoBounds[3] * ratio);
      if (element.width === width && element.height === height) return;
      element.width = width;
      element.height = height;
      if (report) toolkit.send(element.surfaxoPeer, PageEvent.Resized);
    });
  };

  document.addEventListener('visibilitychange', function () {
    if (document.hidden) return;
    canvases().forEach(function (element) { toolkit.send(element.surfaxoPeer, PageEvent.Exposed); });
  });

  toolkit.kinds['gl-canvas'] = {
    make: function () {
      var canvas = document.createElement('canvas');
      canvas.tabIndex = 0;
      canvas.setAttribute('role', 'img');
      canvas.setAttribute('aria-label', 'Gráfica de la superficie Z = f(X, Y)');
      canvas.surfaxoBoundsChanged = function () { toolkit.fitCanvases(false); };
      return canvas;
    },
  };
})(Toolkit);
