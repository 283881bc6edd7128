// The calls the web toolkit's peers make into the page (page_bridge.h
// declares them), each turning the program's UTF-8 texts and pointers into
// the page script's values and handing over to SurfaxoPage (script/application.js makes it).

mergeInto(LibraryManager.library, {
  surfaxo_page_form: function (peer, name, caption, width, height, colour) {
    return SurfaxoPage.form(peer, UTF8ToString(name), UTF8ToString(caption), width, height,
                            UTF8ToString(colour));
  },
  surfaxo_page_control: function (peer, parent, kind, name, left, top, width, height) {
    return SurfaxoPage.control(peer, parent, kind, UTF8ToString(name), left, top, width, height);
  },
  surfaxo_page_set_bounds: function (id, left, top, width, height) {
    SurfaxoPage.setBounds(id, left, top, width, height);
  },
  surfaxo_page_bounds: function (id, out) {
    var bounds = SurfaxoPage.bounds(id);
    for (var i = 0; i < 4; ++i) HEAP32[(out >> 2) + i] = bounds[i];
  },
  surfaxo_page_set_text: function (id, text) { SurfaxoPage.setText(id, UTF8ToString(text)); },
  surfaxo_page_text: function (id) {
    var text = SurfaxoPage.text(id);
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
  },
  surfaxo_page_text_width: function (id, text) { return SurfaxoPage.textWidth(id, UTF8ToString(text)); },
  surfaxo_page_line_height: function (id) { return SurfaxoPage.lineHeight(id); },
  surfaxo_page_set_font: function (id, bold, italic, underline, colour) {
    SurfaxoPage.setFont(id, bold, italic, underline, UTF8ToString(colour));
  },
  surfaxo_page_set_word_wrap: function (id) { SurfaxoPage.setWordWrap(id); },
  surfaxo_page_label_for: function (id, name) { SurfaxoPage.labelFor(id, UTF8ToString(name)); },
  surfaxo_page_set_status: function (id) { SurfaxoPage.setStatus(id); },
  surfaxo_page_set_default: function (id) { SurfaxoPage.setDefault(id); },
  surfaxo_page_set_checked: function (id, checked) { SurfaxoPage.setChecked(id, checked); },
  surfaxo_page_track: function (id, min, max, position, page, frequency, selStart, selEnd, background, text) {
    SurfaxoPage.track(id, {
      min: min, max: max, position: position, page: page, frequency: frequency,
      selStart: selStart, selEnd: selEnd,
      background: UTF8ToString(background), text: UTF8ToString(text) || '#000',
    });
  },
  surfaxo_page_set_position: function (id, position) { SurfaxoPage.setPosition(id, position); },
  surfaxo_page_add_item: function (id, text) { SurfaxoPage.addItem(id, UTF8ToString(text)); },
  surfaxo_page_set_item_index: function (id, index) { SurfaxoPage.setItemIndex(id, index); },
  surfaxo_page_list_open: function (id) { return SurfaxoPage.listOpen(id) ? 1 : 0; },
  surfaxo_page_close_list: function (id) { SurfaxoPage.closeList(id); },
  surfaxo_page_bitmap: function (id, rgba, width, height) {
    SurfaxoPage.bitmap(id, new Uint8ClampedArray(HEAPU8.slice(rgba, rgba + 4 * width * height).buffer),
                       width, height);
  },
  surfaxo_page_drawing: function (id, svg) { SurfaxoPage.drawing(id, UTF8ToString(svg)); },
  surfaxo_page_bevel_line: function (id, x1, y1, x2, y2, colour) {
    SurfaxoPage.bevelLine(id, x1, y1, x2, y2, UTF8ToString(colour));
  },
  surfaxo_page_visible: function (id) { return SurfaxoPage.visible(id) ? 1 : 0; },
  surfaxo_page_on_screen: function (id) { return SurfaxoPage.onScreen(id) ? 1 : 0; },
  surfaxo_page_focused: function (id) { return SurfaxoPage.focused(id) ? 1 : 0; },
  surfaxo_page_focus: function (id) { SurfaxoPage.focus(id); },
  surfaxo_page_tab_order: function (form, ids, count) {
    SurfaxoPage.tabOrder(form, Array.from(HEAP32.subarray(ids >> 2, (ids >> 2) + count)));
  },
  surfaxo_page_show: function (id, modal) { SurfaxoPage.show(id, modal); },
  surfaxo_page_hide: function (id) { SurfaxoPage.hide(id); },
  surfaxo_page_end: function () { SurfaxoPage.end(); },
  surfaxo_page_invalidate: function (id) { SurfaxoPage.invalidate(id); },
  surfaxo_page_destroy: function (id) { SurfaxoPage.destroy(id); },
  surfaxo_page_pixel_ratio: function () { return SurfaxoPage.pixelRatio(); },
  surfaxo_page_cursor: function (busy) { SurfaxoPage.cursor(busy); },
  surfaxo_page_after_first_frame: function (application) {
    SurfaxoPage.afterFirstFrame(function () { _surfaxo_page_deferred(application); });
  },
  surfaxo_page_error_box: function (title, message) {
    SurfaxoPage.errorBox(UTF8ToString(title), UTF8ToString(message));
  },
  surfaxo_page_timer_start: function (peer, delay) { return SurfaxoPage.timerStart(peer, delay); },
  surfaxo_page_timer_stop: function (handle) { SurfaxoPage.timerStop(handle); },
});
