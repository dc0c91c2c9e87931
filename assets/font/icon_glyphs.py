"""Outlines of the stand-in icon font, one function per icon the program shows.

The test prefix installs this font under the Windows icon font's family name (scripts/make-icon-font.py),
so that the settings window, the tray menu and the control sheet show recognisable line icons rather
than one shape for all. Every icon is drawn on a 100 x 100 grid with y pointing down, like the key
symbols (glyphs.py): thin strokes of about a pixel at 16 pixels, rounded ends, live area 8 to 92.
ICONS maps each code point to its drawing; a code point that is not listed keeps the plain ring.
"""
import math

from shapely.affinity import rotate, scale, translate
from shapely.geometry import LineString, Polygon, box
from shapely.ops import unary_union

from glyphs import arc_points, disc, line, mirror_x, mirror_y, rrect

S = 6.5  # the stroke: a pixel at the usual 16 pixels
CAPTION = 10.0  # the caption buttons' glyphs are drawn at 10 pixels, where a pixel is a tenth of the em


# Drawing helpers ---------------------------------------------------------------------------------

def union(*shapes):
    return unary_union([s for s in shapes if s is not None])


def stroke(*points, width=S, cap="round", join="round"):
    return line(points, width, cap, join)


def closed(*points, width=S, join="round"):
    """The outline of a polygon, the stroke centred on its edge."""
    shape = Polygon(points)
    style = {"round": 1, "mitre": 2}[join]
    return shape.buffer(width / 2, join_style=style, mitre_limit=4.0).difference(
        shape.buffer(-width / 2, join_style=style, mitre_limit=4.0))


def frame(x, y, w, h, r=0.0, width=S):
    """The outline of a rectangle whose edges lie on x, y, x + w and y + h."""
    outer = rrect(x - width / 2, y - width / 2, w + width, h + width, r + width / 2 if r else 0)
    inner = rrect(x + width / 2, y + width / 2, w - width, h - width, max(r - width / 2, 0))
    return outer.difference(inner)


def circle(cx, cy, r, width=S):
    return disc(cx, cy, r + width / 2).difference(disc(cx, cy, r - width / 2))


def bow(cx, cy, r, start, end, width=S):
    """An arc; angles in degrees, growing clockwise on screen, 0 pointing right."""
    return line(arc_points(cx, cy, r, start, end), width, "round")


def dot(cx, cy, r=S * 0.8):
    return disc(cx, cy, r)


def solid(*points):
    return Polygon(points)


def cut(shape, *holes, gap=S * 0.8):
    """The shape with room cleared around the holes, so that a badge stands free of it."""
    return shape.difference(union(*holes).convex_hull.buffer(gap))


def badge(base, mark):
    return union(cut(base, mark), mark)


def slashed(shape):
    bar = stroke((12, 12), (88, 88))
    return union(cut(shape, bar, gap=S * 0.6), bar)


def spin(shape, degrees):
    return rotate(shape, degrees, origin=(50, 50))


def place(shape, dx, dy, factor=1.0):
    """The shape scaled about the centre of the grid, then moved."""
    return translate(scale(shape, factor, factor, origin=(50, 50)), dx, dy)


def chevron(cx, cy, half, depth, direction, width=S):
    """A V whose point shows the direction: "down", "up", "left" or "right"."""
    down = stroke((cx - half, cy - depth / 2), (cx, cy + depth / 2), (cx + half, cy - depth / 2),
                  width=width)
    turns = {"down": 0, "left": 90, "up": 180, "right": 270}
    return rotate(down, turns[direction], origin=(cx, cy))


def arrow(x1, y1, x2, y2, wing=16.0, width=S):
    """A shaft from (x1, y1) with an open head at (x2, y2)."""
    angle = math.atan2(y2 - y1, x2 - x1)
    wings = [(x2 - wing * math.cos(angle + s * math.pi / 4), y2 - wing * math.sin(angle + s * math.pi / 4))
             for s in (-1, 1)]
    return union(stroke((x1, y1), (x2, y2), width=width), stroke(wings[0], (x2, y2), wings[1], width=width))


def curved_arrow(cx, cy, r, start, end, wing=14.0, width=S):
    """An arc from start to end (degrees, clockwise as they grow) with an open head at its end."""
    points = arc_points(cx, cy, r, start, end)
    tip, before = points[-1], points[-3]
    return union(line(points, width), arrow(before[0], before[1], tip[0], tip[1], wing, width))


def star_points(cx, cy, outer, inner):
    return [(cx + (outer if i % 2 == 0 else inner) * math.cos(math.radians(-90 + 36 * i)),
             cy + (outer if i % 2 == 0 else inner) * math.sin(math.radians(-90 + 36 * i))) for i in range(10)]


# Common parts ------------------------------------------------------------------------------------

def person(cx=50, top=10, height=80):
    r = height * 0.21
    shoulders = bow(cx, top + height, height * 0.42, 180, 360)
    return union(circle(cx, top + r, r), shoulders)


def page(x=20, y=8, w=60, h=84, fold=20):
    outline = closed((x, y), (x + w - fold, y), (x + w, y + fold), (x + w, y + h), (x, y + h))
    return union(outline, stroke((x + w - fold, y), (x + w - fold, y + fold), (x + w, y + fold)))


def folder(x=8, y=18, w=84, h=66):
    tab = w * 0.38
    return closed((x, y), (x + tab, y), (x + tab + 8, y + 10), (x + w, y + 10), (x + w, y + h), (x, y + h))


def envelope(x=8, y=20, w=84, h=60):
    return union(frame(x, y, w, h, 6), stroke((x + 4, y + 4), (x + w / 2, y + h * 0.55), (x + w - 4, y + 4)))


def gear(cx=50, cy=50, r=34):
    teeth = [spin(box(cx - 7, cy - r - 8, cx + 7, cy), a).buffer(1.5) for a in range(0, 360, 45)]
    body = union(disc(cx, cy, r), *[rotate(t, 0, origin=(cx, cy)) for t in teeth])
    return union(body.difference(body.buffer(-S)), circle(cx, cy, r * 0.36))


