#!/usr/bin/python3
"""Writes a small stand-in for the Windows icon font, under the family name "Segoe MDL2 Assets".

Wine has no icon font. Tests that draw icons need one whose shapes they know: every private-use
character (U+E000 to U+F8FF) is the same square ring, inked from 10 % to 90 % of the em both ways, on a
one-em advance, with the baseline at the bottom of the em. Our own outline, nothing else.
Usage: make-icon-font.py OUTPUT_FILE
"""
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

FAMILY = "Segoe MDL2 Assets"
EM = 1000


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


def main():
    builder = FontBuilder(EM, isTTF=True)
    names = [".notdef", "space", "ring"]
    builder.setupGlyphOrder(names)
    cmap = {0x20: "space"}
    cmap.update({code: "ring" for code in range(0xE000, 0xF900)})
    builder.setupCharacterMap(cmap)
    builder.setupGlyf({".notdef": empty(), "space": empty(), "ring": ring()})
    builder.setupHorizontalMetrics({name: (EM, 0) for name in names})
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
