#!/usr/bin/env python3
"""The suite end to end in a real window: one moxil-play script run twice, headless by moxil-play
and by moxil in an X server of its own (Xvfb) fed real X input events, each in a fresh copy of the
workspace. At every shot of the script the whole window is read back from the server and compared
pixel for pixel with the headless shot mapped through the window's scale and letterbox; at the end
every file the two runs left is compared byte for byte. With --sizes each shot is also taken after
the window is resized to two other sizes, and in full screen and back (under a window manager,
which full screen needs).

usage: window_run.py [--sizes] MOXIL MOXIL_PLAY WORKSPACE SCRIPT OUT_DIR
Exit status 0 when all is the same, 1 on a difference, 2 when the run could not be made."""
import os
import shutil
import struct
import subprocess
import sys
import time
import zlib

from window_session import DESKTOP, SCREEN_H, SCREEN_W, Session, WindowError, differing, mapped

# Sizes a shot is also taken at with --sizes, for the 4:3 window: a middling one and odd numbers.
OTHER_SIZES = [(1000, 700), (643, 487)]


def fail(message, status=1):
    print("window_run: " + message, file=sys.stderr)
    sys.exit(status)


def read_indexed_png(path):
    """(width, height, RGB bytes) of the 8-bit indexed PNG moxil-play writes."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, palette, width, height = 8, b"", b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if (depth, colour) != (8, 3):
                fail(path + " is not an 8-bit indexed picture", 2)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw, rows, previous = zlib.decompress(idat), [], bytearray(width)
    for y in range(height):
        line = raw[y * (width + 1):(y + 1) * (width + 1)]
        kind, row = line[0], bytearray(line[1:])
        for x in range(width):
            a = row[x - 1] if x else 0
            b, c = previous[x], previous[x - 1] if x else 0
            if kind == 1:
                row[x] = (row[x] + a) & 255
            elif kind == 2:
                row[x] = (row[x] + b) & 255
            elif kind == 3:
                row[x] = (row[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[x] = (row[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(row))
        previous = row
    return width, height, b"".join(palette[3 * i:3 * i + 3] for row in rows for i in row)


def headless_shot(workdir, name):
    """A shot of the headless run, found where the program's directory was when it was taken."""
    for root, _, files in os.walk(workdir):
        if name in files:
            w, h, rgb = read_indexed_png(os.path.join(root, name))
            if (w, h) != (SCREEN_W, SCREEN_H):
                fail("%s is %dx%d" % (name, w, h), 2)
            return rgb
    fail("the headless run left no " + name, 2)


def files_of(workdir, shots):
    found = {}
    for root, _, files in os.walk(workdir):
        for name in files:
            if name in shots:
                continue
            path = os.path.join(root, name)
            with open(path, "rb") as f:
                found[os.path.relpath(path, workdir)] = f.read()
    return found


def main():
    args = sys.argv[1:]
    sizes = bool(args) and args[0] == "--sizes"
    if sizes:
        args = args[1:]
    if len(args) != 5:
        fail(__doc__.split("\n\n")[1], 2)
    moxil, play, workspace, script, out = args
    for tool in ["Xvfb", "xdotool"] + (["openbox"] if sizes else []):
        if not shutil.which(tool):
            fail(tool + " is not installed", 2)
    moxil, play, workspace, script = (os.path.abspath(p) for p in (moxil, play, workspace, script))
    shutil.rmtree(out, ignore_errors=True)
    # Both runs take place in the same directory, in turn, so that the paths on screen are the same.
    work, headless, windowed, shots = (os.path.join(out, d) for d in ("run", "headless", "window", "shots"))
    os.makedirs(shots)
    started = time.time()
    shutil.copytree(workspace, work)
    result = subprocess.run([play, script], cwd=work)
    if result.returncode != 0:
        fail("moxil-play did not run the script through", 2)
    os.rename(work, headless)

    shutil.copytree(workspace, work)
    taken = []

    def shot(number, name):
        expected = headless_shot(headless, name)
        w0, h0 = window.opening
        at = [("opening", window.picture())]
        if sizes:
            for w, h in OTHER_SIZES:
                window.resize(w, h)
                at.append(("%dx%d" % (w, h), window.picture()))
            window.resize(w0, h0)
            window.full_screen(DESKTOP, keep_pointer=True)
            at.append(("full screen", window.picture()))
            window.full_screen((w0, h0), keep_pointer=True)
            at.append(("back", window.picture()))
        for size, (w, h, rgb) in at:
            wrong, first = differing(rgb, mapped(expected, w, h, "tall"))
            taken.append((number, name, size, w, h, wrong, first))
            if wrong:
                with open(os.path.join(shots, "window-%s-%s.ppm" % (name[:-4], size.replace(" ", "-"))), "wb") as f:
                    f.write(b"P6\n%d %d\n255\n" % (w, h) + rgb)

    try:
        window = Session(moxil, [], work, "tall", window_manager=sizes)
    except WindowError as e:
        fail(str(e), 2)
    try:
        window.play(script, shot)
    except WindowError as e:
        fail(str(e), 2)
    finally:
        window.close()
    for note in window.notes:
        print("window_run: " + note, file=sys.stderr)
    os.rename(work, windowed)
    shot_names = {name for _, name, *_ in taken}

    differences = 0
    for number, name, size, w, h, wrong, first in taken:
        if wrong:
            differences += 1
            print("line %d, %s, %s (%dx%d): %d pixels of the window differ from the headless shot, the first at "
                  "(%d, %d)" % (number, name, size, w, h, wrong, first % w, first // w))
    left_headless, left_window = files_of(headless, shot_names), files_of(windowed, shot_names)
    for path in sorted(set(left_headless) | set(left_window)):
        if left_headless.get(path) != left_window.get(path):
            differences += 1
            print("file %s differs (headless %s bytes, window %s bytes)" %
                  (path, len(left_headless.get(path, b"")) if path in left_headless else "no",
                   len(left_window.get(path, b"")) if path in left_window else "no"))
    print("window run: %.1f s; window %dx%d; %d pictures of the window and %d files compared; %s" %
          (time.time() - started, window.opening[0], window.opening[1], len(taken), len(left_headless),
           "all the same" if not differences else "%d differences" % differences))
    sys.exit(1 if differences else 0)


if __name__ == "__main__":
    main()
