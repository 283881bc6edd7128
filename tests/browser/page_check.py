#!/usr/bin/python3
"""surfaxo-eval's interactive page in a real browser.

Writes pages with surfaxo-eval --render FILE.html, opens them from disk in
headless Chromium (software WebGL) driven over the DevTools protocol, and sets
what the canvas shows against surfaxo-eval's PNG pictures of the same views:
at the start, after a drag, after a wheel notch, after a finger's drag on a
touch screen, and on a screen of device pixel ratio 2; a touchpad's small
wheel steps add up to notches; Animar spins and stops; a long or spaced
expression shows as typed, within the page's width; without WebGL only a
sentence shows; the page asks for nothing but its own file and throws no
script error.

Usage: page_check.py SURFAXO_EVAL
"""

import base64
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.request

import websocket

from png_reader import read_png

CHROMIUM_FLAGS = [
    "--headless", "--no-sandbox", "--disable-gpu", "--enable-unsafe-swiftshader",
    "--use-angle=swiftshader", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--disable-default-apps", "--mute-audio", "--window-size=1000,800",
    "--remote-debugging-port=0",
    # Some Chromium releases refuse the DevTools socket to a client that
    # sends an Origin (as the websocket module does) unless told to accept it.
    "--remote-allow-origins=*",
]

# Share of the PNG's point pixels that must have a page pixel of the same
# colour (within COLOUR_SLACK levels a channel) within one pixel, and the
# range the page's count of non-background pixels must fall in.
MATCH_SHARE = 0.97
COLOUR_SLACK = 2
COUNT_RANGE = (0.95, 1.05)


def close(a, b):
    return all(abs(p - q) <= COLOUR_SLACK for p, q in zip(a, b))


def compare(png, page, scale=1):
    """(share of the PNG's point pixels matched, page/PNG non-background count).
    scale: the page's device pixels per CSS pixel, each way; a PNG pixel is
    matched by any page pixel in its own or a neighbouring CSS pixel, and a
    point covers scale x scale page pixels."""
    width, height, rows = png
    page_width, page_height, page_rows = page
    assert (page_width, page_height) == (scale * width, scale * height), \
        "canvas size %dx%d" % (page_width, page_height)
    background = rows[0][0]
    page_points = sum(not close(pixel, background) for row in page_rows for pixel in row)
    points = matched = 0
    for y in range(height):
        for x in range(width):
            colour = rows[y][x]
            if colour == background:
                continue
            points += 1
            if any(close(page_rows[v][u], colour)
                   for v in range(max(0, scale * (y - 1)), min(page_height, scale * (y + 2)))
                   for u in range(max(0, scale * (x - 1)), min(page_width, scale * (x + 2)))):
                matched += 1
    return matched / points, page_points / scale ** 2 / points


