#!/usr/bin/python3
"""Draws one picture sheet of all the artwork so that a person can judge it at a glance.

Every keystroke theme as a key bar at two bar sizes (in the default colours and in a light preset),
every cursor theme in its three border widths at two sizes, the key-colour thumbnails, the key
symbols and the pictures and icon. The font and cursor themes are made afresh from the sources.

Usage: artwork_sheet.py OUTPUT.png
"""
import os
import subprocess
import sys
import tempfile

from PIL import Image, ImageDraw, ImageFont

sys.dont_write_bytecode = True  # keep the source tree clean
HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.dirname(HERE)
sys.path.insert(0, HERE)
import artwork  # noqa: E402
from artwork import Key  # noqa: E402

PAGE = (0xEE, 0xEE, 0xEE, 255)
INK = (0x20, 0x20, 0x20, 255)
DESKTOP_DARK = (0x2E, 0x3A, 0x4A, 255)
DESKTOP_LIGHT = (0xD8, 0xDE, 0xE6, 255)
BAR_SIZES = (44, 96)
CURSOR_SIZES = (75, 150)
KEYS = [Key("Ctrl", "B", has_margin=True, is_modifier=True),
        Key("Shift", "D", has_margin=True, is_modifier=True), Key("A"),
        Key("Enter", "E", has_margin=True), Key("Left", "K", symbol_only=True),
        Key("Mouse Left", "q", symbol_only=True), Key("Esc", "H"), Key("F5")]
LABEL_FONT = ImageFont.truetype(artwork.TEXT_FONT, 15)
TITLE_FONT = ImageFont.truetype(artwork.TEXT_FONT, 22)