def star(cx=50, cy=53, outer=44, filled=False):
    points = star_points(cx, cy, outer, outer * 0.45)
    return solid(*points).buffer(S / 2, join_style=1) if filled else closed(*points)


def magnifier(cx=42, cy=42, r=28):
    reach = r / math.sqrt(2)
    return union(circle(cx, cy, r), stroke((cx + reach + 2, cy + reach + 2), (90, 90), width=S * 1.2))


def clock(cx=50, cy=50, r=42):
    return union(circle(cx, cy, r), stroke((cx, cy - r * 0.6), (cx, cy), (cx + r * 0.45, cy + r * 0.25)))


def calendar(x=10, y=14, w=80, h=76):
    return union(frame(x, y, w, h, 6), stroke((x, y + 18), (x + w, y + 18)),
                 stroke((x + 22, y - 6), (x + 22, y + 6)), stroke((x + w - 22, y - 6), (x + w - 22, y + 6)))


def speaker():
    return closed((10, 38), (26, 38), (48, 18), (48, 82), (26, 62), (10, 62))


def camera(x=8, y=24, w=84, h=60):
    body = closed((x, y + 8), (x + 24, y + 8), (x + 30, y - 2), (x + w - 30, y - 2), (x + w - 24, y + 8),
                  (x + w, y + 8), (x + w, y + h), (x, y + h))
    return union(body, circle(x + w / 2, y + h / 2 + 4, 15))


def handset():
    """A receiver lying from the top left to the bottom right, its ear and mouth pieces facing in."""
    body = line(arc_points(70, 30, 50, 100, 170), 14, "round")
    ear = rotate(rrect(6, 14, 30, 20, 8), 55, origin=(21, 24))
    mouth = rotate(rrect(62, 68, 30, 20, 8), 35, origin=(77, 78))
    shape = union(body, ear, mouth).buffer(1.5)
    return shape.difference(shape.buffer(-S))


def drive(x=8, y=30, w=84, h=40):
    return union(frame(x, y, w, h, 8), dot(x + w - 16, y + h / 2, 4.5))


def tray(x=10, y=50, w=80, h=36):
    return stroke((x, y), (x, y + h), (x + w, y + h), (x + w, y))


def picture(x=8, y=16, w=84, h=68):
    hills = stroke((x + 4, y + h - 6), (x + w * 0.38, y + h * 0.45), (x + w * 0.6, y + h * 0.7),
                   (x + w * 0.75, y + h * 0.58), (x + w - 4, y + h - 10))
    return union(frame(x, y, w, h, 6), hills, circle(x + w * 0.72, y + h * 0.3, 6))


def screen(x=8, y=12, w=84, h=58):
    return union(frame(x, y, w, h, 5), stroke((50, y + h), (50, y + h + 14)), stroke((32, y + h + 16), (68, y + h + 16)))


def bubble(x=10, y=14, w=80, h=56):
    return closed((x, y), (x + w, y), (x + w, y + h), (x + 34, y + h), (x + 16, y + h + 16), (x + 18, y + h),
                  (x, y + h))


def shield(cx=50, top=8, w=70, h=84):
    half = w / 2
    return closed((cx, top), (cx + half, top + 12), (cx + half, top + h * 0.5), (cx, top + h),
                  (cx - half, top + h * 0.5), (cx - half, top + 12))


def thumb_up():
    hand = closed((36, 44), (52, 12), (58, 12), (62, 20), (58, 40), (84, 40), (90, 48), (82, 84), (36, 84))
    return union(hand, frame(10, 44, 14, 40, 3))


def signal(bars):
    parts = []
    for i in range(4):
        x, top = 12 + 22 * i, 70 - 18 * i
        shape = rrect(x, top, 12, 86 - top, 2)
        parts.append(shape if i < bars else frame(x + 2, top + 2, 8, 82 - top, 1, width=S * 0.6))
    return union(*parts)


def dashed_square(x=12, y=12, w=76, h=76, dash=12):
    edge = LineString([(x, y), (x + w, y), (x + w, y + h), (x, y + h), (x, y)])
    pieces = []
    step = edge.length / round(edge.length / (2 * dash))
    d = 0.0
    while d < edge.length - 1:
        segment = [edge.interpolate(d + t * dash / 4) for t in range(5)]
        pieces.append(line([(p.x, p.y) for p in segment], S, "flat"))
        d += step
    return union(*pieces)


def pointer(x=24, y=8, size=80):
    k = size / 80
    return closed(*[(x + px * k, y + py * k) for px, py in
                    [(0, 0), (0, 62), (15, 49), (26, 74), (36, 69), (25, 45), (45, 45)]])


def plus_badge(cx=74, cy=74, r=14):
    return union(stroke((cx - r, cy), (cx + r, cy)), stroke((cx, cy - r), (cx, cy + r)))


def minus_badge(cx=74, cy=74, r=14):
    return stroke((cx - r, cy), (cx + r, cy))


def arrow_badge(cx=74, cy=74, r=14, direction=0):
    return spin_about(arrow(cx - r, cy, cx + r, cy, 10), direction, (cx, cy))


def reply_badge(cx=74, cy=74, r=14):
    """An arrow turning back to the left."""
    return union(stroke((cx - r, cy - 5), *arc_points(cx - r + 14, cy + 9, 14, 270, 360, 8), (cx + r, cy + r)),
                 stroke((cx - r + 7, cy - 12), (cx - r, cy - 5), (cx - r + 7, cy + 2)))


def spin_about(shape, degrees, origin):
    return rotate(shape, degrees, origin=origin)


# Window and navigation -------------------------------------------------------------------------

def minimize():
    return stroke((5, 50), (95, 50), width=CAPTION, cap="flat")


def maximize():
    return frame(10, 10, 80, 80, 8, width=CAPTION)


def restore():
    front = frame(8, 30, 62, 62, 8, width=CAPTION)
    back = union(stroke((28, 12), (80, 12), width=CAPTION), bow(80, 20, 8, 270, 360, CAPTION),
                 stroke((88, 20), (88, 72), width=CAPTION))
    return union(front, back)


