// A label: its text in its font and colour; a word-wrapping one keeps its
// bounds and wraps inside them. A label may name a control (assistive
// technology then calls the control by the label's text), or be a status
// line, whose changes are read out.

(function (toolkit) {
  'use strict';

  var elements = toolkit.elements;

  // A label names the control it is for: that control's element is
  // labelled by it, once both are there.
  toolkit.linkLabels = function (form) {
    form.querySelectorAll('.label').forEach(function (label) {
      if (!label.surfaxoFor) return;
      var control = form.querySelector('[data-name="' + label.surfaxoFor + '"]');
      if (control) toolkit.focusTarget(control).setAttribute('aria-labelledby', label.id);
    });
  };

  Object.assign(toolkit.api, {
    setWordWrap: function (id) { elements[id].classList.add('wrapped'); },
    labelFor: function (id, name) { elements[id].surfaxoFor = name; },
    setStatus: function (id) { elements[id].setAttribute('role', 'status'); },
  });
})(Toolkit);
