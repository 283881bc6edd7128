#!/usr/bin/env python3
"""The setup program under Wine, as a user or an administrator's script meets
it: a silent install puts the zip's files, byte for byte, into Program Files,
registers an uninstaller and (with the window program) a Start-menu entry; the
installed programs run; a silent uninstall through the registered command
takes all of it away again and leaves nothing else behind. Installed into a
folder of the user's own, the uninstall leaves the user's files there. When
something goes wrong (a full or read-only folder, a program in use) the
silent runs exit with 2 and change nothing registered; another folder while
a copy is installed upgrades that copy; folders the install made go again,
at the restart when the uninstaller runs in place; a folder that cannot be
used is refused before anything is written; a failed install takes away
what it wrote.

usage: installer_check.py SETUP_EXE ZIP VERSION STRIP SURFAXO_EVAL_EXE [SURFAXO_EXE]
  STRIP      the MinGW strip the package's programs went through
  SURFAXO_EXE  the built window program, when the build made one
(WINEPREFIX and DISPLAY set, as scripts/windows.sh does)"""

import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import uuid
import zipfile

import wine_run
from check_report import check, finish

INSTALL_DIR = r"C:\Program Files\Surfaxo"
UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Surfaxo"
MENU_ENTRY = r"C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Surfaxo.lnk"
PENDING_KEY = r"HKLM\System\CurrentControlSet\Control\Session Manager"
# Where programs keep what they write; the rest of the registry is Wine's own
# bookkeeping (its display driver, for one), which a window changes.
REGISTRY_BRANCHES = [r"HKLM\Software", r"HKCU\Software"]

INSTALLED_KIB = None  # the EstimatedSize of the install into Program Files


def unix_path(windows_path):
    """C:\\a\\b -> the file in the prefix's drive_c."""
    assert windows_path[:3].upper() == "C:\\", windows_path
    return os.path.join(os.environ["WINEPREFIX"], "drive_c", *windows_path[3:].split("\\"))


def wine(program, args):
    return wine_run.windows(program, args)


def registry_values(key):
    """{name: (type, data)} of a key, or None when it does not exist."""
    r = wine("reg", ["query", key])
    if r.code != 0:
        return None
    values = {}
    for line in r.out.decode("utf-8", "replace").splitlines():
        m = re.match(r"^    (\S.*?)    (REG_\w+)(?:    (.*))?$", line)
        if m:
            values[m.group(1)] = (m.group(2), m.group(3) or "")
    return values


def pending_list():
    """The entries of the file operations Windows does at its next start, in
    the order it does them."""
    values = registry_values(PENDING_KEY) or {}
    data = values.get("PendingFileRenameOperations", ("", ""))[1]
    return [entry for entry in data.split("\\0") if entry]


def pending_renames():
    return set(pending_list())


def snapshot(d, name):
    """Every name in drive_c, and the exported registry branches' bytes."""
    drive_c = os.path.join(os.environ["WINEPREFIX"], "drive_c")
    files = set()
    for root, dirs, names in os.walk(drive_c):
        for n in dirs + names:
            files.add(os.path.relpath(os.path.join(root, n), drive_c))
    registry = {}
    for branch in REGISTRY_BRANCHES:
        target = os.path.join(d, f"{name}-{branch.replace(chr(92), '-')}.reg")
        r = wine("reg", ["export", branch, "Z:" + target.replace("/", "\\"), "/y"])
        assert r.code == 0, f"reg export {branch}: {r!r}"
        registry[branch] = open(target, "rb").read().decode("utf-16").splitlines()
    return files, registry, pending_renames()


def pe_time_stamp(program):
    """The TimeDateStamp of a program's PE file header."""
    header = struct.unpack_from("<I", program, 0x3C)[0]
    assert program[header:header + 4] == b"PE\0\0", "not a PE program"
    return struct.unpack_from("<I", program, header + 8)[0]


