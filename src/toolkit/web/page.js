// The toolkit's side in the page: the windows and controls as elements,
// placed where the forms say, and the user's actions reported to the
// program, whose controls keep every value and every rule. The program
// calls in through toolkit_bridge.js; this script calls the program back
// through surfaxo_page_event, with a peer and one of Events.
//
// window.surfaxo gives tests and the curious what the page did.

var SurfaxoPage = (function () {
  'use strict';

  // What a peer reports; the same numbers as TPageEvent in page_bridge.h.
  var Events = {
    Click: 0,        // a button was pressed
    Checked: 1,      // a check box took state a
    Position: 2,     // a track bar's thumb went to a
    Combo: 3,        // a combo box: input a, from item b to item c
    Key: 4,          // Enter (a = 0) or Esc (a = 1) on a form
    Tab: 5,          // Tab (a = 0) or Shift+Tab (a = 1) on a form
    Accelerator: 6,  // Alt and the letter of code a on a form
    Paint: 7,        // a form must be painted
    Exposed: 8,      // a GL canvas shows again what it lost
    Resized: 9,      // a GL canvas has a new pixel ratio
    Typed: 10,       // the user changed a combo box's text
  };
  // A combo box's inputs; the same numbers as TComboInput.
  var ComboInputs = { BoxArrow: 0, ListMove: 1, ListChoose: 2, ListEnter: 3, ListEscape: 4 };
  // Kinds of control; the same numbers as TPageKind in page_bridge.h.
  var Kinds = ['etiqueta', 'boton', 'casilla', 'combo', 'regla', 'panel', 'imagen', 'lienzo'];

  var elements = [null];  // by id; 0 is none
  var forms = [];         // forms shown, the active one last
  var mainForm = 0;       // the first form made, whose width the windows' scale fits
  var ended = false;
  var scale = 1;          // the windows' scale: below 1 on a narrow screen
  var measure = document.createElement('canvas').getContext('2d');
  var stats = { paints: 0, busy: 0, errorBoxes: [] };
  var busy = false;   // the hourglass asked for and not yet taken back

  function send(peer, kind, a, b, c) {
    if (ended) return;
    _surfaxo_page_event(peer, kind, a | 0, b | 0, c | 0);
  }

  // Each element is named after its id (a GL canvas is found by it).
  function add(element, peer) {
    element.surfaxoPeer = peer;
    if (!element.id) element.id = 'surfaxo-' + elements.length;
    elements.push(element);
    return elements.length - 1;
  }

  function formOf(element) {
    while (element && !element.classList.contains('ventana')) element = element.parentElement;
    return element;
  }

  // The windows' scale, so that the main window fits the screen's width
  // with a small margin; then every shown window centred on the screen.
  function layout() {
    var main = elements[mainForm];
    var width = main ? main.surfaxoWidth : 0;
    scale = width > 0 ? Math.min(1, (window.innerWidth - 8) / width) : 1;
    forms.forEach(function (id) {
      var form = elements[id];
      form.style.transform = scale === 1 ? '' : 'scale(' + scale + ')';
      form.style.left = Math.max(0, Math.round((window.innerWidth - form.surfaxoWidth * scale) / 2)) + 'px';
      form.style.top = Math.max(0, Math.round((window.innerHeight - form.surfaxoHeight * scale) / 2)) + 'px';
    });
    document.querySelectorAll('.caja-error').forEach(placeBox);
  }

  function placeBox(box) {
    box.style.transform = scale === 1 ? '' : 'scale(' + scale + ')';
    box.style.left = Math.max(0, Math.round((window.innerWidth - box.offsetWidth * scale) / 2)) + 'px';
    box.style.top = Math.max(0, Math.round((window.innerHeight - box.offsetHeight * scale) / 2)) + 'px';
  }

  function pixelRatio() { return (window.devicePixelRatio || 1) * scale; }

  // Each GL canvas holds as many pixels as the screen shows of it.
  function fitCanvases(report) {
    elements.forEach(function (element, id) {
      if (!element || !element.classList.contains('lienzo')) return;
      var ratio = pixelRatio();
      var width = Math.round(element.surfaxoBounds[2] * ratio);
      var height = Math.round(element.surfaxoBounds[3] * ratio);
      if (element.width === width && element.height === height) return;
      element.width = width;
      element.height = height;
      if (report) send(element.surfaxoPeer, Events.Resized);
    });
  }

  function topForm() { return forms.length ? elements[forms[forms.length - 1]] : null; }

  // Keys reach the active window, whichever element has the focus: Tab
  // moves between its controls, Enter and Esc go to its buttons, Alt and a
  // letter to the button that letter marks. An open list keeps its keys.
  function onKey(event) {
    if (ended) return;
    var box = document.querySelector('.caja-error');
    if (box) {
      if (event.key === 'Enter' || event.key === 'Escape' || event.key === ' ') {
        event.preventDefault();
        box.surfaxoClose();
      } else if (event.key === 'Tab') {
        event.preventDefault();
      }
      return;
    }
    var form = topForm();
    if (!form) return;
    if (!form.contains(document.activeElement)) form.surfaxoFocusFirst();
    var peer = form.surfaxoPeer;
    if (event.key === 'Tab' && !event.altKey && !event.ctrlKey) {
      event.preventDefault();
      send(peer, Events.Tab, event.shiftKey ? 1 : 0);
    } else if (event.altKey && !event.ctrlKey && /^Key[A-Z]$/.test(event.code)) {
      event.preventDefault();
      send(peer, Events.Accelerator, event.code.charCodeAt(3));
    } else if ((event.key === 'Enter' || event.key === 'Escape') && !event.altKey &&
               !event.ctrlKey && !event.shiftKey && !event.defaultPrevented) {
      event.preventDefault();
      send(peer, Events.Key, event.key === 'Enter' ? 0 : 1);
    }
  }

  function onVisibility() {
    if (document.hidden) return;
    elements.forEach(function (element) {
      if (element && element.classList.contains('lienzo')) send(element.surfaxoPeer, Events.Exposed);
    });
  }

  window.addEventListener('resize', function () {
    layout();
    fitCanvases(true);
  });
  document.addEventListener('keydown', onKey);
  document.addEventListener('visibilitychange', onVisibility);

  // The caption of a button: the letter after & underlined.
  function setCaption(element, text) {
    var at = text.indexOf('&');
    element.textContent = '';
    if (at < 0 || at + 1 >= text.length) {
      element.textContent = text.replace('&', '');
      return;
    }
    var letter = document.createElement('u');
    letter.textContent = text.charAt(at + 1);
    element.append(text.slice(0, at), letter, text.slice(at + 2));
  }

  function fontOf(element) {
    var style = getComputedStyle(element);
    return style.fontStyle + ' ' + style.fontWeight + ' ' + style.fontSize + ' ' + style.fontFamily;
  }

  // Controls of each kind: what a new one is made of.
  var makers = {
    boton: function (element, peer) {
      element = document.createElement('button');
      element.type = 'button';
      element.addEventListener('click', function () { send(peer, Events.Click); });
      return element;
    },
    casilla: function (element, peer) {
      element = document.createElement('label');
      var box = document.createElement('input');
      box.type = 'checkbox';
      element.append(box, document.createElement('span'));
      box.addEventListener('change', function () { send(peer, Events.Checked, box.checked ? 1 : 0); });
      return element;
    },
    combo: makeCombo,
    regla: makeTrackBar,
    imagen: function () { return document.createElement('canvas'); },
    lienzo: function () {
      var canvas = document.createElement('canvas');
      canvas.tabIndex = 0;
      return canvas;
    },
  };

  // An editable text with a list of items under an arrow button. The list
  // opens with the arrow, F4 or Alt+Down; what the keys and the mouse do is
  // reported, and the program's control says what follows.
  function makeCombo(element, peer) {
    element = document.createElement('div');
    var edit = document.createElement('input');
    edit.type = 'text';
    edit.spellcheck = false;
    edit.autocomplete = 'off';
    var arrow = document.createElement('button');
    arrow.type = 'button';
    arrow.className = 'flecha';
    arrow.tabIndex = -1;
    var list = document.createElement('ul');
    list.className = 'lista';
    list.hidden = true;
    element.append(edit, arrow);
    element.surfaxoItems = [];
    element.surfaxoIndex = -1;
    element.surfaxoHighlight = -1;
    element.surfaxoList = list;
    element.surfaxoEdit = edit;

    function highlight(index) {
      element.surfaxoHighlight = index;
      Array.prototype.forEach.call(list.children, function (item, i) {
        item.classList.toggle('marcado', i === index);
      });
    }
    function open() {
      var form = formOf(element);
      var bounds = element.surfaxoBounds;
      list.style.left = bounds[0] + 'px';
      list.style.top = bounds[1] + bounds[3] + 'px';
      list.style.width = bounds[2] + 'px';
      form.appendChild(list);
      list.hidden = false;
      highlight(element.surfaxoIndex);
    }
    element.surfaxoClose = function () {
      list.hidden = true;
      if (list.parentElement) list.parentElement.removeChild(list);
    };
    element.surfaxoAddItem = function (text) {
      var item = document.createElement('li');
      item.textContent = text;
      var index = element.surfaxoItems.length;
      item.addEventListener('pointerenter', function () { highlight(index); });
      item.addEventListener('pointerdown', function (event) { event.preventDefault(); });
      item.addEventListener('click', function () {
        send(peer, Events.Combo, ComboInputs.ListChoose, element.surfaxoIndex, index);
        edit.focus();
      });
      element.surfaxoItems.push(text);
      list.appendChild(item);
    };
    function move(step, from) {
      var last = element.surfaxoItems.length - 1;
      return Math.max(0, Math.min(last, from < 0 ? 0 : from + step));
    }
    arrow.addEventListener('pointerdown', function (event) { event.preventDefault(); });
    arrow.addEventListener('click', function () {
      if (list.hidden) open(); else element.surfaxoClose();
      edit.focus();
    });
    edit.addEventListener('blur', function () { element.surfaxoClose(); });
    edit.addEventListener('input', function () { send(peer, Events.Typed); });
    edit.addEventListener('wheel', function (event) {
      if (!list.hidden || event.deltaY === 0) return;
      event.preventDefault();
      var to = move(event.deltaY > 0 ? 1 : -1, element.surfaxoIndex);
      if (to !== element.surfaxoIndex) send(peer, Events.Combo, ComboInputs.BoxArrow, element.surfaxoIndex, to);
    });
    edit.addEventListener('keydown', function (event) {
      var key = event.key;
      var opens = key === 'F4' || (event.altKey && (key === 'ArrowDown' || key === 'ArrowUp'));
      if (list.hidden) {
        if (opens) {
          event.preventDefault();
          open();
          return;
        }
        var step = { ArrowUp: -1, ArrowDown: 1, PageUp: -1, PageDown: 1 }[key];
        if (step === undefined || event.altKey || event.ctrlKey) return;
        event.preventDefault();
        var to = move(step, element.surfaxoIndex);
        if (to !== element.surfaxoIndex) send(peer, Events.Combo, ComboInputs.BoxArrow, element.surfaxoIndex, to);
        return;
      }
      if (opens) {
        event.preventDefault();
        element.surfaxoClose();
        return;
      }
      var last = element.surfaxoItems.length - 1;
      var from = element.surfaxoHighlight;
      var moves = {
        ArrowUp: move(-1, from), ArrowDown: move(1, from),
        PageUp: 0, PageDown: last, Home: 0, End: last,
      };
      if (key in moves && !event.altKey) {
        event.preventDefault();
        var target = moves[key];
        if (target === from) return;
        highlight(target);
        send(peer, Events.Combo, ComboInputs.ListMove, element.surfaxoIndex, target);
      } else if (key === 'Enter' || key === 'Escape') {
        // The list's key, not the form's.
        event.preventDefault();
        send(peer, Events.Combo, key === 'Enter' ? ComboInputs.ListEnter : ComboInputs.ListEscape,
             element.surfaxoIndex, element.surfaxoHighlight);
      }
    });
    return element;
  }

  // A slider over min..max with its ticks and selection below. A finger or
  // the mouse on the thumb drags it; the mouse elsewhere on the bar moves it
  // a page toward the pointer, a finger anywhere takes it along.
  function makeTrackBar(element, peer) {
    element = document.createElement('div');
    element.tabIndex = 0;
    var parts = {};
    ['canal', 'seleccion', 'cursor'].forEach(function (name) {
      parts[name] = document.createElement('div');
      parts[name].className = name;
    });
    element.append(parts.canal, parts.seleccion);
    element.surfaxoParts = parts;
    var dragging = null;

    function positionAt(clientX) {
      var box = element.getBoundingClientRect();
      var x = (clientX - box.left) / scale;
      var t = element.surfaxoTrack;
      var span = element.surfaxoBounds[2] - 2 * TrackMargin;
      var value = t.min + Math.round((x - TrackMargin) * (t.max - t.min) / span);
      return Math.max(t.min, Math.min(t.max, value));
    }
    function report(value) {
      if (value === element.surfaxoTrack.position) return;
      element.surfaxoSetPosition(value);
      send(peer, Events.Position, value);
    }
    element.addEventListener('pointerdown', function (event) {
      if (event.button !== 0) return;
      event.preventDefault();
      element.focus();
      var onThumb = event.target === parts.cursor;
      if (onThumb || event.pointerType !== 'mouse') {
        dragging = event.pointerId;
        element.setPointerCapture(event.pointerId);
        report(positionAt(event.clientX));
      } else {
        var t = element.surfaxoTrack;
        var toward = positionAt(event.clientX) < t.position ? -t.page : t.page;
        report(Math.max(t.min, Math.min(t.max, t.position + toward)));
      }
    });
    element.addEventListener('pointermove', function (event) {
      if (event.pointerId === dragging) report(positionAt(event.clientX));
    });
    function stop(event) {
      if (event.pointerId === dragging) dragging = null;
    }
    element.addEventListener('pointerup', stop);
    element.addEventListener('pointercancel', stop);
    element.addEventListener('keydown', function (event) {
      var t = element.surfaxoTrack;
      var moves = {
        ArrowRight: t.position + 1, ArrowUp: t.position + 1,
        ArrowLeft: t.position - 1, ArrowDown: t.position - 1,
        PageUp: t.position + t.page, PageDown: t.position - t.page,
        Home: t.min, End: t.max,
      };
      if (!(event.key in moves) || event.altKey) return;
      event.preventDefault();
      report(Math.max(t.min, Math.min(t.max, moves[event.key])));
    });
    return element;
  }

  // The track bar's geometry: the channel's ends stand this far in from the
  // sides, the thumb centred over the position.
  var TrackMargin = 8;

  function drawTrackBar(element) {
    var t = element.surfaxoTrack;
    var parts = element.surfaxoParts;
    var width = element.surfaxoBounds[2];
    var span = width - 2 * TrackMargin;
    var xOf = function (value) { return TrackMargin + Math.round((value - t.min) * span / (t.max - t.min)); };
    var channelTop = 8;
    Object.assign(parts.canal.style, { left: TrackMargin - 2 + 'px', top: channelTop + 'px', width: span + 4 + 'px' });
    element.querySelectorAll('.marca, .extremo').forEach(function (mark) { mark.remove(); });
    var below = channelTop + 16;
    for (var value = t.min; value <= t.max; value += t.frequency) {
      var tick = document.createElement('div');
      tick.className = 'marca';
      tick.style.left = xOf(value) + 'px';
      tick.style.top = below + 'px';
      tick.style.background = t.text;
      element.appendChild(tick);
    }
    var low = Math.max(t.selStart, t.min);
    var high = Math.min(t.selEnd, t.max);
    parts.seleccion.hidden = !(t.selEnd > t.selStart);
    if (t.selEnd > t.selStart) {
      Object.assign(parts.seleccion.style, { left: xOf(low) + 'px', top: channelTop + 1 + 'px', width: xOf(high) - xOf(low) + 'px' });
      [low, high].forEach(function (value) {
        var end = document.createElement('div');
        end.className = 'extremo';
        end.style.left = xOf(value) - 3 + 'px';
        end.style.top = channelTop + 5 + 'px';
        end.style.borderBottom = '3px solid ' + t.text;
        element.appendChild(end);
      });
    }
    element.appendChild(parts.cursor);
    parts.cursor.style.top = channelTop - 8 + 'px';
    element.surfaxoSetPosition(t.position);
  }

  function setBounds(element, left, top, width, height) {
    element.surfaxoBounds = [left, top, width, height];
    Object.assign(element.style, {
      left: left + 'px', top: top + 'px', width: width + 'px', height: height + 'px',
    });
  }

  // The error box: a message over the window, modal, closed by OK, Enter or Esc.
  function errorBox(title, message) {
    stats.errorBoxes.push(title + ': ' + message);
    var box = document.createElement('div');
    box.className = 'ventana caja-error';
    box.setAttribute('role', 'alertdialog');
    var heading = document.createElement('div');
    heading.className = 'titulo';
    heading.textContent = title;
    var text = document.createElement('div');
    text.className = 'mensaje';
    text.textContent = message;
    var ok = document.createElement('button');
    ok.type = 'button';
    ok.className = 'boton';
    ok.textContent = 'OK';
    box.append(heading, text, ok);
    var focused = document.activeElement;
    box.surfaxoClose = function () {
      box.remove();
      veil();
      if (focused && focused.focus) focused.focus();
    };
    ok.addEventListener('click', box.surfaxoClose);
    document.body.appendChild(box);
    veil();
    placeBox(box);
    ok.focus();
  }

  // The veil under the active modal window keeps the rest from the pointer.
  function veil() {
    var veilElement = document.getElementById('velo');
    var modal = forms.filter(function (id) { return elements[id].surfaxoModal; });
    var box = document.querySelector('.caja-error');
    veilElement.hidden = !modal.length && !box;
    if (veilElement.hidden) return;
    veilElement.style.zIndex = box ? 90 : 10 * forms.length - 5;
    if (box) box.style.zIndex = 100;
  }

  function focusFirst(form) {
    var order = form.surfaxoTabOrder || [];
    for (var i = 0; i < order.length; ++i) {
      var control = elements[order[i]];
      var target = control.querySelector('input, button') || control;
      if (control.offsetParent !== null) {
        target.focus();
        return;
      }
    }
  }

  return {
    stats: stats,
    events: Events,
    pixelRatio: pixelRatio,

    form: function (peer, name, caption, width, height, colour) {
      var element = document.createElement('div');
      element.className = 'ventana';
      element.id = name;
      element.hidden = true;
      element.setAttribute('role', 'dialog');
      element.setAttribute('aria-label', caption);
      element.style.width = width + 'px';
      element.style.height = height + 'px';
      if (colour) element.style.background = colour;
      element.surfaxoWidth = width;
      element.surfaxoHeight = height;
      element.surfaxoFocusFirst = function () { focusFirst(element); };
      document.getElementById('pantalla').appendChild(element);
      var id = add(element, peer);
      if (!mainForm) {
        mainForm = id;
        document.title = caption;
      }
      return id;
    },

    control: function (peer, parent, kind, name, left, top, width, height) {
      var className = Kinds[kind];
      var make = makers[className];
      var element = make ? make(null, peer) : document.createElement('div');
      element.classList.add(className);
      element.dataset.name = name;
      setBounds(element, left, top, width, height);
      elements[parent].appendChild(element);
      return add(element, peer);
    },

    setBounds: function (id, left, top, width, height) {
      var element = elements[id];
      if (element.classList.contains('ventana')) return;
      setBounds(element, left, top, width, height);
      if (element.classList.contains('lienzo')) fitCanvases(false);
      if (element.surfaxoTrack) drawTrackBar(element);
    },
    bounds: function (id) {
      var element = elements[id];
      if (element.classList.contains('ventana')) {
        return [parseInt(element.style.left, 10) || 0, parseInt(element.style.top, 10) || 0,
                element.surfaxoWidth, element.surfaxoHeight];
      }
      return element.surfaxoBounds;
    },

    setText: function (id, text) {
      var element = elements[id];
      if (element.surfaxoEdit) element.surfaxoEdit.value = text;
      else if (element.classList.contains('boton')) setCaption(element, text);
      else if (element.classList.contains('casilla')) element.lastChild.textContent = text;
      else if (element.classList.contains('ventana')) element.setAttribute('aria-label', text);
      else element.textContent = text;
      element.surfaxoText = text;
    },
    text: function (id) {
      var element = elements[id];
      if (element.surfaxoEdit) return element.surfaxoEdit.value;
      return element.surfaxoText || '';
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
      element.classList.toggle('negrita', !!bold);
      element.classList.toggle('cursiva', !!italic);
      element.classList.toggle('subrayada', !!underline);
      if (colour) element.style.color = colour;
    },
    setWordWrap: function (id) { elements[id].classList.add('ajustada'); },
    setDefault: function (id) { elements[id].classList.add('predeterminado'); },

    setChecked: function (id, checked) { elements[id].firstChild.checked = !!checked; },

    track: function (id, t) {
      var element = elements[id];
      element.surfaxoTrack = t;
      if (t.background) element.style.background = t.background;
      element.surfaxoSetPosition = function (value) {
        t.position = value;
        var span = element.surfaxoBounds[2] - 2 * TrackMargin;
        var x = TrackMargin + Math.round((value - t.min) * span / (t.max - t.min));
        element.surfaxoParts.cursor.style.left = x - 5 + 'px';
        element.setAttribute('aria-valuenow', value);
      };
      element.setAttribute('role', 'slider');
      element.setAttribute('aria-valuemin', t.min);
      element.setAttribute('aria-valuemax', t.max);
      drawTrackBar(element);
    },
    setPosition: function (id, value) { elements[id].surfaxoSetPosition(value); },

    addItem: function (id, text) { elements[id].surfaxoAddItem(text); },
    setItemIndex: function (id, index) {
      var element = elements[id];
      element.surfaxoIndex = index;
      element.surfaxoEdit.value = element.surfaxoItems[index];
      if (!element.surfaxoList.hidden) {
        Array.prototype.forEach.call(element.surfaxoList.children, function (item, i) {
          item.classList.toggle('marcado', i === index);
        });
        element.surfaxoHighlight = index;
      }
    },
    listOpen: function (id) { return !elements[id].surfaxoList.hidden; },
    closeList: function (id) { elements[id].surfaxoClose(); },

    bitmap: function (id, rgba, width, height) {
      var canvas = elements[id];
      canvas.width = width;
      canvas.height = height;
      canvas.getContext('2d').putImageData(new ImageData(rgba, width, height), 0, 0);
    },
    drawing: function (id, svg) {
      var canvas = elements[id];
      var image = document.createElement('img');
      image.className = canvas.className;
      image.style.cssText = canvas.style.cssText;
      image.alt = '';
      image.src = 'data:image/svg+xml;charset=utf-8,' + encodeURIComponent(svg);
      image.id = canvas.id;
      image.dataset.name = canvas.dataset.name;
      image.surfaxoBounds = canvas.surfaxoBounds;
      image.surfaxoPeer = canvas.surfaxoPeer;
      canvas.replaceWith(image);
      elements[id] = image;
    },
    bevelLine: function (id, x1, y1, x2, y2, colour) {
      var element = elements[id];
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
    },

    visible: function (id) {
      var element = elements[id];
      return !ended && !element.hidden && formOf(element) !== null && !formOf(element).hidden;
    },
    onScreen: function (id) { return !document.hidden && this.visible(id); },
    focused: function (id) {
      var element = elements[id];
      return element.contains(document.activeElement);
    },
    focus: function (id) {
      var element = elements[id];
      var target = element.querySelector('input, button') || element;
      target.focus();
    },
    tabOrder: function (form, ids) { elements[form].surfaxoTabOrder = ids; },

    show: function (id, modal) {
      var form = elements[id];
      form.surfaxoModal = !!modal;
      form.hidden = false;
      forms = forms.filter(function (f) { return f !== id; });
      forms.push(id);
      form.style.zIndex = 10 * forms.length;
      layout();
      fitCanvases(false);
      veil();
      this.invalidate(id);
    },
    hide: function (id) {
      var form = elements[id];
      form.hidden = true;
      forms = forms.filter(function (f) { return f !== id; });
      veil();
      var top = topForm();
      if (top) focusFirst(top);
    },
    // The main window closed: the program is over, and the page says how
    // to start it again.
    end: function () {
      ended = true;
      document.getElementById('pantalla').remove();
      document.getElementById('velo').hidden = true;
      document.querySelectorAll('.caja-error').forEach(function (box) { box.remove(); });
      document.documentElement.classList.remove('ocupado');
      document.getElementById('fin').hidden = false;
    },
    ended: function () { return ended; },
    invalidate: function (id) {
      var form = elements[id];
      if (form.surfaxoPaintAsked) return;
      form.surfaxoPaintAsked = true;
      requestAnimationFrame(function () {
        form.surfaxoPaintAsked = false;
        if (form.hidden) return;
        stats.paints++;
        send(form.surfaxoPeer, Events.Paint);
      });
    },
    destroy: function (id) {
      var element = elements[id];
      if (element && element.parentElement && id !== mainForm) element.remove();
      elements[id] = null;
    },

    // The hourglass. A page repaints only between scripts, so a cursor set
    // and taken back within one (a plot runs whole in the click's handler)
    // would never be seen: the busy cursor goes at once, the normal one
    // comes back only after a frame has been painted with the hourglass.
    cursor: function (hourglass) {
      var root = document.documentElement;
      busy = !!hourglass;
      if (busy) {
        stats.busy++;
        root.classList.add('ocupado');
        return;
      }
      requestAnimationFrame(function () {
        requestAnimationFrame(function () {
          if (!busy) root.classList.remove('ocupado');
        });
      });
    },
    errorBox: errorBox,

    timerStart: function (peer, delay) {
      return setTimeout(function () { if (!ended) _surfaxo_page_timer(peer); }, delay);
    },
    timerStop: function (handle) { clearTimeout(handle); },
  };
})();

window.surfaxo = SurfaxoPage;

// The program starts once the window's font is there, since captions are
// measured in it. Without WebGL the panel could show nothing: the page says
// so instead.
Module.noInitialRun = true;
Module.onRuntimeInitialized = function () {
  if (!document.createElement('canvas').getContext('webgl')) {
    document.getElementById('sin-webgl').hidden = false;
    return;
  }
  var start = function () { callMain([]); };
  if (!document.fonts) {
    start();
    return;
  }
  Promise.all(['11px "Surfaxo Sans"', 'bold 11px "Surfaxo Sans"'].map(function (font) {
    return document.fonts.load(font);
  })).then(start, start);
};