def close():
    return union(stroke((8, 8), (92, 92), width=CAPTION), stroke((92, 8), (8, 92), width=CAPTION))


def check():
    return stroke((10, 52), (36, 78), (90, 22))


def cancel():
    return union(stroke((16, 16), (84, 84)), stroke((84, 16), (16, 84)))


def clear():
    return union(stroke((24, 24), (76, 76)), stroke((76, 24), (24, 76)))


def plus():
    return union(stroke((10, 50), (90, 50)), stroke((50, 10), (50, 90)))


def minus():
    return stroke((10, 50), (90, 50))


def back():
    return arrow(88, 50, 12, 50, 34)


def forward():
    return arrow(12, 50, 88, 50, 34)


def up():
    return arrow(50, 88, 50, 12, 34)


def go():
    return union(circle(50, 50, 42), arrow(28, 50, 72, 50, 22))


def hamburger():
    return union(*[stroke((10, y), (90, y)) for y in (24, 50, 76)])


def more():
    return union(*[dot(x, 50, 5.5) for x in (18, 50, 82)])


# Chevrons have arms at 45 degrees, as the system's do.
def chevron_right():
    return chevron(50, 50, 32, 32, "right")


def chevron_up_medium():
    return chevron(50, 50, 36, 36, "up", width=CAPTION)


def chevron_down_medium():
    return chevron(50, 50, 36, 36, "down", width=CAPTION)


def small_chevron(direction):
    return lambda: chevron(50, 50, 30, 30, direction)


# Settings window cards ---------------------------------------------------------------------------

def cursor_arrow():
    return pointer(26, 8, 84)


def click():
    """The pointer with rays where it clicks."""
    def ray(degrees):
        c, s_ = math.cos(math.radians(degrees)), math.sin(math.radians(degrees))
        return stroke((30 + 12 * c, 30 + 12 * s_), (30 + 21 * c, 30 + 21 * s_))
    return union(pointer(36, 30, 62), *[ray(a) for a in (180, 225, 270)])


def theme():
    return union(circle(50, 50, 42), solid(*arc_points(50, 50, 42, 90, 270)))


def brush():
    handle = closed((84, 8), (92, 16), (52, 62), (38, 48))
    tip = closed((36, 52), (48, 64), (40, 80), (24, 88), (10, 90), (12, 76), (20, 60))
    return union(handle, tip)


def palette():
    outline = closed(*arc_points(50, 50, 42, 40, 330, 36), (72, 36), (60, 46), (66, 60), (82, 72))
    return union(outline, *[dot(x, y, 5) for x, y in ((30, 36), (46, 24), (28, 56), (42, 70))])


def resize():
    return union(arrow(50, 50, 12, 12, 24), arrow(50, 50, 88, 88, 24),
                 stroke((12, 12), (88, 88)))


def drop(cx=50, cy=60, r=30, apex=8):
    """A drop: a circle and the two tangents that meet at its tip."""
    spread = 90 - math.degrees(math.asin(r / (cy - apex)))
    return solid((cx, apex), *arc_points(cx, cy, r, 270 + spread, 270 + 360 - spread, 48))


def opacity():
    """A drop, half of it filled."""
    shape = drop()
    return union(closed(*shape.exterior.coords[:-1]), shape.intersection(box(50, 0, 100, 100)))


def border_width():
    return union(stroke((10, 22), (90, 22), width=3), stroke((10, 46), (90, 46), width=7),
                 stroke((10, 74), (90, 74), width=13, cap="flat"))


def animation():
    triangle = closed((44, 22), (86, 50), (44, 78))
    return union(triangle, stroke((10, 36), (28, 36)), stroke((16, 50), (32, 50)), stroke((10, 64), (28, 64)))


def keystroke_style():
    return union(frame(8, 14, 84, 62, 6), frame(46, 54, 34, 12, 3, width=S * 0.8),
                 stroke((36, 88), (64, 88)))


def exit_door():
    door = stroke((52, 30), (52, 12), (12, 12), (12, 88), (52, 88), (52, 70))
    return union(door, arrow(34, 50, 90, 50, 18))


# The toolkit's symbol table -----------------------------------------------------------------------

def account():
    return union(circle(50, 50, 42), person(50, 22, 62).intersection(disc(50, 50, 39)))


def add_friend():
    return badge(person(40, 10, 74), plus_badge())


def admin():
    return badge(person(40, 10, 74), shield(74, 56, 26, 34))


def align(where):
    widths = [80, 56, 80, 56]
    parts = []
    for i, w in enumerate(widths):
        x = {"left": 10, "center": 50 - w / 2, "right": 90 - w}[where]
        parts.append(stroke((x, 20 + 20 * i), (x + w, 20 + 20 * i)))
    return union(*parts)


def all_apps():
    rows = [union(frame(12, y, 14, 14, 2), stroke((38, y + 7), (88, y + 7))) for y in (14, 43, 72)]
    return union(*rows)


def paperclip():
    path = [(58, 34), (58, 66)] + arc_points(48, 66, 10, 0, 180, 12) + arc_points(52, 28, 14, 180, 360, 12) \
        + arc_points(52, 70, 18, 0, 180, 16)[:-1] + [(34, 40)]
    return spin(stroke(*path), 40)


def attach_camera():
    return badge(camera(6, 20, 70, 52), plus_badge(78, 78, 12))


def music_note(x=30, y=14, size=1.0):
    head_ = scale(disc(0, 0, 10), 1.3, 1.0)
    note = union(translate(rotate(head_, -20), x, y + 62 * size),
                 stroke((x + 11, y + 62 * size), (x + 11, y)),
                 stroke((x + 11, y), (x + 36, y + 14), (x + 36, y + 26)))
    return note


def audio():
    return music_note(30, 14)


def back_to_window():
    corners = [[(12, 34), (34, 34), (34, 12)], [(66, 12), (66, 34), (88, 34)],
               [(88, 66), (66, 66), (66, 88)], [(34, 88), (34, 66), (12, 66)]]
    return union(*[stroke(*c) for c in corners])