def installed_files(zip_path, installed, strip, built):
    """The zip's files and the uninstaller, nothing more; the zip's bytes; the
    programs the built ones, stripped as the package strips them."""
    with zipfile.ZipFile(zip_path) as z:
        top = z.namelist()[0].split("/")[0]
        expected = {n[len(top) + 1:]: z.read(n) for n in z.namelist() if not n.endswith("/")}
    found = set()
    for root, _, names in os.walk(installed):
        for n in names:
            found.add(os.path.relpath(os.path.join(root, n), installed).replace(os.sep, "/"))
    check(found == set(expected) | {"uninstall.exe"},
          f"the zip's files and uninstall.exe installed: missing "
          f"{sorted(set(expected) - found)}, extra {sorted(found - set(expected) - {'uninstall.exe'})}")
    differing = [n for n in sorted(expected) if n in found and
                 open(os.path.join(installed, n), "rb").read() != expected[n]]
    check(differing == [], f"each installed file has the zip's bytes: differing {differing}")
    with tempfile.TemporaryDirectory() as d:
        for name, path in built.items():
            # strip stamps the time into the PE header: the package's stamp, then.
            stamp = pe_time_stamp(expected[name]) if name in expected else 0
            stripped = os.path.join(d, name)
            subprocess.run([strip, "-o", stripped, path], check=True,
                           env=dict(os.environ, SOURCE_DATE_EPOCH=str(stamp)))
            same = name in expected and expected[name] == open(stripped, "rb").read()
            check(same, f"{name} in the zip and the installer is the one built ({path})")
    return sum(len(data) for data in expected.values())


