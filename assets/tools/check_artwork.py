#!/usr/bin/python3
"""Checks the artwork that the build put beside the executable.

Keystroke themes: well-formed SVG with the colour placeholder and an element "svg" whose six metric
attributes convert as the program converts them, and that renders to a cap whose colour follows
the placeholder. Cursor themes: BG, BORDER and GLOW present once each, GLOW blurred, one file per
border width. Thumbnails at the grid cell sizes. The key-symbol font: family "keysymbols" with an
outline for every letter the key table uses.

Usage: check_artwork.py PROGRAM_FOLDER
"""
import os
import re
import sys
import xml.etree.ElementTree as ET

from fontTools.ttLib import TTFont
from PIL import Image

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artwork  # noqa: E402

SVG_NS = "{http://www.w3.org/2000/svg}"
KEY_THEMES_AT_LEAST = 8
CURSOR_THEMES_AT_LEAST = 4
THEME_THUMBNAIL = (64, 64)
COLOR_THUMBNAIL = (36, 36)
# Every symbol letter of the key table, the mouse buttons and the modifier caps.
SYMBOL_LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmpqrs"

INTEGER = re.compile(r"^[+-]?[0-9]+$")
DECIMAL = re.compile(r"^[+-]?([0-9]+(\.[0-9]*)?|\.[0-9]+)$")

failures = []


def fail(message):
    failures.append(message)


def numbered(folder, suffix):
    n = 1
    while os.path.exists(os.path.join(folder, f"{n}{suffix}")):
        yield n
        n += 1


def check_png(path, size):
    try:
        with Image.open(path) as image:
            if image.format != "PNG" or image.size != size:
                fail(f"{path}: {image.format} {image.size}, expected PNG {size}")
            elif image.convert("RGBA").getextrema()[3][1] == 0:
                fail(f"{path}: fully transparent")
    except OSError as e:
        fail(f"{path}: {e}")


def parse(path):
    try:
        return ET.parse(path).getroot()
    except ET.ParseError as e:
        fail(f"{path}: not well-formed: {e}")
        return None


def opaque_mean(image):
    """Mean colour of the clearly visible pixels of a rendered cap."""
    pixels = [p for p in image.getdata() if p[3] > 200]
    if not pixels:
        return None
    return tuple(sum(p[i] for p in pixels) / len(pixels) for i in range(3))


def check_key_theme(path):
    root = parse(path)
    if root is None:
        return
    if root.tag != SVG_NS + "svg":
        fail(f"{path}: the outer element is {root.tag}, not svg")
    text = artwork.read_text(path)
    if artwork.PLACEHOLDER not in text:
        fail(f"{path}: no colour placeholder {artwork.PLACEHOLDER}")
    element = root if root.get("id") == "svg" else root.find(".//*[@id='svg']")
    if element is None:
        fail(f"{path}: no element with id svg")
        return
    if element.get("textcolor") is None:
        fail(f"{path}: no textcolor")
    for name in ("bgradius", "textoffsetx", "textoffsety", "textmargin"):
        if not INTEGER.match(element.get(name, "")):
            fail(f"{path}: {name}={element.get(name)!r} is not an integer")
    textsize = element.get("textsize", "")
    if not DECIMAL.match(textsize) or float(textsize) <= 0:
        fail(f"{path}: textsize={textsize!r} is not a positive decimal number with a point")
    # The placeholder must be what colours the cap: red and green caps must come out reddish and
    # greenish, and the left and right quarters must hold the cap's ends, not empty space.
    red = artwork.rasterize(text.replace(artwork.PLACEHOLDER, "D02020"), 54, 54)
    green = artwork.rasterize(text.replace(artwork.PLACEHOLDER, "20B020"), 54, 54)
    red_mean, green_mean = opaque_mean(red), opaque_mean(green)
    if red_mean is None or green_mean is None:
        fail(f"{path}: renders without a visible cap")
    elif not (red_mean[0] > red_mean[1] and green_mean[1] > green_mean[0]):
        fail(f"{path}: the cap colour does not follow the placeholder ({red_mean}, {green_mean})")
    quarter = red.width // 4
    for box in ((0, 0, quarter, red.height), (red.width - quarter, 0, red.width, red.height)):
        if red.crop(box).getextrema()[3][1] == 0:
            fail(f"{path}: nothing drawn in the end quarter {box}")
    # The middle half is stretched sideways to any width, so each of its rows must be one colour.
    for y in range(red.height):
        row = [red.getpixel((x, y)) for x in range(quarter, red.width - quarter)]
        spread = max(max(p[i] for p in row) - min(p[i] for p in row) for i in range(4))
        if spread > 3:
            fail(f"{path}: row {y} of the stretched middle is not even (spread {spread})")
            break


