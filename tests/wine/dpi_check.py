"""The window program at the screen densities Windows users choose most:
96, 120, 144 and 192 dots per inch, set as Wine's LogPixels in the test
prefix, all in the one Wine session scripts/windows.sh keeps. At each:

- the window test's density cases (window_win32_test, ScaledWindowTest.*):
  the window and every control scaled from the forms' descriptions, each
  caption fitting its control in the control's own font, a move to another
  density;
- the program itself: its panel's frame, read from the X window Wine draws
  it into, at the scaled size, with the share of point pixels of
  surfaxo-eval's picture at 96 within 20 % (points as many pixels across as
  the scale), and a picture of the window for a person to look at
  (SURFAXO_TEST_PICTURES).

A point is a square of whole pixels: at 120 and 144 (a scale of 1.25 and
1.5) it is the scale rounded, 1 and 2 pixels across, so there the share
expected is the 1x one times (size / scale)^2, the area a point covers over
the area the scale asks for.

The density goes back to 96 when it ends, for the tests after it.

    dpi_check.py WINDOW_TEST_EXE SURFAXO_EXE SURFAXO_EVAL_EXE
"""

import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "browser"))
import png_reader  # noqa: E402
from wine_run import panel_window, wait_until, xdo  # noqa: E402
from check_report import check, finish  # noqa: E402

WINE = os.environ.get("SURFAXO_WINE", "/usr/lib/wine/wine64")
FORM = (545, 362)
ABOUT = (298, 213)
PANEL = (240, 128, 289, 225)
EXPRESSION = "(X*X+Y*Y)-3"   # the box's first item, which Alt+G plots
DENSITIES = [96, 120, 144, 192]
SHARE_TOLERANCE = 0.20


def scaled(value, dpi):
    # Halves away from zero, as the toolkit rounds.
    return (value * dpi + 48) // 96


def wine(*args, timeout=120):
    with tempfile.TemporaryFile() as log:
        result = subprocess.run([WINE, *args], stdout=log, stderr=log, timeout=timeout)
        log.seek(0)
        return result.returncode, log.read().decode(errors="replace")


def set_density(dpi):
    code, out = wine("reg", "add", r"HKCU\Control Panel\Desktop", "/v", "LogPixels", "/t",
                     "REG_DWORD", "/d", str(dpi), "/f")
    if code != 0:
        raise AssertionError(f"LogPixels {dpi}: {out}")


def read_png(path):
    return png_reader.read_png(open(path, "rb").read())[2]


def point_share(rows):
    """The share of a frame's pixels that are points: all but the background,
    the colour of its corner."""
    background = rows[-1][-1]
    total = sum(len(row) for row in rows)
    return sum(1 for row in rows for pixel in row if pixel != background) / total


def reference_share(eval_exe):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "view.png")
        code, out = wine(eval_exe, "--render", path, EXPRESSION)
        if code != 0:
            raise AssertionError(f"surfaxo-eval --render: {out}")
        return point_share(read_png(path))


def expected_share(reference, dpi):
    scale = dpi / 96
    size = max(1, int(scale + 0.5))  # the point size: the scale rounded
    return reference * (size / scale) ** 2


def run_program(exe, dpi, reference, pictures):
    """The program at dpi: Alt+G plots, the panel's frame is measured and a
    picture of the window kept."""
    width, height = scaled(FORM[0], dpi), scaled(FORM[1], dpi)
    panel = [scaled(v, dpi) for v in PANEL]
    log = tempfile.TemporaryFile()
    process = subprocess.Popen([WINE, exe], stdout=log, stderr=log)
    try:
        if not wait_until(lambda: xdo("search", "--onlyvisible", "--name", "Ejemplo de Gr")):
            check(False, f"{dpi} dpi: the main window appears")
            return
        time.sleep(1.5)
        window = xdo("search", "--onlyvisible", "--name", "Ejemplo de Gr").split()[0]
        geometry = xdo("getwindowgeometry", window)
        check(f"Geometry: {width}x{height}" in geometry,
              f"{dpi} dpi: the window is {width} x {height} ({geometry.split()[-1]})")
        # The keyboard to the window, on its bare black below the track bar.
        screen_w, screen_h = (int(v) for v in xdo("getdisplaygeometry").split())
        left, top = (screen_w - width) // 2, (screen_h - height) // 2
        xdo("mousemove", str(left + scaled(300, dpi)), str(top + scaled(340, dpi)), "click", "1")
        time.sleep(0.3)
        xdo("key", "alt+g")
        frame_window = None
        wait_until(lambda: panel_window(panel[2], panel[3]) is not None, 10)
        time.sleep(1.5)
        frame_window = panel_window(panel[2], panel[3])
        check(frame_window is not None, f"{dpi} dpi: the panel's frame is {panel[2]} x {panel[3]}")
        if frame_window is None:
            return
        with tempfile.TemporaryDirectory() as folder:
            frame_path = os.path.join(folder, "panel.png")
            subprocess.run(["import", "-window", frame_window, "png24:" + frame_path], check=True,
                           capture_output=True)
            share = point_share(read_png(frame_path))
            expected = expected_share(reference, dpi)
            check(abs(share - expected) <= SHARE_TOLERANCE * expected,
                  f"{dpi} dpi: points cover {share:.4f} of the panel, {expected:.4f} expected "
                  f"(surfaxo-eval's picture at 96: {reference:.4f})")
            if pictures:
                # The window as the screen shows it, the panel's frame put in
                # from the X window Wine draws it into.
                path = os.path.join(pictures, f"windows-dpi{dpi}.png")
                subprocess.run(["import", "-window", "root", "-crop", f"{width}x{height}+{left}+{top}",
                                "+repage", "png24:" + path], check=True, capture_output=True)
                subprocess.run(["convert", path, frame_path, "-geometry",
                                f"+{panel[0] + 1}+{panel[1] + 1}", "-composite", path], check=True)
        if pictures:
            # The about box, centred on the screen over the window.
            about_w, about_h = scaled(ABOUT[0], dpi), scaled(ABOUT[1], dpi)
            xdo("key", "alt+a")
            time.sleep(1.5)
            subprocess.run(["import", "-window", "root", "-crop",
                            f"{about_w}x{about_h}+{(screen_w - about_w) // 2}+{(screen_h - about_h) // 2}",
                            "+repage", "png24:" + os.path.join(pictures, f"windows-about-dpi{dpi}.png")],
                           check=True, capture_output=True)
            xdo("key", "Return")
            time.sleep(0.5)
    finally:
        if process.poll() is None:
            xdo("key", "Escape")
            if not wait_until(lambda: process.poll() is not None, 10):
                process.kill()
        process.wait(timeout=30)


def main():
    window_test, exe, eval_exe = sys.argv[1:4]
    pictures = os.environ.get("SURFAXO_TEST_PICTURES")
    reference = reference_share(eval_exe)
    try:
        for dpi in DENSITIES:
            set_density(dpi)
            env = dict(os.environ, SURFAXO_EXPECTED_DPI=str(dpi))
            with tempfile.TemporaryFile() as log:
                code = subprocess.run([WINE, window_test, "--gtest_filter=ScaledWindowTest.*"],
                                      stdout=log, stderr=log, env=env, timeout=300).returncode
                log.seek(0)
                out = log.read().decode(errors="replace")
            check(code == 0, f"{dpi} dpi: the window test's density cases pass")
            if code != 0:
                print(out)
            run_program(exe, dpi, reference, pictures)
    finally:
        set_density(96)
    sys.exit(finish())


main()
