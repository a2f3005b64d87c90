#!/usr/bin/env python3
"""Shows what two builds of the window program put on the screen, screen by screen: each build runs
bench/window_screens.play (every screen of the suite) in a real window, on an X server of its own
(Xvfb, with openbox for full screen), fed real X input events, in the 4:3 shape and with square
pixels. At every screen the whole window is read back from the server at its opening size, after
resizes to three other sizes, in full screen and back. Each picture is checked to be the exact
nearest-neighbour mapping of the 320 x 200 picture it shows (every block one colour, black around),
that picture is compared with the one at the opening size (only the suite's pointer may move, as
full screen moves the window under it), and the two builds' pictures are compared pixel for pixel.
Prints one table row a screen and size.

Nothing waits for a fixed time: every input event and resize is followed by a wait until the
program has woken, gone back to waiting for input with no time limit (its main thread blocked in
poll with no timeout) and stayed there, and then until two reads of the window agree.

usage: window_shots.py BUILD_A BUILD_B OUT_DIR [tall|square ...]
OUT_DIR/a and OUT_DIR/b hold every picture (PNG); OUT_DIR/differ the pairs that differ. Exit status
0 when every picture is the same in both builds and true to the mapping, 1 otherwise, 2 when the
runs could not be made."""
import hashlib
import os
import shutil
import struct
import sys
import time
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
from window_session import DESKTOP, Session, WindowError, differing, mapped, screen_of  # noqa: E402

# Window sizes each screen is shown at besides its opening size: a middling one, odd numbers both
# ways, and one just above the smallest the shape allows.
RESIZES = {"tall": [(1000, 700), (643, 487), (330, 250)], "square": [(1000, 700), (643, 417), (330, 210)]}
SCRIPT = os.path.join(HERE, "window_screens.play")


def fail(message):
    print("window_shots: " + message, file=sys.stderr)
    sys.exit(2)


def write_png(path, w, h, rgb):
    raw = b"".join(b"\0" + rgb[y * w * 3:(y + 1) * w * 3] for y in range(h))
    chunk = lambda kind, body: struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 1)) + chunk(b"IEND", b""))


def read_png(path):
    """(w, h, RGB) of a PNG this script wrote."""
    with open(path, "rb") as f:
        data = f.read()
    w, h = struct.unpack(">II", data[16:24])
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        if kind == b"IDAT":
            idat += data[pos + 8:pos + 8 + length]
        pos += 12 + length
    raw = zlib.decompress(idat)
    return w, h, b"".join(raw[y * (3 * w + 1) + 1:(y + 1) * (3 * w + 1)] for y in range(h))


def pictures_of(session):
    """The screen at each size: (size name, w, h, RGB)."""
    w0, h0 = session.opening
    taken = [("opening", *session.picture())]
    for w, h in RESIZES[session.shape]:
        session.resize(w, h)
        taken.append(("%dx%d" % (w, h), *session.picture()))
    session.resize(w0, h0)
    # Whether the server tells the program of the pointer's move as the window leaves full
    # screen varies from run to run: the pointer is put back on its screen pixel after each change.
    session.full_screen(DESKTOP, keep_pointer=True)
    taken.append(("full screen", *session.picture()))
    session.full_screen((w0, h0), keep_pointer=True)
    taken.append(("back", *session.picture()))
    return taken


