#!/usr/bin/env python3
"""The CPU the window program uses for a whole tour: tests/e2e/tour.play played into moxil under
Xvfb through real X input events (the window test's session), in a fresh copy of the workspace.
Prints the program's CPU seconds (user + system, all threads) and the tour's wall-clock seconds.

usage: native_tour_cpu.py MOXIL WORKSPACE SCRIPT"""
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "e2e"))
from window_session import Session  # noqa: E402


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__.split("\n\n")[1])
    moxil, workspace, script = (os.path.abspath(p) for p in sys.argv[1:])
    with tempfile.TemporaryDirectory(prefix="moxil-tour-") as out:
        work = os.path.join(out, "run")
        shutil.copytree(workspace, work)
        window = Session(moxil, [], work, "tall")
        try:
            start_cpu, start = cpu_seconds(window.moxil.pid), time.time()
            window.play(script, lambda number, name: None)
            cpu, wall = cpu_seconds(window.moxil.pid) - start_cpu, time.time() - start
        finally:
            window.close()
    print("native tour: %.2f s CPU over %.1f s" % (cpu, wall))


if __name__ == "__main__":
    main()