def check_cursor_theme(path):
    root = parse(path)
    if root is None:
        return
    for part in ("BG", "BORDER", "GLOW"):
        found = [e for e in root.iter() if e.get("id") == part]
        if len(found) != 1:
            fail(f"{path}: {len(found)} elements with id {part}")
    glow = next((e for e in root.iter() if e.get("id") == "GLOW"), None)
    if glow is not None:
        match = re.match(r"^url\(#(.+)\)$", glow.get("filter", ""))
        blur = None
        if match:
            blur = next((e for e in root.iter() if e.get("id") == match.group(1)), None)
        if blur is None or blur.find(SVG_NS + "feGaussianBlur") is None:
            fail(f"{path}: GLOW has no Gaussian blur")
    image = artwork.rasterize(artwork.recolored_cursor(artwork.read_text(path)), 64, 64)
    if image.getextrema()[3][1] == 0:
        fail(f"{path}: renders empty")


def check_font(path):
    try:
        font = TTFont(path)
    except Exception as e:  # fontTools raises many kinds on a damaged file
        fail(f"{path}: {e}")
        return
    families = {n.toUnicode() for n in font["name"].names if n.nameID == 1}
    if families != {"keysymbols"}:
        fail(f"{path}: family names {families}")
    cmap = font.getBestCmap()
    glyf = font["glyf"]
    for letter in SYMBOL_LETTERS:
        name = cmap.get(ord(letter))
        if name is None:
            fail(f"{path}: no glyph for {letter!r}")
        elif glyf[name].numberOfContours == 0:
            fail(f"{path}: the glyph for {letter!r} is empty")


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    program = sys.argv[1]

    keys = os.path.join(program, "keystrokes")
    key_themes = list(numbered(keys, ".svg"))
    if len(key_themes) < KEY_THEMES_AT_LEAST:
        fail(f"{keys}: {len(key_themes)} themes, expected at least {KEY_THEMES_AT_LEAST}")
    for n in key_themes:
        check_key_theme(os.path.join(keys, f"{n}.svg"))
        check_png(os.path.join(keys, f"{n}.png"), THEME_THUMBNAIL)
    if not os.path.exists(os.path.join(keys, "8.svg")):
        fail(f"{keys}: the default theme 8.svg is missing")

    cursors = os.path.join(program, "cursors")
    cursor_themes = list(numbered(cursors, ".png"))
    if len(cursor_themes) < CURSOR_THEMES_AT_LEAST:
        fail(f"{cursors}: {len(cursor_themes)} themes, expected at least {CURSOR_THEMES_AT_LEAST}")
    for n in cursor_themes:
        check_png(os.path.join(cursors, f"{n}.png"), THEME_THUMBNAIL)
        for width in range(3):
            svg = os.path.join(cursors, f"{n}_{width}.svg")
            if os.path.exists(svg):
                check_cursor_theme(svg)
            else:
                fail(f"{svg}: missing")

    colors = os.path.join(program, "colors")
    color_thumbnails = list(numbered(colors, ".png"))
    if len(color_thumbnails) != len(artwork.COLOR_PRESETS):
        fail(f"{colors}: {len(color_thumbnails)} thumbnails for {len(artwork.COLOR_PRESETS)} presets")
    for n in color_thumbnails:
        path = os.path.join(colors, f"{n}.png")
        check_png(path, COLOR_THUMBNAIL)
        # The thumbnail's corner shows the preset's background colour.
        with Image.open(path) as image:
            corner = image.convert("RGB").getpixel((0, 0))
        preset = artwork.COLOR_PRESETS[n - 1] if n <= len(artwork.COLOR_PRESETS) else None
        if preset and corner != artwork.rgb(preset[0]):
            fail(f"{path}: background {corner} is not preset {n - 1}'s")

    check_font(os.path.join(program, "keysymbols.ttf"))

    for message in failures:
        print("FAIL", message)
    checked = len(key_themes) + len(cursor_themes) + len(color_thumbnails) + 1
    print(f"artwork: {checked} items checked, {len(failures)} problems")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
