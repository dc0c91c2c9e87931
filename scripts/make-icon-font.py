#!/usr/bin/python3
"""Writes a small stand-in for the Windows icon font, under the family name "Segoe MDL2 Assets".

Wine has no icon font. Every icon the program shows is one of our own line drawings
(assets/font/icon_glyphs.py); every other private-use character (U+E000 to U+F8FF) is the same square
ring, inked from 10 % to 90 % of the em both ways. One-em advance, the baseline at the bottom of the em,
the 100-unit drawing grid on the em square.
Usage: make-icon-font.py OUTPUT_FILE
"""
import os
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "font"))
from fontTools.fontBuilder import FontBuilder  # noqa: E402
from fontTools.pens.ttGlyphPen import TTGlyphPen  # noqa: E402
from shapely.geometry import box  # noqa: E402

from build_font import draw_glyph  # noqa: E402
from icon_glyphs import ICONS  # noqa: E402

FAMILY = "Segoe MDL2 Assets"
EM = 1000
EM_SQUARE = box(-0.5, -0.5, 100.5, 100.5)  # on the drawing grid, with room for rounding


def to_em(x, y):
    return round(x * EM / 100), round(EM - y * EM / 100)


def square(pen, left, bottom, right, top, clockwise):
    points = [(left, bottom), (left, top), (right, top), (right, bottom)]
    if not clockwise:
        points.reverse()
    pen.moveTo(points[0])
    for point in points[1:]:
        pen.lineTo(point)
    pen.closePath()


def ring():
    pen = TTGlyphPen(None)
    square(pen, 100, 100, 900, 900, clockwise=True)
    square(pen, 250, 250, 750, 750, clockwise=False)
    return pen.glyph()


def empty():
    return TTGlyphPen(None).glyph()


def icon(code):
    shape = ICONS[code]()
    if shape.is_empty or not shape.within(EM_SQUARE):
        raise SystemExit(f"icon U+{code:04X} is empty or leaves the em square")
    return draw_glyph(shape, to_em)


def main():
    icons = sorted(ICONS)
    names = [".notdef", "space", "ring"] + [f"uni{code:04X}" for code in icons]
    builder = FontBuilder(EM, isTTF=True)
    builder.setupGlyphOrder(names)
    cmap = {0x20: "space"}
    cmap.update({code: "ring" for code in range(0xE000, 0xF900)})
    cmap.update({code: f"uni{code:04X}" for code in icons})
    builder.setupCharacterMap(cmap)
    glyphs = {".notdef": empty(), "space": empty(), "ring": ring()}
    glyphs.update({f"uni{code:04X}": icon(code) for code in icons})
    builder.setupGlyf(glyphs)
    glyf = builder.font["glyf"]
    metrics = {}
    for name in names:
        glyf[name].recalcBounds(glyf)
        metrics[name] = (EM, getattr(glyf[name], "xMin", 0))
    builder.setupHorizontalMetrics(metrics)
    builder.setupHorizontalHeader(ascent=EM, descent=0)
    builder.setupNameTable({
        "familyName": FAMILY,
        "styleName": "Regular",
        "uniqueFontIdentifier": "Tapglow stand-in: " + FAMILY,
        "fullName": FAMILY,
        "psName": FAMILY.replace(" ", ""),
    })
    builder.setupOS2(sTypoAscender=EM, sTypoDescender=0, sTypoLineGap=0, usWinAscent=EM, usWinDescent=0,
                     ulCodePageRange1=1)
    builder.setupPost()
    builder.save(sys.argv[1])


if __name__ == "__main__":
    main()
