"""Whether a window program has done all it has to do: its main thread, read from /proc, blocked in
poll with no time limit (the suite's wait for input) and staying there. Drivers that feed a program
real input wait for this after each event instead of sleeping for a guessed time."""
import time

# How long the program must stay blocked, with no context switch, to count as settled: far longer
# than the server takes to answer one of the program's own round trips, which also block in poll.
QUIET = 0.05
# After this long without waking, a program is taken to have had nothing to wake for; after it,
# too, a wait with a time limit counts (a screen that watches the clock, a blinking cursor, never
# waits without one).
WAKE_LIMIT = 3.0
# The upper bound of one wait, far above what any step takes.
SETTLE_LIMIT = 20.0


class Program:
    def __init__(self, pid):
        self.pid = pid

    def switches(self):
        """The main thread's context switches so far: any wake-up changes the count."""
        try:
            with open("/proc/%d/status" % self.pid) as f:
                return sum(int(line.split()[1]) for line in f if "ctxt_switches:" in line)
        except OSError:
            return -1

    def system_call(self):
        try:
            with open("/proc/%d/syscall" % self.pid) as f:
                return f.read().strip()
        except OSError:
            return "?"

    def waiting(self, timed=False):
        """Blocked in poll with no time limit (with any, when timed)."""
        try:
            with open("/proc/%d/stat" % self.pid) as f:
                state = f.read().rsplit(")", 1)[1].split()[0]
        except OSError:
            return False
        call = self.system_call().split()
        return state == "S" and len(call) > 3 and call[0] == "7" and \
            (timed or int(call[3], 16) & 0xFFFFFFFF == 0xFFFFFFFF)

    def settle(self, before):
        """Waits until the program has woken since `before` (a count from switches()) and then
        waits for input, twice in a row with no switch between. Returns None when it did, else
        what it was doing when the wait gave up."""
        if self.system_call() == "?":
            raise RuntimeError("/proc/%d/syscall cannot be read: the program cannot be waited for" % self.pid)
        start = time.monotonic()
        while time.monotonic() - start < SETTLE_LIMIT:
            now = self.switches()
            if now < 0:
                return "the program has ended"
            late = time.monotonic() - start > WAKE_LIMIT
            if (now != before or late) and self.waiting():
                time.sleep(QUIET)
                if self.waiting() and self.switches() == now:
                    return None
            if late and self.waiting(timed=True):
                return None
            time.sleep(0.005)
        return "not settled within %.0f s (system call %s)" % (SETTLE_LIMIT, self.system_call())