def registration(version, package_bytes, installed):
    """What the list of programs shows, and what it runs to uninstall."""
    values = registry_values(UNINSTALL_KEY)
    check(values is not None, f"the uninstaller is registered under {UNINSTALL_KEY}")
    if values is None:
        return None
    uninstaller = INSTALL_DIR + r"\uninstall.exe"
    expected = [
        # (value, type, data)
        ("DisplayName", "REG_SZ", "Surfaxo"),
        ("DisplayVersion", "REG_SZ", version),
        ("Publisher", "REG_SZ", "Surfaxo"),
        ("InstallLocation", "REG_SZ", INSTALL_DIR),
        ("UninstallString", "REG_SZ", f'"{uninstaller}"'),
        ("QuietUninstallString", "REG_SZ", f'"{uninstaller}" /S'),
    ]
    for name, kind, data in expected:
        check(values.get(name) == (kind, data), f"{name} is {data!r}: {values.get(name)!r}")
    # In KiB; the uninstaller counts too, and the sum may be cut rather than rounded.
    total = package_bytes + os.path.getsize(os.path.join(installed, "uninstall.exe"))
    kind, data = values.get("EstimatedSize", ("", "0"))
    check(kind == "REG_DWORD" and abs(int(data, 16) - total // 1024) <= 1,
          f"EstimatedSize {data} KiB for {total} bytes")
    global INSTALLED_KIB
    INSTALLED_KIB = int(data, 16) if kind == "REG_DWORD" else None
    command = values.get("UninstallString", ("", ""))[1]
    m = re.fullmatch(r'"([^"]+)"', command)
    check(m is not None and os.path.isfile(unix_path(m.group(1))),
          f"UninstallString names the installed uninstaller: {command!r}")
    return m.group(1) if m else None


def menu_entry(window_program):
    entry = unix_path(MENU_ENTRY)
    if not window_program:
        check(not os.path.exists(entry), "no Start-menu entry without the window program")
        return
    # A shortcut keeps its target's path in the ANSI code page, in UTF-16, or both.
    target = INSTALL_DIR + r"\surfaxo.exe"
    data = open(entry, "rb").read() if os.path.isfile(entry) else b""
    check(target.encode("cp1252") in data or target.encode("utf-16-le") in data,
          f"the Start-menu entry {MENU_ENTRY} opens the installed surfaxo.exe")


def evaluator_runs(built_eval):
    """The installed surfaxo-eval.exe tells its version and draws the picture
    the built one draws."""
    installed = INSTALL_DIR + r"\surfaxo-eval.exe"
    mine, theirs = wine(installed, ["--version"]), wine(built_eval, ["--version"])
    check(mine.code == 0 and mine == theirs, f"--version: {mine!r}")
    with tempfile.TemporaryDirectory() as d:
        view = ["--size", "160x120", "--angle", "30", "Sin(X*X+Y*Y)"]
        pictures = [os.path.join(d, "installed.png"), os.path.join(d, "built.png")]
        a = wine(installed, ["--render", pictures[0]] + view)
        b = wine(built_eval, ["--render", pictures[1]] + view)
        same = a.code == 0 and b.code == 0 and \
            open(pictures[0], "rb").read() == open(pictures[1], "rb").read()
        check(same, f"--render gives the built program's picture ({a!r} / {b!r})")


def window_ids(visible_only):
    command = ["xdotool", "search"] + (["--onlyvisible"] if visible_only else []) + \
        ["--classname", r"^surfaxo\.exe$"]
    r = subprocess.run(command, capture_output=True, text=True, timeout=30)
    return r.stdout.split()


def wait_for(condition, seconds):
    deadline = time.time() + seconds
    while time.time() < deadline:
        if condition():
            return True
        time.sleep(0.2)
    return condition()


def panel_pixel():
    """A pixel inside the installed window's GL panel, or None."""
    window = wine_run.panel_window()
    if window is None:
        return None
    r = subprocess.run(["convert", "x:" + window, "-crop", "1x1+100+100", "-depth", "8", "rgb:-"],
                       capture_output=True, timeout=30)
    return tuple(r.stdout[:3]) if len(r.stdout) >= 3 else None


def window_opens():
    """The window program, started from its Start-menu entry, shows a window;
    then it is asked to close, and ended if it does not."""
    started = time.time()
    r = wine("start", [MENU_ENTRY])
    shown = r.code == 0 and wait_for(lambda: window_ids(True), 60)
    check(shown, f"surfaxo.exe from the Start menu shows a window "
                                 f"({time.time() - started:.1f} s; {r!r})")
    # And it draws: its panel's GL window (289 x 225, which Wine keeps off the
    # screen) holds the first frame, the window's purple.
    check(wait_for(lambda: panel_pixel() == (76, 0, 76), 20), "and its panel draws")
    wine("taskkill", ["/IM", "surfaxo.exe"])
    if not wait_for(lambda: not window_ids(False), 20):
        print("note  surfaxo.exe did not close when asked: ended")
        wine("taskkill", ["/F", "/IM", "surfaxo.exe"])
    check(wait_for(lambda: not window_ids(False), 20), "surfaxo.exe has ended")


def uninstall(uninstaller, gone):
    """Runs an uninstaller with /S; it runs on from a copy of itself and
    returns at once, so what it removes is waited for. (outcome, whether
    gone() came true, seconds)"""
    started = time.time()
    r = wine(uninstaller, ["/S"])
    return r, wait_for(gone, 60), time.time() - started


def uninstalls(uninstaller):
    """The registered command with /S takes everything away."""
    r, gone, seconds = uninstall(uninstaller, lambda: registry_values(UNINSTALL_KEY) is None and
                                 not os.path.exists(unix_path(INSTALL_DIR)) and
                                 not os.path.exists(unix_path(MENU_ENTRY)))
    print(f"info  uninstall: {seconds:.2f} s")
    check(r.code == 0 and gone, f"a silent uninstall removes the folder, the Start-menu entry "
                                f"and the registry key ({r!r})")


def own_folder_kept(setup):
    """Installed into a folder the user already keeps a file in, the programs
    go away again and the user's file, and so the folder, stays."""
    folder = "C:\\Surfaxo check " + uuid.uuid4().hex[:8]
    notes = os.path.join(unix_path(folder), "notes.txt")
    os.makedirs(unix_path(folder))
    with open(notes, "w") as f:
        f.write("mine" * 100000)
    # /D= takes the rest of the line as it is, spaces and all, never quoted:
    # the words apart, so that Wine joins them without quotes.
    r = wine(setup, ["/S"] + ("/D=" + folder).split(" "))
    values = registry_values(UNINSTALL_KEY) or {}
    check(r.code == 0 and values.get("InstallLocation") == ("REG_SZ", folder) and
          os.path.isfile(os.path.join(unix_path(folder), "surfaxo-eval.exe")),
          f"/D= installs into a chosen folder ({r!r}, {values.get('InstallLocation')!r})")
    size = values.get("EstimatedSize", ("", "0"))
    check(size[0] == "REG_DWORD" and int(size[1], 16) == INSTALLED_KIB,
          f"EstimatedSize counts what the setup installed, not the user's 400 kB: {size!r}")
    r, gone, _ = uninstall(folder + "\\uninstall.exe",
                           lambda: registry_values(UNINSTALL_KEY) is None)
    left = sorted(os.listdir(unix_path(folder))) if os.path.isdir(unix_path(folder)) else []
    check(r.code == 0 and gone and left == ["notes.txt"] and open(notes).read() == "mine" * 100000,
          f"uninstalling there keeps the user's file and removes the rest: {left}")
    shutil.rmtree(unix_path(folder), ignore_errors=True)


def leaves_nothing(before, after):
    """Nothing written outside what was removed, but the uninstaller's copy of
    itself in Temp, which Windows deletes at its next start."""
    files_before, registry_before, pending_before = before
    files_after, registry_after, pending_after = after
    added = sorted(files_after - files_before)
    copies = [n for n in added if re.search(r"[/\\]Temp[/\\]~nsu[^/\\]*\.tmp([/\\]|$)", n)]
    strays = [n for n in added if n not in copies]
    check(strays == [], f"no file left behind: {strays}")
    new_pending = pending_after - pending_before
    others = [p for p in new_pending
              if not any(p.replace("\\", "/").rstrip("/").endswith("/" + c.replace(os.sep, "/"))
                         for c in copies)]
    check(others == [], f"nothing else set aside for the next start: {others}")
    # The folder NSIS makes for the copy goes at the next start too, after it.
    pending = [p.replace("\\", "/").rstrip("/") for p in pending_list()]
    for folder in (n for n in copies if re.search(r"~nsu[^/\\]*\.tmp$", n)):
        folder = "/" + folder.replace(os.sep, "/")
        at = [i for i, p in enumerate(pending) if p.endswith(folder)]
        inside = [i for i, p in enumerate(pending) if folder + "/" in p]
        check(at != [] and all(i < max(at) for i in inside),
              f"the copy's folder {folder} is set aside for the next start, after its file")
    if copies:
        print(f"info  left for the next start to delete: {copies}")
    for branch in REGISTRY_BRANCHES:
        a, b = registry_before[branch], registry_after[branch]
        changed = sorted(set(a) ^ set(b))
        check(a == b, f"{branch} as it was before the install: {changed[:10]}")


def install_fails_cleanly(setup):
    """A silent install that cannot write its folder (a full disk, or one
    the user may not write) ends non-zero with no entry and no shortcut."""
    with tempfile.TemporaryDirectory() as d:
        if os.geteuid() == 0:
            if subprocess.run(["mount", "-t", "tmpfs", "-o", "size=64k", "tmpfs", d],
                              capture_output=True).returncode != 0:
                print("skip  an install that cannot write: no small disk can be mounted here")
                return
            what, undo = "a full disk", ["umount", d]
        else:
            os.chmod(d, 0o555)
            what, undo = "a folder the user may not write", ["chmod", "700", d]
        try:
            folder = "Z:" + os.path.join(d, "Surfaxo").replace("/", "\\")
            r = wine(setup, ["/S", "/D=" + folder])
            check(r.code == 2, f"a silent install onto {what} exits with 2 ({r!r})")
            check(registry_values(UNINSTALL_KEY) is None, f"{what}: no uninstall entry")
            check(not os.path.exists(unix_path(MENU_ENTRY)), f"{what}: no Start-menu entry")
            check(os.listdir(d) == [], f"{what}: what the install wrote is gone: {os.listdir(d)}")
        finally:
            subprocess.run(undo)


def files_in_use(setup, installed):
    """A running surfaxo-eval.exe stops a silent install and a silent
    uninstall (run in place, so that its exit code is the uninstaller's)
    before they change anything; once it ends, both go through."""
    r = wine(setup, ["/S"])
    check(r.code == 0, f"installed for the in-use checks ({r!r})")
    program = os.path.join(installed, "surfaxo-eval.exe")
    before = open(program, "rb").read()
    running = subprocess.Popen([wine_run.WINE, INSTALL_DIR + r"\surfaxo-eval.exe"],
                               stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        time.sleep(3)  # started and reading its standard input
        r = wine(setup, ["/S"])
        check(r.code == 2, f"a silent install while surfaxo-eval.exe runs exits with 2 ({r!r})")
        # _?= takes the rest of the line as it is: the words apart, unquoted.
        r = wine(INSTALL_DIR + r"\uninstall.exe", ["/S"] + ("_?=" + INSTALL_DIR).split(" "))
        check(r.code == 2, f"a silent uninstall while it runs exits with 2 ({r!r})")
        check(open(program, "rb").read() == before and registry_values(UNINSTALL_KEY) is not None
              and os.path.exists(unix_path(MENU_ENTRY)) == os.path.exists(
                  os.path.join(installed, "surfaxo.exe")),
              "the running copy keeps its files, its entry and its shortcut")
    finally:
        running.stdin.close()
        running.wait(timeout=60)
    r, gone, _ = uninstall(INSTALL_DIR + r"\uninstall.exe",
                           lambda: registry_values(UNINSTALL_KEY) is None and
                           not os.path.exists(installed))
    check(r.code == 0 and gone, f"once it has ended the uninstall takes everything ({r!r})")


def one_copy(setup, installed):
    """Installing into another folder while a copy is installed upgrades
    that copy where it is; an uninstall removes the folders the install
    made, when they are empty."""
    other = "C:\\Otra carpeta " + uuid.uuid4().hex[:8]
    wine(setup, ["/S"])
    r = wine(setup, ["/S"] + ("/D=" + other + "\\Surfaxo").split(" "))
    values = registry_values(UNINSTALL_KEY) or {}
    check(r.code == 0 and values.get("InstallLocation") == ("REG_SZ", INSTALL_DIR) and
          not os.path.exists(unix_path(other)),
          f"another folder while installed upgrades the installed copy ({r!r}, "
          f"{values.get('InstallLocation')!r}, {os.path.exists(unix_path(other))})")
    uninstall(INSTALL_DIR + r"\uninstall.exe", lambda: registry_values(UNINSTALL_KEY) is None)
    deep = other + "\\Programas\\Surfaxo"
    r = wine(setup, ["/S"] + ("/D=" + deep).split(" "))
    check(r.code == 0 and os.path.isfile(os.path.join(unix_path(deep), "surfaxo-eval.exe")),
          f"installed into a folder two levels new ({r!r})")
    r, gone, _ = uninstall(deep + "\\uninstall.exe",
                           lambda: registry_values(UNINSTALL_KEY) is None and
                           not os.path.exists(unix_path(other)))
    check(gone, f"the uninstall removes the folders the install made: "
                f"{os.path.exists(unix_path(other))}")
    shutil.rmtree(unix_path(other), ignore_errors=True)


def folders_refused(setup):
    """A folder that is relative, a drive's root or too long for the install's
    paths is refused before anything is written: no folder, no entry, no
    shortcut."""
    long_folder = "C:\\" + "\\".join(f"{k}" * 60 for k in range(1, 6))
    cases = [
        # (/D= folder, what the case is about)
        ("rel\\dir", "a relative folder"),
        ("C:\\", "a drive's root"),
        (long_folder, f"a folder of {len(long_folder)} characters"),
    ]
    drive_c = os.path.join(os.environ["WINEPREFIX"], "drive_c")
    before = set(os.listdir(drive_c))
    for folder, about in cases:
        r = wine(setup, ["/S", "/D=" + folder])
        check(r.code == 2 and registry_values(UNINSTALL_KEY) is None and
              not os.path.exists(unix_path(INSTALL_DIR)) and
              not os.path.exists(unix_path(MENU_ENTRY)) and set(os.listdir(drive_c)) == before,
              f"{about} is refused before anything is written ({r!r})")


def in_place_uninstall_queues_folders(setup):
    """Run in place (_?=), the uninstaller cannot remove its own folder: it,
    and each folder the install made on the way to it, go at the restart,
    deepest first."""
    top = "C:\\Uno dos " + uuid.uuid4().hex[:6]
    folder = top + "\\\u00d1and\u00fa\\tres"
    r = wine(setup, ["/S"] + ("/D=" + folder).split(" "))
    check(r.code == 0, f"installed into three new folders ({r!r})")
    before = len(pending_list())
    r = wine(folder + "\\uninstall.exe", ["/S"] + ("_?=" + folder).split(" "))
    queued = [p.replace("\\", "/").rstrip("/") for p in pending_list()[before:]]
    # reg writes a file in the console's code page: one byte for each of ñ, ú,
    # which the UTF-8 reading makes U+FFFD.
    wanted = [re.sub(r"[^\x00-\x7f]", "\ufffd", f.replace("\\", "/")[2:])
              for f in (folder, folder.rsplit("\\", 1)[0], top)]
    at = [next((i for i, p in enumerate(queued) if p.endswith(w)), None) for w in wanted]
    # Wine hands a Unix parent the exit code's low 8 bits: 3010 arrives as 194.
    check(r.code in (3010, 3010 & 0xFF) and None not in at and at == sorted(at),
          f"the three folders are set aside for the restart, deepest first ({r!r}, {queued})")
    shutil.rmtree(unix_path(top), ignore_errors=True)


def main():
    setup, zip_path, version, strip, built_eval = sys.argv[1:6]
    built_window = sys.argv[6] if len(sys.argv) > 6 and sys.argv[6] else None
    built = {"surfaxo-eval.exe": built_eval}
    if built_window:
        built["surfaxo.exe"] = built_window
    installed = unix_path(INSTALL_DIR)
    with tempfile.TemporaryDirectory() as d:
        before = snapshot(d, "before")
        check(not os.path.exists(installed), f"{INSTALL_DIR} is free before the install")
        started = time.time()
        r = wine(setup, ["/S"])
        print(f"info  install: {time.time() - started:.2f} s, setup {os.path.getsize(setup)} bytes")
        check(r.code == 0, f"the silent install succeeds ({r!r})")
        package_bytes = installed_files(zip_path, installed, strip, built)
        uninstaller = registration(version, package_bytes, installed)
        menu_entry(built_window is not None)
        evaluator_runs(built_eval)
        if built_window:
            window_opens()
        if uninstaller:
            uninstalls(uninstaller)
        leaves_nothing(before, snapshot(d, "after"))
    own_folder_kept(setup)
    folders_refused(setup)
    in_place_uninstall_queues_folders(setup)
    install_fails_cleanly(setup)
    files_in_use(setup, installed)
    one_copy(setup, installed)
    return finish()


if __name__ == "__main__":
    sys.exit(main())
