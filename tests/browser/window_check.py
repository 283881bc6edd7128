#!/usr/bin/python3
"""The window program's browser build in a real browser.

Opens build-web/surfaxo.html from disk in headless Chromium (software WebGL)
driven over the DevTools protocol, as page_check.py does for surfaxo-eval's
page, and plays the user on it: every control stands at its form's bounds;
Enter on each sample draws what surfaxo-eval --render draws of the same view;
a syntax error shows its message, an overflow the error box, and the program
goes on; Animar draws at the ticks and not while the page is hidden; the about
box is modal and Enter closes it; a finger drags the track bar; Esc ends the
program, and the end page's button starts it anew; a device pixel ratio of 2
keeps the layout with sharp points, and a phone's width scales the whole
window. Closing the error box paints the window; the wheel steps only the
focused combo box, a notch a step; a ratio that changes resizes the panel;
Alt shortcuts follow the letter typed; the open list's keys move from the
hovered item; every control can be reached at every screen size down to
320x240; the accessibility tree names every control; without WebGL the page
says so. With --shots DIR it also writes the start, a plot, an error and the
about box at 1x, 2x and on a phone, and the start at four screen sizes.

Usage: window_check.py SURFAXO_HTML SURFAXO_EVAL [--shots DIR]
"""

import base64
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from page_check import Browser, compare
from png_reader import read_png

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "src")
# Share of surfaxo-eval's point pixels the panel must match (same colour
# within two levels, within one pixel), and the range of its point count.
# Where points crowd (a surface seen edge-on), which of two points a pixel
# shows depends on the last bits of their positions, which Mesa and the
# browser's WebGL round apiece: the seven samples match 99.7 % (Sin(X*3)) to
# 100 %.
MATCH_SHARE = 0.99
# At a device pixel ratio of 2 the reference is still the 1x picture: points
# that share a pixel there fall apart on twice the pixels, and the nearer no
# longer hides the other (97.8 % for Sin(X*X+Y*Y)).
SHARP_MATCH_SHARE = 0.97
COUNT_RANGE = (0.95, 1.05)
SAMPLES = ["(X*X+Y*Y)-3", "Sin(X*X+Y*Y)", "Cos(X*X+Y*Y)", "Sin(X*X)+Cos(Y*Y)",
           "cos(X*X)*Sin(Y*Y)", "Atan(X*X+Y*Y)", "Sin(X*3)"]
PANEL = "GLPanel1"

# Counts the frames WebGL draws and notes when the first came, before the
# page's own script runs.
FRAME_COUNTER = """
window.surfaxoFrames = {count: 0, first: null};
const draw = WebGLRenderingContext.prototype.drawArrays;
WebGLRenderingContext.prototype.drawArrays = function () {
  surfaxoFrames.count++;
  if (surfaxoFrames.first === null) surfaxoFrames.first = performance.now();
  return draw.apply(this, arguments);
};
const clear = WebGLRenderingContext.prototype.clear;
WebGLRenderingContext.prototype.clear = function () {
  if (surfaxoFrames.firstClear === undefined) surfaxoFrames.firstClear = performance.now();
  return clear.apply(this, arguments);
};
"""

failures = []


def check(condition, message):
    print(("ok   " if condition else "FAIL ") + message)
    if not condition:
        failures.append(message)


def form_bounds(header):
    """Each control's name and bounds in a form description (unit1_form.h),
    the panel's size read from view_state.h."""
    constants = dict(re.findall(r"constexpr int (\w+) = (\d+);",
                                open(os.path.join(SOURCE, "scene", "view_state.h")).read()))
    text = open(os.path.join(SOURCE, "app", header), encoding="utf-8").read()
    found = {}
    for name, body in re.findall(r'\.Name = "(\w+)",(.*?)\n};', text, re.S):
        bounds = re.search(r"\.Bounds = \{([^}]*)\}", body)
        if not bounds:
            continue
        values = [int(constants.get(v.strip(), v.strip())) for v in bounds.group(1).split(",")]
        autosize = "TLabelProps" in text[:text.index('"%s"' % name)].rsplit("inline constexpr", 1)[1] \
            and ".AutoSize = false" not in body and ".WordWrap = true" not in body
        found[name] = (values, autosize)
    return found


