"""The Windows checks' report. A failed check is printed at once; the passed
ones at the end, after the count. A summary that keeps only the first lines
of a failing test's output then keeps its failures."""

failures = []
_passed = []


def check(ok, what):
    if ok:
        _passed.append("ok    " + what)
    else:
        print("FAIL  " + what, flush=True)
        failures.append(what)
    return ok


def finish():
    """Prints the count and the passed checks; the exit status to return."""
    print(f"{len(failures)} failure(s)")
    for line in _passed:
        print(line)
    _passed.clear()
    return 1 if failures else 0
