"""The window program under Wine, driven the way a user drives it: keys and
clicks sent through the X server with xdotool, what it shows read from
screenshots of the X screen.

Wine draws a GL child window into an X window of its own that it keeps off
the screen (a 1 x 1 parent at -1, -1) and never copies into the visible
window, so the panel's frame is read from that X window, the one route to
what the program drew there.

    window_check.py SURFAXO_EXE SURFAXO_EVAL_EXE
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

# Places on the main window, in its own coordinates (the form's layout).
LABEL2 = (424, 64, 109, 41)
COMBO_TEXT = (200, 34)       # inside the edit field
PANEL = (240, 128, 289, 225)


def screen_size():
    width, height = xdo("getdisplaygeometry").split()
    return int(width), int(height)


def centred(size):
    width, height = screen_size()
    return (width - size[0]) // 2, (height - size[1]) // 2


class Screen:
    """One screenshot of the main window's area of the X screen, in the
    window's own coordinates."""

    def __init__(self):
        x, y = centred(FORM)
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "shot.png")
            subprocess.run(["import", "-window", "root", "-crop", f"{FORM[0]}x{FORM[1]}+{x}+{y}",
                            "+repage", "png24:" + path], check=True, capture_output=True)
            self.width, self.height, self.rows = png_reader.read_png(open(path, "rb").read())

    def crop(self, left, top, width, height):
        return [row[left:left + width] for row in self.rows[top:top + height]]

    def pixel(self, x, y):
        return self.rows[y][x]


def form_crop(screen, rect):
    return screen.crop(*rect)


def panel_frame():
    """The panel's frame as Wine drew it: its X window, found by its size."""
    window = panel_window(PANEL[2], PANEL[3])
    if window is None:
        return None
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "panel.png")
        subprocess.run(["import", "-window", window, "png24:" + path], check=True, capture_output=True)
        return png_reader.read_png(open(path, "rb").read())[2]


def rendered_view(eval_exe, expression):
    """surfaxo-eval's picture of the window's start view of expression."""
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "view.png")
        with tempfile.TemporaryFile() as log:
            subprocess.run([WINE, eval_exe, "--render", path, expression], stdout=log, stderr=log,
                           check=True, timeout=120)
        return png_reader.read_png(open(path, "rb").read())[2]


def differing(a, b):
    """Pixels that differ by more than a level in some channel."""
    return sum(1 for ra, rb in zip(a, b) for pa, pb in zip(ra, rb)
               if max(abs(x - y) for x, y in zip(pa, pb)) > 1)


def keep(name, panel=True):
    """Keeps a picture of the main window, its panel put in from the X window
    Wine draws it into (unless something lies over the panel), for a person
    to look at, when SURFAXO_TEST_PICTURES names a folder."""
    folder = os.environ.get("SURFAXO_TEST_PICTURES")
    if not folder:
        return
    x, y = centred(FORM)
    path = os.path.join(folder, f"windows-{name}.png")
    subprocess.run(["import", "-window", "root", "-crop", f"{FORM[0]}x{FORM[1]}+{x}+{y}", "+repage",
                    "png24:" + path], check=True, capture_output=True)
    window = panel_window(PANEL[2], PANEL[3]) if panel else None
    if window is not None:
        frame = path + ".panel.png"
        subprocess.run(["import", "-window", window, "png24:" + frame], check=True, capture_output=True)
        subprocess.run(["convert", path, frame, "-geometry", f"+{PANEL[0] + 1}+{PANEL[1] + 1}",
                        "-composite", path], check=True)
        os.remove(frame)


def count(crop, colour):
    return sum(1 for row in crop for pixel in row if pixel == colour)


def settle(seconds=0.6):
    time.sleep(seconds)


class Program:
    def __init__(self, exe):
        self.log = tempfile.TemporaryFile()
        self.process = subprocess.Popen([WINE, exe], stdout=self.log, stderr=self.log)
        if not wait_until(lambda: xdo("search", "--onlyvisible", "--name", "Ejemplo de Gr")):
            raise AssertionError("the main window did not appear")
        settle(1.5)
        self.click_form(300, 340)  # the keyboard to the window, on its bare black

    def click_form(self, x, y):
        fx, fy = centred(FORM)
        xdo("mousemove", str(fx + x), str(fy + y), "click", "1")
        settle(0.3)

    def key(self, *keys):
        xdo("key", "--delay", "60", *keys)
        settle()

    def type_expression(self, text):
        """Replaces the combo box's text by typing, as a user does."""
        self.click_form(*COMBO_TEXT)
        self.key("End", "shift+Home", "BackSpace")
        xdo("type", "--delay", "40", text)
        settle(0.3)

    def label2(self):
        return form_crop(Screen(), LABEL2)

    def running(self):
        return self.process.poll() is None

    def end(self):
        if self.running():
            self.process.kill()
        self.process.wait(timeout=30)


YELLOW = (255, 255, 0)
PALE_YELLOW = (255, 255, 204)


