#!/usr/bin/python3
"""Writes the theme thumbnails that the settings window's grids show.

Usage:
  make_thumbnails.py keystrokes THEME_FOLDER SYMBOL_FONT OUTPUT_FOLDER   n.svg -> n.png, 64 x 64
  make_thumbnails.py cursors THEME_FOLDER OUTPUT_FOLDER                  n_0.svg -> n.png, 64 x 64
  make_thumbnails.py colors OUTPUT_FOLDER                                presets -> 1.png..8.png, 36 x 36
"""
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artwork  # noqa: E402


def numbered(folder, suffix):
    """The theme numbers 1, 2, ... for which folder holds n + suffix, stopping at the first gap."""
    n = 1
    while os.path.exists(os.path.join(folder, f"{n}{suffix}")):
        yield n
        n += 1


def keystrokes(theme_folder, symbol_font, out):
    for n in numbered(theme_folder, ".svg"):
        thumb = artwork.key_theme_thumbnail(os.path.join(theme_folder, f"{n}.svg"), symbol_font)
        artwork.save_png(thumb, os.path.join(out, f"{n}.png"))


def cursors(theme_folder, out):
    for n in numbered(theme_folder, "_0.svg"):
        svg = artwork.read_text(os.path.join(theme_folder, f"{n}_0.svg"))
        artwork.save_png(artwork.cursor_thumbnail(svg), os.path.join(out, f"{n}.png"))


def colors(out):
    for n, preset in enumerate(artwork.COLOR_PRESETS, start=1):
        artwork.save_png(artwork.color_thumbnail(preset), os.path.join(out, f"{n}.png"))


def main(argv):
    commands = {"keystrokes": (keystrokes, 3), "cursors": (cursors, 2), "colors": (colors, 1)}
    if len(argv) < 2 or argv[1] not in commands or len(argv) - 2 != commands[argv[1]][1]:
        raise SystemExit(__doc__)
    command, _ = commands[argv[1]]
    os.makedirs(argv[-1], exist_ok=True)
    command(*argv[2:])


if __name__ == "__main__":
    main(sys.argv)
