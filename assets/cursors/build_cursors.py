#!/usr/bin/python3
"""Writes the cursor-halo themes: for each theme n one SVG per border width, n_0.svg to n_2.svg.

The program recolours the elements BG, BORDER and GLOW by setting their fill, opacity and
visibility, so each of them is one filled shape (rings are even-odd paths, not strokes), and GLOW
carries a Gaussian blur. The picture is drawn in a 100 x 100 view box and leaves room for the blur.

Usage: build_cursors.py OUTPUT_FOLDER
       build_cursors.py --list        prints the names of the files it writes, one a line
"""
import math
import os
import sys

BORDER_WIDTHS = (2.5, 5.0, 8.0)  # thin, medium, thick, in view-box units
DEFAULT_FILL = "#F0DF62"


def num(v):
    return f"{v:.3f}".rstrip("0").rstrip(".")


def circle_path(cx, cy, r):
    """A full circle as two arcs, so that several can share one even-odd path."""
    return (f"M {num(cx - r)},{num(cy)} A {num(r)},{num(r)} 0 1 0 {num(cx + r)},{num(cy)} "
            f"A {num(r)},{num(r)} 0 1 0 {num(cx - r)},{num(cy)} Z")


def ring_path(cx, cy, r, width):
    return circle_path(cx, cy, r + width / 2) + " " + circle_path(cx, cy, r - width / 2)


def rounded_square_path(c, half, radius):
    x0, y0, x1, y1 = c - half, c - half, c + half, c + half
    r = num(radius)
    return (f"M {num(x0 + radius)},{num(y0)} L {num(x1 - radius)},{num(y0)} "
            f"A {r},{r} 0 0 1 {num(x1)},{num(y0 + radius)} L {num(x1)},{num(y1 - radius)} "
            f"A {r},{r} 0 0 1 {num(x1 - radius)},{num(y1)} L {num(x0 + radius)},{num(y1)} "
            f"A {r},{r} 0 0 1 {num(x0)},{num(y1 - radius)} L {num(x0)},{num(y0 + radius)} "
            f"A {r},{r} 0 0 1 {num(x0 + radius)},{num(y0)} Z")


def rounded_square_ring(c, half, radius, width):
    return (rounded_square_path(c, half + width / 2, radius + width / 2) + " " +
            rounded_square_path(c, half - width / 2, max(radius - width / 2, 0.5)))


def sector_path(cx, cy, r_in, r_out, a0, a1):
    """One segment of a ring between the angles a0 and a1 (degrees)."""
    def at(r, a):
        return f"{num(cx + r * math.cos(math.radians(a)))},{num(cy + r * math.sin(math.radians(a)))}"
    large = 1 if a1 - a0 > 180 else 0
    return (f"M {at(r_out, a0)} A {num(r_out)},{num(r_out)} 0 {large} 1 {at(r_out, a1)} "
            f"L {at(r_in, a1)} A {num(r_in)},{num(r_in)} 0 {large} 0 {at(r_in, a0)} Z")


def halo(b):
    """A disc with a rim and a glow along the rim."""
    return {"GLOW": (ring_path(50, 50, 36, b + 8), 4),
            "BG": circle_path(50, 50, 36),
            "BORDER": ring_path(50, 50, 36, b)}


def spotlight(b):
    """A wide soft light around a small bright ring."""
    return {"GLOW": (circle_path(50, 50, 34), 9),
            "BG": circle_path(50, 50, 42),
            "BORDER": ring_path(50, 50, 18, b)}


def target(b):
    """A ring with four ticks around a small dot."""
    ticks = []
    for a in (0, 90, 180, 270):
        dx, dy = math.cos(math.radians(a)), math.sin(math.radians(a))
        px, py = -dy * b / 2, dx * b / 2
        p0 = (50 + dx * 38, 50 + dy * 38)
        p1 = (50 + dx * 47, 50 + dy * 47)
        ticks.append(f"M {num(p0[0] + px)},{num(p0[1] + py)} L {num(p1[0] + px)},{num(p1[1] + py)} "
                     f"L {num(p1[0] - px)},{num(p1[1] - py)} L {num(p0[0] - px)},{num(p0[1] - py)} Z")
    return {"GLOW": (ring_path(50, 50, 30, b + 6), 3.5),
            "BG": circle_path(50, 50, 12),
            "BORDER": ring_path(50, 50, 30, b) + " " + " ".join(ticks)}


def rounded_square(b):
    """A rounded square frame."""
    return {"GLOW": (rounded_square_ring(50, 32, 12, b + 8), 4),
            "BG": rounded_square_path(50, 32, 12),
            "BORDER": rounded_square_ring(50, 32, 12, b)}


def dashed(b):
    """A ring of eight dashes around a disc."""
    dashes = " ".join(sector_path(50, 50, 36 - b / 2, 36 + b / 2, a + 6, a + 39)
                      for a in range(-90, 270, 45))
    return {"GLOW": (ring_path(50, 50, 36, b + 8), 4),
            "BG": circle_path(50, 50, 30),
            "BORDER": dashes}


THEMES = [halo, spotlight, target, rounded_square, dashed]


def document(parts, name):
    glow_path, blur = parts["GLOW"]
    return f"""<?xml version="1.0" encoding="UTF-8"?>
<!-- Cursor halo "{name}". BG, BORDER and GLOW are recoloured by the program. -->
<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">
  <defs>
    <filter id="blur" x="-50%" y="-50%" width="200%" height="200%">
      <feGaussianBlur stdDeviation="{num(blur)}"/>
    </filter>
  </defs>
  <path id="GLOW" d="{glow_path}" fill-rule="evenodd" fill="{DEFAULT_FILL}" opacity="0.25" filter="url(#blur)"/>
  <path id="BG" d="{parts['BG']}" fill-rule="evenodd" fill="{DEFAULT_FILL}" opacity="0.25"/>
  <path id="BORDER" d="{parts['BORDER']}" fill-rule="evenodd" fill="{DEFAULT_FILL}" opacity="0.5"/>
</svg>
"""


def file_names():
    for number, theme in enumerate(THEMES, start=1):
        for index, width in enumerate(BORDER_WIDTHS):
            yield f"{number}_{index}.svg", theme, width


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    if sys.argv[1] == "--list":
        print("\n".join(name for name, _, _ in file_names()))
        return
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, theme, width in file_names():
        with open(os.path.join(out, name), "w", encoding="ascii", newline="\n") as f:
            f.write(document(theme(width), theme.__name__))


if __name__ == "__main__":
    main()