def test_layout_and_plots(exe, eval_exe):
    program = Program(exe)
    try:
        screen = Screen()
        geometry = xdo("getwindowgeometry", xdo("search", "--onlyvisible", "--name", "Ejemplo de Gr"))
        x, y = centred(FORM)
        check(f"Position: {x},{y}" in geometry and f"Geometry: {FORM[0]}x{FORM[1]}" in geometry,
              "the window is 545 x 362 and centred on the screen")
        check(screen.pixel(2, 2) == (0, 0, 0) and screen.pixel(540, 358) == (0, 0, 0),
              "the window is black")
        # Every control where the form puts it: its colours inside its bounds.
        layout = [
            ("Label1 in aqua", (8, 32, 145, 13), (0, 255, 255)),
            ("Label2 in yellow", LABEL2, YELLOW),
            ("Label3 in white", (24, 264, 58, 13), (255, 255, 255)),
            ("Label4 in white", (192, 56, 186, 13), (255, 255, 255)),
            ("CheckBox1 in aqua", (240, 104, 97, 17), (0, 255, 255)),
            ("CheckBox2 in lime", (96, 160, 89, 17), (0, 255, 0)),
            ("CheckBox3 in lime", (96, 184, 89, 17), (0, 255, 0)),
            ("CheckBox4 in lime", (96, 208, 89, 17), (0, 255, 0)),
            ("the combo box's white field", (162, 26, 180, 17), (255, 255, 255)),
            ("the track bar's face", (16, 280, 150, 45), (212, 208, 200)),
        ]
        for what, rect, colour in layout:
            check(count(form_crop(screen, rect), colour) > 0, what)
        for name, rect in [("Button1", (416, 24, 105, 25)), ("Button2", (8, 72, 121, 33)),
                           ("Button3", (8, 112, 121, 33))]:
            crop = form_crop(screen, rect)
            black = count(crop, (0, 0, 0))
            check(black < rect[2] * rect[3] // 3, f"{name} fills its bounds")
        start = program.label2()
        keep("start")

        # Enter in the box plots its text.
        program.type_expression("Sin(X*3)")
        program.key("Return")
        wait_until(lambda: program.label2() != start, 10)
        plotted = program.label2()
        check(plotted != start and count(plotted, YELLOW) > 0, "Enter plots: Label2 says it went well")

        # A syntax error: two lines of yellow text.
        program.type_expression("X*Z")
        program.key("Return")
        wait_until(lambda: program.label2() != plotted, 10)
        error = program.label2()
        keep("error")
        check(error != plotted and any(YELLOW in row for row in error[20:]),
              "a syntax error shows its message on two lines")

        # Alt+G plots, and the panel shows what surfaxo-eval draws of that view.
        program.type_expression("Cos(X*X+Y*Y)")
        program.key("alt+g")
        check(wait_until(lambda: program.label2() == plotted, 10), "Alt+G plots")
        keep("plot")
        frame = panel_frame()
        expected = rendered_view(eval_exe, "Cos(X*X+Y*Y)")
        # The off-screen parent at -1, -1 cuts the frame's first row and column.
        cut_x = PANEL[2] - len(frame[0]) if frame else -1
        cut_y = PANEL[3] - len(frame) if frame else -1
        check(0 <= cut_x <= 1 and 0 <= cut_y <= 1 and
              differing(frame, [row[cut_x:] for row in expected[cut_y:]]) == 0,
              "the panel's frame is surfaxo-eval's picture of the same view")

        # The open list's keys: each move to another item puts it into the box
        # and plots it.
        program.type_expression("X*Z")
        program.key("Return")
        check(wait_until(lambda: program.label2() == error, 10), "the error is back")
        program.click_form(*COMBO_TEXT)
        program.key("alt+Down")
        combo_before = form_crop(Screen(), (160, 24, 200, 21))
        program.key("Down")
        check(wait_until(lambda: program.label2() == plotted, 10),
              "Down in the open list plots the item it moves to")
        check(form_crop(Screen(), (160, 24, 200, 21)) != combo_before,
              "the item moved to is in the box")
        program.key("Return")
        check(program.running(), "Enter closes the list and the window stays")

        # The about box: Alt+A shows it over the window, modal; Enter closes it.
        form_x, form_y = centred(FORM)
        about_x, about_y = centred(ABOUT)
        # A point of the about box's bare face, clear of the panel.
        face = (about_x + 3 - form_x, about_y + 190 - form_y)
        program.key("alt+a")
        check(wait_until(lambda: Screen().pixel(*face) == PALE_YELLOW, 5),
              "Alt+A shows the about box centred on the screen")
        keep("about", panel=False)  # it lies over the panel
        program.click_form(60, 88)  # Cerrar, under the modal box's reach
        check(program.running(), "while the about box is shown the main window takes no input")
        program.key("Return")
        check(wait_until(lambda: Screen().pixel(*face) != PALE_YELLOW, 5),
              "Enter closes the about box")
        # Again, closed with the mouse on OK.
        program.key("alt+a")
        wait_until(lambda: Screen().pixel(*face) == PALE_YELLOW, 5)
        xdo("mousemove", str(about_x + 148), str(about_y + 192), "click", "1")
        check(wait_until(lambda: Screen().pixel(*face) != PALE_YELLOW, 5),
              "OK closes the about box")

        # An overflow: the error box, then the program goes on.
        program.type_expression("Exp(X*100)")
        program.key("Return")
        check(wait_until(lambda: xdo("search", "--onlyvisible", "--name", "^Surfaxo$") != "", 5),
              "Exp(X*100) shows the error box")
        program.key("Return")
        check(wait_until(lambda: xdo("search", "--onlyvisible", "--name", "^Surfaxo$") == "", 5),
              "Enter closes the error box")
        program.type_expression("Sin(X*3)")
        program.key("Return")
        check(program.running() and wait_until(lambda: program.label2() == plotted, 10),
              "and the program goes on")

        # Esc ends the program.
        program.key("Escape")
        check(wait_until(lambda: not program.running(), 10), "Esc ends the program")
        check(program.process.returncode == 0, "with exit code 0")
    finally:
        program.end()


def test_alt_c(exe):
    program = Program(exe)
    try:
        program.key("alt+c")
        check(wait_until(lambda: not program.running(), 10), "Alt+C ends the program")
    finally:
        program.end()


def main():
    exe, eval_exe = sys.argv[1], sys.argv[2]
    test_layout_and_plots(exe, eval_exe)
    test_alt_c(exe)
    sys.exit(finish())


main()
