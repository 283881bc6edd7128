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

  // What the program left for after its first frame (afterFirstFrame): it
  // runs before any report reaches the program other than the page's own
  // paints, which that frame is made of.
  var deferred = null;
  var PAINTS = [PageEvent.Paint, PageEvent.Exposed, PageEvent.Resized];
  toolkit.runDeferred = function () {
    var run = deferred;
    deferred = null;
    if (run && !toolkit.ended) run();
  };
  toolkit.api.afterFirstFrame = function (run) {
    deferred = run;
    // Once the next frame is on the screen: the frame after it has begun.
    // Run sooner, in the task after the frame's own, it would hold up that
    // second frame when it reached past the display's next tick.
    requestAnimationFrame(function () {
      requestAnimationFrame(function () { setTimeout(toolkit.runDeferred, 0); });
    });
  };

  toolkit.send = function (peer, event, a, b, c) {
    if (toolkit.ended) return;
    if (deferred && PAINTS.indexOf(event) < 0) toolkit.runDeferred();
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
  var afterFirst = [];
  toolkit.afterFirstFrame = function (work) {
    if (!afterFirst) {
      work();
      return;
    }
    if (!afterFirst.length) {
      requestAnimationFrame(function () {
        requestAnimationFrame(function () {
          setTimeout(function () {
            var queued = afterFirst;
            afterFirst = null;
            queued.forEach(function (queuedWork) { queuedWork(); });
          });
        });
      });
    }
    afterFirst.push(work);
  };

  // The element of a control that takes its focus.
  toolkit.focusTarget = function (control) {
    return control.surfaxoFocusTarget || control.querySelector('input, button') || control;
  };

  // Texts are measured in the element's own font.
  var measure = document.createElement('canvas').getContext('2d');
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
