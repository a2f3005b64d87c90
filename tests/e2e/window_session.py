"""The window program driven in a real window: an X server of its own (Xvfb, and openbox when full
screen is wanted, which needs a window manager), real X input events (xdotool) and the window read
back from the server, each step waited for until the program has settled; a moxil-play script
played through it; and the exact nearest-neighbour mapping of the 320 x 200 screen onto a window."""
import bisect
import os
import select
import subprocess
import time

from program_state import Program
from x_client import XClient

SCREEN_W, SCREEN_H = 320, 200
DESKTOP = (1280, 1024)
KEYS = {"Enter": "Return", "Esc": "Escape", "Tab": "Tab", "Backspace": "BackSpace", "Space": "space",
        "Up": "Up", "Down": "Down", "Left": "Left", "Right": "Right"}
KEYS.update({"F%d" % n: "F%d" % n for n in range(1, 11)})
KEYS.update({"Ctrl+Z": "ctrl+z", "Ctrl+Y": "ctrl+y", "Ctrl+Shift+Z": "ctrl+shift+z", "Ctrl+P": "ctrl+p"})
BUTTONS = {"": ["1"], "left": ["1"], "right": ["3"], "both": ["1", "3"]}


class WindowError(Exception):
    """The run could not be made (a tool missing or failing, the window not opening)."""


