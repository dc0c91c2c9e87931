#!/usr/bin/python3
"""Rasterises the program icon and the settings window's pictures for the resource script.

Usage: make_resources.py PICTURE_FOLDER OUTPUT_FOLDER
Writes Tapglow.ico (16 to 256 pixels) and LOGO, GENERAL, MOUSE, KEYBOARD, POSITION, ABOUT .png
(64 x 64) into OUTPUT_FOLDER.
"""
import io
import os
import struct
import sys

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import artwork  # noqa: E402

ICON_SIZES = (16, 20, 24, 32, 40, 48, 64, 96, 128, 256)
PICTURES = {"LOGO": "icon.svg", "GENERAL": "general.svg", "MOUSE": "mouse.svg",
            "KEYBOARD": "keyboard.svg", "POSITION": "position.svg", "ABOUT": "about.svg"}
PICTURE_SIZE = 64


def png_bytes(image):
    out = io.BytesIO()
    image.save(out, "PNG", optimize=True)
    return out.getvalue()


def write_ico(images, path):
    """An icon file whose entries are PNG images, each rendered at its own size."""
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries, payloads = b"", b""
    for image in images:
        data = png_bytes(image)
        side = image.width if image.width < 256 else 0  # 0 stands for 256
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset)
        payloads += data
        offset += len(data)
    with open(path, "wb") as f:
        f.write(header + entries + payloads)


def main():
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    source, out = sys.argv[1], sys.argv[2]
    os.makedirs(out, exist_ok=True)
    icon_svg = artwork.read_text(os.path.join(source, "icon.svg"))
    write_ico([artwork.rasterize(icon_svg, s, s) for s in ICON_SIZES],
              os.path.join(out, "Tapglow.ico"))
    for name, file in PICTURES.items():
        svg = artwork.read_text(os.path.join(source, file))
        artwork.save_png(artwork.rasterize(svg, PICTURE_SIZE, PICTURE_SIZE),
                         os.path.join(out, f"{name}.png"))


if __name__ == "__main__":
    main()
