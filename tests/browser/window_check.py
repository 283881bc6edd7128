#!/usr/bin/python3
"""The window program's browser build in a real browser.

Opens build-web/surfaxo.html from disk in headless Chromium (software WebGL)
driven over the DevTools protocol, as page_check.py does for surfaxo-eval's
page, and plays the user on it: every control stands at its form's bounds;
Enter on each sample draws what surfaxo-eval --render draws of the same view;
a syntax error shows its message, an overflow the error box, and the program
goes on; Animar draws at the ticks and not while the page is hidden; the about
box is modal and Enter closes it; a finger drags the track bar; Esc ends the
program; a device pixel ratio of 2 keeps the layout with sharp points, and a
phone's width scales the whole window. With --shots DIR it also writes the
start, a plot, an error and the about box at 1x, 2x and on a phone.

Usage: window_check.py SURFAXO_HTML SURFAXO_EVAL [--shots DIR]
"""

import base64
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

    def __init__(self, html, scale=1, width=1000, height=800, mobile=False):
        self.browser = Browser(scale=scale)
        self.scale = scale
        if (width, height, mobile) != (1000, 800, False):
            self.browser.send("Emulation.setDeviceMetricsOverride", width=width, height=height,
                              deviceScaleFactor=scale, mobile=mobile)
        self.browser.send("Page.addScriptToEvaluateOnNewDocument", source=FRAME_COUNTER)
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
        left, top, width, height = self.rect("#%s [data-name=%s]" % (form, name))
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
      const panel = document.querySelector('#Form1 canvas.lienzo');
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
    box = window.evaluate("(() => { const b = document.querySelector('.caja-error');"
                          " return b && b.innerText; })()")
    check(box is not None and "Floating point overflow." in box, "Exp(X*100) shows the error box: %r" % box)
    left, top, width, height = window.rect(".caja-error")
    form = window.rect("#Form1")
    check(abs((left + width / 2) - (form[0] + form[2] / 2)) <= 1
          and abs((top + height / 2) - (form[1] + form[3] / 2)) <= 1,
          "the error box is centred over the window")
    window.enter()
    check(window.evaluate("!document.querySelector('.caja-error')"), "Enter closes the error box")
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
    check(window.evaluate("!AboutBox.hidden && !velo.hidden"), "Alt+A shows the about box over a veil")
    label = window.label2()
    frames = window.evaluate("surfaxoFrames.count")
    window.type_expression("X*Y")
    window.click("Form1", "Button1")
    check(window.label2() == label and window.evaluate("surfaxoFrames.count") == frames,
          "while the about box shows, Grafica does nothing")
    window.enter()
    check(window.evaluate("AboutBox.hidden && velo.hidden"), "Enter closes the about box")


def check_track_bar(window, eval_path, work):
    bar = "#Form1 [data-name=TrackBar1]"
    thumb = window.rect(bar + " .cursor")
    x, y = int(thumb[0] + thumb[2] / 2), int(thumb[1] + thumb[3] / 2)
    window.browser.touch_drag(x, y, 40)
    window.browser.settle()
    position = int(window.evaluate("document.querySelector(%r).getAttribute('aria-valuenow')" % bar))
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
          "Esc ends the program and the page says how to start again: %r" % text)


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
            if shots:
                os.makedirs(shots, exist_ok=True)
                window.shot(os.path.join(shots, "web-start.png"))
            check_samples(window, eval_path, work)
            check_errors(window, eval_path, work)
            check_track_bar(window, eval_path, work)
            check_animation(window)
            check_about(window)
            check_requests(window, html)
            check_end(window)
        finally:
            window.quit()

        window = Window(html, scale=2)
        try:
            check_layout(window)
            window.type_expression("Sin(X*X+Y*Y)")
            window.enter()
            check(window.evaluate("[%s.width, %s.height].join('x')" % (("document.querySelector('#Form1 canvas.lienzo')",) * 2))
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
        if shots:
            take_shots(html, shots)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    if failures:
        print("%d check(s) failed" % len(failures))
    return 1 if failures else 0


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