def letterbox(w, h, shape):
    """(offset x, offset y, width, height) of the picture in a w x h window: square pixels at a
    whole scale, or the largest 4:3 rectangle of whole 4 x 3 steps; centred."""
    if shape == "square":
        scale = max(1, min(w // SCREEN_W, h // SCREEN_H))
        pw, ph = SCREEN_W * scale, SCREEN_H * scale
    else:
        steps = max(1, min(w // 4, h // 3))
        pw, ph = 4 * steps, 3 * steps
    return (w - pw) // 2, (h - ph) // 2, pw, ph


def block_starts(w, h, shape):
    """Where each screen column's and row's block starts in the window, and where the last ends."""
    ox, oy, pw, ph = letterbox(w, h, shape)
    return [ox + c * pw // SCREEN_W for c in range(SCREEN_W + 1)], [oy + r * ph // SCREEN_H for r in range(SCREEN_H + 1)]


def screen_of(w, h, rgb, shape):
    """The 320 x 200 picture a window shows: the middle pixel of each block."""
    xs, ys = block_starts(w, h, shape)
    out = bytearray()
    for r in range(SCREEN_H):
        y = (ys[r] + ys[r + 1]) // 2
        for c in range(SCREEN_W):
            at = 3 * (y * w + (xs[c] + xs[c + 1]) // 2)
            out += rgb[at:at + 3]
    return bytes(out)


def mapped(screen, w, h, shape):
    """The window a 320 x 200 picture should give: each screen pixel over the whole of its block,
    black around the picture."""
    xs, ys = block_starts(w, h, shape)
    black = bytes(3)
    left, right = black * xs[0], black * (w - xs[-1])
    rows = [black * w] * ys[0]
    for r in range(SCREEN_H):
        line = screen[r * SCREEN_W * 3:(r + 1) * SCREEN_W * 3]
        row = left + b"".join(line[3 * c:3 * c + 3] * (xs[c + 1] - xs[c]) for c in range(SCREEN_W)) + right
        rows += [row] * (ys[r + 1] - ys[r])
    rows += [black * w] * (h - ys[-1])
    return b"".join(rows)


def differing(a, b):
    """How many RGB pixels differ between two pictures of the same size, and the index of the first."""
    if a == b:
        return 0, None
    n, first, step = 0, None, 3 * 4096
    for start in range(0, len(a), step):
        if a[start:start + step] == b[start:start + step]:
            continue
        for i in range(start, min(start + step, len(a)), 3):
            if a[i:i + 3] != b[i:i + 3]:
                n += 1
                first = i // 3 if first is None else first
    return n, first


def actions(script_path):
    """(line number, verb, arguments, line) of each action of a moxil-play script."""
    with open(script_path) as f:
        for number, raw in enumerate(f, 1):
            line = raw.split(" #")[0].split("\t#")[0].rstrip("\r\n")
            if line.lstrip().startswith("#"):
                continue
            words = line.split()
            if words:
                yield number, words[0], words[1:], line


class Session:
    """The program MOXIL ARGS in WORKDIR, in its window on a server of its own. `shape` is the
    picture's shape the program starts in (tall or square)."""

    def __init__(self, moxil, args, workdir, shape, window_manager=False):
        self.shape, self.notes, self.processes, self.x = shape, [], [], None
        self.held = []
        try:
            # The server picks a free display itself and names it once it takes connections.
            ready, told = os.pipe()
            try:
                self.spawn(["Xvfb", "-displayfd", str(told), "-screen", "0", "%dx%dx24" % DESKTOP, "-nolisten", "tcp"],
                           pass_fds=(told,))
            finally:
                os.close(told)
            with os.fdopen(ready) as f:
                if not select.select([f], [], [], 20)[0]:
                    raise WindowError("the X server did not start")
                number = f.readline().strip()
            if not number.isdigit():
                raise WindowError("the X server did not start")
            self.display = ":" + number
            self.env = dict(os.environ, DISPLAY=self.display)
            self.env.pop("SDL_VIDEODRIVER", None)
            self.x = XClient(self.display)
            if window_manager:
                # A window manager that has just started may drop a window mapped while it sets
                # itself up (the window is then never shown, and the program waits for it forever
                # inside SDL): the program starts once a window of ours has been framed.
                self.spawn(["openbox", "--sm-disable"])
                self.until(lambda: self.x.window_manager_frames(1.0), "the window manager did not start")
            self.moxil = self.spawn([moxil] + list(args), cwd=workdir)
            self.program = Program(self.moxil.pid)
            self.id = None

            def shown():
                ids = self.run("xdotool", "search", "--onlyvisible", "--name", "^Moxil", check=False).split()
                self.id = int(ids[0]) if ids else None
                return self.id is not None
            self.until(shown, "the window did not open")
            self.settle(-1, "the window opened")
            self.run("xdotool", "windowfocus", "--sync", str(self.id))
            self.opening = self.size()
        except BaseException:
            self.close()
            raise

    def spawn(self, args, **kw):
        p = subprocess.Popen(args, env=getattr(self, "env", None), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, **kw)
        self.processes.append(p)
        return p

    def run(self, *args, check=True):
        done = subprocess.run(args, env=self.env, text=True, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        if check and done.returncode:
            raise WindowError("%s: %s" % (" ".join(args), done.stderr.strip() or "status %d" % done.returncode))
        return done.stdout

    @staticmethod
    def until(condition, message, limit=20.0):
        end = time.monotonic() + limit
        while not condition():
            if time.monotonic() > end:
                raise WindowError(message)
            time.sleep(0.01)

    def size(self):
        return self.x.size(self.id)

    def settle(self, before, what):
        if self.moxil.poll() is not None:
            raise WindowError("the program ended at: " + what)
        try:
            trouble = self.program.settle(before)
        except RuntimeError as e:
            raise WindowError(str(e))
        if trouble:
            self.notes.append("%s: %s" % (what, trouble))

    def act(self, what, *xdotool):
        """One input event, then the wait until the program has taken it and settled."""
        before = self.program.switches()
        self.run("xdotool", *xdotool)
        self.x.sync()
        self.settle(before, what)

    def move(self, x, y):
        """The pointer to the middle of the block that shows screen pixel (x, y)."""
        xs, ys = block_starts(*self.size(), self.shape)
        wx, wy = (xs[x] + xs[x + 1]) // 2, (ys[y] + ys[y + 1]) // 2
        self.act("move %d %d" % (x, y), "mousemove", "--window", str(self.id), str(wx), str(wy))

    def press(self, buttons):
        for b in buttons:
            self.act("press " + b, "mousedown", b)
            self.held.append(b)

    def release(self):
        for b in self.held:
            self.act("release " + b, "mouseup", b)
        self.held = []

    def key(self, name):
        if name in KEYS:
            self.act("key " + name, "key", "--window", str(self.id), KEYS[name])
        else:
            self.act("type " + name, "type", "--window", str(self.id), name)

    def picture(self):
        """(w, h, RGB) of the window as the server holds it, once two reads in a row agree."""
        last = self.x.picture(self.id)
        for _ in range(50):
            now = self.x.picture(self.id)
            if now == last:
                return now
            last = now
        self.notes.append("the window kept changing")
        return last

    def resize(self, w, h):
        before = self.program.switches()
        self.x.resize(self.id, w, h)
        self.until(lambda: self.size() == (w, h), "the window did not take the size %dx%d" % (w, h))
        self.settle(before, "resize to %dx%d" % (w, h))

    def full_screen(self, size, keep_pointer=False):
        """The suite's full-screen key, until the window has SIZE. Full screen moves the window
        under the pointer, and so the suite's pointer; with keep_pointer it is put back on the
        screen pixel it was on (the move that took it away may have done something already: a
        menu closes when the pointer lands on the bar)."""
        xs, ys = block_starts(*self.size(), self.shape)
        wx, wy = self.x.pointer(self.id)
        pixel = (max(0, bisect.bisect_right(xs, wx) - 1), max(0, bisect.bisect_right(ys, wy) - 1))
        before = self.program.switches()
        self.run("xdotool", "key", "--window", str(self.id), "alt+Return")
        self.until(lambda: self.size() == size, "full screen did not reach %dx%d" % size)
        self.settle(before, "full screen to %dx%d" % size)
        if keep_pointer:
            self.move(min(pixel[0], SCREEN_W - 1), min(pixel[1], SCREEN_H - 1))

    def play(self, script, shot):
        """Plays a moxil-play script; shot(line number, name) is called at each shot."""
        for number, verb, args, line in actions(script):
            if verb == "move":
                self.move(int(args[0]), int(args[1]))
            elif verb == "click":
                self.move(int(args[0]), int(args[1]))
                self.press(BUTTONS[args[2] if len(args) > 2 else ""])
                self.release()
            elif verb == "press":
                self.press(BUTTONS[args[0] if args else ""])
            elif verb == "release":
                self.release()
            elif verb == "key":
                self.key(args[0])
            elif verb == "type":
                for ch in line.split(None, 1)[1].strip():
                    self.key(ch)
            elif verb == "shot":
                shot(number, args[0])
            elif verb in ("wait", "expect", "expect-file"):
                # Every action waits for the program to settle; what the headless run checks
                # is compared with it as a whole instead.
                pass
            else:
                raise WindowError("%s:%d: no window form for %r" % (script, number, verb))

    def close(self):
        if self.x:
            self.x.close()
            self.x = None
        for p in reversed(self.processes):
            if p.poll() is None:
                p.terminate()
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    p.kill()
                    p.wait()
        self.processes = []
