#!/usr/bin/env python3
"""surfaxo-eval.exe's files under Wine: names in Windows' and Unix' forms,
with spaces and beyond ASCII; a read-only target refused; a replaced file
keeping its attributes; Ctrl+C removing the temporary file; names Windows
would change or refuses; the longest names; messages that say what is wrong
(a file in use, a network path, a full disk); UTF-16 input; text and the
progress line on a console; lines typed on a console answered at once.

usage: windows_files_check.py SURFAXO_EVAL_EXE HOLD_FILE_EXE TYPE_ON_CONSOLE_EXE
  HOLD_FILE_EXE  keeps a file to itself until its standard input ends
  TYPE_ON_CONSOLE_EXE  types text on a console and runs a program on it
(WINEPREFIX and DISPLAY set)"""

import ctypes
import json
import os
import pty
import re
import select
import shutil
import signal
import subprocess
import sys
import termios
import tempfile
import time
import uuid

import wine_run
from check_report import check, finish

MAGIC = {".png": b"\x89PNG", ".gif": b"GIF89a", ".html": b"<!DOCTYPE html>"}
HOLD_FILE = None  # the program that keeps a file to itself (the second argument)
TYPE_ON_CONSOLE = None  # the program that types on a console (the third argument)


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


def main_thread_interrupt(pid):
    """SIGINT to the process's main thread (tgkill; x86-64's system call 234)."""
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.syscall(234, pid, pid, signal.SIGINT) != 0:
        raise OSError(ctypes.get_errno(), "tgkill")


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
    # Wine hands a SIGINT to the console's handlers as Ctrl+C, when one of
    # its own threads takes it: the signal goes to the main thread, since a
    # signal sent to the process may land on one of the GL driver's native
    # threads (llvmpipe's, Mesa's cache), where Wine never sees it.
    main_thread_interrupt(child.pid)
    try:
        code = child.wait(timeout=60)
    except Exception:
        child.kill()
        code = None
    check(code not in (None, 0), f"Ctrl+C ends the program (exit {code})")
    check(os.listdir(d) == [], f"Ctrl+C leaves nothing behind: {os.listdir(d)}")


def names_windows_changes_or_refuses(exe, d):
    """Windows drops a name's final dots and spaces, forbids some characters
    and keeps device names: such a name is refused before anything is
    written, and a file of the name Windows would make is left alone."""
    with open(os.path.join(d, "old.gif"), "wb") as f:
        f.write(b"an older film")
    cases = [
        # (the name given, what the message says, what the case is about)
        ("film.gif.", b'so it would be "film.gif"', "a final dot: not a PNG called film.gif"),
        ("old.gif.", b'so it would be "old.gif"', "a final dot over an existing film"),
        ("page.html ", b'so it would be "page.html"', "a final space"),
        ("plot. .png. .", b'so it would be "plot. .png"', "final dots and spaces mixed"),
        ("a?b.png", b"forbids the character ?", "a character Windows forbids"),
        ("a*b.png", b"forbids the character *", "a wildcard"),
        ("plot:1.png", b"forbids the character :", "a colon (a stream's name on NTFS)"),
        ('a"b.png', b'forbids the character "', "a quote"),
        ("a<b>.png", b"forbids the character <", "angle brackets"),
        ("a|b.png", b"forbids the character |", "a bar"),
        ("CON", b"CON is the name of a device", "the console's name"),
        ("PRN.png", b"PRN is the name of a device", "a device name with an extension"),
        ("COM9.png", b"COM9 is the name of a device", "the ninth serial port"),
        ("lpt1 .gif", b"LPT1 is the name of a device", "any case, spaces before the dot"),
        ("nul\\x.png", b"NUL is the name of a device", "a device as a folder"),
        ("CONIN$", b"CONIN$ is the name of a device", "the console's input"),
        ("conout$.tar.gz", b"CONOUT$ is the name of a device", "the console's output, two dots"),
        ("conin$\\x.png", b"CONIN$ is the name of a device", "the console as a folder"),
        ("COM0.png", b"COM0 is the name of a device", "port 0"),
        ("lpt0.gif", b"LPT0 is the name of a device", "printer port 0"),
        ("COM\u00b9.png", "COM\u00b9 is the name of a device".encode(), "a superscript one"),
        ("LPT\u00b3.png", "LPT\u00b3 is the name of a device".encode(), "a superscript three"),
        ("n" * 252 + ".png", b"File name too long", "a name of 256 characters"),
        ("\u00f1" * 252 + ".png", b"File name too long", "256 characters beyond ASCII"),
        ("n" * 256 + "\\x.png", b"File name too long", "a folder's name of 256 characters"),
    ]
    for name, says, about in cases:
        r = wine_run.windows(exe, ["--render", name, "--size", "32x24", "X*Y"], cwd=d)
        check(r.code == 2 and b"cannot write " + name.encode() + b": " in r.err and says in r.err,
              f"{about}: {name!r} refused ({r!r})")
    r = wine_run.windows(exe, ["--render", "--frames", "2", "--out", "fotos.", "X*Y"], cwd=d)
    check(r.code == 2 and b'cannot write into fotos.: ' in r.err and b'"fotos"' in r.err,
          f"a folder for frames that ends in a dot is refused ({r!r})")
    check(sorted(os.listdir(d)) == ["old.gif"] and open(os.path.join(d, "old.gif"), "rb").read()
          == b"an older film", f"nothing written, the film kept: {sorted(os.listdir(d))}")