class Window:
    """The program's page in one browser."""

    def __init__(self, html, scale=1, width=1000, height=800, mobile=False, before=""):
        """before: a script run before the page's own (a browser without something, say)."""
        self.browser = Browser(scale=scale)
        self.scale = scale
        if (width, height, mobile) != (1000, 800, False):
            self.browser.send("Emulation.setDeviceMetricsOverride", width=width, height=height,
                              deviceScaleFactor=scale, mobile=mobile)
        self.browser.send("Page.addScriptToEvaluateOnNewDocument", source=FRAME_COUNTER + before)
        self.browser.open(html)
        self.wait("document.getElementById('Form1') && !Form1.hidden && surfaxoFrames.count + 0 >= 0"
                  " && surfaxo.stats.paints >= 1")
        self.browser.settle()

    def evaluate(self, expression):
        return self.browser.evaluate(expression)

    def wait(self, condition, seconds=20):
        deadline = time.time() + seconds
        while not self.evaluate("!!(%s)" % condition):
            if time.time() > deadline:
                raise RuntimeError("waited in vain for " + condition)
            time.sleep(0.05)

    def rect(self, selector):
        return self.evaluate("(() => { const r = document.querySelector(%r).getBoundingClientRect();"
                             " return [r.left, r.top, r.width, r.height]; })()" % selector)

    def control_rect(self, form, name):
        """A control's rectangle from its form's top left corner, in CSS pixels."""
        outer = self.rect("#" + form)
        inner = self.rect("#%s [data-name=%s]" % (form, name))
        return [inner[0] - outer[0], inner[1] - outer[1], inner[2], inner[3]]

    def key(self, key, code=None, vk=0, modifiers=0):
        for kind in ("keyDown", "keyUp"):
            self.browser.send("Input.dispatchKeyEvent", type=kind, key=key, code=code or key,
                              windowsVirtualKeyCode=vk, modifiers=modifiers)

    def type_expression(self, text):
        self.evaluate("(() => { const e = document.querySelector('#Form1 [data-name=ComboBox1] input');"
                      " e.focus(); e.select(); })()")
        self.browser.send("Input.insertText", text=text)

    def enter(self):
        self.key("Enter", vk=13)
        self.browser.settle()

    def label2(self):
        return self.evaluate("document.querySelector('#Form1 [data-name=Label2]').textContent")

    def panel(self):
        left, top, width, height = self.rect("#Form1 [data-name=%s]" % PANEL)
        shot = self.browser.send("Page.captureScreenshot", format="png",
                                 clip={"x": left, "y": top, "width": width, "height": height, "scale": 1})
        return read_png(base64.b64decode(shot["data"]))

    def shot(self, path):
        shot = self.browser.send("Page.captureScreenshot", format="png")
        with open(path, "wb") as f:
            f.write(base64.b64decode(shot["data"]))

    def click(self, form, name):
        self.click_at("#%s [data-name=%s]" % (form, name))

    def click_at(self, selector):
        left, top, width, height = self.rect(selector)
        x, y = left + width / 2, top + height / 2
        self.browser.mouse("mousePressed", x, y, button="left", clickCount=1)
        self.browser.mouse("mouseReleased", x, y, button="left", clickCount=1)
        self.browser.settle()

    def errors(self):
        return [e for e in self.browser.events
                if e.get("method") == "Runtime.exceptionThrown"
                or (e.get("method") == "Log.entryAdded" and e["params"]["entry"]["level"] == "error")
                or (e.get("method") == "Runtime.consoleAPICalled" and e["params"]["type"] == "error")]

    def quit(self):
        self.browser.quit()


def render(eval_path, work, expr, *view):
    path = os.path.join(work, "render-%d.png" % abs(hash((expr,) + view)))
    subprocess.run([eval_path, "--render", path, *view, "--", expr], check=True)
    return read_png(open(path, "rb").read())


def check_panel(window, eval_path, work, name, expr, *view):
    picture, panel = render(eval_path, work, expr, *view), window.panel()
    share, ratio = compare(picture, panel, window.scale)
    least = MATCH_SHARE if window.scale == 1 else SHARP_MATCH_SHARE
    check(share >= least and COUNT_RANGE[0] <= ratio <= COUNT_RANGE[1],
          "%s: %.2f %% of the picture's point pixels matched, %.1f %% as many drawn"
          % (name, 100 * share, 100 * ratio))
    # The clear colour to the level: its alpha of 0.5 must not show through
    # the page (the canvas's colours are taken as premultiplied).
    check(panel[2][0][0] == picture[2][0][0], "%s: the background is %s, the picture's %s"
          % (name, panel[2][0][0], picture[2][0][0]))


