#!/usr/bin/python3
"""Writes small and huge hostile pictures the wallpaper benchmark puts where a user's files go (theme
thumbnails, the wallpaper), with ordinary progressive JPEGs beside them: progressive JPEGs whose first
scan header stands 20,000 times before their real scans, a JPEG start followed by 127 MB of fill bytes,
and PNGs of 127 MB of empty data or text chunks. Files already there are kept."""
import importlib
import io
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
photograph_like = importlib.import_module("make-wallpapers").photograph_like

FILLED = 127 << 20


def progressive_jpeg(width, height):
    out = io.BytesIO()
    photograph_like((width, height)).save(out, "JPEG", quality=90, progressive=True)
    return out.getvalue()


def first_scan_repeated(jpeg, times):
    """The JPEG with its first scan header written `times` more before it."""
    at = 2
    while jpeg[at + 1] != 0xDA:
        at += 2 + struct.unpack(">H", jpeg[at + 2:at + 4])[0]
    header = jpeg[at:at + 2 + struct.unpack(">H", jpeg[at + 2:at + 4])[0]]
    return jpeg[:at] + header * times + jpeg[at:]


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png_of_empty_chunks(kind):
    out = io.BytesIO()
    photograph_like((64, 40)).save(out, "PNG")
    png = out.getvalue()
    data_at = png.index(b"IDAT") - 4
    return png[:data_at] + chunk(kind, b"") * (FILLED // 12) + png[data_at:]


def main(folder):
    os.makedirs(folder, exist_ok=True)
    wanted = {
        "progressive-4k.jpg": lambda: progressive_jpeg(3840, 2160),
        "progressive-8k.jpg": lambda: progressive_jpeg(7680, 4320),
        "scans-20010-1080.jpg": lambda: first_scan_repeated(progressive_jpeg(1920, 1080), 20000),
        "scans-20010-4k.jpg": lambda: first_scan_repeated(progressive_jpeg(3840, 2160), 20000),
        "fill-127mb.jpg": lambda: b"\xFF\xD8" + b"\xFF" * FILLED,
        "empty-data-127mb.png": lambda: png_of_empty_chunks(b"IDAT"),
        "empty-text-127mb.png": lambda: png_of_empty_chunks(b"tEXt"),
    }
    for name, make in wanted.items():
        path = os.path.join(folder, name)
        if not os.path.exists(path):
            with open(path, "wb") as file:
                file.write(make())


if __name__ == "__main__":
    main(sys.argv[1])
