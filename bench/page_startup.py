#!/usr/bin/python3
"""How long the browser build takes to show its window: from the start of the
page's navigation to the first frame painted after the panel's first WebGL
clear, against a minimal page that only makes a WebGL canvas of the panel's
size and clears it. Each load is in a fresh headless Chromium (a new profile,
so nothing is cached or compiled before), the pages taking turns, in one run.

Usage: page_startup.py SURFAXO_HTML [OTHER_HTML ...] [--runs N]
  Each page named is measured beside the minimal one (another build of the
  page, today's main's for instance, to set side by side). Prints each page's
  median, fastest and slowest time, and its median over the minimal page's;
  and the median time of the first clear itself. A browser paints at the
  ticks of its display's clock (60 a second), so the frame comes up to a
  tick after the clear: the clear's time shows a page's own work more
  sharply, the frame's is what its user sees.
"""

import os
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "browser"))
from page_check import Browser  # noqa: E402

# The panel's first clear, and the frame that shows it: noted before the
# page's own script runs.
FIRST_FRAME = """
window.surfaxoStartup = {clear: null, painted: null};
const clear = WebGLRenderingContext.prototype.clear;
WebGLRenderingContext.prototype.clear = function () {
  if (surfaxoStartup.clear === null) {
    surfaxoStartup.clear = performance.now();
    requestAnimationFrame(() => requestAnimationFrame(() => { surfaxoStartup.painted = performance.now(); }));
  }
  return clear.apply(this, arguments);
};
"""

# Only a WebGL canvas of the panel's size, made as the panel's is, cleared.
MINIMAL_PAGE = """<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>WebGL</title></head>
<body style="margin: 0; background: #000">
<canvas id="c" width="289" height="225"></canvas>
<script>
const gl = document.getElementById('c').getContext('webgl', {
  alpha: false, depth: true, stencil: true, antialias: false, preserveDrawingBuffer: true});
gl.clearColor(0.3, 0, 0.3, 0.5);
gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
</script>
</body></html>
"""


def first_frame(path):
    """Milliseconds from navigation start to the first painted frame, and to
    the first clear, in a fresh browser."""
    browser = Browser()
    try:
        browser.send("Page.addScriptToEvaluateOnNewDocument", source=FIRST_FRAME)
        browser.send("Page.navigate", url="file://" + path)
        deadline = time.time() + 60
        while True:
            times = browser.evaluate("window.surfaxoStartup && surfaxoStartup.painted !== null"
                                     " && [surfaxoStartup.painted, surfaxoStartup.clear]")
            if times:
                return times
            if time.time() > deadline:
                raise RuntimeError("no WebGL frame in %s" % path)
            time.sleep(0.02)
    finally:
        browser.quit()


def main():
    args = sys.argv[1:]
    runs = 7
    if "--runs" in args:
        runs = int(args[args.index("--runs") + 1])
        del args[args.index("--runs"):args.index("--runs") + 2]
    if not args:
        sys.exit(__doc__)
    work = tempfile.mkdtemp(prefix="surfaxo-startup-")
    minimal = os.path.join(work, "minimal.html")
    with open(minimal, "w") as f:
        f.write(MINIMAL_PAGE)
    pages = [minimal] + [os.path.abspath(a) for a in args]
    times = {page: [] for page in pages}
    for _ in range(runs):
        for page in pages:
            times[page].append(first_frame(page))
    print("first frame after navigation start, ms, %d fresh browsers each" % runs)
    print("%-48s %8s %8s %8s %8s %8s %8s" % ("page", "median", "fastest", "slowest", "ratio",
                                            "clear", "ratio"))
    frames = {page: [painted for painted, _ in times[page]] for page in pages}
    clears = {page: [clear for _, clear in times[page]] for page in pages}
    base = statistics.median(frames[minimal])
    base_clear = statistics.median(clears[minimal])
    for page in pages:
        name = "minimal WebGL clear" if page == minimal else os.path.relpath(page)
        median = statistics.median(frames[page])
        clear = statistics.median(clears[page])
        print("%-48s %8.0f %8.0f %8.0f %7.2fx %8.0f %7.2fx" % (
            name[-48:], median, min(frames[page]), max(frames[page]), median / base,
            clear, clear / base_clear))
    os.remove(minimal)
    os.rmdir(work)


if __name__ == "__main__":
    main()
