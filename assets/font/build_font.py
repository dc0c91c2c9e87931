#!/usr/bin/python3
"""Builds keysymbols.ttf, the TrueType font of the key symbols, from the outlines in glyphs.py.

Usage: build_font.py OUTPUT.ttf
"""
import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from shapely.geometry import MultiPolygon, Polygon
from shapely.geometry.polygon import orient

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from glyphs import GLYPHS  # noqa: E402

FAMILY = "keysymbols"
UNITS_PER_EM = 1000
ASCENT, DESCENT = 800, 200
ADVANCE = 1000
# The 100-unit design grid maps onto a square centred between ascent and descent, so that text
# centred by line height centres the symbol too.
GRID_SCALE = 7.6
GRID_LEFT = (ADVANCE - 100 * GRID_SCALE) / 2
GRID_TOP = (ASCENT - DESCENT) / 2 + 50 * GRID_SCALE


def to_font_units(x, y):
    return round(GRID_LEFT + x * GRID_SCALE), round(GRID_TOP - y * GRID_SCALE)


def polygons(shape):
    if isinstance(shape, Polygon):
        return [shape]
    if isinstance(shape, MultiPolygon):
        return list(shape.geoms)
    return [g for g in getattr(shape, "geoms", []) if isinstance(g, Polygon)]


def contour_points(ring, to_units):
    points = []
    for x, y in list(ring.coords)[:-1]:
        p = to_units(x, y)
        if not points or points[-1] != p:
            points.append(p)
    if len(points) > 1 and points[0] == points[-1]:
        points.pop()
    return points


def draw_glyph(shape, to_units=to_font_units):
    """The TrueType outline of a shape drawn on the 100-unit grid, placed by to_units."""
    pen = TTGlyphPen(None)
    for polygon in polygons(shape.simplify(0.08)):
        # Flipping y to font units reverses the winding, so orient for counter-clockwise outers
        # here and the font gets the clockwise outer contours TrueType expects.
        polygon = orient(polygon, sign=1.0)
        for ring in [polygon.exterior, *polygon.interiors]:
            points = contour_points(ring, to_units)
            if len(points) < 3:
                continue
            pen.moveTo(points[0])
            for p in points[1:]:
                pen.lineTo(p)
            pen.closePath()
    return pen.glyph()


def glyph_name(letter):
    return letter if letter.isupper() else letter + ".lc"


def build(output):
    letters = sorted(GLYPHS)
    order = [".notdef", "space"] + [glyph_name(c) for c in letters]
    builder = FontBuilder(UNITS_PER_EM, isTTF=True)
    builder.setupGlyphOrder(order)
    cmap = {ord(" "): "space"}
    cmap.update({ord(c): glyph_name(c) for c in letters})
    builder.setupCharacterMap(cmap)

    # .notdef stays empty: a letter the font lacks then shows nothing rather than a box.
    glyphs = {".notdef": TTGlyphPen(None).glyph(), "space": TTGlyphPen(None).glyph()}
    for c in letters:
        shape = GLYPHS[c]()
        if shape.is_empty:
            raise SystemExit(f"glyph {c!r} has no outline")
        glyphs[glyph_name(c)] = draw_glyph(shape)
    builder.setupGlyf(glyphs)
    glyf = builder.font["glyf"]
    metrics = {}
    for name in order:
        glyph = glyf[name]
        glyph.recalcBounds(glyf)
        metrics[name] = (ADVANCE, getattr(glyph, "xMin", 0))
    builder.setupHorizontalMetrics(metrics)
    builder.setupHorizontalHeader(ascent=ASCENT, descent=-DESCENT)
    builder.setupNameTable({
        "familyName": FAMILY,
        "styleName": "Regular",
        "uniqueFontIdentifier": "Tapglow keysymbols 1.0",
        "fullName": FAMILY,
        "psName": FAMILY,
        "version": "Version 1.0",
    })
    builder.setupOS2(sTypoAscender=ASCENT, sTypoDescender=-DESCENT, sTypoLineGap=0,
                     usWinAscent=ASCENT, usWinDescent=DESCENT, achVendID="TPGL",
                     usWeightClass=400, fsSelection=0x40,
                     ulUnicodeRange1=1, ulCodePageRange1=1)  # Basic Latin, code page 1252
    builder.setupPost()
    builder.save(output)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    build(sys.argv[1])
