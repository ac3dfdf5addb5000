#!/usr/bin/env python3
"""Checks what bench/peer/compare reads from /proc (on a made-up /proc tree), how it sums rounds up and how it
tells a screen that stood still from one that did not."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import measure  # noqa: E402

TICK = 1.0 / measure.TICKS_PER_S


class FakeProc:
    """A /proc holding one process: its stat line and its threads' schedstat files."""

    def __init__(self, root, pid=4242, comm="kdiamond (main) x"):
        self.root, self.pid, self.comm = root, pid, comm
        os.makedirs(os.path.join(root, str(pid), "task"))

    def stat(self, utime, stime, cutime=0, cstime=0):
        fields = ["S", "1", "1", "1", "0", "-1", "0"] + ["0"] * 4 + [str(utime), str(stime), str(cutime),
                                                                       str(cstime)] + ["20", "0", "3"]
        with open(os.path.join(self.root, str(self.pid), "stat"), "w") as f:
            f.write(f"{self.pid} ({self.comm}) " + " ".join(fields) + "\n")

    def thread(self, tid, ns):
        path = os.path.join(self.root, str(self.pid), "task", str(tid))
        if ns is None:
            for name in os.listdir(path):
                os.remove(os.path.join(path, name))
            os.rmdir(path)
            return
        os.makedirs(path, exist_ok=True)
        with open(os.path.join(path, "schedstat"), "w") as f:
            f.write(f"{ns} 0 0\n")


class ThreadClockReading(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.proc = FakeProc(self.scratch.name)

    def tearDown(self):
        self.scratch.cleanup()

    def test_stat_line_with_parentheses_in_the_name(self):
        self.proc.stat(utime=150, stime=50, cutime=7, cstime=3)
        own, children = measure.stat_seconds(self.scratch.name, self.proc.pid)
        self.assertAlmostEqual(own, 200 * TICK)
        self.assertAlmostEqual(children, 10 * TICK)

    def test_threads_coming_and_going(self):
        # (stat ticks at the end, steps of {tid: ns or None for ended}, expected seconds, stat figure kept)
        cases = [
            ("a pooled thread ends: its time stays counted, nothing goes negative",
             0, [{2: 8_000_000_000}, {2: None}], 4.0, False),
            ("a thread born meanwhile counts from zero", 0, [{3: 500_000_000}], 1.5, False),
            ("a thread that ran and ended between polls is found by the stat line",
             400, [{}], 4.0, True),
        ]
        for name, stat_end, steps, expected, kept in cases:
            with self.subTest(name):
                self.proc.thread(1, 1_000_000_000)
                self.proc.thread(2, 5_000_000_000)
                self.proc.stat(utime=600, stime=0)
                clock = measure.ThreadClock(self.proc.pid, self.scratch.name)
                clock.start()
                self.proc.thread(1, 2_000_000_000)
                for step in steps:
                    for tid, ns in step.items():
                        self.proc.thread(tid, ns)
                    clock.poll()
                self.proc.stat(utime=600 + (stat_end or int(expected / TICK)), stime=0)
                clock.stop()
                self.assertAlmostEqual(clock.seconds(), expected, places=6)
                self.assertEqual(clock.stat_kept, kept)
                for tid in os.listdir(os.path.join(self.scratch.name, str(self.proc.pid), "task")):
                    self.proc.thread(tid, None)

    def test_children_waited_for_are_added(self):
        self.proc.thread(1, 0)
        self.proc.stat(utime=0, stime=0, cutime=0)
        clock = measure.ThreadClock(self.proc.pid, self.scratch.name)
        clock.start()
        self.proc.thread(1, 1_000_000_000)
        self.proc.stat(utime=100, stime=0, cutime=50)
        clock.stop()
        self.assertAlmostEqual(clock.seconds(), 1.5, places=6)

    def test_a_process_that_ended_is_an_error(self):
        self.proc.thread(1, 0)
        self.proc.stat(0, 0)
        clock = measure.ThreadClock(self.proc.pid, self.scratch.name)
        clock.start()
        os.remove(os.path.join(self.scratch.name, str(self.proc.pid), "stat"))
        clock.stop()
        with self.assertRaises(RuntimeError):
            clock.seconds()


class RoundsSummedUp(unittest.TestCase):
    def test_spread_and_round_ratios(self):
        s = measure.Spread([5.0, None, 3.0, 4.5])
        self.assertEqual((s.median, s.low, s.high), (4.5, 3.0, 5.0))
        r = measure.round_ratios([1.0, 2.0, None, 3.0], [2.0, 2.0, 1.0, 0.0])
        self.assertEqual(sorted(r.values), [0.5, 1.0])  # rounds without both figures are left out
        self.assertFalse(measure.Spread([None]))


class StillScreens(unittest.TestCase):
    WIDTH = 8

    def picture(self, changed=()):
        pixels = bytearray(b"\x10\x20\x30" * (self.WIDTH * 6))
        for x, y in changed:
            pixels[(y * self.WIDTH + x) * 3] = 0xff
        return bytes(pixels)

    def test_changed_box(self):
        cases = [
            ("nothing changed", [], None, None),
            ("a clock digit changed", [(5, 4), (6, 2)], None, (5, 2, 6, 4)),
            ("a change outside the clock's region is not the clock's", [(1, 1)], (4, 2, 7, 5), None),
            ("a change inside it is", [(1, 1), (4, 5)], (4, 2, 7, 5), (4, 5, 4, 5)),
        ]
        for name, changed, region, expected in cases:
            with self.subTest(name):
                self.assertEqual(measure.changed_box(self.picture(), self.picture(changed), self.WIDTH, region),
                                 expected)

    def test_widened_stays_on_the_picture(self):
        self.assertEqual(measure.widened((5, 2, 6, 4), 60, 8, 4, 4, self.WIDTH, 6), (0, 0, 7, 5))


if __name__ == "__main__":
    unittest.main()
