#!/usr/bin/python3
"""Writes the 8K wallpapers the wallpaper benchmark shows, as a user would have them: a photograph-like
picture (smooth colour gradients with mild noise) as PNG, 24-bit BMP, JPEG of quality 92 and progressive
JPEG, and pure noise as PNG, the largest a PNG of that size can be. Files already there are kept."""
import os
import random
import sys

from PIL import Image, ImageChops

WIDTH, HEIGHT = 7680, 4320


def gradient(angle, size):
    return Image.linear_gradient("L").rotate(angle).resize(size, Image.BILINEAR)


def photograph_like(size=(WIDTH, HEIGHT)):
    colour = Image.merge("RGB", (gradient(90, size), gradient(0, size), gradient(45, size)))
    colour = colour.point(lambda v: 30 + v * 190 // 255)
    noise = Image.merge("RGB", [Image.effect_noise(size, 4) for _ in range(3)])
    # The noise is centred on 128: added and 128 taken away again.
    return ImageChops.add(colour, noise, 1.0, -128)


def pure_noise():
    random.seed(1)
    return Image.frombytes("RGB", (WIDTH, HEIGHT), random.randbytes(WIDTH * HEIGHT * 3))


def main(folder):
    os.makedirs(folder, exist_ok=True)
    wanted = {
        "photo-8k.png": lambda: photograph_like().save(path, compress_level=6),
        "photo-8k.bmp": lambda: photograph_like().save(path),
        "photo-8k-q92.jpg": lambda: photograph_like().save(path, quality=92),
        "photo-8k-progressive.jpg": lambda: photograph_like().save(path, quality=92, progressive=True),
        "noise-8k.png": lambda: pure_noise().save(path, compress_level=1),
    }
    for name, write in wanted.items():
        path = os.path.join(folder, name)
        if not os.path.exists(path):
            write()


if __name__ == "__main__":
    main(sys.argv[1])