def full_screen():
    corners = [[(12, 34), (12, 12), (34, 12)], [(66, 12), (88, 12), (88, 34)],
               [(88, 66), (88, 88), (66, 88)], [(34, 88), (12, 88), (12, 66)]]
    return union(*[stroke(*c) for c in corners])


def no_entry(cx=74, cy=74, r=15):
    return union(circle(cx, cy, r), stroke((cx - r * 0.7, cy + r * 0.7), (cx + r * 0.7, cy - r * 0.7)))


def block_contact():
    return badge(person(40, 10, 74), no_entry())


def bold():
    thick = S * 1.7
    return union(stroke((28, 14), (28, 86), width=thick), stroke((28, 14), (52, 14), width=thick),
                 bow(52, 31, 17, 270, 450, thick), stroke((28, 48), (56, 48), width=thick),
                 bow(56, 67, 19, 270, 450, thick), stroke((28, 86), (56, 86), width=thick))


def ribbon(x, y, w, h):
    return closed((x, y), (x + w, y), (x + w, y + h), (x + w / 2, y + h - w * 0.45), (x, y + h))


def bookmarks():
    return union(ribbon(16, 18, 44, 72), stroke((32, 8), (76, 8), (76, 76)))


def browse_photos():
    return union(picture(8, 24, 72, 60), stroke((20, 12), (92, 12), (92, 70)))


def bullets():
    return union(*[union(dot(16, y, 5.5), stroke((32, y), (90, y))) for y in (22, 50, 78)])


def calculator():
    keys = [dot(x, y, 4.5) for x in (34, 50, 66) for y in (52, 66, 80)]
    return union(frame(18, 8, 64, 84, 6), frame(30, 20, 40, 16, 2, width=S * 0.8), *keys)


def calendar_day():
    return union(calendar(), rrect(36, 48, 28, 26, 3))


def calendar_week():
    return union(calendar(), rrect(20, 52, 60, 16, 3))


def calendar_reply():
    return badge(calendar(8, 12, 72, 68), reply_badge(74, 74))


def caption():
    return union(frame(8, 18, 84, 64, 6), stroke((22, 64), (46, 64)), stroke((56, 64), (78, 64)))


def cell_phone():
    return union(frame(26, 8, 48, 84, 8), stroke((44, 80), (56, 80)))


def letter_a(x=14, y=14, w=72, h=74, width=S):
    return union(stroke((x, y + h), (x + w / 2, y), (x + w, y + h), width=width),
                 stroke((x + w * 0.24, y + h * 0.62), (x + w * 0.76, y + h * 0.62), width=width))


def clear_selection():
    return union(dashed_square(), clear())


def closed_caption():
    c1 = bow(36, 50, 12, 45, 315)
    return union(frame(8, 20, 84, 60, 6), c1, translate(c1, 28, 0))


def pane(open_):
    return union(frame(8, 14, 84, 72, 6), stroke((36, 14), (36, 86)),
                 chevron(64, 50, 14, 10, "right" if open_ else "left"))


def comment():
    return union(bubble(), stroke((28, 34), (72, 34)), stroke((28, 52), (60, 52)))


def contact():
    return person(50, 8, 84)


def contact2():
    return union(frame(10, 8, 80, 84, 8), person(50, 24, 58).intersection(box(0, 0, 100, 88)))


def contact_info():
    return union(frame(6, 18, 88, 64, 6), person(30, 32, 40).intersection(box(0, 0, 100, 80)),
                 stroke((56, 40), (80, 40)), stroke((56, 58), (74, 58)))


def contact_presence():
    return badge(person(42, 10, 76), dot(76, 76, 12))


def copy():
    return union(frame(30, 26, 56, 66, 6), stroke((16, 70), (16, 8), (66, 8)))


def crop():
    return union(stroke((26, 8), (26, 74), (92, 74)), stroke((8, 26), (74, 26), (74, 92)))


def cut_():
    return union(circle(30, 74, 12), circle(70, 74, 12), stroke((38, 64), (72, 10)), stroke((62, 64), (28, 10)))


def delete():
    can = closed((22, 26), (78, 26), (72, 90), (28, 90))
    return union(can, stroke((10, 26), (90, 26)), stroke((38, 26), (40, 12), (60, 12), (62, 26)),
                 stroke((42, 42), (43, 74)), stroke((58, 42), (57, 74)))


def directions():
    diamond = closed((50, 6), (94, 50), (50, 94), (6, 50))
    return union(diamond, stroke((38, 66), (38, 48), (62, 48)), stroke((54, 40), (62, 48), (54, 56)))


def sync(cx=50, cy=50, r=34):
    return union(curved_arrow(cx, cy, r, 200, 330, 14), curved_arrow(cx, cy, r, 20, 150, 14))


def disable_updates():
    return slashed(sync())


def disconnect_drive():
    return badge(drive(8, 20, 76, 38), cancel_badge())


def cancel_badge(cx=74, cy=74, r=12):
    return union(stroke((cx - r, cy - r), (cx + r, cy + r)), stroke((cx + r, cy - r), (cx - r, cy + r)))


def dislike():
    return mirror_y(thumb_up())


def dock(side):
    bands = {"bottom": box(10, 62, 90, 86), "left": box(10, 14, 36, 86), "right": box(64, 14, 90, 86)}
    return union(frame(10, 14, 80, 72, 6), bands[side])


def document():
    return union(page(), *[stroke((32, y), (68, y)) for y in (46, 60, 74)])


def download():
    return union(arrow(50, 10, 50, 70, 30), stroke((14, 88), (86, 88)))


def upload():
    return union(arrow(50, 88, 50, 28, 30), stroke((14, 10), (86, 10)))


def edit():
    pencil = closed((70, 10), (90, 30), (36, 84), (12, 88), (16, 64))
    return union(pencil, stroke((60, 20), (80, 40)))


def emoji():
    return union(circle(50, 50, 42), dot(36, 40, 5), dot(64, 40, 5), bow(50, 52, 22, 30, 150))


