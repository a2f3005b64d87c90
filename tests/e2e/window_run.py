#!/usr/bin/env python3
"""The suite end to end in a real window: one moxil-play script run twice, headless by moxil-play
and by moxil in an X server (Xvfb) fed real X input events (xdotool), each in a fresh copy of the
workspace. Every shot of the script is taken from both (the window's picture read back from the
server and mapped through its scale and letterbox onto the 320 x 200 screen) and compared pixel
for pixel; at the end every file the two runs left is compared byte for byte.

usage: window_run.py MOXIL MOXIL_PLAY WORKSPACE SCRIPT OUT_DIR
Exit status 0 when all is the same, 1 on a difference, 2 when the run could not be made."""
import os
import shutil
import struct
import subprocess
import sys
import time
import zlib

SCREEN_W, SCREEN_H = 320, 200
KEYS = {"Enter": "Return", "Esc": "Escape", "Tab": "Tab", "Backspace": "BackSpace", "Space": "space",
        "Up": "Up", "Down": "Down", "Left": "Left", "Right": "Right"}
KEYS.update({"F%d" % n: "F%d" % n for n in range(1, 11)})
KEYS.update({"Ctrl+Z": "ctrl+z", "Ctrl+Y": "ctrl+y", "Ctrl+Shift+Z": "ctrl+shift+z", "Ctrl+P": "ctrl+p"})
BUTTONS = {"": ["1"], "left": ["1"], "right": ["3"], "both": ["1", "3"]}
# Real time after each input event, for the program to take it at its next poll.
SETTLE = 0.06


def fail(message, status=1):
    print("window_run: " + message, file=sys.stderr)
    sys.exit(status)


def run(args, **kw):
    done = subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, **kw)
    if done.returncode != 0:
        fail("%s: %s" % (" ".join(args), done.stderr.strip() or "status %d" % done.returncode), 2)
    return done.stdout


def read_ppm(data):
    """(width, height, bytes) of a binary PPM."""
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or fields[3] != b"255":
        fail("unexpected picture format", 2)
    return int(fields[1]), int(fields[2]), data[pos + 1:]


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


