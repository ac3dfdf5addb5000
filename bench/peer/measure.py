"""What bench/peer/compare reads from /proc and how it sums rounds up: CPU time of a process and its display
server over a sample, memory, the spread of a figure over rounds, and whether a screen region stood still."""
import os
import statistics
import threading
import time

TICKS_PER_S = os.sysconf("SC_CLK_TCK")


def stat_fields(text):
    """The fields of a /proc/PID/stat line after the command name (which may hold spaces and parentheses):
    index 0 is the state, 11 utime, 12 stime, 13 cutime, 14 cstime, all in clock ticks."""
    return text[text.rindex(")") + 2:].split()


def stat_seconds(proc, pid):
    """(own, children's) CPU seconds of a whole process from its /proc stat line: utime + stime (every thread,
    the ended ones included) and cutime + cstime (children it waited for); None once it has ended."""
    try:
        with open(os.path.join(proc, str(pid), "stat")) as f:
            fields = stat_fields(f.read())
    except (OSError, ValueError):
        return None
    own, children = int(fields[11]) + int(fields[12]), int(fields[13]) + int(fields[14])
    return own / TICKS_PER_S, children / TICKS_PER_S


def thread_run_ns(proc, pid):
    """{thread id: nanoseconds it has run} from each thread's schedstat; threads ending meanwhile are left out."""
    found = {}
    try:
        tasks = os.listdir(os.path.join(proc, str(pid), "task"))
    except OSError:
        return found
    for tid in tasks:
        try:
            with open(os.path.join(proc, str(pid), "task", tid, "schedstat")) as f:
                found[tid] = int(f.read().split()[0])
        except (OSError, ValueError, IndexError):
            pass
    return found


class ThreadClock:
    """CPU seconds a process spends from start() to stop(). Every thread's nanosecond counter is polled; a thread
    keeps the last value seen once it ends, one born meanwhile counts from zero, so threads that come and go never
    take time away (a sum of live threads at two ends goes negative when pooled threads exit). The process's own
    stat line (tick-coarse, but counting every ended thread and waited-for child) is read at both ends as well:
    when it exceeds the polled sum by more than its rounding, threads ran and ended between two polls and the stat
    figure is the one kept."""

    def __init__(self, pid, proc="/proc"):
        self.pid, self.proc = pid, proc
        self.first, self.last = {}, {}
        self.stat_start = self.stat_end = None
        self.started_at = self.stopped_at = None
        self.stat_kept = False

    def start(self):
        self.stat_start = stat_seconds(self.proc, self.pid)
        self.first = thread_run_ns(self.proc, self.pid)
        self.last = dict(self.first)
        self.started_at = time.monotonic()

    def poll(self):
        self.last.update(thread_run_ns(self.proc, self.pid))

    def stop(self):
        self.poll()
        self.stat_end = stat_seconds(self.proc, self.pid)
        self.stopped_at = time.monotonic()

    def seconds(self):
        if self.stat_start is None or self.stat_end is None:
            raise RuntimeError(f"process {self.pid} ended during the sample")
        polled = sum(max(0, ns - self.first.get(tid, 0)) for tid, ns in self.last.items()) / 1e9
        children = max(0.0, self.stat_end[1] - self.stat_start[1])
        by_stat = max(0.0, self.stat_end[0] - self.stat_start[0])
        self.polled, self.by_stat = polled, by_stat
        self.stat_kept = by_stat - polled > 2.0 / TICKS_PER_S
        return (by_stat if self.stat_kept else polled) + children

    def percent(self):
        return 100.0 * self.seconds() / (self.stopped_at - self.started_at)


class Clocks:
    """ThreadClocks of several processes over one window, polled together from a thread of their own."""

    POLL_S = 0.1

    def __init__(self, pids, proc="/proc"):
        self.clocks = [ThreadClock(pid, proc) for pid in pids]
        self.done = threading.Event()
        self.poller = threading.Thread(target=self._poll, daemon=True)

    def _poll(self):
        while not self.done.wait(self.POLL_S):
            for clock in self.clocks:
                clock.poll()

    def __enter__(self):
        for clock in self.clocks:
            clock.start()
        self.poller.start()
        return self

    def __exit__(self, *exc):
        self.done.set()
        self.poller.join()
        for clock in self.clocks:
            clock.stop()
        return False

    def percents(self):
        return [clock.percent() for clock in self.clocks]


def memory_mib(pid, proc="/proc"):
    """(resident, private) MiB from smaps_rollup (private = clean + dirty pages of this process alone)."""
    fields = {}
    with open(os.path.join(proc, str(pid), "smaps_rollup")) as f:
        for line in f:
            parts = line.split()
            if len(parts) >= 2 and parts[0].endswith(":") and parts[1].isdigit():
                fields[parts[0][:-1]] = int(parts[1])
    private = fields.get("Private_Clean", 0) + fields.get("Private_Dirty", 0)
    return fields.get("Rss", 0) / 1024.0, private / 1024.0


def load_average(proc="/proc"):
    """The machine's 1, 5 and 15 minute load averages."""
    with open(os.path.join(proc, "loadavg")) as f:
        return tuple(float(v) for v in f.read().split()[:3])


class Spread:
    """A figure over rounds: median with the lowest and highest round."""

    def __init__(self, values):
        self.values = [v for v in values if v is not None]

    def __bool__(self):
        return bool(self.values)

    @property
    def median(self):
        return statistics.median(self.values)

    @property
    def low(self):
        return min(self.values)

    @property
    def high(self):
        return max(self.values)


def round_ratios(ours, peer):
    """Ours ÷ the peer's for each round both measured (rounds are paired in order): a Spread."""
    return Spread([o / p for o, p in zip(ours, peer) if o is not None and p])


def changed_box(a, b, width, box=None):
    """The bounding box (x0, y0, x1, y1), inclusive, of the pixels that differ between two RGB pictures of one
    width, looked for inside box (the whole picture when None); None when nothing differs."""
    height = len(a) // (3 * width)
    x0, y0, x1, y1 = box if box else (0, 0, width - 1, height - 1)
    found = None
    for y in range(y0, y1 + 1):
        row = (y * width + x0) * 3, (y * width + x1 + 1) * 3
        if a[row[0]:row[1]] == b[row[0]:row[1]]:
            continue
        xs = [x for x in range(x0, x1 + 1) if a[(y * width + x) * 3:(y * width + x) * 3 + 3] !=
              b[(y * width + x) * 3:(y * width + x) * 3 + 3]]
        fx, lx = xs[0], xs[-1]
        found = (fx, y, lx, y) if found is None else (min(found[0], fx), found[1], max(found[2], lx), y)
    return found


def widened(box, left, right, up, down, width, height):
    """box grown by the given margins, kept on the picture."""
    x0, y0, x1, y1 = box
    return max(0, x0 - left), max(0, y0 - up), min(width - 1, x1 + right), min(height - 1, y1 + down)