def emoji2():
    return union(circle(50, 50, 42), bow(36, 42, 7, 200, 340), bow(64, 42, 7, 200, 340),
                 closed(*arc_points(50, 56, 20, 0, 180, 24)))


def funnel():
    return closed((10, 14), (90, 14), (58, 52), (58, 86), (42, 78), (42, 52))


def flag():
    return union(stroke((18, 92), (18, 10)), closed((18, 12), (84, 12), (70, 32), (84, 52), (18, 52)))


def font():
    small_a = union(circle(76, 72, 10), stroke((86, 60), (86, 84)))
    return union(letter_a(8, 14, 52, 72), small_a)


def font_color():
    return union(letter_a(22, 8, 56, 60), rrect(12, 80, 76, 12, 2))


def font_step(grow):
    marker = arrow(82, 40, 82, 12, 12) if grow else arrow(82, 12, 82, 40, 12)
    return union(letter_a(8, 24, 58, 66), marker)


def font_size():
    return union(letter_a(8, 12, 54, 76), letter_a(64, 48, 28, 40, S * 0.9))


def globe():
    ellipse = scale(circle(50, 50, 42, width=S * 42 / 18), 18 / 42, 1, origin=(50, 50))
    return union(circle(50, 50, 42), ellipse, stroke((8, 50), (92, 50)))


def world():
    return union(circle(50, 50, 42), stroke((50, 8), (50, 92)),
                 stroke((16, 30), (84, 30)), stroke((16, 70), (84, 70)))


def go_to_start():
    return union(*[frame(x, y, 30, 30, 4) for x in (14, 56) for y in (14, 56)])


def go_to_today():
    return union(calendar(), circle(50, 62, 12))


def hang_up():
    return place(spin(handset(), 135), 0, 8, 0.85)


def question(cx=50, cy=50, size=1.0):
    top = arc_points(cx, cy - 18 * size, 20 * size, 190, 400, 24)
    return union(stroke(*top, (cx, cy + 12 * size)), dot(cx, cy + 32 * size, 5.5))


def bcc(show):
    return badge(envelope(6, 14, 76, 56), plus_badge() if show else minus_badge())


def highlight():
    marker = closed((60, 8), (88, 36), (46, 78), (34, 66), (28, 72), (18, 62), (24, 56), (30, 50))
    return union(marker, stroke((10, 92), (90, 92)))


def home():
    return union(closed((50, 10), (90, 44), (82, 44), (82, 90), (18, 90), (18, 44), (10, 44)),
                 stroke((42, 90), (42, 64), (58, 64), (58, 90)))


def import_(all_=False):
    parts = [tray(12, 46, 76, 38), arrow(50, 8, 50, 64, 24)]
    if all_:
        parts = [tray(12, 40, 76, 34), arrow(50, 6, 50, 56, 22), stroke((12, 90), (88, 90))]
    return union(*parts)


def important():
    return union(stroke((50, 10), (50, 66), width=S * 1.3), dot(50, 86, 6))


def italic():
    return union(stroke((44, 14), (82, 14)), stroke((18, 86), (56, 86)), stroke((63, 14), (37, 86)))


def keyboard():
    keys = [rrect(x - 4, y - 4, 8, 8, 1) for x in (22, 36, 50, 64, 78) for y in (40, 54)]
    return union(frame(6, 24, 88, 56, 6), *keys, stroke((30, 68), (70, 68)))


def leave_chat():
    return badge(bubble(6, 12, 70, 52), arrow_badge(76, 78, 14))


def library():
    return union(frame(10, 16, 16, 74, 2), frame(34, 10, 16, 80, 2), spin_about(frame(56, 18, 16, 72, 2), -18, (64, 90)),
                 stroke((6, 92), (94, 92)))


def like_dislike():
    return union(place(thumb_up(), -22, -20, 0.55), place(mirror_y(thumb_up()), 22, 20, 0.55))


def chain_link(cx, cy):
    return spin_about(frame(cx - 26, cy - 12, 52, 24, 12), -45, (cx, cy))


def link():
    return union(chain_link(36, 64), chain_link(64, 36))


def list_():
    return union(*[stroke((10, y), (90, y)) for y in (18, 39, 61, 82)])


def mail_filled():
    body = rrect(8, 20, 84, 60, 6)
    return body.difference(stroke((12, 24), (50, 53), (88, 24), width=S))


def mail_forward():
    return badge(envelope(6, 14, 76, 56), arrow_badge())


def mail_reply():
    return badge(envelope(6, 14, 76, 56), reply_badge())


def mail_reply_all():
    return badge(envelope(6, 14, 76, 56), union(reply_badge(78, 76), stroke((60, 64), (53, 71), (60, 78))))


def manage_knobs():
    sliders = union(stroke((10, 30), (90, 30)), stroke((10, 70), (90, 70)))
    knobs = union(disc(34, 30, 11), disc(66, 70, 11))
    return union(sliders.difference(knobs), circle(34, 30, 8), circle(66, 70, 8))


def map_():
    return union(closed((8, 20), (36, 10), (64, 20), (92, 10), (92, 80), (64, 90), (36, 80), (8, 90)),
                 stroke((36, 10), (36, 80)), stroke((64, 20), (64, 90)))


def map_drive():
    return badge(drive(8, 20, 76, 38), plus_badge())


def map_pin():
    outline = closed(*arc_points(50, 38, 30, 150, 390, 32), (50, 92))
    return union(outline, circle(50, 38, 10))


def memo():
    note = closed((12, 12), (88, 12), (88, 66), (66, 88), (12, 88))
    return union(note, stroke((66, 88), (66, 66), (88, 66)), stroke((28, 34), (72, 34)), stroke((28, 52), (60, 52)))


def message():
    return union(bubble(), *[dot(x, 42, 5) for x in (32, 50, 68)])


def microphone():
    return union(frame(36, 8, 28, 50, 14), bow(50, 42, 28, 0, 180), stroke((50, 70), (50, 88)),
                 stroke((34, 90), (66, 90)))


def move_to_folder():
    return badge(folder(6, 14, 78, 60), arrow_badge())