def longest_names(exe, d):
    """A name of 249 to 255 characters, the most a folder keeps, is written:
    its temporary name is cut to fit beside it."""
    for length in (249, 252, 255):
        for ext in (".png", ".gif"):
            name = "n" * (length - len(ext)) + ext
            args = ["--render", name, "--size", "32x24", "X*Y"]
            if ext == ".gif":
                args[2:2] = ["--frames", "2"]
            r = wine_run.windows(exe, args, cwd=d)
            path = os.path.join(d, name)
            check(r.code == 0 and r.err == b"" and os.path.exists(path) and
                  head(path, 4) == MAGIC[ext][:4],
                  f"a {length}-character {ext} name ({r!r})")
    check(len(os.listdir(d)) == 6, f"no temporary file left: {len(os.listdir(d))} files")


def messages_say_what_is_wrong(exe, d):
    target = os.path.join(d, "held.png")
    # Whatever the holder lets others do with the file, it cannot be replaced.
    for sharing in ("", "r", "w", "d", "rwd"):
        holder = subprocess.Popen([wine_run.WINE, HOLD_FILE, target, sharing],
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL)
        try:
            held = holder.stdout.readline().strip() == b"held"
            check(held, f"another program holds held.png, sharing {sharing!r}")
            r = wine_run.windows(exe, ["--render", target, "--size", "32x24", "X*Y"])
            check(r.code == 2 and b"held.png: it is in use by another program" in r.err,
                  f"a file another program holds, sharing {sharing!r} ({r!r})")
        finally:
            holder.stdin.close()
            holder.wait(timeout=60)
        check(os.listdir(d) == ["held.png"], f"nothing beside the held file: {os.listdir(d)}")
    # A path the program makes is in Windows' own form, as the folder given.
    os.makedirs(os.path.join(d, "sub", "fotos", "frame-0002.png"))
    r = wine_run.windows(exe, ["--render", "--frames", "2", "--out", "sub\\fotos", "X*Y"], cwd=d)
    check(r.code == 2 and b"cannot write sub\\fotos\\frame-0002.png: it is a directory" in r.err,
          f"a frame's path with one kind of separator ({r!r})")
    name = r"\\surfaxo-no-such-host.invalid\share\plot.png"
    r = wine_run.windows(exe, ["--render", name, "--size", "32x24", "X*Y"])
    check(r.code == 2 and b"the network path cannot be reached" in r.err,
          f"an unreachable network path ({r!r})")


def full_disk(exe, d):
    """A disk that fills up is told as such, from a picture and from --grid
    into a file; no temporary file stays."""
    disk = os.path.join(d, "small")
    os.makedirs(disk)
    if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs", disk],
                      capture_output=True).returncode != 0:
        print("skip  a full disk: no small file system can be mounted here")
        return
    try:
        # Most of it taken, so that each picture fills what is left.
        with open(os.path.join(disk, "filler"), "wb") as f:
            f.write(b"\0" * 48 * 1024)
        for name, args in (("big.gif", ["--frames", "20"]), ("big.png", [])):
            r = wine_run.windows(exe, ["--render", os.path.join(disk, name), "--size", "1000x800"]
                                 + args + ["Sin(X*X+Y*Y)"])
            check(r.code == 2 and f"{name}: ".encode() in r.err and
                  b"No space left on device" in r.err, f"{name} onto a full disk ({r!r})")
        check(os.listdir(disk) == ["filler"], f"nothing left on the full disk: {os.listdir(disk)}")
        with open(os.path.join(disk, "points.csv"), "wb") as out:
            code = subprocess.run([wine_run.WINE, exe, "--grid", "Sin(X*X+Y*Y)"], stdout=out,
                                  stderr=open(os.path.join(d, "grid.err"), "wb")).returncode
        err = open(os.path.join(d, "grid.err"), "rb").read()
        check(code == 2 and b"cannot write standard output: No space left on device" in err,
              f"--grid onto a full disk (exit {code}, err {err!r})")
    finally:
        subprocess.run(["umount", disk])