def walk(build, shape, work, out):
    """Plays the screens script in BUILD; returns {(screen, size): (file, window size, pixels off
    the mapping, digest)} and the notes of the run."""
    results = {}

    def shot(number, name):
        screen = name.rsplit(".", 1)[0]
        taken = pictures_of(session)
        opening = screen_of(*taken[0][1:], shape)
        for size, w, h, rgb in taken:
            file = "%s-%s-%s.png" % (shape, screen, size.replace(" ", "-"))
            write_png(os.path.join(out, file), w, h, rgb)
            # How far the window is from the exact mapping of the picture it shows, and how far
            # that picture is from the one at the opening size (full screen moves the window
            # under the pointer, and so the suite's pointer).
            shown = screen_of(w, h, rgb, shape)
            off, _ = differing(rgb, mapped(shown, w, h, shape))
            changed, _ = differing(shown, opening)
            results[(screen, size)] = (file, "%dx%d" % (w, h), off, changed, hashlib.sha1(rgb).hexdigest())

    args = ["--square-pixels"] if shape == "square" else []
    try:
        session = Session(os.path.join(build, "moxil"), args, work, shape, window_manager=True)
        try:
            session.play(SCRIPT, shot)
        finally:
            session.close()
    except WindowError as e:
        fail("%s, %s: %s" % (build, shape, e))
    return results, session.notes


def main():
    if len(sys.argv) < 4:
        fail(__doc__.split("\n\n")[2])
    a, b, out = (os.path.abspath(p) for p in sys.argv[1:4])
    shapes = sys.argv[4:] or ["tall", "square"]
    for tool in ("Xvfb", "xdotool", "openbox"):
        if not shutil.which(tool):
            fail(tool + " is not installed")
    shutil.rmtree(out, ignore_errors=True)
    os.makedirs(os.path.join(out, "differ"))
    work = os.path.join(out, "run")
    started = time.time()
    runs = {}
    for shape in shapes:
        for side, build in (("a", a), ("b", b)):
            os.makedirs(os.path.join(out, side), exist_ok=True)
            # Both builds run in the same directory, in turn, so the paths on screen are the same.
            shutil.rmtree(work, ignore_errors=True)
            shutil.copytree(os.path.join(build, "workspace"), work)
            runs[(side, shape)], notes = walk(build, shape, work, os.path.join(out, side))
            for note in notes:
                print("%s, %s: %s" % (side, shape, note))
    shutil.rmtree(work, ignore_errors=True)

    bad = 0
    print("%-6s  %-20s %-11s %-9s  %-34s %-9s %-9s %s" % ("shape", "screen", "size", "window", "A against B",
                                                        "A mapping", "B mapping", "screen pixels moved (A, B)"))
    mapping = lambda off: "exact" if off == 0 else "%d off" % off
    for shape in shapes:
        for key, (name, size, off_a, changed_a, hash_a) in runs[("a", shape)].items():
            if key not in runs[("b", shape)]:
                print("%-6s  %-20s %-11s only in A" % (shape, key[0], key[1]))
                bad += 1
                continue
            _, size_b, off_b, changed_b, hash_b = runs[("b", shape)][key]
            if hash_a == hash_b:
                verdict = "identical"
            elif size != size_b:
                verdict = "sizes differ (%s)" % size_b
            else:
                wa, ha, pa = read_png(os.path.join(out, "a", name))
                _, _, pb = read_png(os.path.join(out, "b", name))
                n, first = differing(pa, pb)
                verdict = "%d pixels differ, first (%d, %d)" % (n, first % wa, first // wa)
                shutil.copy(os.path.join(out, "a", name), os.path.join(out, "differ", "a-" + name))
                shutil.copy(os.path.join(out, "b", name), os.path.join(out, "differ", "b-" + name))
            if verdict != "identical" or off_a or off_b:
                bad += 1
            moved = "%d, %d" % (changed_a, changed_b) if changed_a or changed_b else ""
            print("%-6s  %-20s %-11s %-9s  %-34s %-9s %-9s %s" % (shape, key[0], key[1], size, verdict, mapping(off_a),
                                                                mapping(off_b), moved))
    total = sum(len(r) for r in runs.values()) // 2
    print("%d pictures a build in %.0f s; %s" % (total, time.time() - started,
                                                 "all identical and exact" if not bad else "%d rows not" % bad))
    sys.exit(1 if bad else 0)


if __name__ == "__main__":
    main()