def check_layout(window):
    for form, header in (("Form1", "unit1_form.h"),):
        for name, (bounds, autosize) in form_bounds(header).items():
            got = window.control_rect(form, name)
            if autosize:
                # Its width is its caption's in the window's font, its height a line's.
                check(got[:2] == bounds[:2] and got[3] == bounds[3],
                      "%s.%s at %s, its caption %g pixels wide (the form says %d)"
                      % (form, name, got, got[2], bounds[2]))
            else:
                check(got == bounds, "%s.%s at %s (the form says %s)" % (form, name, got, bounds))


def check_samples(window, eval_path, work):
    times = []
    for expr in SAMPLES:
        window.type_expression(expr)
        start = time.time()
        window.enter()
        times.append(time.time() - start)
        check(window.label2() == "No hay Problema", "%s: the label says %r" % (expr, window.label2()))
        check_panel(window, eval_path, work, "Enter on %s" % expr, expr)
    # The hourglass is painted in at least one frame of a plot's, and goes.
    window.evaluate("""(() => {
      window.surfaxoCursors = [];
      const panel = document.querySelector('#Form1 canvas.gl-canvas');
      const look = () => { surfaxoCursors.push(getComputedStyle(panel).cursor);
                           if (surfaxoCursors.length < 30) requestAnimationFrame(look); };
      requestAnimationFrame(look);
    })()""")
    window.enter()
    window.wait("surfaxoCursors.length >= 30")
    cursors = window.evaluate("surfaxoCursors.join(' ')").split()
    check("wait" in cursors and cursors[-1] != "wait",
          "a plot shows the hourglass for a frame, then the cursor again: %s" % " ".join(cursors[:8]))
    # The plot itself, as the page times it: the click runs it whole.
    plot = window.evaluate("(() => { const t = performance.now();"
                           " document.querySelector('#Form1 [data-name=Button1]').click();"
                           " return performance.now() - t; })()")
    print("info a plot of %s takes %.0f ms in the page" % (SAMPLES[-1], plot))


def check_errors(window, eval_path, work):
    window.type_expression("X*(Y+1")
    window.enter()
    check(window.label2() == 'Error! Esperaba Parentesis que Cierra ")".',
          "a syntax error shows %r" % window.label2())
    window.type_expression("Exp(X*100)")
    window.enter()
    box = window.evaluate("(() => { const b = document.querySelector('.error-box');"
                          " return b && b.innerText; })()")
    check(box is not None and "Floating point overflow." in box, "Exp(X*100) shows the error box: %r" % box)
    left, top, width, height = window.rect(".error-box")
    form = window.rect("#Form1")
    check(abs((left + width / 2) - (form[0] + form[2] / 2)) <= 1
          and abs((top + height / 2) - (form[1] + form[3] / 2)) <= 1,
          "the error box is centred over the window")
    window.enter()
    check(window.evaluate("!document.querySelector('.error-box')"), "Enter closes the error box")
    window.type_expression("Sin(X*3)")
    window.enter()
    check(window.label2() == "No hay Problema", "after the error box the program goes on")
    check_panel(window, eval_path, work, "Sin(X*3) after the error box", "Sin(X*3)")


def check_animation(window):
    frames = "surfaxoFrames.count"
    window.click("Form1", "CheckBox1")
    before = window.evaluate(frames)
    time.sleep(0.6)
    spinning = window.evaluate(frames) - before
    check(spinning >= 6, "Animar draws at the ticks: %d frames in 0.6 s" % spinning)
    window.evaluate("Object.defineProperty(document, 'hidden', {configurable: true, get: () => true});"
                    " document.dispatchEvent(new Event('visibilitychange'))")
    time.sleep(0.1)
    hidden = window.evaluate(frames)
    time.sleep(0.5)
    check(window.evaluate(frames) == hidden, "no frame while the page is hidden")
    window.evaluate("Object.defineProperty(document, 'hidden', {configurable: true, get: () => false});"
                    " document.dispatchEvent(new Event('visibilitychange'))")
    window.browser.settle()
    check(window.evaluate(frames) > hidden, "a frame once the page shows again")
    window.click("Form1", "CheckBox1")
    time.sleep(0.1)
    stopped = window.evaluate(frames)
    time.sleep(0.3)
    check(window.evaluate(frames) == stopped, "unchecked, Animar draws nothing more")