class Window:
    def __init__(self, moxil, workdir):
        display = 90
        while os.path.exists("/tmp/.X%d-lock" % display) or os.path.exists("/tmp/.X11-unix/X%d" % display):
            display += 1
        self.display = ":%d" % display
        self.xvfb = subprocess.Popen(["Xvfb", self.display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.env = dict(os.environ, DISPLAY=self.display)
        self.env.pop("SDL_VIDEODRIVER", None)
        for _ in range(200):
            if os.path.exists("/tmp/.X11-unix/X%d" % display):
                break
            time.sleep(0.025)
        self.moxil = subprocess.Popen([moxil], cwd=workdir, env=self.env, stdout=subprocess.DEVNULL,
                                      stderr=subprocess.DEVNULL)
        self.id = None
        for _ in range(200):
            found = subprocess.run(["xdotool", "search", "--name", "^Moxil$"], env=self.env, text=True,
                                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout.split()
            if found:
                self.id = found[0]
                break
            time.sleep(0.025)
        if not self.id:
            self.close()
            fail("the window did not open", 2)
        time.sleep(0.3)
        geometry = dict(line.split("=") for line in self.xdo("getwindowgeometry", "--shell", self.id).split())
        self.x, self.y = int(geometry["X"]), int(geometry["Y"])
        self.w, self.h = int(geometry["WIDTH"]), int(geometry["HEIGHT"])
        # The picture as the window shows it from the start: square pixels when the window has
        # the screen's own shape, else the 4:3 rectangle of whole 4 x 3 steps; centred, the rest
        # letterbox.
        if self.w * SCREEN_H == self.h * SCREEN_W:
            self.pw, self.ph = self.w, self.h
        else:
            steps = max(1, min(self.w // 4, self.h // 3))
            self.pw, self.ph = 4 * steps, 3 * steps
        self.ox = (self.w - self.pw) // 2
        self.oy = (self.h - self.ph) // 2
        self.xdo("windowfocus", "--sync", self.id)
        self.held = []

    def xdo(self, *args):
        return run(["xdotool"] + list(args), env=self.env)

    def to_window(self, x, y):
        """The middle of the block that shows screen pixel (x, y) in the window."""
        column = lambda c: self.ox + c * self.pw // SCREEN_W
        row = lambda r: self.oy + r * self.ph // SCREEN_H
        return (column(x) + column(x + 1)) // 2, (row(y) + row(y + 1)) // 2

    def move(self, x, y):
        wx, wy = self.to_window(x, y)
        self.xdo("mousemove", "--window", self.id, str(wx), str(wy))
        time.sleep(SETTLE)

    def press(self, buttons):
        for b in buttons:
            self.xdo("mousedown", b)
            self.held.append(b)
        time.sleep(SETTLE)

    def release(self):
        for b in self.held:
            self.xdo("mouseup", b)
        self.held = []
        time.sleep(SETTLE)

    def key(self, name):
        if name in KEYS:
            self.xdo("key", "--window", self.id, KEYS[name])
        else:
            self.xdo("type", "--window", self.id, name)
        time.sleep(SETTLE)

    def type(self, text):
        for ch in text:
            self.key(ch)

    def picture(self):
        """The window's picture as the 320 x 200 screen, one RGB triple a pixel."""
        with open(self.capture(), "rb") as f:
            w, h, rgb = read_ppm(f.read())
        pixels = bytearray()
        for y in range(SCREEN_H):
            for x in range(SCREEN_W):
                wx, wy = self.to_window(x, y)
                at = (wy * w + wx) * 3
                pixels += rgb[at:at + 3]
        return bytes(pixels)

    def capture(self):
        path = os.path.join(self.shots, "window-capture.ppm")
        subprocess.run(["import", "-display", self.display, "-window", self.id, "-depth", "8", "ppm:" + path], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return path

    def close(self):
        for process in (getattr(self, "moxil", None), self.xvfb):
            if process and process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()


def actions(script_path):
    with open(script_path) as f:
        for number, raw in enumerate(f, 1):
            line = raw.split(" #")[0].split("\t#")[0].rstrip("\r\n")
            if line.lstrip().startswith("#"):
                continue
            words = line.split()
            if words:
                yield number, words[0], words[1:], line


def drive(window, script_path, shots):
    taken = []
    for number, verb, args, line in actions(script_path):
        if verb == "move":
            window.move(int(args[0]), int(args[1]))
        elif verb == "click":
            window.move(int(args[0]), int(args[1]))
            window.press(BUTTONS[args[2] if len(args) > 2 else ""])
            time.sleep(0.03)
            window.release()
        elif verb == "press":
            window.press(BUTTONS[args[0] if args else ""])
        elif verb == "release":
            window.release()
        elif verb == "key":
            window.key(args[0])
        elif verb == "type":
            window.type(line.split(None, 1)[1].strip())
        elif verb == "wait":
            time.sleep(float(args[0]))
        elif verb == "shot":
            taken.append((number, args[0], window.picture()))
        elif verb in ("expect", "expect-file"):
            pass  # checked by the headless run; the window run is compared with it instead
        else:
            fail("%s:%d: no window form for %r" % (script_path, number, verb), 2)
    return taken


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
    if len(sys.argv) != 6:
        fail(__doc__.split("\n\n")[1], 2)
    moxil, play, workspace, script, out = sys.argv[1:]
    for tool in ("Xvfb", "xdotool", "import"):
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
    window = Window(moxil, work)
    window.shots = shots
    try:
        taken = drive(window, script, shots)
        time.sleep(0.5)
    finally:
        window.close()
    os.rename(work, windowed)
    shot_names = {name for _, name, _ in taken} | {"window-capture.ppm"}

    differences = 0
    for number, name, picture in taken:
        expected = headless_shot(headless, name)
        wrong = [i for i in range(SCREEN_W * SCREEN_H) if picture[3 * i:3 * i + 3] != expected[3 * i:3 * i + 3]]
        if wrong:
            differences += 1
            first = wrong[0]
            print("line %d, %s: %d pixels differ, the first at (%d, %d)" %
                  (number, name, len(wrong), first % SCREEN_W, first // SCREEN_W))
            with open(os.path.join(shots, "window-" + name.replace(".png", ".ppm")), "wb") as f:
                f.write(b"P6\n%d %d\n255\n" % (SCREEN_W, SCREEN_H) + picture)
    left_headless, left_window = files_of(headless, shot_names), files_of(windowed, shot_names)
    for path in sorted(set(left_headless) | set(left_window)):
        if left_headless.get(path) != left_window.get(path):
            differences += 1
            print("file %s differs (headless %s bytes, window %s bytes)" %
                  (path, len(left_headless.get(path, b"")) if path in left_headless else "no",
                   len(left_window.get(path, b"")) if path in left_window else "no"))
    print("window run: %.1f s; window %dx%d, picture %dx%d; %d shots of 320x200 pixels and %d files compared; %s" %
          (time.time() - started, window.w, window.h, window.pw, window.ph, len(taken), len(left_headless),
           "all the same" if not differences else "%d differences" % differences))
    sys.exit(1 if differences else 0)


if __name__ == "__main__":
    main()