def music_info():
    return badge(music_note(18, 10), union(circle(76, 76, 15), stroke((76, 74), (76, 82)), dot(76, 68, 2.8)))


def mute():
    return union(speaker(), stroke((62, 38), (86, 62)), stroke((86, 38), (62, 62)))


def new_folder():
    return badge(folder(6, 14, 78, 60), plus_badge())


def new_window():
    return badge(frame(8, 10, 70, 62, 6), plus_badge(76, 78))


def next_track():
    return union(closed((14, 20), (62, 50), (14, 80)), stroke((80, 20), (80, 80)))


def previous_track():
    return mirror_x(next_track())


def open_file():
    back_ = stroke((84, 40), (84, 28), (44, 28), (36, 18), (8, 18), (8, 84))
    front = closed((8, 84), (22, 44), (94, 44), (80, 84))
    return union(back_, front)


def open_local():
    return badge(folder(6, 14, 78, 60), arrow_badge(74, 74, 14, -45))


def open_with():
    return union(stroke((44, 14), (14, 14), (14, 86), (86, 86), (86, 56)), arrow(46, 54, 88, 12, 26))


def orientation():
    return union(frame(34, 30, 54, 32, 6), curved_arrow(50, 50, 40, 150, 250, 12))


def other_user():
    return union(person(38, 10, 74), *[dot(x, 82, 4.5) for x in (68, 80, 92)])


def page2():
    return union(page(24, 8, 64, 76), stroke((12, 30), (12, 92), (70, 92)))


def paste():
    return union(frame(16, 16, 68, 76, 6), frame(36, 8, 28, 16, 3), stroke((32, 48), (68, 48)),
                 stroke((32, 66), (58, 66)))


def pause():
    return union(frame(22, 14, 16, 72, 3), frame(62, 14, 16, 72, 3))


def people():
    back_person = person(64, 14, 56).difference(disc(42, 60, 28))
    return union(person(38, 22, 70), back_person)


def key(cx=34, cy=66):
    return union(circle(cx, cy, 18), stroke((cx + 13, cy - 13), (86, 14)), stroke((72, 28), (82, 38)),
                 stroke((62, 38), (70, 46)))


def phone_book():
    return union(frame(16, 8, 68, 84, 4), stroke((28, 8), (28, 92)), place(handset(), 6, 0, 0.46))


def pin(slash=False):
    body = closed((56, 8), (92, 44), (80, 48), (62, 66), (60, 82), (18, 40), (34, 38), (52, 20))
    shape = union(body, stroke((38, 62), (10, 90)))
    return slashed(shape) if slash else shape


def play():
    return closed((24, 12), (84, 50), (24, 88))


def post_update():
    return union(bubble(), arrow(50, 60, 50, 26, 14))


def eye(cx=50, cy=50, w=84, h=46):
    top = arc_points(cx, cy + h * 0.9, h * 1.48, 240, 300, 24)
    lid = [(cx - w / 2, cy)] + top + [(cx + w / 2, cy)]
    upper = Polygon(lid + [(cx + w / 2, cy)])
    shape = union(upper, mirror_about_y(upper, cy))
    return union(shape.difference(shape.buffer(-S)), circle(cx, cy, h * 0.26))


def mirror_about_y(shape, cy):
    return scale(shape, 1, -1, origin=(50, cy))


def preview_link():
    return badge(frame(8, 10, 70, 62, 6), place(eye(), 28, 28, 0.42))


def printer():
    body = union(frame(10, 34, 80, 38, 6), frame(28, 10, 44, 24, 2))
    return union(cut(body, box(26, 60, 74, 92), gap=0), frame(28, 60, 44, 30, 2))


def priority():
    return union(closed((50, 8), (92, 86), (8, 86)), stroke((50, 36), (50, 60)), dot(50, 72, 4.5))


def protected_document():
    lock = union(rrect(60, 64, 30, 26, 3), bow(75, 64, 9, 180, 360))
    return badge(page(14, 6, 56, 82), lock)


def read():
    return union(closed((8, 42), (50, 12), (92, 42), (92, 88), (8, 88)),
                 stroke((12, 46), (50, 70), (88, 46)))


def redo():
    return curved_arrow(46, 56, 32, 150, 360, 16)


def undo():
    return mirror_x(redo())


def refresh():
    return curved_arrow(50, 52, 36, 130, 400, 16)


def remote():
    return union(frame(30, 6, 40, 88, 10), circle(50, 30, 10), dot(42, 58, 4), dot(58, 58, 4),
                 dot(42, 72, 4), dot(58, 72, 4))


def rename():
    return union(stroke((62, 24), (10, 24), (10, 76), (62, 76)), stroke((80, 24), (90, 24), (90, 76), (80, 76)),
                 stroke((71, 12), (71, 88)), stroke((62, 12), (80, 12)), stroke((62, 88), (80, 88)))


def wrench():
    jaw = disc(30, 30, 22).difference(box(22, 0, 38, 30)).difference(disc(30, 30, 10))
    shape = union(jaw, stroke((40, 40), (84, 84), width=16))
    return shape.difference(shape.buffer(-S))


def repeat(one):
    top = union(stroke((16, 62), (16, 30), (84, 30)), stroke((72, 18), (84, 30), (72, 42)))
    bottom = union(stroke((84, 38), (84, 70), (16, 70)), stroke((28, 58), (16, 70), (28, 82)))
    digit = stroke((44, 46), (52, 41), (52, 60)) if one else None
    return union(top, bottom, digit)


def report_hacked():
    return union(shield(), stroke((50, 28), (50, 58)), dot(50, 72, 4.5))


def reshare():
    return union(stroke((10, 88), *arc_points(46, 88, 36, 180, 270, 12), (88, 52)),
                 stroke((74, 38), (88, 52), (74, 66)))


def rotate_():
    return union(frame(14, 40, 48, 48, 4), curved_arrow(46, 44, 32, 200, 330, 14))


def rotate_camera():
    return union(camera(), curved_arrow(50, 58, 13, 20, 300, 8, width=S * 0.8))