def check_about(window):
    window.key("a", code="KeyA", vk=65, modifiers=1)  # Alt+A
    window.browser.settle()
    check(window.evaluate("!AboutBox.hidden && !veil.hidden"), "Alt+A shows the about box over a veil")
    # The page reads the about box's drawing only after the first frame, or
    # when the box shows: either way it is there once the box is seen.
    drawing = window.evaluate("(() => { const i = AboutBox.querySelector('img');"
                              " return i && i.complete ? i.naturalWidth : 0; })()")
    check(drawing > 0, "the about box shows its drawing (%d pixels wide)" % drawing)
    label = window.label2()
    frames = window.evaluate("surfaxoFrames.count")
    window.type_expression("X*Y")
    window.click("Form1", "Button1")
    check(window.label2() == label and window.evaluate("surfaxoFrames.count") == frames,
          "while the about box shows, Grafica does nothing")
    window.enter()
    check(window.evaluate("AboutBox.hidden && veil.hidden"), "Enter closes the about box")


# At the panel's first clear: whether the about box is made yet, and a click
# on Acerca de at once, before the page has painted that frame (a click as
# soon as it could be).
ABOUT_AT_FIRST_CLEAR = """
window.aboutAtFirstClear = null;
const clearBefore = WebGLRenderingContext.prototype.clear;
WebGLRenderingContext.prototype.clear = function () {
  if (window.aboutAtFirstClear === null) {
    window.aboutAtFirstClear = !!document.getElementById('AboutBox');
    setTimeout(() => document.querySelector('#Form1 [data-name=Button3]').click(), 0);
  }
  return clearBefore.apply(this, arguments);
};
"""


def check_about_box_start(html):
    """The about box is made after the window's first frame, which does not
    wait for it, and before any event: a click on Acerca de at once finds
    it there."""
    window = Window(html, before=ABOUT_AT_FIRST_CLEAR)
    try:
        check(window.evaluate("aboutAtFirstClear") is False,
              "the about box is made after the window's first frame")
        window.wait("document.getElementById('AboutBox') && !AboutBox.hidden")
        check(window.evaluate("!veil.hidden"), "a click on Acerca de at the first frame shows the about box")
        window.enter()
        check(window.evaluate("AboutBox.hidden && veil.hidden") and not window.errors(),
              "it closes, with no script error %s" % window.errors()[:3])
    finally:
        window.quit()


def check_track_bar(window, eval_path, work):
    bar = "#Form1 [data-name=TrackBar1]"
    thumb = window.rect(bar + " .thumb")
    x, y = int(thumb[0] + thumb[2] / 2), int(thumb[1] + thumb[3] / 2)
    window.browser.touch_drag(x, y, 40)
    window.browser.settle()
    position = int(window.evaluate("document.querySelector(%r).value" % (bar + " input")))
    check(position > -10, "a finger's drag moves the track bar to %d" % position)
    window.type_expression("Sin(X*X+Y*Y)")
    window.enter()
    check_panel(window, eval_path, work, "Sin(X*X+Y*Y) at distance %d" % position, "Sin(X*X+Y*Y)",
                "--distance", str(position))


def check_end(window):
    window.key("Escape", vk=27)
    window.browser.settle()
    text = window.evaluate("document.body.innerText").strip()
    check(text.startswith("Surfaxo ha terminado.") and window.evaluate("!document.getElementById('Form1')"),
          "Esc ends the program: %r" % text)
    # A phone has no key to reload with: the page's own button starts anew.
    check("F5" not in text and window.evaluate("document.activeElement.innerText") == "Empezar de nuevo",
          "the end page's focused button offers to start again")
    # The click loads the page anew: waited for by the load's own event, not
    # by a frame of the page that is going (its script may be gone before it
    # answers), and not by the first load's event, already among those seen.
    seen = len(window.browser.events)
    left, top, width, height = window.rect("#start-again")
    window.browser.mouse("mousePressed", left + width / 2, top + height / 2, button="left", clickCount=1)
    window.browser.mouse("mouseReleased", left + width / 2, top + height / 2, button="left", clickCount=1)
    while not any(e.get("method") == "Page.loadEventFired" for e in window.browser.events[seen:]):
        window.browser.events.append(json.loads(window.browser.socket.recv()))
    window.wait("document.getElementById('Form1') && !Form1.hidden && surfaxo.stats.paints >= 1")
    check(window.label2() == "No hay Problema...", "Empezar de nuevo starts the program anew")


# Screens, in CSS pixels, at a device pixel ratio, and whether the window
# fits whole at a readable scale or the page must scroll to each control.
SCREENS = [
    (1280, 800, 1, "fits"),
    (1280, 300, 1, "fits"),     # short: scaled by its height
    (800, 250, 1, "fits"),
    (844, 340, 3, "fits"),      # a phone held sideways
    (390, 844, 3, "fits"),      # and upright
    (320, 240, 1, "scrolls"),   # fitting would leave 6-pixel text
]
# The smallest scale the window's text may be shown at (11 pixels at 1).
READABLE_SCALE = 0.6


