#!/usr/bin/python3
"""surfaxo-eval's interactive page in a real browser.

Writes pages with surfaxo-eval --render FILE.html, opens them from disk in
headless Chromium (software WebGL) driven over the DevTools protocol, and sets
what the canvas shows against surfaxo-eval's PNG pictures of the same views:
at the start, after a drag, after a wheel notch; Animar spins and stops; the
page asks for nothing but its own file and throws no script error.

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
]

# Share of the PNG's point pixels that must have a page pixel of the same
# colour (within COLOUR_SLACK levels a channel) within one pixel, and the
# range the page's count of non-background pixels must fall in.
MATCH_SHARE = 0.97
COLOUR_SLACK = 2
COUNT_RANGE = (0.95, 1.05)


def close(a, b):
    return all(abs(p - q) <= COLOUR_SLACK for p, q in zip(a, b))


def compare(png, page):
    """(share of the PNG's point pixels matched, page/PNG non-background count)."""
    width, height, rows = png
    page_width, page_height, page_rows = page
    assert (page_width, page_height) == (width, height), "canvas size %dx%d" % (page_width, page_height)
    background = rows[0][0]
    points = matched = page_points = 0
    for y in range(height):
        for x in range(width):
            if not close(page_rows[y][x], background):
                page_points += 1
            colour = rows[y][x]
            if colour == background:
                continue
            points += 1
            if any(close(page_rows[v][u], colour)
                   for v in range(max(0, y - 1), min(height, y + 2))
                   for u in range(max(0, x - 1), min(width, x + 2))):
                matched += 1
    return matched / points, page_points / points


class Browser:
    """One headless Chromium with one page, spoken to over the DevTools protocol."""

    def __init__(self, extra_flags=()):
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
                  width=1000, height=800, deviceScaleFactor=1, mobile=False)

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


def check_view(name, png_path, page):
    share, ratio = compare(read_png(open(png_path, "rb").read()), page)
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

    requests = [e["params"]["request"]["url"] for e in browser.events
                if e.get("method") == "Network.requestWillBeSent"]
    check(requests == ["file://" + page_path], "%s: the only request is the page itself %s" % (expr, requests))
    errors = [e for e in browser.events
              if e.get("method") == "Runtime.exceptionThrown"
              or (e.get("method") == "Log.entryAdded" and e["params"]["entry"]["level"] == "error")
              or (e.get("method") == "Runtime.consoleAPICalled" and e["params"]["type"] == "error")]
    check(not errors, "%s: no script error %s" % (expr, errors[:3]))


def main():
    eval_path = os.path.abspath(sys.argv[1])
    work = tempfile.mkdtemp(prefix="surfaxo-page-")
    try:
        browser = Browser()
        try:
            for expr, view in CASES:
                run_case(eval_path, work, browser, expr, view)
        finally:
            browser.quit()
        # A browser without WebGL: the page says so in Spanish instead of
        # staying blank.
        page = os.path.join(work, "plot.html")
        browser = Browser(["--disable-webgl", "--disable-3d-apis"])
        try:
            browser.open(page)
            text = browser.evaluate("document.body.innerText")
            check("no tiene WebGL" in text and browser.evaluate("!document.querySelector('canvas')"),
                  "without WebGL the page says so")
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
