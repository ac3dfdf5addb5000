#!/usr/bin/env python3
"""Writes every character the browser's font must draw: the non-ASCII text of the game's sources and
content, and the 3755 common Chinese characters (GB2312's first level) a player may type in a name.
Latin, punctuation and full-width forms are added by the subsetter's ranges (web/CMakeLists.txt)."""
import os
import sys


def common_chinese():
    chars = []
    for high in range(0xB0, 0xD8):
        for low in range(0xA1, 0xFF):
            try:
                chars.append(bytes([high, low]).decode("gb2312"))
            except UnicodeDecodeError:
                pass  # the unused tail of the last row
    return chars


def text_characters(roots):
    found = set()
    for root in roots:
        for folder, _, files in os.walk(root):
            for name in files:
                try:
                    with open(os.path.join(folder, name), encoding="utf-8") as f:
                        found.update(c for c in f.read() if ord(c) > 0x7E)
                except (UnicodeDecodeError, OSError):
                    pass  # pictures and sounds
    return found


def main():
    out, roots = sys.argv[1], sys.argv[2:]
    chars = text_characters(roots) | set(common_chinese())
    with open(out + ".tmp", "w", encoding="utf-8") as f:
        f.write("".join(sorted(chars)))
    os.replace(out + ".tmp", out)


if __name__ == "__main__":
    main()
