// A panel: its bevels, as the toolkit draws them line by line, on a canvas
// under the controls that sit on it.

(function (toolkit) {
  'use strict';

  toolkit.api.bevelLine = function (id, x1, y1, x2, y2, colour) {
    var element = toolkit.elements[id];
    var canvas = element.surfaxoBevels;
    if (!canvas) {
      canvas = element.surfaxoBevels = document.createElement('canvas');
      canvas.width = element.surfaxoBounds[2];
      canvas.height = element.surfaxoBounds[3];
      Object.assign(canvas.style, { left: 0, top: 0 });
      element.prepend(canvas);
    }
    var context = canvas.getContext('2d');
    context.fillStyle = colour;
    context.fillRect(Math.min(x1, x2), Math.min(y1, y2), Math.abs(x2 - x1) + 1, Math.abs(y2 - y1) + 1);
  };
})(Toolkit);
