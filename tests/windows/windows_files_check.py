#!/usr/bin/env python3
"""surfaxo-eval.exe's files under Wine: names in Windows' and Unix' forms,
with spaces and beyond ASCII; a read-only target refused; a replaced file
keeping its attributes; Ctrl+C removing the temporary file.

usage: windows_files_check.py SURFAXO_EVAL_EXE   (WINEPREFIX and DISPLAY set)"""

import os
import signal
import sys
import tempfile
import time
import uuid

import wine_run

MAGIC = {".png": b"\x89PNG", ".gif": b"GIF89a", ".html": b"<!DOCTYPE html>"}
failures = []


def check(ok, what):
    print(("ok    " if ok else "FAIL  ") + what)
    if not ok:
        failures.append(what)


def head(path, n):
    with open(path, "rb") as f:
        return f.read(n)


def names_given(exe, d):
    """Each way of naming the target reaches the file a user would expect."""
    drive_c = os.path.join(os.environ["WINEPREFIX"], "drive_c")
    c_folder = "surfaxo-check-" + uuid.uuid4().hex[:8]
    os.makedirs(os.path.join(drive_c, c_folder))
    os.makedirs(os.path.join(d, "sub dir"))
    cases = [
        # (argument, the file on the Linux side, what the case is about)
        (os.path.join(d, "unix style.png"), os.path.join(d, "unix style.png"), "/x/y.png"),
        (f"C:\\{c_folder}\\pic.png", os.path.join(drive_c, c_folder, "pic.png"), "C:\\x\\y.png"),
        ("sub dir\\plot ñandú.png", os.path.join(d, "sub dir", "plot ñandú.png"),
         "a relative name with a backslash, a space and ñ"),
        (os.path.join(d, "Gráfica € ü.gif"), os.path.join(d, "Gráfica € ü.gif"),
         "a film whose name is beyond ASCII"),
        (os.path.join(d, "página λ.html"), os.path.join(d, "página λ.html"), "a page beyond ASCII"),
    ]
    for arg, where, about in cases:
        r = wine_run.windows(exe, ["--render", arg, "--frames", "2", "--size", "64x48", "X*Y"]
                             if arg.endswith(".gif") else ["--render", arg, "--size", "64x48", "X*Y"],
                             cwd=d)
        ext = os.path.splitext(where)[1]
        check(r.code == 0 and os.path.exists(where) and head(where, len(MAGIC[ext])) == MAGIC[ext],
              f"{about}: {arg} -> {where} ({r!r})")
    r = wine_run.windows(exe, ["--render", "--frames", "2", "--size", "32x24", "--out", "fotos é",
                               "X*Y"], cwd=d)
    frames = sorted(os.listdir(os.path.join(d, "fotos é"))) if os.path.isdir(
        os.path.join(d, "fotos é")) else []
    check(r.code == 0 and frames == ["frame-0001.png", "frame-0002.png"],
          f"--out into a new folder beyond ASCII: {frames} ({r!r})")
    leftovers = [n for n in os.listdir(d) if "." in n and n.rsplit(".", 1)[1] not in
                 ("png", "gif", "html") and os.path.isfile(os.path.join(d, n))]
    check(leftovers == [], f"no temporary file left: {leftovers}")


def read_only_refused(exe, d):
    target = os.path.join(d, "locked.png")
    with open(target, "w") as f:
        f.write("keep")
    os.chmod(target, 0o444)  # Windows sees the read-only attribute
    r = wine_run.windows(exe, ["--render", target, "X*Y"])
    check(r.code == 2 and b"cannot write" in r.err and b"locked.png" in r.err and
          b"Permission denied" in r.err, f"a read-only file is refused with exit 2 ({r!r})")
    check(open(target).read() == "keep" and os.listdir(d) == ["locked.png"],
          "the read-only file is left as it was, nothing beside it")
    os.chmod(target, 0o644)


def attributes_kept(exe, d):
    target = os.path.join(d, "hidden.png")
    with open(target, "w") as f:
        f.write("an older, longer content than a picture's first bytes" * 100)
    wine_run.windows("attrib", ["+h", "hidden.png"], cwd=d)
    before = wine_run.windows("attrib", ["hidden.png"], cwd=d).out
    r = wine_run.windows(exe, ["--render", "hidden.png", "--size", "32x24", "X*Y"], cwd=d)
    check(r.code == 0, f"a hidden file is replaced ({r!r})")
    w, h, _ = wine_run.read_png(target)
    check((w, h) == (32, 24), "the replaced file is the whole new picture")
    after = wine_run.windows("attrib", ["hidden.png"], cwd=d).out
    if b"H" not in before.split(b"hidden")[0]:
        print(f"skip  the hidden attribute: this file system keeps none ({before!r})")
        return
    check(b"H" in after.split(b"hidden")[0], f"the hidden attribute is kept: {after!r}")


def interrupt_removes_temporary(exe, d):
    target = os.path.join(d, "long.gif")
    child = wine_run.start_windows(exe, ["--render", target, "--frames", "9999", "--size",
                                         "600x400", "Sin(X*X+Y*Y)"], cwd=d)
    temp = []
    deadline = time.time() + 60
    while not temp and time.time() < deadline and child.poll() is None:
        time.sleep(0.2)
        temp = [n for n in os.listdir(d) if n.startswith("long.gif.")]
    check(temp != [], f"the film is written under a temporary name first: {temp}")
    child.send_signal(signal.SIGINT)  # Wine hands it to the console handlers as Ctrl+C
    try:
        code = child.wait(timeout=60)
    except Exception:
        child.kill()
        code = None
    check(code not in (None, 0), f"Ctrl+C ends the program (exit {code})")
    check(os.listdir(d) == [], f"Ctrl+C leaves nothing behind: {os.listdir(d)}")


def main():
    exe = sys.argv[1]
    for step in (names_given, read_only_refused, attributes_kept, interrupt_removes_temporary):
        with tempfile.TemporaryDirectory() as d:
            step(exe, d)
    print(f"{len(failures)} failure(s)")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
