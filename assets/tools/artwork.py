"""Drawing helpers shared by the thumbnail generator and the artwork sheet.

SVG is rasterised with rsvg-convert (librsvg2-bin); key bars are composed with PIL the way the
program lays them out: a bar of size S, caps of height S - 2 * (S div 8), each cap picture cut into a
left quarter, a stretched middle and a right quarter, the caption centred or, with a symbol, the
caption at the bottom right and the symbol at the top right.
"""
import io
import subprocess
import xml.etree.ElementTree as ET
from dataclasses import dataclass

from PIL import Image, ImageDraw, ImageFont

PLACEHOLDER = "0e6bb5"
TEXT_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"

# Key-colour presets (background, key, modifier key), in the order of the settings window's grid.
COLOR_PRESETS = [
    (0x242424, 0x9EA1A8, 0x99A6C9),
    (0x242424, 0x9EA1A8, 0xDBB584),
    (0x242424, 0x7B7B7B, 0x944BBF),
    (0x272727, 0xD7D5CA, 0x86B99B),
    (0x1F1F1F, 0xC8C8C8, 0x646464),
    (0xEAE6DF, 0xBACFC8, 0xA7967E),
    (0xEFECE3, 0xDFD3C3, 0xC6B298),
    (0xFED6CD, 0xEFBBCF, 0xC4AFD6),
]
DEFAULT_COLORS = COLOR_PRESETS[0]
DEFAULT_CURSOR_COLOR = 0xF0DF62