def check_screens(html):
    window = Window(html)
    try:
        names = list(form_bounds("unit1_form.h"))
        for width, height, ratio, expected in SCREENS:
            window.browser.send("Emulation.setDeviceMetricsOverride", width=width, height=height,
                                deviceScaleFactor=ratio, mobile=ratio > 1)
            window.browser.settle()
            window.evaluate("scrollTo(0, 0)")
            form = window.rect("#Form1")
            scale = form[2] / 545
            whole = form[0] >= 0 and form[1] >= 0 and form[0] + form[2] <= width and form[1] + form[3] <= height
            unreachable = []
            for name in names:
                # Scrolled to as far as the page lets it, the control is on the screen.
                got = window.evaluate(
                    "(() => { const e = document.querySelector('#Form1 [data-name=%s]');"
                    " e.scrollIntoView({block: 'nearest', inline: 'nearest'});"
                    " const r = e.getBoundingClientRect();"
                    " return r.left >= -0.5 && r.top >= -0.5 && r.right <= innerWidth + 0.5"
                    " && r.bottom <= innerHeight + 0.5; })()" % name)
                if not got:
                    unreachable.append(name)
            check(not unreachable and scale >= READABLE_SCALE - 0.001 and whole == (expected == "fits"),
                  "at %dx%d (x%d) the window, scaled by %.2f, %s; out of reach: %s"
                  % (width, height, ratio, scale, "fits" if whole else "scrolls", unreachable))
    finally:
        window.quit()


def check_without_webgl(html):
    """A browser without WebGL, or one that cannot make a context: the page
    says so in Spanish, and only that."""
    for flags in (["--disable-webgl", "--disable-3d-apis"], ["--disable-webgl"]):
        browser = Browser(flags)
        try:
            browser.open(html)
            time.sleep(0.5)
            browser.settle()
            text = browser.evaluate("document.body.innerText").strip()
            check(text == "Este navegador no puede mostrar la gr\u00e1fica: no tiene WebGL.",
                  "with %s the page says it has no WebGL, and only that: %r" % (" ".join(flags), text[:80]))
        finally:
            browser.quit()


def ax_nodes(window):
    """The page's accessibility tree as Chromium gives it to assistive
    technology: (role, name, properties) of each node not ignored."""
    window.browser.send("Accessibility.enable")
    tree = [n for n in window.browser.send("Accessibility.getFullAXTree")["nodes"] if not n.get("ignored")]
    names = {n.get("backendDOMNodeId"): n.get("name", {}).get("value") for n in tree}
    nodes = []
    for node in tree:
        properties = {}
        for p in node.get("properties", []):
            related = p["value"].get("relatedNodes")
            # A reference to other nodes (activedescendant): their names.
            properties[p["name"]] = ([names.get(r.get("backendDOMNodeId")) for r in related]
                                     if related else p["value"].get("value"))
        nodes.append((node.get("role", {}).get("value"), node.get("name", {}).get("value"), properties))
    return nodes


# What assistive technology must find in the main window: a role, a name,
# and properties with their values.
AX_CONTROLS = [
    ("dialog", "Ejemplo de Gráficas Tridimensionales...", {}),
    ("combobox", "Ecuación a Gráficar: Z =", {"expanded": False, "focusable": True}),  # named by Label1
    ("button", "Lista", {"expanded": False}),                    # the combo box's arrow
    ("slider", "Distancia:", {"valuetext": "-10", "valuemin": -15, "valuemax": 0}),  # by Label3
    ("button", "Grafica", {"keyshortcuts": "Alt+G"}),
    ("button", "Cerrar", {"keyshortcuts": "Alt+C"}),
    ("button", "Acerca de...", {"keyshortcuts": "Alt+A"}),
    ("checkbox", "Animar", {"checked": "false"}),
    ("checkbox", "Rotar En Z", {"checked": "true"}),
    ("image", "Gráfica de la superficie Z = f(X, Y)", {"focusable": True}),  # the GL panel
    ("status", "", {"live": "polite"}),                          # the message line, Label2
]


