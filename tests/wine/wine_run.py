"""Runs surfaxo-eval.exe under Wine, and the Linux surfaxo-eval beside it, the
way a shell would: arguments, standard input, exit code, standard output and
error. Wine's output goes to files (it writes to /dev/null very slowly).

Shared by the checks in this folder; also reads the PNG pictures and GIF
films they compare, and drives the window program through the X server."""

import os
import subprocess
import sys
import tempfile
import time

# The browser check's PNG reader.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "browser"))
import png_reader  # noqa: E402

WINE = os.environ.get("SURFAXO_WINE", "/usr/lib/wine/wine64")


class Outcome:
    def __init__(self, code, out, err):
        self.code, self.out, self.err = code, out, err

    def __eq__(self, other):
        return (self.code, self.out, self.err) == (other.code, other.out, other.err)

    def __repr__(self):
        return f"exit {self.code}, out {self.out[:300]!r}, err {self.err[:300]!r}"


def run(command, stdin=b"", cwd=None, timeout=120):
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        code = subprocess.run(command, input=stdin, stdout=out, stderr=err, cwd=cwd,
                              timeout=timeout).returncode
        out.seek(0)
        err.seek(0)
        return Outcome(code, out.read(), err.read())


def windows(exe, args, **kw):
    """The outcome of exe under Wine. Now and then (a few times in ten
    thousand runs, on a busy machine) Wine ends a program with exit 1 before
    it has written anything, which none of the programs here does by itself:
    surfaxo-eval says why whenever it exits 1. Such a run is noted and made
    once more; a second one in a row is the outcome."""
    outcome = run([WINE, exe] + list(args), **kw)
    if outcome.code == 1 and outcome.out == b"" and outcome.err == b"":
        print(f"note  Wine ended {os.path.basename(exe)} {list(args)[:6]} with exit 1 and no "
              "output: run once more", flush=True)
        outcome = run([WINE, exe] + list(args), **kw)
    return outcome


def start_windows(exe, args, cwd=None):
    """A running surfaxo-eval.exe, for signals; its output to a scratch file."""
    sink = tempfile.TemporaryFile()
    return subprocess.Popen([WINE, exe] + list(args), stdin=subprocess.DEVNULL, stdout=sink,
                            stderr=sink, cwd=cwd)


def read_png(path):
    """(width, height, RGB bytes from the top row on) of a PNG file."""
    width, height, rows = png_reader.read_png(open(path, "rb").read())
    return width, height, bytes(c for row in rows for px in row for c in px)


def gif_background(path):
    """The colour of a GIF's background entry in its global palette."""
    data = open(path, "rb").read()
    assert data[:6] == b"GIF89a", path
    flags, index = data[10], data[11]
    assert flags & 0x80, "a global palette"
    entry = data[13 + 3 * index:16 + 3 * index]
    return tuple(entry)


def panel_window(width=289, height=225):
    """The X window Wine draws the window program's GL panel into: a GL child
    window goes into an X window of its own, under a 1 x 1 parent Wine keeps
    at -1, -1, and never reaches the visible window. None unless exactly one
    window of the panel's size is there."""
    tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True).stdout
    ids = [line.split()[0] for line in tree.splitlines() if f"{width}x{height}+" in line]
    return ids[0] if len(ids) == 1 else None


def xdo(*args):
    """xdotool's output, for the checks that drive windows through the X server."""
    return subprocess.run(["xdotool", *args], capture_output=True, text=True).stdout.strip()


def wait_until(condition, seconds=15):
    end = time.time() + seconds
    while time.time() < end:
        if condition():
            return True
        time.sleep(0.2)
    return False