def rgb(color):
    return (color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF


def hex_digits(color):
    return "%02X%02X%02X" % rgb(color)


def is_light(color):
    r, g, b = rgb(color)
    return (30 * r + 59 * g + 11 * b) // 100 > 128


def rasterize(svg_text, width, height):
    png = subprocess.run(["rsvg-convert", "--width", str(width), "--height", str(height),
                          "--keep-aspect-ratio"], input=svg_text.encode("utf-8"),
                         stdout=subprocess.PIPE, check=True).stdout
    image = Image.open(io.BytesIO(png)).convert("RGBA")
    if image.size != (width, height):
        canvas = Image.new("RGBA", (width, height))
        canvas.paste(image, ((width - image.width) // 2, (height - image.height) // 2))
        image = canvas
    return image


def read_text(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


@dataclass
class KeyMetrics:
    textcolor: str = "auto"
    bgradius: int = 0
    textsize: float = 2.0
    textoffsetx: int = 0
    textoffsety: int = 0
    textmargin: int = 0


def read_metrics(svg_text):
    root = ET.fromstring(svg_text)
    element = root if root.get("id") == "svg" else root.find(".//*[@id='svg']")
    if element is None:
        return KeyMetrics()
    return KeyMetrics(element.get("textcolor", ""), int(element.get("bgradius")),
                      float(element.get("textsize")), int(element.get("textoffsetx")),
                      int(element.get("textoffsety")), int(element.get("textmargin")))


@dataclass
class Key:
    caption: str
    symbol: str = ""
    has_margin: bool = False
    symbol_only: bool = False
    is_modifier: bool = False


class KeyBar:
    """One keystroke theme drawn as a key bar at a given bar size."""

    def __init__(self, theme_path, symbol_font_path, colors=DEFAULT_COLORS):
        self.svg = read_text(theme_path)
        self.metrics = read_metrics(self.svg)
        self.symbol_font_path = symbol_font_path
        self.bg_color, self.key_color, self.modifier_color = colors
        self.caps = {}

    def cap_image(self, color, side):
        if (color, side) not in self.caps:
            svg = self.svg.replace(PLACEHOLDER, hex_digits(color))
            self.caps[(color, side)] = rasterize(svg, side, side)
        return self.caps[(color, side)]

    def text_color(self, cap_color):
        rule = self.metrics.textcolor
        if rule == "BG":
            return rgb(self.bg_color) + (255,)
        if rule == "FG":
            return rgb(cap_color) + (255,)
        return (0, 0, 0, 180) if is_light(cap_color) else (255, 255, 255, 200)

    def fonts(self, size):
        ts = self.metrics.textsize
        return {
            "key": ImageFont.truetype(TEXT_FONT, max(1, round(size / ts))),
            "half_key": ImageFont.truetype(TEXT_FONT, max(1, round(size / ts / 2))),
            "half_symbol": ImageFont.truetype(self.symbol_font_path, max(1, round(size / ts / 2.3))),
            "symbol": ImageFont.truetype(self.symbol_font_path, max(1, round(size / ts / 1.2))),
        }

    def measure(self, text, font, size):
        margin = self.metrics.textmargin
        margin = max(margin, round(margin / 2 * ((size - 40) / 15)))
        # Like the GDI+ measurement, leave a sixth of the em on each side.
        return round(font.getlength(text) + font.size / 3 + 2 * margin)

    def cap_width(self, key, height, fonts, size):
        p6 = height // 6
        if not key.symbol:
            text, font, pad = key.caption, fonts["key"], 0
        elif key.symbol_only:
            text, font, pad = key.symbol, fonts["symbol"], p6
        else:
            text, font, pad = key.caption, fonts["half_key"], p6 + (height // 3 if key.has_margin else 0)
        w = self.measure("W", font, size) + (p6 if pad > 0 else 0)
        return max(pad + self.measure(text, font, size), w)

    def draw(self, keys, size, background=True):
        d = size // 8
        h = size - 2 * d
        fonts = self.fonts(size)
        widths = [self.cap_width(k, h, fonts, size) for k in keys]
        gaps = [d // 2 if k.is_modifier else d for k in keys[:-1]]
        total = round(sum(widths) + sum(gaps))
        image = Image.new("RGBA", (total + 2 * d, size))
        radius = max(1, round(self.metrics.bgradius * size / 100)) / 2
        if background:
            outline = (0, 0, 0, 50) if is_light(self.bg_color) else (255, 255, 255, 50)
            ImageDraw.Draw(image).rounded_rectangle(
                [0, 0, image.width - 1, size - 1], radius=min(radius, size / 2),
                fill=rgb(self.bg_color) + (255,), outline=outline)
        x = d
        for i, key in enumerate(keys):
            self.draw_key(image, key, x, d, widths[i], h, fonts)
            x += widths[i] + (gaps[i] if i < len(gaps) else 0)
        return image

    def draw_key(self, image, key, left, top, width, height, fonts):
        color = self.modifier_color if key.is_modifier else self.key_color
        cap = self.cap_image(color, height)
        s = cap.width // 4
        image.alpha_composite(cap.crop((0, 0, s, height)), (left, top))
        image.alpha_composite(cap.crop((cap.width - s, 0, cap.width, height)), (left + width - s, top))
        middle = max(1, width - 2 * s)
        image.alpha_composite(cap.crop((s, 0, cap.width - s, height)).resize((middle, height),
                              Image.BICUBIC), (left + s, top))
        ox, oy = self.metrics.textoffsetx, self.metrics.textoffsety
        layer = Image.new("RGBA", image.size)
        draw = ImageDraw.Draw(layer)
        fill = self.text_color(color)
        if not key.symbol:
            draw.text((left + (width + ox) / 2, top + (height + oy) / 2), key.caption,
                      font=fonts["key"], fill=fill, anchor="mm")
        elif key.symbol_only:
            draw.text((left + (width + ox) / 2, top + 3 + (height + oy) / 2), key.symbol,
                      font=fonts["symbol"], fill=fill, anchor="mm")
        else:
            right = left + height / 6 + width - height / 3
            text_top = top + height / 7
            bottom = text_top + height - height / 5 + oy
            draw.text((right, bottom), key.caption, font=fonts["half_key"], fill=fill, anchor="rd")
            draw.text((right, text_top), key.symbol, font=fonts["half_symbol"], fill=fill, anchor="ra")
        image.alpha_composite(layer)


def rounded_tile(size, color, radius):
    tile = Image.new("RGBA", (size, size))
    ImageDraw.Draw(tile).rounded_rectangle([0, 0, size - 1, size - 1], radius=radius,
                                           fill=rgb(color) + (255,))
    return tile


def key_theme_thumbnail(theme_path, symbol_font_path, size=64):
    """The theme's cap with a letter on it, on the default bar colour filling the tile."""
    bar = KeyBar(theme_path, symbol_font_path)
    tile = rounded_tile(size, bar.bg_color, 0)
    cap = bar.draw([Key("A")], size, background=False)
    tile.alpha_composite(cap, ((size - cap.width) // 2, 0))
    return tile


def recolored_cursor(svg_text, color=DEFAULT_CURSOR_COLOR, alpha=60, glow=True):
    """The cursor theme with its three parts recoloured as the program does."""
    root = ET.fromstring(svg_text)
    opacity = {"BG": alpha / 200, "BORDER": alpha / 100, "GLOW": alpha / 200}
    for element in root.iter():
        part = element.get("id")
        if part in opacity:
            element.set("fill", "#" + hex_digits(color))
            element.set("opacity", f"{opacity[part]:g}")
            element.set("visibility", "visible" if glow or part != "GLOW" else "hidden")
    ET.register_namespace("", "http://www.w3.org/2000/svg")
    return ET.tostring(root, encoding="unicode")


def cursor_thumbnail(svg_text, size=64, background=0x3A3A3A):
    tile = rounded_tile(size, background, 0)
    tile.alpha_composite(rasterize(recolored_cursor(svg_text, alpha=80), size, size))
    return tile


def color_thumbnail(preset, size=36):
    """The background colour with a modifier cap and a key cap on it."""
    bg, key, modifier = preset
    scale = 4  # drawn large and reduced, for smooth corners
    big = size * scale
    tile = Image.new("RGBA", (big, big), rgb(bg) + (255,))
    draw = ImageDraw.Draw(tile)
    gap = big // 9
    side = (big - 3 * gap) // 2
    top = (big - side) // 2
    for left, color in ((gap, modifier), (big - gap - side, key)):
        draw.rounded_rectangle([left, top, left + side - 1, top + side - 1], radius=big // 14,
                               fill=rgb(color) + (255,))
    return tile.resize((size, size), Image.LANCZOS)


def save_png(image, path):
    image.save(path, "PNG", optimize=True)
