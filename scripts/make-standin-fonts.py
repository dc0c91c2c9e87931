#!/usr/bin/python3
"""Writes free fonts renamed to the Windows family names that Tapglow asks for.

Wine has no "Segoe UI" or "Microsoft Sans Serif"; the test prefix gets DejaVu Sans and Liberation
Sans under those names so that text measured and drawn in tests is the same on every machine.
Usage: make-standin-fonts.py OUTPUT_FOLDER
"""
import os
import sys

from fontTools.ttLib import TTFont

STANDINS = [
    # (source file, family, style, output file)
    ("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "Segoe UI", "Regular", "segoeui.ttf"),
    ("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "Segoe UI", "Bold", "segoeuib.ttf"),
    ("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", "Microsoft Sans Serif",
     "Regular", "micross.ttf"),
]

NAME_FAMILY, NAME_STYLE, NAME_UNIQUE, NAME_FULL, NAME_POSTSCRIPT = 1, 2, 3, 4, 6
NAME_TYPO_FAMILY, NAME_TYPO_STYLE = 16, 17


def rename(font, family, style):
    full = family if style == "Regular" else f"{family} {style}"
    postscript = full.replace(" ", "") if style == "Regular" else f"{family.replace(' ', '')}-{style}"
    values = {
        NAME_FAMILY: family,
        NAME_STYLE: style,
        NAME_UNIQUE: f"Tapglow stand-in: {full}",
        NAME_FULL: full,
        NAME_POSTSCRIPT: postscript,
        NAME_TYPO_FAMILY: family,
        NAME_TYPO_STYLE: style,
    }
    table = font["name"]
    # Drop every existing record of these kinds, then write fresh Windows and Mac records.
    table.names = [n for n in table.names if n.nameID not in values]
    for name_id, text in values.items():
        table.setName(text, name_id, 3, 1, 0x409)
        table.setName(text, name_id, 1, 0, 0)


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for source, family, style, filename in STANDINS:
        font = TTFont(source)
        rename(font, family, style)
        font.save(os.path.join(out, filename))


if __name__ == "__main__":
    main()