class Sheet:
    def __init__(self, width):
        self.width = width
        self.rows = []  # (image, left) placed one under another

    def add(self, image, left=16, gap=10):
        self.rows.append((image, left, gap))

    def title(self, text):
        image = Image.new("RGBA", (self.width, 40), PAGE)
        ImageDraw.Draw(image).text((0, 8), text, font=TITLE_FONT, fill=INK)
        self.add(image, gap=4)

    def strip(self, items, background=PAGE, pad=12, label_width=0, label=""):
        """Items side by side on a band of the given background colour."""
        height = max(i.height for i in items) + 2 * pad
        width = label_width + sum(i.width for i in items) + pad * (len(items) + 1)
        band = Image.new("RGBA", (width, height), background)
        if label:
            ImageDraw.Draw(band).text((pad, height // 2), label, font=LABEL_FONT, fill=INK, anchor="lm")
        x = label_width + pad
        for item in items:
            band.alpha_composite(item, (x, (height - item.height) // 2))
            x += item.width + pad
        return band

    def render(self):
        height = sum(i.height + gap for i, _, gap in self.rows) + 16
        page = Image.new("RGBA", (self.width, height), PAGE)
        y = 16
        for image, left, gap in self.rows:
            page.alpha_composite(image, (left, y))
            y += image.height + gap
        return page


def on(background, image, pad=8):
    band = Image.new("RGBA", (image.width + 2 * pad, image.height + 2 * pad), background)
    band.alpha_composite(image, (pad, pad))
    return band


def labelled(image, text):
    out = Image.new("RGBA", (max(image.width, 24 + 9 * len(text)), image.height + 20), PAGE)
    out.alpha_composite(image, ((out.width - image.width) // 2, 0))
    ImageDraw.Draw(out).text((out.width // 2, image.height + 2), text, font=LABEL_FONT, fill=INK,
                             anchor="ma")
    return out


def keystroke_section(sheet, font):
    sheet.title("Keystroke themes: default colours at bar sizes 44 and 96, light preset 6 at 44")
    folder = os.path.join(ASSETS, "keystrokes")
    n = 1
    while os.path.exists(os.path.join(folder, f"{n}.svg")):
        path = os.path.join(folder, f"{n}.svg")
        bars = [on(DESKTOP_DARK, artwork.KeyBar(path, font).draw(KEYS, size)) for size in BAR_SIZES]
        light = artwork.KeyBar(path, font, artwork.COLOR_PRESETS[5]).draw(KEYS, BAR_SIZES[0])
        bars.insert(1, on(DESKTOP_LIGHT, light))
        sheet.add(sheet.strip(bars[:2], label_width=30, label=str(n)))
        sheet.add(sheet.strip(bars[2:], label_width=30))
        n += 1


def cursor_section(sheet, cursors):
    sheet.title("Cursor themes: thin, medium, thick at 75 and 150 pixels (glow on), thumbnail")
    n = 1
    while os.path.exists(os.path.join(cursors, f"{n}_0.svg")):
        items = []
        for side in CURSOR_SIZES:
            for width in range(3):
                svg = artwork.read_text(os.path.join(cursors, f"{n}_{width}.svg"))
                backdrop = DESKTOP_DARK if width != 1 else DESKTOP_LIGHT
                items.append(on(backdrop, artwork.rasterize(artwork.recolored_cursor(svg), side, side), 4))
        items.append(artwork.cursor_thumbnail(artwork.read_text(os.path.join(cursors, f"{n}_0.svg"))))
        sheet.add(sheet.strip(items, label_width=30, label=str(n)))
        n += 1


def colors_section(sheet):
    sheet.title("Key-colour thumbnails 1 to 8 (actual size and doubled)")
    small = [labelled(artwork.color_thumbnail(p), str(i)) for i, p in enumerate(artwork.COLOR_PRESETS, 1)]
    large = [artwork.color_thumbnail(p).resize((72, 72), Image.NEAREST) for p in artwork.COLOR_PRESETS]
    sheet.add(sheet.strip(small + large))


def symbols_section(sheet, font):
    sheet.title("Key symbols (keysymbols.ttf) at 15 and 40 pixels")
    letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmpqrs"
    for size, per_row in ((15, 30), (40, 22)):
        glyph_font = ImageFont.truetype(font, size)
        cell = size + 14
        for start in range(0, len(letters), per_row):
            items = []
            for letter in letters[start:start + per_row]:
                tile = Image.new("RGBA", (cell, cell), (255, 255, 255, 255))
                ImageDraw.Draw(tile).text((cell / 2, cell / 2), letter, font=glyph_font, fill=INK,
                                          anchor="mm")
                items.append(labelled(tile, letter))
            sheet.add(sheet.strip(items, pad=6))


def pictures_section(sheet, resources):
    sheet.title("Pictures (64 x 64) and the program icon at 16 to 256")
    names = ["LOGO", "GENERAL", "MOUSE", "KEYBOARD", "POSITION", "ABOUT"]
    items = [labelled(Image.open(os.path.join(resources, f"{n}.png")).convert("RGBA"), n) for n in names]
    icon = artwork.read_text(os.path.join(ASSETS, "pictures", "icon.svg"))
    items += [labelled(artwork.rasterize(icon, s, s), str(s)) for s in (16, 24, 32, 48)]
    sheet.add(sheet.strip(items))
    sheet.add(sheet.strip([artwork.rasterize(icon, 256, 256)], background=DESKTOP_DARK))


def run(*args):
    subprocess.run(["/usr/bin/python3", *args], check=True)


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    with tempfile.TemporaryDirectory() as work:
        font = os.path.join(work, "keysymbols.ttf")
        cursors = os.path.join(work, "cursors")
        resources = os.path.join(work, "resources")
        run(os.path.join(ASSETS, "font", "build_font.py"), font)
        run(os.path.join(ASSETS, "cursors", "build_cursors.py"), cursors)
        run(os.path.join(HERE, "make_resources.py"), os.path.join(ASSETS, "pictures"), resources)
        sheet = Sheet(1500)
        keystroke_section(sheet, font)
        cursor_section(sheet, cursors)
        colors_section(sheet)
        symbols_section(sheet, font)
        pictures_section(sheet, resources)
        sheet.render().convert("RGB").save(sys.argv[1])
    print(sys.argv[1])


if __name__ == "__main__":
    main()
