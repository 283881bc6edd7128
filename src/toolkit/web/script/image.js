// An image: a bitmap stretched pixel by pixel over the control, or a vector
// drawing (SVG) drawn by the browser at the control's size.

(function (toolkit) {
  'use strict';

  var elements = toolkit.elements;

  toolkit.kinds.image = { make: function () { return document.createElement('canvas'); } };

  Object.assign(toolkit.api, {
    bitmap: function (id, rgba, width, height) {
      var canvas = elements[id];
      canvas.width = width;
      canvas.height = height;
      canvas.getContext('2d').putImageData(new ImageData(rgba, width, height), 0, 0);
    },
    // The canvas gives way to an image element of the drawing, in its place
    // and under its id.
    drawing: function (id, svg) {
      var canvas = elements[id];
      var image = document.createElement('img');
      image.className = canvas.className;
      image.style.cssText = canvas.style.cssText;
      image.alt = '';
      image.src = 'data:image/svg+xml;charset=utf-8,' + encodeURIComponent(svg);
      image.id = canvas.id;
      image.dataset.name = canvas.dataset.name;
      image.surfaxoKind = canvas.surfaxoKind;
      image.surfaxoBounds = canvas.surfaxoBounds;
      image.surfaxoPeer = canvas.surfaxoPeer;
      canvas.replaceWith(image);
      elements[id] = image;
    },
  });
})(Toolkit);
