// A check box: the browser's own box and the caption beside it; the state
// the user gives it is reported.

(function (toolkit) {
  'use strict';

  toolkit.kinds['check-box'] = {
    make: function (peer) {
      var element = document.createElement('label');
      var box = document.createElement('input');
      box.type = 'checkbox';
      element.append(box, document.createElement('span'));
      box.addEventListener('change', function () {
        toolkit.send(peer, PageEvent.Checked, box.checked ? 1 : 0);
      });
      return element;
    },
    setText: function (element, text) { element.lastChild.textContent = text; },
  };

  toolkit.api.setChecked = function (id, checked) { toolkit.elements[id].firstChild.checked = !!checked; };
})(Toolkit);
