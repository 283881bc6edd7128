// An image: a bitmap stretched pixel by pixel over the control, or a vector
// drawing (SVG) drawn by the browser at the control's size.

(function (toolkit) {
  'use strict';

  var elements = toolkit.elements;

  toolkit.kinds.image = { make: function () { return document.createElement('canvas'); } };

  function readDrawing(image) {
    if (!image.surfaxoSource) return;
    image.src = image.surfaxoSource;
    image.surfaxoSource = null;
  }

  // A window about to show reads the drawings it holds.
  toolkit.readDrawings = function (form) {
    form.querySelectorAll('img').forEach(readDrawing);
  };

  Object.assign(toolkit.api, {
    bitmap: function (id, rgba, width, height) {
      var canvas = elements[id];
      canvas.width = width;
      canvas.height = height;
      canvas.getContext('2d').putImageData(new ImageData(rgba, width, height), 0, 0);
    },
    // The canvas gives way to an image element of the drawing, in its place
    // and under its id. The browser reads a drawing at once, on the page's
    // own thread, as a document of its own (a few milliseconds): a drawing in
    // a hidden window is read only once the first frame is out, or when its
    // window shows, if sooner.
    drawing: function (id, svg) {
      var canvas = elements[id];
      var image = document.createElement('img');
      image.className = canvas.className;
      image.style.cssText = canvas.style.cssText;
      image.alt = '';
      image.surfaxoSource = 'data:image/svg+xml;charset=utf-8,' + encodeURIComponent(svg);
      var form = toolkit.formOf(canvas);
      if (form && !form.hidden) readDrawing(image);
      else toolkit.afterFirstFrame(function () { readDrawing(image); });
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
