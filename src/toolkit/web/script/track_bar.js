// A track bar: a slider over min..max with its ticks and selection below.
// A finger or the mouse on the thumb drags it; the mouse elsewhere on the
// bar moves it a page toward the pointer, a finger anywhere takes it along.
// The focus goes to an unseen range input, which tells assistive technology
// the value, and takes the value it sets. Each new position is reported.

(function (toolkit) {
  'use strict';

  // The geometry: the channel's ends stand this far in from the sides, the
  // thumb centred over the position.
  var Margin = 8;
  var ChannelTop = 8;

  function xOf(element, value) {
    var t = element.surfaxoTrack;
    var span = element.surfaxoBounds[2] - 2 * Margin;
    return Margin + Math.round((value - t.min) * span / (t.max - t.min));
  }

  function setPosition(element, value) {
    element.surfaxoTrack.position = value;
    element.surfaxoParts.thumb.style.left = xOf(element, value) - 5 + 'px';
    element.surfaxoRange.value = value;
  }

  function make(peer) {
    var element = document.createElement('div');
    var range = document.createElement('input');
    range.type = 'range';
    range.className = 'value';
    range.step = 1;
    var parts = {};
    ['channel', 'selection', 'thumb'].forEach(function (name) {
      parts[name] = document.createElement('div');
      parts[name].className = name;
    });
    element.append(range, parts.channel, parts.selection);
    element.surfaxoParts = parts;
    element.surfaxoRange = range;
    element.surfaxoFocusTarget = range;
    element.surfaxoBoundsChanged = function () { if (element.surfaxoTrack) draw(element); };
    var dragging = null;

    function positionAt(clientX) {
      var box = element.getBoundingClientRect();
      var x = (clientX - box.left) / toolkit.scale;
      var t = element.surfaxoTrack;
      var span = element.surfaxoBounds[2] - 2 * Margin;
      var value = t.min + Math.round((x - Margin) * (t.max - t.min) / span);
      return Math.max(t.min, Math.min(t.max, value));
    }
    function report(value) {
      if (value === element.surfaxoTrack.position) return;
      setPosition(element, value);
      toolkit.send(peer, PageEvent.Position, value);
    }
    element.addEventListener('pointerdown', function (event) {
      if (event.button !== 0) return;
      event.preventDefault();
      range.focus();
      var onThumb = event.target === parts.thumb;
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
    range.addEventListener('input', function () { report(Number(range.value)); });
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

  // The channel, the ticks at every frequency'th value below it, the
  // selection with its two ends, and the thumb over all.
  function draw(element) {
    var t = element.surfaxoTrack;
    var parts = element.surfaxoParts;
    var span = element.surfaxoBounds[2] - 2 * Margin;
    Object.assign(parts.channel.style, { left: Margin - 2 + 'px', top: ChannelTop + 'px', width: span + 4 + 'px' });
    element.querySelectorAll('.tick, .end').forEach(function (mark) { mark.remove(); });
    var below = ChannelTop + 16;
    for (var value = t.min; value <= t.max; value += t.frequency) {
      var tick = document.createElement('div');
      tick.className = 'tick';
      tick.style.left = xOf(element, value) + 'px';
      tick.style.top = below + 'px';
      tick.style.background = t.text;
      element.appendChild(tick);
    }
    var low = Math.max(t.selStart, t.min);
    var high = Math.min(t.selEnd, t.max);
    parts.selection.hidden = !(t.selEnd > t.selStart);
    if (t.selEnd > t.selStart) {
      Object.assign(parts.selection.style, {
        left: xOf(element, low) + 'px', top: ChannelTop + 1 + 'px',
        width: xOf(element, high) - xOf(element, low) + 'px',
      });
      [low, high].forEach(function (value) {
        var end = document.createElement('div');
        end.className = 'end';
        end.style.left = xOf(element, value) - 3 + 'px';
        end.style.top = ChannelTop + 5 + 'px';
        end.style.borderBottom = '3px solid ' + t.text;
        element.appendChild(end);
      });
    }
    element.appendChild(parts.thumb);
    parts.thumb.style.top = ChannelTop - 8 + 'px';
    setPosition(element, t.position);
  }

  toolkit.kinds['track-bar'] = { make: make };

  Object.assign(toolkit.api, {
    track: function (id, t) {
      var element = toolkit.elements[id];
      element.surfaxoTrack = t;
      if (t.background) element.style.background = t.background;
      element.surfaxoRange.min = t.min;
      element.surfaxoRange.max = t.max;
      draw(element);
    },
    setPosition: function (id, value) { setPosition(toolkit.elements[id], value); },
  });
})(Toolkit);
