// A push button: its caption with the accelerator's letter underlined (and
// told to assistive technology as an Alt shortcut); a press by the mouse, a
// finger or Space is reported.

(function (toolkit) {
  'use strict';

  // The caption: the letter after & underlined.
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
    element.setAttribute('aria-keyshortcuts', 'Alt+' + text.charAt(at + 1).toUpperCase());
  }

  toolkit.kinds.button = {
    make: function (peer) {
      var element = document.createElement('button');
      element.type = 'button';
      element.addEventListener('click', function () { toolkit.send(peer, PageEvent.Click); });
      return element;
    },
    setText: setCaption,
  };

  toolkit.api.setDefault = function (id) { toolkit.elements[id].classList.add('default'); };
})(Toolkit);