def check_accessibility(window):
    def find(nodes, role, name):
        return next((p for r, n, p in nodes if r == role and n == name), None)

    nodes = ax_nodes(window)
    for role, name, wanted in AX_CONTROLS:
        properties = find(nodes, role, name)
        got = {key: (properties or {}).get(key) for key in wanted}
        check(properties is not None and got == wanted,
              "the accessibility tree has a %s named %r with %s" % (role, name, got if properties else "none"))
    status = window.evaluate("document.querySelector('#Form1 [data-name=Label2]').getAttribute('role')")
    check(status == "status", "the message line, Label2, is the status region (%s)" % status)
    # The open list: a list box of the seven items, the box's item selected
    # and the combo box pointing at it.
    window.type_expression("X")
    set_item(window, 2)
    window.key("F4", vk=115)
    window.browser.settle()
    nodes = ax_nodes(window)
    options = [(n, p.get("selected")) for r, n, p in nodes if r == "option"]
    combo = find(nodes, "combobox", "Ecuación a Gráficar: Z =") or {}
    check(find(nodes, "listbox", "") is not None and [n for n, _ in options] == SAMPLES
          and [n for n, selected in options if selected] == [SAMPLES[2]]
          and combo.get("expanded") is True and combo.get("activedescendant") == [SAMPLES[2]],
          "the open list is a list box of the seven items, %r selected and the combo box's active one: %s"
          % (SAMPLES[2], combo.get("activedescendant")))
    window.key("Escape", vk=27)
    window.browser.settle()
    # Tab onto the panel: its focus shows.
    window.evaluate("document.querySelector('#Form1 [data-name=CheckBox4] input').focus()")
    window.key("Tab", vk=9)
    window.browser.settle()
    outline = window.evaluate("(() => { const p = document.querySelector('#Form1 canvas.gl-canvas');"
                              " return document.activeElement === p && getComputedStyle(p).outlineStyle; })()")
    check(outline not in (False, "none"), "Tab onto the panel shows its focus (outline %s)" % outline)


# The box's item chosen as a user chooses it, from its open list: the
# program's combo box keeps the item, so the page alone cannot set it.
def set_item(window, index):
    window.click_at("#Form1 [data-name=ComboBox1] .arrow")
    window.click_at("#Form1 .list li:nth-child(%d)" % (index + 1))


def edit_value(window):
    return window.evaluate("document.querySelector('#Form1 [data-name=ComboBox1] input').value")


# Wheel events over the expression box: whether the box has the focus, the
# events (deltaY and its unit: 0 pixels, 1 lines, 2 pages), and the item the
# box then holds (None: the text typed before stays).
WHEELS = [
    (False, [(120, 0)], 0),                 # not focused: the page's, not the box's
    (True, [(8, 0)] * 10, 0),              # a touchpad's 80 pixels: less than a notch
    (True, [(8, 0)] * 13, 1),              # 104 pixels: one step
    (True, [(100, 0)] * 3, 3),             # three notches, three steps
    (True, [(100, 0), (-100, 0)], 0),      # down and back up
    (True, [(60, 0), (-30, 0), (60, 0)], 0),  # a turn back forgets what went the other way
    (True, [(3, 1)], 1),                   # three lines: a notch
    (True, [(1, 2)], 1),                   # a page: a notch
    (True, [(4, 0)], None),                # 4 pixels leave a typed expression alone
]


def check_wheel(window):
    edit = "#Form1 [data-name=ComboBox1] input"
    left, top, width, height = window.rect(edit)
    x, y = left + width / 2, top + height / 2
    for focused, events, expected in WHEELS:
        set_item(window, 0)
        if expected is None:
            window.type_expression("X*Y")
        window.evaluate("document.querySelector(%r).%s()" % (edit, "focus" if focused else "blur"))
        for delta, mode in events:
            if mode == 0:
                window.browser.mouse("mouseWheel", x, y, deltaX=0, deltaY=delta)
            else:
                window.evaluate("document.querySelector(%r).dispatchEvent(new WheelEvent('wheel',"
                                " {deltaY: %d, deltaMode: %d, bubbles: true, cancelable: true}))"
                                % (edit, delta, mode))
        window.browser.settle()
        want = "X*Y" if expected is None else SAMPLES[expected]
        check(edit_value(window) == want, "wheel %s over the %s box: it holds %r (expected %r)"
              % (events[:3], "focused" if focused else "unfocused", edit_value(window), want))
    window.evaluate("scrollTo(0, 0)")


# The open list hovered by the mouse at an item, then a key: the item the
# box then holds.
LIST_KEYS = [
    (6, "End", 35, 6),
    (6, "ArrowDown", 40, 6),   # the last item, Down stays there and picks it
    (3, "ArrowDown", 40, 4),
    (3, "ArrowUp", 38, 2),
]


