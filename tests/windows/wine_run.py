"""Runs surfaxo-eval.exe under Wine, and the Linux surfaxo-eval beside it, the
way a shell would: arguments, standard input, exit code, standard output and
error. Wine's output goes to files (it writes to /dev/null very slowly).

Shared by the checks in this folder; also reads the PNG pictures and GIF
films they compare."""

import os
import struct
import subprocess
import tempfile
import zlib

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
    return run([WINE, exe] + list(args), **kw)


def start_windows(exe, args, cwd=None):
    """A running surfaxo-eval.exe, for signals; its output to a scratch file."""
    sink = tempfile.TemporaryFile()
    return subprocess.Popen([WINE, exe] + list(args), stdin=subprocess.DEVNULL, stdout=sink,
                            stderr=sink, cwd=cwd)


def read_png(path):
    """(width, height, RGB bytes) of an 8-bit RGB PNG without interlacing,
    which is what surfaxo-eval writes."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            assert (depth, colour, interlace) == (8, 2, 0), path
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * 3
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            left = line[x - 3] if x >= 3 else 0
            up = previous[x]
            corner = previous[x - 3] if x >= 3 else 0
            if kind == 1:
                line[x] = (line[x] + left) & 0xFF
            elif kind == 2:
                line[x] = (line[x] + up) & 0xFF
            elif kind == 3:
                line[x] = (line[x] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[x] = (line[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append(bytes(line))
        previous = line
    return width, height, b"".join(rows)


def gif_background(path):
    """The colour of a GIF's background entry in its global palette."""
    data = open(path, "rb").read()
    assert data[:6] == b"GIF89a", path
    flags, index = data[10], data[11]
    assert flags & 0x80, "a global palette"
    entry = data[13 + 3 * index:16 + 3 * index]
    return tuple(entry)