def utf16_input(exe, d):
    """Input saved as UTF-16 with its mark, as older PowerShell's ">" writes."""
    for encoding in ("utf-16-le", "utf-16-be"):
        mark = "\ufeff".encode(encoding)
        r = wine_run.windows(exe, ["--json"], stdin=mark + "Sqr(3)\r\n\"é\"\r\n".encode(encoding))
        lines = r.out.decode("utf-8", "replace").splitlines()
        check(len(lines) == 2 and lines[0].startswith('{"expr": "Sqr(3)", "failed": false, '
                                                      '"value": "9"')
              and lines[1].startswith('{"expr": "\\"é\\"", "failed": true'),
              f"{encoding} input: one line a line ({r!r})")


def on_a_console(exe, args, cwd=None):
    """(exit code, the text a console shows) of the program's standard output
    and error, which Wine draws on the terminal it runs on: here a
    pseudo-terminal. The text as read: the console's cursor moves over
    blanks are spaces, its other sequences dropped, a line wrapped at the
    console's width joined again, each rewrite of a line a line of its own."""
    main, side = pty.openpty()
    child = subprocess.Popen([wine_run.WINE, exe] + args, stdin=side, stdout=side, stderr=side,
                             cwd=cwd, env=dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8"))
    os.close(side)
    shown = b""
    deadline = time.time() + 120
    # The console's host draws what the program wrote and may still be
    # drawing after the program has ended; the terminal ends (EIO) when the
    # host lets it go. Should something else keep it, a while without output
    # after the program's end ends the reading instead.
    QUIET_AFTER_END = 5
    last_output = time.time()
    while time.time() < deadline:
        ready, _, _ = select.select([main], [], [], 0.5)
        if ready:
            try:
                chunk = os.read(main, 65536)
            except OSError:
                break
            if not chunk:
                break
            shown += chunk
            last_output = time.time()
        elif child.poll() is not None and time.time() - last_output > QUIET_AFTER_END:
            break
    code = child.wait(timeout=60)
    os.close(main)
    text = shown.decode("utf-8", "replace")
    text = re.sub(r"\x1b\[(\d*)C", lambda m: " " * int(m.group(1) or 1), text)
    text = re.sub(r"\x1b\[[0-9;?]*[A-Za-z]", "", text)
    text = text.replace("\r\r\n", "").replace("\r\n", "\n").replace("\r", "\n")
    return code, text


def console_text(exe, d):
    """Text on a console reads as written; into a file it is UTF-8 bytes."""
    cases = [
        # (arguments, exit code, what the console shows, what the case is about)
        (["X*Z"], 1, "Error! Esperaba una Expresión.", "a Spanish message"),
        (["--json", "ñandú"], 1, '{"expr": "ñandú", "failed": true', "--json"),
        (["--render", "Gráfica?.png", "X*Y"], 2, "cannot write Gráfica?.png: ", "a file name"),
    ]
    for args, code, says, about in cases:
        shown_code, shown = on_a_console(exe, args, cwd=d)
        check(shown_code == code and says in shown, f"{about} on a console: {shown!r}")
    r = wine_run.windows(exe, ["X*Z"])
    check(r.out == "Error! Esperaba una Expresión.\n".encode(),
          f"into a file the same text is UTF-8 bytes ({r!r})")


def progress_on_a_console(exe, d):
    """The frames' progress line shows on a console, and not in a file."""
    code, shown = on_a_console(exe, ["--render", "--frames", "3", "--size", "32x24",
                                     "--out", "film", "X*Y"], cwd=d)
    check(code == 0 and all(f"frame {k} of 3" in shown.splitlines() for k in (1, 2, 3)),
          f"the progress line on a console (exit {code}): {shown!r}")
    r = wine_run.windows(exe, ["--render", "--frames", "3", "--size", "32x24", "--out", "film2",
                               "X*Y"], cwd=d)
    check(r.code == 0 and r.err == b"", f"no progress line into a file ({r!r})")

def typed_on_a_console(exe, d):
    """Each line typed on a console is answered as soon as Enter completes
    it, and the console's text is read as typed, not in its code page; ^Z
    ends the input where it is typed."""
    main, side = pty.openpty()
    child = subprocess.Popen([wine_run.WINE, exe], stdin=side, stdout=side, stderr=side, cwd=d,
                             env=dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8"))
    os.close(side)
    try:
        # Keys typed before Wine has taken the terminal over (out of its line
        # mode) would reach it already edited.
        deadline = time.time() + 60
        while termios.tcgetattr(main)[3] & termios.ICANON and time.time() < deadline:
            time.sleep(0.1)
        for typed, answer in (("2+2", "4"), ("X", "0"), ('"ñ"', "Error! Esperaba una Expresión.")):
            os.write(main, typed.encode() + b"\r")
            shown = b""
            deadline = time.time() + 20
            while answer.encode() + b"\r" not in shown.replace(typed.encode(), b"") and \
                    time.time() < deadline:
                if select.select([main], [], [], 0.2)[0]:
                    shown += os.read(main, 65536)
            check(answer.encode() in shown.replace(typed.encode(), b""),
                  f"{typed!r} typed on a console is answered before the next line: {shown!r}")
    finally:
        child.kill()
        child.wait(timeout=60)
        os.close(main)
    # Keys typed on a console of its own: Wine's console on a terminal turns
    # ^Z into a line edit and never hands it over.
    cases = [
        # (typed, exit code, the expressions answered, what the case is about)
        ('"ñ"\n2+2\n\x1a\n', 1, ['"ñ"', "2+2"], "ñ comes as typed, not in the console's code page"),
        ("2+2\n\x1a\n9\n", 0, ["2+2"], "^Z at the start of a line ends the input"),
        ("2+\x1a3\n9\n", 1, ["2+"], "^Z inside a line ends the input there"),
        ("\x1a\n9\n", 0, [], "^Z first: no input at all"),
    ]
    for typed, code, answered, about in cases:
        r = wine_run.windows(TYPE_ON_CONSOLE, [typed, exe, "--json"], timeout=60)
        try:
            exprs = [json.loads(line)["expr"] for line in r.out.decode().splitlines()]
        except ValueError:
            exprs = None
        check(r.code == code and exprs == answered, f"{about} ({r!r})")


def input_is_output(exe, d):
    """surfaxo-eval < f >> f would read its own output for ever: refused.
    Under Wine the handles a Unix shell gives answer no call that names
    the file's volume; those cmd gives do (its own < f >> f fails with a
    sharing violation before the program starts)."""
    path = os.path.join(d, "in.txt")
    shutil.copy(exe, os.path.join(d, "surfaxo-eval.exe"))
    cases = [
        # (command, standard input, standard output, exit code, message, what the case is about)
        ([wine_run.WINE, exe], "in.txt", ("in.txt", "ab"), 2,
         b"cannot tell whether the input file is the output file", "from a Unix shell"),
        ([wine_run.WINE, exe], "in.txt", ("out.txt", "wb"), 0, b"",
         "another file from a Unix shell is fine"),
        ([wine_run.WINE, "cmd", "/c", "surfaxo-eval.exe < in.txt > out.txt"], None, None, 0, b"",
         "another file from cmd is fine"),
    ]
    for command, stdin, stdout, code, says, about in cases:
        with open(path, "w") as f:
            f.write("1+1\n2+2\n")
        with tempfile.TemporaryFile() as err:
            source = open(os.path.join(d, stdin), "rb") if stdin else subprocess.DEVNULL
            sink = open(os.path.join(d, stdout[0]), stdout[1]) if stdout else subprocess.DEVNULL
            try:
                got = subprocess.run(command, stdin=source, stdout=sink, stderr=err, cwd=d,
                                     timeout=60).returncode
            except subprocess.TimeoutExpired:
                got = None
            finally:
                for f in (source, sink):
                    if f is not subprocess.DEVNULL:
                        f.close()
            err.seek(0)
            told = err.read()
        kept = open(path).read()
        check(got == code and says in told and kept == "1+1\n2+2\n" and
              (code != 0 or open(os.path.join(d, "out.txt")).read() == "2\n4\n"),
              f"{about}: exit {got}, err {told!r}, the input now {kept[:40]!r}")


def main():
    global HOLD_FILE, TYPE_ON_CONSOLE
    exe, HOLD_FILE, TYPE_ON_CONSOLE = (os.path.abspath(a) for a in sys.argv[1:4])
    steps = [names_given, read_only_refused, attributes_kept, interrupt_removes_temporary,
             names_windows_changes_or_refuses, longest_names, messages_say_what_is_wrong,
             full_disk, utf16_input, console_text, progress_on_a_console, typed_on_a_console,
             input_is_output]
    # SURFAXO_STEPS=name,name runs only those (while working on one of them).
    only = [n for n in os.environ.get("SURFAXO_STEPS", "").split(",") if n]
    for step in steps:
        if only and step.__name__ not in only:
            continue
        with tempfile.TemporaryDirectory() as d:
            step(exe, d)
    return finish()


if __name__ == "__main__":
    sys.exit(main())