def save():
    disk = closed((10, 10), (74, 10), (90, 26), (90, 90), (10, 90))
    return union(disk, frame(28, 10, 40, 24, 2), frame(24, 56, 52, 34, 2))


def save_local():
    return union(drive(8, 60, 84, 30), arrow(50, 8, 50, 50, 20))


def scan():
    corners = full_screen()
    return union(corners, stroke((8, 50), (92, 50)))


def select_all():
    return union(dashed_square(), frame(32, 32, 36, 36, 3))


def send():
    plane = closed((8, 46), (92, 10), (62, 92), (48, 58))
    return union(plane, stroke((48, 58), (92, 10)))


def set_lock_screen():
    lock = union(rrect(36, 38, 28, 20, 3), bow(50, 38, 8, 180, 360))
    return union(screen(), lock)


def set_tile():
    return union(screen(), *[rrect(x, y, 14, 12, 1) for x in (31, 55) for y in (22, 40)])


def share():
    return union(stroke((40, 22), (14, 22), (14, 86), (78, 86), (78, 60)),
                 stroke((34, 64), *arc_points(78, 64, 40, 180, 270, 12)), arrow(70, 24, 88, 24, 0),
                 stroke((78, 12), (90, 24), (78, 36)))


def shop():
    bag = closed((16, 30), (84, 30), (88, 90), (12, 90))
    return union(bag, bow(50, 32, 16, 180, 360))


def show_results():
    return badge(union(*[stroke((10, y), (76, y)) for y in (16, 36, 56)]), place(magnifier(), 30, 30, 0.42))


def shuffle():
    return union(stroke((8, 24), (30, 24), (62, 76), (84, 76)), stroke((8, 76), (30, 76), (62, 24), (84, 24)),
                 stroke((76, 14), (88, 24), (76, 34)), stroke((76, 66), (88, 76), (76, 86)))


def slide_show(stop=False):
    mark = rrect(40, 28, 20, 20, 2) if stop else closed((42, 24), (62, 38), (42, 52))
    return union(screen(8, 8, 84, 58), mark)


def sort():
    return union(arrow(30, 88, 30, 12, 20), arrow(70, 12, 70, 88, 20))


def stop():
    return frame(18, 18, 64, 64, 6)


def street():
    return union(stroke((30, 10), (8, 92)), stroke((70, 10), (92, 92)),
                 *[stroke((50, y), (50, y + 10)) for y in (14, 44, 76)])


def switch():
    return union(arrow(12, 34, 88, 34, 16), arrow(88, 66, 12, 66, 16))


def switch_apps():
    return union(frame(30, 10, 60, 48, 5), cut(frame(10, 42, 60, 48, 5), frame(30, 10, 60, 48, 5), gap=S))


def sync_folder():
    return badge(folder(6, 14, 78, 60), place(sync(), 26, 26, 0.42))


def un_sync_folder():
    return slashed(folder())


def tag():
    return union(closed((10, 10), (52, 10), (92, 52), (52, 92), (10, 52)), circle(30, 30, 6))


def target():
    return union(circle(50, 50, 40), circle(50, 50, 20), stroke((50, 4), (50, 24)), stroke((50, 76), (50, 96)),
                 stroke((4, 50), (24, 50)), stroke((76, 50), (96, 50)))


def touch_pointer():
    hand = closed(*arc_points(49, 36, 7, 180, 360, 12), (56, 58), (82, 62), (80, 92), (42, 92), (26, 72),
                  (32, 66), (42, 70))
    return union(hand, bow(49, 36, 22, 200, 340))


def trim():
    return union(frame(8, 26, 84, 48, 4), stroke((30, 12), (30, 88)), stroke((70, 12), (70, 88)))


def two_page():
    return union(stroke((50, 22), (50, 88)), closed((8, 14), (40, 14), (50, 22), (60, 14), (92, 14), (92, 80),
                                                    (60, 80), (50, 88), (40, 80), (8, 80)))


def underline():
    return union(stroke((26, 10), (26, 46), *arc_points(50, 46, 24, 180, 0, 16), (74, 10)), stroke((16, 90), (84, 90)))


def un_favorite():
    return slashed(star())


def video():
    return union(frame(6, 24, 60, 52, 6), closed((72, 42), (94, 28), (94, 72), (72, 58)))


def video_chat():
    return union(video(), person(36, 36, 34).intersection(box(0, 0, 100, 70)))


def view():
    return union(frame(8, 14, 84, 72, 6), stroke((8, 36), (92, 36)), stroke((44, 36), (44, 86)))


def view_all():
    return union(*[rrect(x, y, 20, 20, 3) for x in (10, 40, 70) for y in (10, 40, 70)])


def volume():
    return union(speaker(), bow(52, 50, 16, -50, 50), bow(52, 50, 32, -50, 50))


def web_cam():
    return union(circle(50, 40, 30), circle(50, 40, 10), stroke((50, 70), (50, 82)), stroke((26, 88), (74, 88)))


def xbox_console():
    return union(frame(6, 34, 88, 34, 6), dot(20, 51, 4), stroke((60, 51), (82, 51)))


def zoom(sign):
    marks = {"in": union(stroke((30, 42), (54, 42)), stroke((42, 30), (42, 54))),
             "out": stroke((30, 42), (54, 42)), "": union(frame(34, 34, 16, 16, 2, width=S * 0.8))}
    return union(magnifier(), marks[sign])


