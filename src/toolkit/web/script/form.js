// A form: a window of the page, a box placed on the screen (screen.js) with
// its controls inside it. Keys reach the active window whatever has the
// focus. A modal form has a veil under it that keeps the windows beneath
// from the pointer. The program ends when the main form closes (the form's
// own rule, which calls end).

(function (toolkit) {
  'use strict';

  var elements = toolkit.elements;

  // Keys reach the active window, whichever element has the focus: Tab
  // moves between its controls, Enter and Esc go to its buttons, Alt and a
  // letter to the button that letter marks. An open list keeps its keys.
  function onKey(event) {
    if (toolkit.ended) return;
    var box = document.querySelector('.error-box');
    if (box) {
      if (event.key === 'Enter' || event.key === 'Escape' || event.key === ' ') {
        event.preventDefault();
        box.surfaxoClose();
      } else if (event.key === 'Tab') {
        event.preventDefault();
      }
      return;
    }
    var form = toolkit.topForm();
    if (!form) return;
    if (!form.contains(document.activeElement)) toolkit.focusFirst(form);
    var peer = form.surfaxoPeer;
    if (event.key === 'Tab' && !event.altKey && !event.ctrlKey) {
      event.preventDefault();
      toolkit.send(peer, PageEvent.Tab, event.shiftKey ? 1 : 0);
    } else if (event.altKey && !event.ctrlKey && acceleratorLetter(event)) {
      event.preventDefault();
      toolkit.send(peer, PageEvent.Accelerator, acceleratorLetter(event));
    } else if ((event.key === 'Enter' || event.key === 'Escape') && !event.altKey &&
               !event.ctrlKey && !event.shiftKey && !event.defaultPrevented) {
      event.preventDefault();
      toolkit.send(peer, PageEvent.Key, event.key === 'Enter' ? 0 : 1);
    }
  }
  document.addEventListener('keydown', onKey);

  // The letter of Alt and a key: the one the keyboard's layout gives that
  // key (Alt+A is the key marked A, wherever it sits). Where Alt makes the
  // key give something else than a Latin letter (another alphabet, or a
  // symbol as some systems' Alt gives), the letter of the key's place.
  function acceleratorLetter(event) {
    if (/^[a-z]$/i.test(event.key)) return event.key.toUpperCase().charCodeAt(0);
    var place = /^Key([A-Z])$/.exec(event.code || '');
    return place ? place[1].charCodeAt(0) : 0;
  }

  // The veil under the active modal window keeps the rest from the pointer.
  toolkit.veil = function () {
    var veil = document.getElementById('veil');
    var modal = toolkit.forms.filter(function (id) { return elements[id].surfaxoModal; });
    var box = document.querySelector('.error-box');
    veil.hidden = !modal.length && !box;
    if (veil.hidden) return;
    veil.style.zIndex = box ? 90 : 10 * toolkit.forms.length - 5;
    if (box) box.style.zIndex = 100;
  };

  // A paint of the form once the script that asked has returned, as a
  // desktop paints when its event loop comes round: before the next frame,
  // not at it (a first frame a frame sooner); asks made before it come to one.
  toolkit.invalidate = function (id) {
    var form = elements[id];
    if (form.surfaxoPaintAsked) return;
    form.surfaxoPaintAsked = true;
    queueMicrotask(function () {
      form.surfaxoPaintAsked = false;
      if (form.hidden) return;
      toolkit.stats.paints++;
      toolkit.send(form.surfaxoPeer, PageEvent.Paint);
    });
  };

  toolkit.focusFirst = function (form) {
    var order = form.surfaxoTabOrder || [];
    for (var i = 0; i < order.length; ++i) {
      var control = elements[order[i]];
      if (control.offsetParent !== null) {
        toolkit.focusTarget(control).focus();
        return;
      }
    }
  };

  // The main window closed: the program is over, and the page offers to
  // start it again (loading the page anew, as a new run of the program).
  function end() {
    toolkit.ended = true;
    document.getElementById('screen').remove();
    document.getElementById('veil').hidden = true;
    document.querySelectorAll('.error-box').forEach(function (box) { box.remove(); });
    document.documentElement.classList.remove('busy');
    document.getElementById('end').hidden = false;
    var again = document.getElementById('start-again');
    again.addEventListener('click', function () { location.reload(); });
    again.focus();
  }

  toolkit.kinds.window = {
    setText: function (element, text) { element.setAttribute('aria-label', text); },
  };

  Object.assign(toolkit.api, {
    form: function (peer, name, caption, width, height, colour) {
      var element = document.createElement('div');
      element.className = 'window';
      element.surfaxoKind = 'window';
      element.id = name;
      element.hidden = true;
      element.setAttribute('role', 'dialog');
      element.setAttribute('aria-label', caption);
      element.style.width = width + 'px';
      element.style.height = height + 'px';
      if (colour) element.style.background = colour;
      element.surfaxoWidth = width;
      element.surfaxoHeight = height;
      document.getElementById('screen').appendChild(element);
      var id = toolkit.add(element, peer);
      if (!toolkit.mainForm) {
        toolkit.mainForm = id;
        document.title = caption;
      }
      return id;
    },
    tabOrder: function (form, ids) { elements[form].surfaxoTabOrder = ids; },

    show: function (id, modal) {
      var form = elements[id];
      form.surfaxoModal = !!modal;
      toolkit.readDrawings(form);
      form.hidden = false;
      toolkit.forms = toolkit.forms.filter(function (f) { return f !== id; });
      toolkit.forms.push(id);
      form.style.zIndex = 10 * toolkit.forms.length;
      toolkit.layout();
      toolkit.fitCanvases(false);
      toolkit.linkLabels(form);
      toolkit.veil();
      toolkit.invalidate(id);
    },
    hide: function (id) {
      var form = elements[id];
      form.hidden = true;
      toolkit.forms = toolkit.forms.filter(function (f) { return f !== id; });
      toolkit.veil();
      var top = toolkit.topForm();
      if (top) toolkit.focusFirst(top);
    },
    end: end,
    ended: function () { return toolkit.ended; },
    invalidate: toolkit.invalidate,
  });
})(Toolkit);
