#!/usr/bin/env python3
"""Checks how bench/peer/compare reads the peer's board from a screenshot and finds the swaps that make a line."""
import os
import tempfile
import unittest
from importlib.machinery import SourceFileLoader

compare = SourceFileLoader("compare", os.path.join(os.path.dirname(os.path.abspath(__file__)), "compare")).load_module()

# Gem colours as the peer draws them (bright, half saturated) and its gold board.
GEMS = [(190, 80, 95), (190, 180, 95), (90, 180, 85), (95, 185, 190), (85, 95, 185)]
GOLD = (120, 95, 30)


def screenshot(path, board, left, top, step, size=(400, 500)):
    """A screen with the board's gems drawn as diamonds of half-width step * 0.4 around their cell centres."""
    width, height = size
    pixels = bytearray(GOLD * (width * height))
    half = int(step * 0.4)
    for r, row in enumerate(board):
        for c, colour in enumerate(row):
            cx, cy = int(left + c * step), int(top + r * step)
            for dy in range(-half, half + 1):
                reach = half - abs(dy)
                for dx in range(-reach, reach + 1):
                    i = ((cy + dy) * width + cx + dx) * 3
                    pixels[i:i + 3] = bytes(GEMS[colour])
    with open(path, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % size + bytes(pixels))


class BoardReading(unittest.TestCase):
    BOARD = [[0, 1, 2, 3, 4, 0],
             [1, 2, 3, 4, 0, 1],
             [2, 3, 4, 0, 1, 2],
             [3, 4, 0, 1, 2, 3],
             [4, 0, 1, 2, 3, 4],
             [0, 1, 2, 3, 4, 0]]

    def test_reads_colours_and_centres(self):
        with tempfile.TemporaryDirectory() as scratch:
            path = os.path.join(scratch, "board.ppm")
            screenshot(path, self.BOARD, left=80, top=120, step=48)
            read = compare.read_peer_board(path, (10, 20, 380, 460), 6)
        self.assertIsNotNone(read)
        classes, centres = read
        # Classes are numbered in hue order: the same gems share one, different gems never do.
        pairs = {(self.BOARD[r][c], classes[r][c]) for r in range(6) for c in range(6)}
        self.assertEqual(len(pairs), 5, pairs)
        self.assertEqual(len({k for _, k in pairs}), 5)
        for (r, c), (x, y) in (((0, 0), (80, 120)), ((5, 5), (80 + 5 * 48, 120 + 5 * 48)), ((2, 4), (272, 216))):
            self.assertLessEqual(abs(centres[r][c][0] - x), 3, (r, c, centres[r][c]))
            self.assertLessEqual(abs(centres[r][c][1] - y), 3, (r, c, centres[r][c]))

    def test_no_board_is_not_read(self):
        with tempfile.TemporaryDirectory() as scratch:
            path = os.path.join(scratch, "board.ppm")
            screenshot(path, [], left=80, top=120, step=48)
            self.assertIsNone(compare.read_peer_board(path, (10, 20, 380, 460), 6))

    def test_valid_swaps(self):
        cases = [
            ("a swap that finishes a row", [[0, 0, 1], [2, 3, 0], [4, 2, 3]], {((0, 2), (1, 2))}),
            ("a swap that finishes a column", [[0, 2, 3], [1, 0, 4], [0, 3, 2]], {((1, 0), (1, 1))}),
            ("nothing lines up", [[0, 1, 2], [1, 2, 0], [3, 4, 3]], set()),
            ("an empty cell takes no part", [[0, 0, None], [2, 3, 0], [4, 2, 3]], set()),
        ]
        for name, board, expected in cases:
            with self.subTest(name):
                self.assertEqual(set(compare.valid_swaps(board)), expected)


if __name__ == "__main__":
    unittest.main()
