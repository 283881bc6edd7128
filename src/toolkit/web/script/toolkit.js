// The toolkit's side in the page: the windows and controls as elements,
// placed where the forms say, and the user's actions reported to the
// program, whose controls keep every value and every rule. The program
// calls in through toolkit_bridge.js, which hands over to SurfaxoPage; this
// script calls the program back through surfaxo_page_event, with a peer and
// one of PageEvent (page_enums.js, made from page_bridge.h).
//
// Each kind of control has its script (button.js, combo_box.js …), as each
// has its peer; they share this one, which keeps the page's elements and
// windows. Each adds what it offers the bridge to Toolkit.api, and what a
// new control of its kind is made of to Toolkit.kinds.

var Toolkit = (function () {
  'use strict';

  var toolkit = {
    elements: [null],  // by id; 0 is none
    forms: [],         // the ids of the forms shown, the active one last
    mainForm: 0,       // the first form made, whose size the windows' scale fits
    ended: false,
    scale: 1,          // the windows' scale: below 1 on a small screen
    stats: { paints: 0, busy: 0, errorBoxes: [] },
    // Each kind's class name (PageKind's name, in lower case with hyphens)
    // to { make(peer), setText(element, text), text(element) }, each
    // optional; an element's kind is its surfaxoKind.
    kinds: {},
    api: {},
  };

  // The class of the elements of a PageKind: GLCanvas gives gl-canvas.
  toolkit.className = function (kindName) {
    return kindName.replace(/([a-z])(?=[A-Z])|([A-Z])(?=[A-Z][a-z])/g, '$1$2-').toLowerCase();
  };
  var kindNames = [];
  Object.keys(PageKind).forEach(function (name) { kindNames[PageKind[name]] = toolkit.className(name); });
  toolkit.kindClass = function (kind) { return kindNames[kind]; };

  // A report to the program. What waits for the first frame (afterFirstFrame)
  // runs first unless the report is one of the page's own paints, which
  // that frame is made of: the program sees no event before the work it left
  // for then is done.
  var PAINTS = [PageEvent.Paint, PageEvent.Exposed, PageEvent.Resized];
  toolkit.send = function (peer, event, a, b, c) {
    if (toolkit.ended) return;
    if (PAINTS.indexOf(event) < 0) toolkit.runAfterFirstFrame();
    _surfaxo_page_event(peer, event, a | 0, b | 0, c | 0);
  };

  // Each element is named after its id (a GL canvas is found by it).
  toolkit.add = function (element, peer) {
    var elements = toolkit.elements;
    element.surfaxoPeer = peer;
    if (!element.id) element.id = 'surfaxo-' + elements.length;
    elements.push(element);
    return elements.length - 1;
  };

  toolkit.formOf = function (element) {
    while (element && !element.classList.contains('window')) element = element.parentElement;
    return element;
  };

  toolkit.topForm = function () {
    var forms = toolkit.forms;
    return forms.length ? toolkit.elements[forms[forms.length - 1]] : null;
  };

  toolkit.setBounds = function (element, left, top, width, height) {
    element.surfaxoBounds = [left, top, width, height];
    Object.assign(element.style, {
      left: left + 'px', top: top + 'px', width: width + 'px', height: height + 'px',
    });
  };

  // Work the first frame does not need waits until that frame is on the
  // screen (a task after the next frame has begun); once it is, it runs at
  // once.
  // The program's own (the about box) comes through api.afterFirstFrame.
  // Run in the task after the first frame's own, work would hold up the
  // second frame when it reached past the display's next tick.
  var afterFirst = [];
  toolkit.runAfterFirstFrame = function () {
    var queued = afterFirst;
    if (!queued) return;
    afterFirst = null;
    if (!toolkit.ended) queued.forEach(function (queuedWork) { queuedWork(); });
  };
  toolkit.afterFirstFrame = function (work) {
    if (!afterFirst) {
      work();
      return;
    }
    if (!afterFirst.length) {
      requestAnimationFrame(function () {
        requestAnimationFrame(function () { setTimeout(toolkit.runAfterFirstFrame); });
      });
    }
    afterFirst.push(work);
  };
  toolkit.api.afterFirstFrame = toolkit.afterFirstFrame;

  // The element of a control that takes its focus.
  toolkit.focusTarget = function (control) {
    return control.surfaxoFocusTarget || control.querySelector('input, button') || control;
  };

  // Texts are measured in the element's own font, on a canvas of no element
  // (a canvas element made here took a millisecond from the first frame);
  // it finds the page's faces as an element's would.
  var measure = (typeof OffscreenCanvas === 'function' ? new OffscreenCanvas(1, 1)
                                                       : document.createElement('canvas')).getContext('2d');
  function fontOf(element) {
    var style = getComputedStyle(element);
    return style.fontStyle + ' ' + style.fontWeight + ' ' + style.fontSize + ' ' + style.fontFamily;
  }

  var elements = toolkit.elements;
  Object.assign(toolkit.api, {
    stats: toolkit.stats,
    events: PageEvent,

    control: function (peer, parent, kind, name, left, top, width, height) {
      var className = toolkit.kindClass(kind);
      var make = (toolkit.kinds[className] || {}).make;
      var element = make ? make(peer) : document.createElement('div');
      element.classList.add(className);
      element.surfaxoKind = className;
      element.dataset.name = name;
      toolkit.setBounds(element, left, top, width, height);
      elements[parent].appendChild(element);
      return toolkit.add(element, peer);
    },
    setBounds: function (id, left, top, width, height) {
      var element = elements[id];
      if (element.classList.contains('window')) return;
      toolkit.setBounds(element, left, top, width, height);
      if (element.surfaxoBoundsChanged) element.surfaxoBoundsChanged();
    },
    bounds: function (id) {
      var element = elements[id];
      if (element.classList.contains('window')) {
        return [parseInt(element.style.left, 10) || 0, parseInt(element.style.top, 10) || 0,
                element.surfaxoWidth, element.surfaxoHeight];
      }
      return element.surfaxoBounds;
    },

    setText: function (id, text) {
      var element = elements[id];
      var kind = toolkit.kinds[element.surfaxoKind] || {};
      if (kind.setText) kind.setText(element, text);
      else element.textContent = text;
      element.surfaxoText = text;
    },
    text: function (id) {
      var element = elements[id];
      var kind = toolkit.kinds[element.surfaxoKind] || {};
      return kind.text ? kind.text(element) : element.surfaxoText || '';
    },
    textWidth: function (id, text) {
      measure.font = fontOf(elements[id]);
      return Math.ceil(measure.measureText(text).width);
    },
    lineHeight: function (id) {
      measure.font = fontOf(elements[id]);
      var metrics = measure.measureText('Xg');
      var height = metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent;
      return height > 0 ? Math.ceil(height) : 13;
    },
    setFont: function (id, bold, italic, underline, colour) {
      var element = elements[id];
      element.classList.toggle('bold', !!bold);
      element.classList.toggle('italic', !!italic);
      element.classList.toggle('underlined', !!underline);
      if (colour) element.style.color = colour;
    },

    visible: function (id) {
      var element = elements[id];
      var form = toolkit.formOf(element);
      return !toolkit.ended && !element.hidden && form !== null && !form.hidden;
    },
    onScreen: function (id) { return !document.hidden && toolkit.api.visible(id); },
    focused: function (id) { return elements[id].contains(document.activeElement); },
    focus: function (id) { toolkit.focusTarget(elements[id]).focus(); },
    destroy: function (id) {
      var element = elements[id];
      if (element && element.parentElement && id !== toolkit.mainForm) element.remove();
      elements[id] = null;
    },
  });

  return toolkit;
})();
