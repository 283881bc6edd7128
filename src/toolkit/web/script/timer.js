// A one-shot timer of the page; the program's timer arms it anew for each
// tick. Once the program has ended no tick reaches it.

(function (toolkit) {
  'use strict';

  Object.assign(toolkit.api, {
    timerStart: function (peer, delay) {
      return setTimeout(function () {
        if (toolkit.ended) return;
        toolkit.runAfterFirstFrame();
        _surfaxo_page_timer(peer);
      }, delay);
    },
    timerStop: function (handle) { clearTimeout(handle); },
  });
})(Toolkit);