class Browser:
    """One headless Chromium with one page, spoken to over the DevTools protocol."""

    def __init__(self, extra_flags=(), scale=1):
        self.profile = tempfile.mkdtemp(prefix="surfaxo-chromium-")
        self.process = subprocess.Popen(
            ["chromium", *CHROMIUM_FLAGS, *extra_flags, "--user-data-dir=" + self.profile,
             "about:blank"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.time() + 60
        while not os.path.exists(port_file) or os.path.getsize(port_file) == 0:
            if time.time() > deadline or self.process.poll() is not None:
                raise RuntimeError("chromium did not start")
            time.sleep(0.1)
        time.sleep(0.2)
        port = open(port_file).read().split()[0]
        targets = json.load(urllib.request.urlopen("http://127.0.0.1:%s/json" % port))
        page = next(t for t in targets if t["type"] == "page")
        self.socket = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=60)
        self.next_id = 0
        self.events = []
        for domain in ("Page", "Runtime", "Network", "Log"):
            self.send(domain + ".enable")
        self.send("Emulation.setDeviceMetricsOverride",
                  width=1000, height=800, deviceScaleFactor=scale, mobile=False)

    def send(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message["result"]
            self.events.append(message)

    def wait_for(self, method):
        while not any(e.get("method") == method for e in self.events):
            self.events.append(json.loads(self.socket.recv()))

    def evaluate(self, expression):
        result = self.send("Runtime.evaluate", expression=expression, awaitPromise=True,
                           returnByValue=True)
        if "exceptionDetails" in result:
            raise RuntimeError("%s: %s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")

    def settle(self):
        """Waits until the page has drawn what it was last told to."""
        self.evaluate("new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))")

    def open(self, path):
        self.send("Page.navigate", url="file://" + path)
        self.wait_for("Page.loadEventFired")
        self.settle()

    def canvas(self, width, height):
        shot = self.send("Page.captureScreenshot", format="png",
                         clip={"x": 0, "y": 0, "width": width, "height": height, "scale": 1})
        return read_png(base64.b64decode(shot["data"]))

    def mouse(self, kind, x, y, **extra):
        self.send("Input.dispatchMouseEvent", type=kind, x=x, y=y, **extra)

    def touch_drag(self, x, y, dx):
        """One finger from (x, y) dx CSS pixels to the right, in small moves."""
        self.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=1)
        self.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        for step in range(5, dx + 1, 5):
            self.send("Input.dispatchTouchEvent", type="touchMove",
                      touchPoints=[{"x": x + step, "y": y}])
        self.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        self.send("Emulation.setTouchEmulationEnabled", enabled=False)

    def quit(self):
        try:
            self.socket.close()
        finally:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
            shutil.rmtree(self.profile, ignore_errors=True)


# Pages to check: the expression and the view options both the page and the
# pictures are made with.
CASES = [
    ("Sin(X*X+Y*Y)", []),
    ("(X*X+Y*Y)-3", ["--size", "320x240", "--axis", "1,0,1", "--angle", "40", "--distance", "-8"]),
]

failures = []


def check(condition, message):
    print(("ok   " if condition else "FAIL ") + message)
    if not condition:
        failures.append(message)


def check_view(name, png_path, page, scale=1):
    share, ratio = compare(read_png(open(png_path, "rb").read()), page, scale)
    check(share >= MATCH_SHARE and COUNT_RANGE[0] <= ratio <= COUNT_RANGE[1],
          "%s: %.2f %% of the picture's point pixels matched, %.1f %% as many drawn"
          % (name, 100 * share, 100 * ratio))


def run_case(eval_path, work, browser, expr, view):
    size = view[view.index("--size") + 1] if "--size" in view else "289x225"
    width, height = (int(n) for n in size.split("x"))
    angle = int(view[view.index("--angle") + 1]) if "--angle" in view else 0
    distance = int(view[view.index("--distance") + 1]) if "--distance" in view else -10
    other = [a for i, a in enumerate(view)
             if a not in ("--angle", "--distance") and (i == 0 or view[i - 1] not in ("--angle", "--distance"))]

    def render(name, *options):
        path = os.path.join(work, name)
        subprocess.run([eval_path, "--render", path, *options, "--", expr], check=True)
        return path

    page_path = render("plot.html", *view)
    check(os.path.getsize(page_path) <= 400 * 1024,
          "%s: page of %d bytes" % (expr, os.path.getsize(page_path)))
    text = open(page_path, encoding="utf-8").read()
    check("http:" not in text and "https:" not in text, "%s: no http: or https: in the page" % expr)
    start = render("start.png", *view)
    turned = render("turned.png", *other, "--angle", str((angle + 30) % 360), "--distance", str(distance))
    nearer = render("nearer.png", *other, "--angle", str((angle + 30) % 360),
                    "--distance", str(min(0, distance + 1)))

    browser.events.clear()
    browser.open(page_path)
    check(browser.evaluate("document.title") == expr, "%s: the expression is the title" % expr)
    check(browser.evaluate("document.body.firstElementChild.tagName") == "CANVAS"
          and browser.evaluate("JSON.stringify(document.getElementById('lienzo').getBoundingClientRect())")
          == json.dumps({"x": 0, "y": 0, "width": width, "height": height, "top": 0,
                         "right": width, "bottom": height, "left": 0}).replace(" ", ""),
          "%s: the canvas first, at the top-left corner, %dx%d" % (expr, width, height))
    check_view("%s at the start" % expr, start, browser.canvas(width, height))

    # A drag 30 CSS pixels to the right, in small moves as a hand makes it.
    x0, y0 = width // 2, height // 2
    browser.mouse("mousePressed", x0, y0, button="left", clickCount=1)
    for dx in range(3, 31, 3):
        browser.mouse("mouseMoved", x0 + dx, y0, button="left")
    browser.mouse("mouseReleased", x0 + 30, y0, button="left", clickCount=1)
    browser.settle()
    check_view("%s after a 30-pixel drag" % expr, turned, browser.canvas(width, height))

    # One wheel notch away from the user: one step nearer, the slider along.
    browser.mouse("mouseWheel", x0, y0, deltaX=0, deltaY=-100)
    browser.settle()
    check(browser.evaluate("document.getElementById('distancia').value") == str(min(0, distance + 1)),
          "%s: a wheel notch moves Distancia one step" % expr)
    check_view("%s after a wheel notch" % expr, nearer, browser.canvas(width, height))

    # A touchpad's gentle scroll, 12 events of 3 pixels, is not 12 notches;
    # small deltas add up to a notch's 100 pixels.
    distancia = "document.getElementById('distancia').value"
    for _ in range(12):
        browser.mouse("mouseWheel", x0, y0, deltaX=0, deltaY=3)
    browser.settle()
    check(browser.evaluate(distancia) == str(min(0, distance + 1)),
          "%s: 12 wheel events of 3 pixels leave Distancia" % expr)
    for _ in range(22):
        browser.mouse("mouseWheel", x0, y0, deltaX=0, deltaY=3)
    browser.settle()
    check(browser.evaluate(distancia) == str(min(0, distance + 1) - 1),
          "%s: 102 pixels of wheel events move Distancia one step" % expr)

    # Animar spins while checked, and stands still once unchecked.
    still = browser.canvas(width, height)
    browser.evaluate("document.getElementById('animar').click()")
    time.sleep(0.5)
    spinning = browser.canvas(width, height)
    browser.evaluate("document.getElementById('animar').click()")
    browser.settle()
    stopped = browser.canvas(width, height)
    time.sleep(0.3)
    check(spinning != still, "%s: Animar turns the plot" % expr)
    check(browser.canvas(width, height) == stopped, "%s: unchecked, it stops" % expr)

    # A finger's drag turns the plot as the mouse's does: 95 pixels, 95 degrees.
    browser.open(page_path)
    browser.touch_drag(x0, y0, 95)
    browser.settle()
    check_view("%s after a 95-pixel touch drag" % expr, render("touched.png", *other, "--angle",
               str((angle + 95) % 360), "--distance", str(distance)), browser.canvas(width, height))

    requests = [e["params"]["request"]["url"] for e in browser.events
                if e.get("method") == "Network.requestWillBeSent"]
    check(set(requests) == {"file://" + page_path},
          "%s: the only request is the page itself %s" % (expr, requests))
    errors = [e for e in browser.events
              if e.get("method") == "Runtime.exceptionThrown"
              or (e.get("method") == "Log.entryAdded" and e["params"]["entry"]["level"] == "error")
              or (e.get("method") == "Runtime.consoleAPICalled" and e["params"]["type"] == "error")]
    check(not errors, "%s: no script error %s" % (expr, errors[:3]))


def check_titles(eval_path, work, browser):
    """Expressions show as typed, their runs of spaces kept, and a long one
    wraps within the page instead of widening it."""
    for name, expr in [("spaced", "  X   *    Y  "), ("longest", "X" + "+X" * 32766)]:
        page = os.path.join(work, name + ".html")
        subprocess.run([eval_path, "--render", page, "--", expr], check=True)
        browser.open(page)
        shown = browser.evaluate("document.getElementById('expresion').innerText")
        check(shown == "Z = " + expr, "%s title shows as typed (%d characters)" % (name, len(expr)))
        check(browser.evaluate("document.documentElement.scrollWidth <= window.innerWidth"),
              "%s title: the page does not scroll sideways" % name)


def check_marks(eval_path, work, browser):
    """With --mark the page draws the marked picture, says how many points
    are marked, and its Marcas box turns the marks off: then it draws the
    picture without --mark."""
    if subprocess.run([eval_path, "--true", "X"], capture_output=True).returncode != 0:
        print("skip the marks: this build has no true values")
        return
    expr = "(1 - Cos(X*Y))/Sqr(X*Y)"
    grid = ["--region", "-0.1,0.1,-0.1,0.1", "--points", "100", "--axis", "1,0,0",
            "--angle", "-90"]
    paths = {}
    for name, options in [("marked.html", ["--mark", "1000000"]), ("marked.png", ["--mark", "1000000"]),
                          ("plain.png", [])]:
        paths[name] = os.path.join(work, name)
        subprocess.run([eval_path, "--render", paths[name], *grid, *options, "--", expr], check=True)
    browser.open(paths["marked.html"])
    check(browser.evaluate("document.getElementById('marcados').textContent") ==
          "Marcados: 2356 de 10000 puntos (a m\u00e1s de 1000000 ulp del valor verdadero)",
          "the page says how many points are marked")
    check_view("the marked page", paths["marked.png"], browser.canvas(289, 225))
    browser.evaluate("marcas.click(), true")
    browser.settle()
    check_view("the page with its marks turned off", paths["plain.png"], browser.canvas(289, 225))


def check_sharp_screen(eval_path, work):
    """At a device pixel ratio of 2 the canvas has twice the pixels each way
    and shows the 1x picture, each point 2x2 pixels, not blurred."""
    page, png = os.path.join(work, "sharp.html"), os.path.join(work, "sharp.png")
    for path in (page, png):
        subprocess.run([eval_path, "--render", path, "--", "Sin(X*X+Y*Y)"], check=True)
    browser = Browser(scale=2)
    try:
        browser.open(page)
        check(browser.evaluate("[lienzo.width, lienzo.height].join('x')") == "578x450",
              "at a device pixel ratio of 2 the canvas holds 578x450 pixels")
        check_view("Sin(X*X+Y*Y) at a device pixel ratio of 2", png, browser.canvas(289, 225), 2)
    finally:
        browser.quit()


def main():
    eval_path = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix="surfaxo-page-")
    try:
        browser = Browser()
        try:
            for expr, view in CASES:
                run_case(eval_path, work, browser, expr, view)
            check_titles(eval_path, work, browser)
            check_marks(eval_path, work, browser)
        finally:
            browser.quit()
        check_sharp_screen(eval_path, work)
        # A browser without WebGL: the page says so in Spanish, and only
        # that (the controls would do nothing).
        page = os.path.join(work, "plot.html")
        browser = Browser(["--disable-webgl", "--disable-3d-apis"])
        try:
            browser.open(page)
            text = browser.evaluate("document.body.innerText").strip()
            check(text == "Este navegador no puede mostrar la gr\u00e1fica: no tiene WebGL."
                  and browser.evaluate("!document.querySelector('canvas, input')"),
                  "without WebGL the page says so, and only that: %r" % text[:80])
        finally:
            browser.quit()
    finally:
        shutil.rmtree(work, ignore_errors=True)
    if failures:
        print("%d check(s) failed" % len(failures))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