ICONS = {
    # Caption buttons, chevrons and marks; More and Keyboard at the newer code points the control sheet uses.
    0xE921: minimize, 0xE922: maximize, 0xE923: restore, 0xE8BB: close,
    0xE001: check, 0xE712: more, 0xE765: keyboard,
    0xE00F: chevron_right, 0xE014: chevron_up_medium, 0xE015: chevron_down_medium,
    0xE0E3: small_chevron("right"), 0xE0E4: small_chevron("up"), 0xE0E5: small_chevron("down"),
    # The settings window's cards and the tray menu.
    0xE962: cursor_arrow, 0xE2B1: theme, 0xE771: brush, 0xE2B2: resize, 0xF4A5: opacity,
    0xEDA8: border_width, 0xE790: palette, 0xE8B0: click, 0xE768: animation, 0xF26E: keystroke_style,
    0xF3B1: exit_door,
    # The symbol table.
    0xE10B: check, 0xE168: account, 0xE109: plus, 0xE1E2: add_friend, 0xE1A7: admin,
    0xE1A1: lambda: align("center"), 0xE1A2: lambda: align("left"), 0xE1A0: lambda: align("right"),
    0xE179: all_apps, 0xE16C: paperclip, 0xE12D: attach_camera, 0xE189: audio, 0xE112: back,
    0xE1D8: back_to_window, 0xE1E0: block_contact, 0xE19B: bold, 0xE12F: bookmarks, 0xE155: browse_photos,
    0xE133: bullets, 0xE1D0: calculator, 0xE163: calendar, 0xE161: calendar_day, 0xE1DB: calendar_reply,
    0xE162: calendar_week, 0xE114: camera, 0xE10A: cancel, 0xE15A: caption, 0xE1C9: cell_phone,
    0xE164: letter_a, 0xE106: clear, 0xE1C5: clear_selection, 0xE121: clock, 0xE190: closed_caption,
    0xE127: lambda: pane(False), 0xE134: comment, 0xE13D: contact, 0xE187: contact2, 0xE136: contact_info,
    0xE181: contact_presence, 0xE16F: copy, 0xE123: crop, 0xE16B: cut_, 0xE107: delete, 0xE1D1: directions,
    0xE194: disable_updates, 0xE17A: disconnect_drive, 0xE19E: dislike, 0xE147: lambda: dock("bottom"),
    0xE145: lambda: dock("left"), 0xE146: lambda: dock("right"), 0xE130: document, 0xE118: download,
    0xE104: edit, 0xE11D: emoji, 0xE170: emoji2, 0xE113: star, 0xE16E: funnel, 0xE11A: magnifier,
    0xE129: flag, 0xE188: folder, 0xE185: font, 0xE186: font_color, 0xE1C6: lambda: font_step(False),
    0xE1C7: lambda: font_step(True), 0xE1C8: font_size, 0xE111: forward, 0xE1E9: lambda: signal(4),
    0xE1D9: full_screen, 0xE700: hamburger, 0xE12B: globe, 0xE143: go, 0xE1E4: go_to_start,
    0xE184: go_to_today, 0xE137: hang_up, 0xE11B: question, 0xE16A: lambda: bcc(False), 0xE193: highlight,
    0xE10F: home, 0xE150: import_, 0xE151: lambda: import_(True), 0xE171: important, 0xE199: italic,
    0xE144: keyboard, 0xE11F: leave_chat, 0xE1D3: library, 0xE19F: thumb_up, 0xE19D: like_dislike, 0xE167: link,
    0xE14C: list_, 0xE119: envelope, 0xE135: mail_filled, 0xE120: mail_forward, 0xE172: mail_reply,
    0xE165: mail_reply_all, 0xE178: manage_knobs, 0xE1C4: map_, 0xE17B: map_drive, 0xE139: map_pin,
    0xE1D5: memo, 0xE15F: message, 0xE1D6: microphone, 0xE10C: more, 0xE19C: move_to_folder,
    0xE142: music_info, 0xE198: mute, 0xE1DA: new_folder, 0xE17C: new_window, 0xE101: next_track,
    0xE1E6: lambda: signal(1), 0xE1A5: open_file, 0xE197: open_local, 0xE126: lambda: pane(True),
    0xE17D: open_with, 0xE14F: orientation, 0xE1A6: other_user, 0xE1CE: star, 0xE132: page,
    0xE160: page2, 0xE16D: paste, 0xE103: pause, 0xE125: people, 0xE192: key, 0xE13A: handset,
    0xE1D4: phone_book, 0xE158: picture, 0xE141: pin, 0xE18A: dashed_square, 0xE102: play,
    0xE1D7: post_update, 0xE295: eye, 0xE12A: preview_link, 0xE100: previous_track, 0xE749: printer,
    0xE182: priority, 0xE131: protected_document, 0xE166: read, 0xE10D: redo, 0xE149: refresh,
    0xE148: remote, 0xE108: minus, 0xE13E: rename, 0xE15E: wrench, 0xE1CD: lambda: repeat(False),
    0xE1CC: lambda: repeat(True), 0xE1DE: report_hacked, 0xE1CA: reshare, 0xE14A: rotate_,
    0xE124: rotate_camera, 0xE105: save, 0xE159: save_local, 0xE294: scan, 0xE14E: select_all, 0xE122: send,
    0xE18C: set_lock_screen, 0xE18D: set_tile, 0xE115: gear, 0xE72D: share, 0xE14D: shop,
    0xE169: lambda: bcc(True), 0xE15C: show_results, 0xE14B: shuffle, 0xE173: slide_show,
    0xE1CF: lambda: star(filled=True), 0xE174: sort, 0xE15B: stop, 0xE191: lambda: slide_show(stop=True),
    0xE1C3: street, 0xE13C: switch, 0xE1E1: switch_apps, 0xE117: sync, 0xE1DF: sync_folder, 0xE1CB: tag,
    0xE1D2: target, 0xE1E8: lambda: signal(3), 0xE1E3: touch_pointer, 0xE12C: trim, 0xE1E7: lambda: signal(2),
    0xE11E: two_page, 0xE19A: underline, 0xE10E: undo, 0xE195: un_favorite, 0xE196: lambda: pin(slash=True),
    0xE1DD: un_sync_folder, 0xE110: up, 0xE11C: upload, 0xE116: video, 0xE13B: video_chat, 0xE18B: view,
    0xE138: view_all, 0xE15D: volume, 0xE156: web_cam, 0xE128: world, 0xE990: xbox_console,
    0xE1E5: lambda: signal(0), 0xE1A3: lambda: zoom(""), 0xE12E: lambda: zoom("in"), 0xE1A4: lambda: zoom("out"),
}