def check_list_keys(window):
    for hovered, key, vk, expected in LIST_KEYS:
        set_item(window, 0)
        window.click_at("#Form1 [data-name=ComboBox1] .arrow")
        item = window.rect("#Form1 .list li:nth-child(%d)" % (hovered + 1))
        window.browser.mouse("mouseMoved", item[0] + item[2] / 2, item[1] + item[3] / 2)
        window.browser.settle()
        plots = window.evaluate("surfaxo.stats.busy")
        window.key(key, vk=vk)
        window.browser.settle()
        check(edit_value(window) == SAMPLES[expected] and window.evaluate("surfaxo.stats.busy") == plots + 1,
              "the list hovered at item %d, %s picks and plots %r (the box holds %r)"
              % (hovered, key, SAMPLES[expected], edit_value(window)))
        window.key("Escape", vk=27)
        window.browser.settle()


# Alt and a key as a keyboard layout gives it: the character it produces,
# the physical key, and whether the about box (Alt+A) opens.
ALT_KEYS = [
    ("a", "KeyQ", True),    # AZERTY: A sits where QWERTY has Q
    ("q", "KeyA", False),
    ("ф", "KeyA", True),    # another alphabet: the key's place
]


def check_alt_keys(window):
    for key, code, opens in ALT_KEYS:
        window.key(key, code=code, modifiers=1)
        window.browser.settle()
        shown = window.evaluate("!AboutBox.hidden")
        check(shown == opens, "Alt with %s giving %r %s the about box" % (code, key, "opens" if shown else "leaves"))
        if shown:
            window.enter()


def point_pixels(window):
    width, height, rows = window.panel()
    background = rows[0][0]
    return sum(pixel != background for row in rows for pixel in row)


def check_repaint_after_error_box(window):
    """An overflow part-way through the grid keeps the points stored before
    it; once the error box is gone the panel shows them."""
    for expr in ("Sin(X)+Exp(0-(X+1.8)*1000)", "Exp(X*100)"):
        window.type_expression("Sin(X*X+Y*Y)")
        window.enter()
        before = point_pixels(window)
        window.type_expression(expr)
        window.enter()
        window.enter()  # closes the error box
        window.browser.settle()
        shown = point_pixels(window)
        # Shown again, the page paints what is stored.
        window.evaluate("Object.defineProperty(document, 'hidden', {configurable: true, get: () => false});"
                        " document.dispatchEvent(new Event('visibilitychange'))")
        window.browser.settle()
        stored = point_pixels(window)
        check(shown == stored != before, "after %s's error box the panel shows %d point pixels,"
              " %d as stored (%d before)" % (expr, shown, stored, before))


def check_pixel_ratio(window, eval_path, work):
    canvas = "document.querySelector('#Form1 canvas.gl-canvas')"
    window.type_expression("Sin(X*X+Y*Y)")
    window.enter()
    window.browser.send("Emulation.setDeviceMetricsOverride", width=1000, height=800, deviceScaleFactor=2,
                        mobile=False)
    # Headless Chromium looks at its media queries again only when told to;
    # a real browser does whenever the ratio changes.
    window.browser.send("Emulation.setEmulatedMedia", media="screen")
    window.browser.settle()
    window.browser.settle()
    size = window.evaluate("[%s.width, %s.height].join('x')" % (canvas, canvas))
    window.scale = 2
    try:
        share, ratio = compare(render(eval_path, work, "Sin(X*X+Y*Y)"), window.panel(), 2)
    finally:
        window.scale = 1
        window.browser.send("Emulation.setDeviceMetricsOverride", width=1000, height=800,
                            deviceScaleFactor=1, mobile=False)
        window.browser.send("Emulation.setEmulatedMedia", media="")
        window.browser.settle()
    check(size == "578x450" and share >= SHARP_MATCH_SHARE,
          "a device pixel ratio that becomes 2 gives the panel %s pixels, %.2f %% matched" % (size, 100 * share))


def check_requests(window, html):
    requests = [e["params"]["request"]["url"] for e in window.browser.events
                if e.get("method") == "Network.requestWillBeSent"]
    check(all(url == "file://" + html or url.startswith("data:") for url in requests),
          "the only request is the page itself %s" % [u[:60] for u in requests])
    check(not window.errors(), "no script error %s" % window.errors()[:3])


