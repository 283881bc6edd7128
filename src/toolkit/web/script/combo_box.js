// An editable combo box: a text field, an arrow and the list of items under
// it. The list opens with the arrow, F4 or Alt+Down; what the keys, the
// wheel and the mouse do is reported as the control's inputs (ComboInput),
// and the program's control says what follows. To assistive technology it
// is a combo box with its expanded state, the list a list box whose
// highlighted option is selected and active.
//
// A box's element keeps its parts: surfaxoEdit, surfaxoArrow, surfaxoList
// (whose entries are the items, the one list the page keeps), the item in
// the box (surfaxoIndex, -1: none) and the open list's highlighted one
// (surfaxoHighlight).

(function (toolkit) {
  'use strict';

  var elements = toolkit.elements;

  // A wheel's notch, in the pixels browsers scroll for it; a notch is three
  // lines, or one page.
  var NotchPixels = 100;
  var WheelUnits = [1, NotchPixels / 3, NotchPixels];  // by WheelEvent.deltaMode

  function report(element, input, to) {
    toolkit.send(element.surfaxoPeer, PageEvent.Combo, input, element.surfaxoIndex, to);
  }

  function isOpen(element) { return !element.surfaxoList.hidden; }

  function highlight(element, index) {
    var items = element.surfaxoList.children;
    element.surfaxoHighlight = index;
    Array.prototype.forEach.call(items, function (item, i) {
      item.classList.toggle('highlighted', i === index);
      item.setAttribute('aria-selected', i === index ? 'true' : 'false');
    });
    var edit = element.surfaxoEdit;
    if (items[index] && isOpen(element)) edit.setAttribute('aria-activedescendant', items[index].id);
    else edit.removeAttribute('aria-activedescendant');
  }

  function setExpanded(element, value) {
    element.surfaxoEdit.setAttribute('aria-expanded', value ? 'true' : 'false');
    element.surfaxoArrow.setAttribute('aria-expanded', value ? 'true' : 'false');
  }

  // The list opens under the box, in the box's window.
  function open(element) {
    var list = element.surfaxoList;
    var bounds = element.surfaxoBounds;
    list.style.left = bounds[0] + 'px';
    list.style.top = bounds[1] + bounds[3] + 'px';
    list.style.width = bounds[2] + 'px';
    toolkit.formOf(element).appendChild(list);
    list.hidden = false;
    setExpanded(element, true);
    highlight(element, element.surfaxoIndex);
  }

  function close(element) {
    var list = element.surfaxoList;
    list.hidden = true;
    if (list.parentElement) list.parentElement.removeChild(list);
    setExpanded(element, false);
    element.surfaxoEdit.removeAttribute('aria-activedescendant');
  }

  // The item step items on from the item from (none: the first), kept to the list.
  function move(element, step, from) {
    var last = element.surfaxoList.children.length - 1;
    return Math.max(0, Math.min(last, from < 0 ? 0 : from + step));
  }

  function addItem(element, text) {
    var list = element.surfaxoList;
    var item = document.createElement('li');
    var index = list.children.length;
    item.textContent = text;
    item.id = element.id + '-' + index;
    item.setAttribute('role', 'option');
    item.setAttribute('aria-selected', 'false');
    item.addEventListener('pointerenter', function () { highlight(element, index); });
    item.addEventListener('pointerdown', function (event) { event.preventDefault(); });
    item.addEventListener('click', function () {
      report(element, ComboInput.ListChoose, index);
      element.surfaxoEdit.focus();
    });
    list.appendChild(item);
  }

  // The wheel steps through the items only in the box that has the focus
  // (elsewhere it scrolls the page), a step a notch: a touchpad's small
  // scrolls add up to one.
  function onWheel(element, event) {
    if (document.activeElement !== element.surfaxoEdit || isOpen(element) || event.deltaY === 0) return;
    event.preventDefault();
    var pixels = event.deltaY * (WheelUnits[event.deltaMode] || 1);
    var rest = element.surfaxoWheelRest;
    if (rest !== 0 && (rest > 0) !== (pixels > 0)) rest = 0;
    rest += pixels;
    var steps = Math.trunc(rest / NotchPixels);
    element.surfaxoWheelRest = rest - steps * NotchPixels;
    if (steps === 0) return;
    var to = move(element, steps, element.surfaxoIndex);
    if (to !== element.surfaxoIndex) report(element, ComboInput.BoxArrow, to);
  }

  // F4 or Alt+Up/Down opens the list, or closes it.
  function togglesList(event) {
    return event.key === 'F4' || (event.altKey && (event.key === 'ArrowDown' || event.key === 'ArrowUp'));
  }

  // The closed box: the arrows and the page keys step through the items.
  function onKeyClosed(element, event) {
    var step = { ArrowUp: -1, ArrowDown: 1, PageUp: -1, PageDown: 1 }[event.key];
    if (step === undefined || event.altKey || event.ctrlKey) return;
    event.preventDefault();
    var to = move(element, step, element.surfaxoIndex);
    if (to !== element.surfaxoIndex) report(element, ComboInput.BoxArrow, to);
  }

  // The open list keeps its keys. They move from the highlighted item,
  // which the mouse may have moved away from the box's; a move onto an item
  // the box does not hold picks it, even where the highlight stays.
  function onKeyOpen(element, event) {
    var key = event.key;
    var last = element.surfaxoList.children.length - 1;
    var from = element.surfaxoHighlight;
    var moves = {
      ArrowUp: move(element, -1, from), ArrowDown: move(element, 1, from),
      PageUp: 0, PageDown: last, Home: 0, End: last,
    };
    if (key in moves && !event.altKey) {
      event.preventDefault();
      highlight(element, moves[key]);
      if (moves[key] !== element.surfaxoIndex) report(element, ComboInput.ListMove, moves[key]);
    } else if (key === 'Enter' || key === 'Escape') {
      // The list's key, not the form's.
      event.preventDefault();
      report(element, key === 'Enter' ? ComboInput.ListEnter : ComboInput.ListEscape,
             element.surfaxoHighlight);
    }
  }

  function make() {
    var element = document.createElement('div');
    var edit = element.surfaxoEdit = element.surfaxoFocusTarget = document.createElement('input');
    edit.type = 'text';
    edit.spellcheck = false;
    edit.autocomplete = 'off';
    edit.setAttribute('role', 'combobox');
    edit.setAttribute('aria-autocomplete', 'none');
    var arrow = element.surfaxoArrow = document.createElement('button');
    arrow.type = 'button';
    arrow.className = 'arrow';
    arrow.tabIndex = -1;
    arrow.setAttribute('aria-label', 'Lista');
    var list = element.surfaxoList = document.createElement('ul');
    list.className = 'list';
    list.hidden = true;
    list.setAttribute('role', 'listbox');
    setExpanded(element, false);
    element.append(edit, arrow);
    element.surfaxoIndex = -1;
    element.surfaxoHighlight = -1;
    element.surfaxoWheelRest = 0;  // scrolled toward the next step, in pixels

    arrow.addEventListener('pointerdown', function (event) { event.preventDefault(); });
    arrow.addEventListener('click', function () {
      if (isOpen(element)) close(element); else open(element);
      edit.focus();
    });
    edit.addEventListener('blur', function () {
      close(element);
      element.surfaxoWheelRest = 0;
    });
    edit.addEventListener('input', function () { toolkit.send(element.surfaxoPeer, PageEvent.Typed); });
    edit.addEventListener('wheel', function (event) { onWheel(element, event); });
    edit.addEventListener('keydown', function (event) {
      if (togglesList(event)) {
        event.preventDefault();
        if (isOpen(element)) close(element); else open(element);
      } else if (isOpen(element)) {
        onKeyOpen(element, event);
      } else {
        onKeyClosed(element, event);
      }
    });
    return element;
  }

  toolkit.kinds['combo-box'] = {
    make: make,
    setText: function (element, text) { element.surfaxoEdit.value = text; },
    text: function (element) { return element.surfaxoEdit.value; },
  };

  Object.assign(toolkit.api, {
    addItem: function (id, text) { addItem(elements[id], text); },
    setItemIndex: function (id, index) {
      var element = elements[id];
      element.surfaxoIndex = index;
      element.surfaxoEdit.value = element.surfaxoList.children[index].textContent;
      if (isOpen(element)) highlight(element, index);
    },
    listOpen: function (id) { return isOpen(elements[id]); },
    closeList: function (id) { close(elements[id]); },
  });
})(Toolkit);