def main():
    args = sys.argv[1:]
    shots = None
    if "--shots" in args:
        shots = args[args.index("--shots") + 1]
        del args[args.index("--shots"):args.index("--shots") + 2]
    html, eval_path = os.path.abspath(args[0]), os.path.abspath(args[1])
    size = os.path.getsize(html)
    check(size <= 1536 * 1024, "the page is %d bytes" % size)
    text = open(html, encoding="utf-8").read()
    check(not re.search(r"\b(src|href)=[\"']?https?:", text), "the page loads nothing from the network")
    work = tempfile.mkdtemp(prefix="surfaxo-window-")
    try:
        window = Window(html)
        try:
            print("info first frame %.0f ms after the page began to load"
                  % window.evaluate("surfaxoFrames.firstClear"))
            check_layout(window)
            check_accessibility(window)
            if shots:
                os.makedirs(shots, exist_ok=True)
                window.shot(os.path.join(shots, "web-start.png"))
            check_samples(window, eval_path, work)
            check_errors(window, eval_path, work)
            check_repaint_after_error_box(window)
            check_pixel_ratio(window, eval_path, work)
            check_track_bar(window, eval_path, work)
            check_animation(window)
            check_about(window)
            check_alt_keys(window)
            check_wheel(window)
            check_list_keys(window)
            check_requests(window, html)
            check_end(window)
        finally:
            window.quit()

        window = Window(html, scale=2)
        try:
            check_layout(window)
            window.type_expression("Sin(X*X+Y*Y)")
            window.enter()
            check(window.evaluate("[%s.width, %s.height].join('x')" % (("document.querySelector('#Form1 canvas.gl-canvas')",) * 2))
                  == "578x450", "at a device pixel ratio of 2 the panel holds 578x450 pixels")
            check_panel(window, eval_path, work, "Sin(X*X+Y*Y) at a device pixel ratio of 2", "Sin(X*X+Y*Y)")
        finally:
            window.quit()

        window = Window(html, scale=3, width=390, height=844, mobile=True)
        try:
            form = window.rect("#Form1")
            check(form[2] <= 390 and abs(form[2] / form[3] - 545 / 362) < 0.01,
                  "on a phone 390 pixels wide the window scales to %gx%g, its layout kept" % tuple(form[2:]))
        finally:
            window.quit()
        # A browser without its own base64 decoder: the page decodes the
        # program's WebAssembly by hand, to the same program.
        window = Window(html, before="delete Uint8Array.fromBase64;")
        try:
            window.type_expression("Sin(X*X+Y*Y)")
            window.enter()
            check_panel(window, eval_path, work, "Sin(X*X+Y*Y) without Uint8Array.fromBase64", "Sin(X*X+Y*Y)")
            check(not window.errors(), "without Uint8Array.fromBase64, no script error %s" % window.errors()[:3])
        finally:
            window.quit()
        check_about_box_start(html)
        check_screens(html)
        check_without_webgl(html)
        if shots:
            take_shots(html, shots)
            take_screen_shots(html, shots)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    if failures:
        print("%d check(s) failed" % len(failures))
    return 1 if failures else 0


# The screens the page is looked at on: a desktop, a short window, a phone
# upright and held sideways (name, width, height, device pixel ratio).
SHOT_SCREENS = [
    ("1280x800", 1280, 800, 1),
    ("800x250", 800, 250, 1),
    ("390x844", 390, 844, 3),
    ("844x340", 844, 340, 3),
]


def take_screen_shots(html, folder):
    for name, width, height, ratio in SHOT_SCREENS:
        window = Window(html, scale=ratio, width=width, height=height, mobile=ratio > 1)
        try:
            window.type_expression("Sin(X*X+Y*Y)")
            window.enter()
            window.shot(os.path.join(folder, "web-screen-%s.png" % name))
        finally:
            window.quit()


def take_shots(html, folder):
    """The start, a plot, an error and the about box, at 1x, 2x and on a phone:
    the states tests/app/window_shots takes of the desktop window."""
    for suffix, options in (("", {}), ("-2x", {"scale": 2}),
                            ("-phone", {"scale": 3, "width": 390, "height": 844, "mobile": True})):
        window = Window(html, **options)
        try:
            window.shot(os.path.join(folder, "web-start%s.png" % suffix))
            window.type_expression("Sin(X*X+Y*Y)")
            window.enter()
            window.shot(os.path.join(folder, "web-plot%s.png" % suffix))
            window.type_expression("X*Z")
            window.enter()
            window.shot(os.path.join(folder, "web-error%s.png" % suffix))
            window.type_expression("Exp(X*100)")
            window.enter()
            window.shot(os.path.join(folder, "web-overflow%s.png" % suffix))
            window.enter()
            window.key("a", code="KeyA", vk=65, modifiers=1)
            window.browser.settle()
            window.shot(os.path.join(folder, "web-about%s.png" % suffix))
        finally:
            window.quit()


if __name__ == "__main__":
    sys.exit(main())
