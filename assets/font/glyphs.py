"""Outlines of the key-symbol font, one function per glyph.

Every glyph is drawn on a 100 x 100 grid with y pointing down, the same way an icon is drawn in SVG,
from strokes and shapes that shapely merges into clean, non-overlapping outlines. The letter a glyph
is filed under is the letter the key table asks for; it has nothing to do with the letter's shape.
"""
import math

from shapely.affinity import rotate, scale, translate
from shapely.geometry import LineString, Point, Polygon, box
from shapely.ops import unary_union

W = 8.0  # the common stroke width

CAP = {"round": 1, "flat": 2, "square": 3}
JOIN = {"round": 1, "mitre": 2, "bevel": 3}


def line(points, width=W, cap="round", join="round"):
    return LineString(points).buffer(width / 2, resolution=12, cap_style=CAP[cap],
                                      join_style=JOIN[join], mitre_limit=4.0)


def disc(cx, cy, r):
    return Point(cx, cy).buffer(r, resolution=24)


def ring(cx, cy, r, width=W):
    return disc(cx, cy, r + width / 2).difference(disc(cx, cy, r - width / 2))


def rrect(x, y, w, h, r=0.0):
    if r <= 0:
        return box(x, y, x + w, y + h)
    return box(x + r, y + r, x + w - r, y + h - r).buffer(r, resolution=12)


def outline(shape, width=W):
    """The band of the given width just inside the shape's edge."""
    return shape.difference(shape.buffer(-width, resolution=12, join_style=2))


def arc_points(cx, cy, r, start, end, steps=48):
    """Points of an arc; angles in degrees, clockwise on screen (y down) as they grow."""
    return [(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a)))
            for a in (start + (end - start) * i / steps for i in range(steps + 1))]


def arc(cx, cy, r, start, end, width=W, cap="round"):
    return line(arc_points(cx, cy, r, start, end), width, cap)


def head(tip, direction, length=20.0, half_width=16.0):
    """A solid arrowhead whose point is at tip, pointing along direction (degrees)."""
    dx, dy = math.cos(math.radians(direction)), math.sin(math.radians(direction))
    bx, by = tip[0] - dx * length, tip[1] - dy * length
    return Polygon([tip, (bx - dy * half_width, by + dx * half_width),
                    (bx + dy * half_width, by - dx * half_width)])


def mirror_x(shape):
    return scale(shape, xfact=-1, yfact=1, origin=(50, 50))


def mirror_y(shape):
    return scale(shape, xfact=1, yfact=-1, origin=(50, 50))


def union(*shapes):
    return unary_union(shapes)


# Modifiers ------------------------------------------------------------------------------------

def win():
    return union(*(rrect(x, y, 34, 34, 4) for x in (13, 53) for y in (13, 53)))


def ctrl():
    return line([(18, 64), (50, 32), (82, 64)], 10, join="mitre")


def alt():
    return union(line([(10, 30), (36, 30), (64, 72), (90, 72)], cap="flat", join="mitre"),
                 line([(60, 30), (90, 30)], cap="flat"))


def hollow_up_arrow(bottom):
    return Polygon([(50, 8), (90, 48), (68, 48), (68, bottom), (32, bottom), (32, 48), (10, 48)])


def shift():
    return outline(hollow_up_arrow(90), 7)


def caps_lock():
    return union(outline(hollow_up_arrow(70), 7), rrect(32, 80, 36, 10))


# Editing and navigation ---------------------------------------------------------------------

def enter():
    return union(line([(84, 14), (84, 62), (30, 62)], cap="flat", join="mitre"),
                 head((8, 62), 180, 26, 18))


def tab():
    return union(line([(8, 50), (64, 50)], cap="flat"), head((82, 50), 0, 26, 18),
                 rrect(84, 24, 8, 52))


def esc():
    return union(arc(54, 56, 34, 250, 560),
                 line([(54, 56), (30, 32)], cap="flat"), head((14, 16), 225, 26, 15))


def solid_up_arrow():
    return union(Polygon([(50, 8), (88, 48), (12, 48)]), rrect(41, 44, 18, 48, 2))


def up():
    return solid_up_arrow()


def down():
    return rotate(solid_up_arrow(), 180, origin=(50, 50))


def left():
    return rotate(solid_up_arrow(), -90, origin=(50, 50))


def right():
    return rotate(solid_up_arrow(), 90, origin=(50, 50))


def back_space():
    body = Polygon([(6, 50), (32, 16), (94, 16), (94, 84), (32, 84)])
    cross = union(line([(48, 36), (74, 64)]), line([(74, 36), (48, 64)]))
    return union(outline(body.buffer(2, join_style=1), 7), cross)


def delete():
    return mirror_x(back_space())


def home_corner():
    corner = line([(10, 44), (10, 10), (44, 10)], 9, cap="flat", join="mitre")
    return union(corner, line([(86, 86), (40, 40)], 9, cap="round"), head((24, 24), 225, 26, 17))


def home():
    return home_corner()


def end():
    return rotate(home_corner(), 180, origin=(50, 50))


def page_up():
    page = outline(rrect(16, 6, 68, 88, 10), 7)
    chevrons = union(line([(34, 50), (50, 34), (66, 50)], 8),
                     line([(34, 70), (50, 54), (66, 70)], 8))
    return union(page, chevrons)


def page_down():
    return mirror_y(page_up())


def print_screen():
    arm = 24
    corners = [[(8, 14 + arm), (8, 14), (8 + arm, 14)], [(92 - arm, 14), (92, 14), (92, 14 + arm)],
               [(92, 86 - arm), (92, 86), (92 - arm, 86)], [(8 + arm, 86), (8, 86), (8, 86 - arm)]]
    return union(*(line(c, cap="flat", join="mitre") for c in corners), disc(50, 50, 14))


def printer():
    body = rrect(6, 34, 88, 40, 8).difference(box(22, 58, 78, 95))
    paper_out = outline(box(26, 58, 74, 92), 7)
    paper_in = outline(box(26, 8, 74, 40), 7).difference(box(20, 34, 80, 60))
    return union(body, paper_out, paper_in)


def apps():
    frame = outline(rrect(10, 12, 80, 76, 12), 7)
    rows = union(*(line([(30, y), (70, y)], 7) for y in (35, 50, 65)))
    return union(frame, rows)


def num_lock():
    keys = [rrect(x, y, 20, 18, 3) for x in (12, 40, 68) for y in (6, 29, 52)]
    keys += [rrect(12, 75, 48, 18, 3), rrect(68, 75, 20, 18, 3)]
    return union(*keys)


def scroll_lock():
    frame = outline(rrect(20, 4, 60, 92, 14), 7)
    arrows = union(head((50, 18), 270, 15, 13), head((50, 82), 90, 15, 13), rrect(46, 30, 8, 40))
    return union(frame, arrows)


def help_():
    question = union(line(arc_points(50, 38, 14, 190, 400) + [(50, 62)], 9),
                     disc(50, 77, 6))
    return union(ring(50, 50, 43, 7), question)


# Volume and media ---------------------------------------------------------------------------

def speaker():
    return Polygon([(6, 36), (24, 36), (46, 14), (46, 86), (24, 64), (6, 64)]).buffer(
        1.5, join_style=1)


def mute():
    return union(speaker(), line([(62, 36), (90, 64)]), line([(90, 36), (62, 64)]))


def volume_down():
    return union(speaker(), arc(50, 50, 20, -50, 50))


def volume_up():
    return union(speaker(), arc(50, 50, 20, -50, 50), arc(50, 50, 38, -48, 48))


def next_track():
    return union(Polygon([(6, 22), (38, 50), (6, 78)]), Polygon([(38, 22), (70, 50), (38, 78)]),
                 rrect(76, 22, 12, 56))


def previous_track():
    return mirror_x(next_track())


def play_pause():
    return union(Polygon([(6, 20), (48, 50), (6, 80)]), rrect(58, 20, 12, 60), rrect(80, 20, 12, 60))


def stop():
    return rrect(18, 18, 64, 64, 6)


# Browser and launch keys --------------------------------------------------------------------

def browser_back():
    arrow = union(line([(28, 50), (72, 50)]), line([(46, 31), (27, 50), (46, 69)], join="mitre"))
    return union(ring(50, 50, 43, 7), arrow)


def browser_forward():
    return mirror_x(browser_back())


def refresh():
    return union(arc(50, 52, 34, -80, 210, cap="flat"), head((48, 14), 0, 24, 16))


def search():
    return union(ring(40, 40, 26, 9), line([(60, 60), (88, 88)], 13))


def favorites():
    points = []
    for i in range(10):
        r = 46 if i % 2 == 0 else 19
        a = math.radians(-90 + i * 36)
        points.append((50 + r * math.cos(a), 54 + r * math.sin(a)))
    return Polygon(points).buffer(2, join_style=1)


def browser_home():
    roof = line([(8, 50), (50, 12), (92, 50)], 9, join="mitre")
    walls = line([(22, 44), (22, 88), (78, 88), (78, 44)], 8, cap="flat", join="mitre")
    return union(roof, walls, rrect(42, 60, 16, 28))


def launch_app():
    return union(outline(rrect(6, 14, 88, 72, 8), 7), rrect(6, 14, 88, 18, 8).union(box(6, 24, 94, 32)))


def mail():
    return union(outline(rrect(6, 18, 88, 64, 6), 7),
                 line([(12, 26), (50, 56), (88, 26)], 7, join="round"))


def media():
    note_head = scale(Point(0, 0).buffer(1, resolution=24), 13, 10)
    heads = union(translate(rotate(note_head, -20), 27, 78), translate(rotate(note_head, -20), 71, 68))
    stems = union(rrect(34, 22, 7, 56), rrect(78, 12, 7, 56))
    beam = Polygon([(34, 20), (85, 8), (85, 24), (34, 36)])
    return union(heads, stems, beam)


# Mouse buttons ------------------------------------------------------------------------------

def mouse_body():
    return rrect(20, 4, 60, 92, 30)


def mouse(filled):
    body = mouse_body()
    parts = [outline(body, 7), line([(50, 4), (50, 42)], 6, cap="flat"),
             line([(20, 42), (80, 42)], 6, cap="flat")]
    if filled == "wheel":
        parts.append(rrect(44, 14, 12, 22, 6))
    else:
        half = box(0, 0, 50, 42) if filled == "left" else box(50, 0, 100, 42)
        parts.append(body.intersection(half))
    return union(*parts)


# The letters the key table and the modifier and mouse rows use ----------------------------------

GLYPHS = {
    "A": win, "B": ctrl, "C": alt, "D": shift,
    "E": enter, "F": caps_lock, "G": tab, "H": esc,
    "I": down, "J": up, "K": left, "L": right,
    "M": back_space, "N": num_lock, "O": scroll_lock, "P": home, "Q": end, "R": delete,
    "S": page_up, "T": page_down, "U": print_screen, "V": printer, "W": apps,
    "X": mute, "Y": volume_down, "Z": volume_up,
    "a": next_track, "b": play_pause, "c": previous_track, "d": stop,
    "e": browser_back, "f": browser_forward, "g": favorites, "h": refresh, "i": search,
    "j": browser_home, "k": launch_app, "l": mail, "m": media, "p": help_,
    "q": lambda: mouse("left"), "r": lambda: mouse("wheel"), "s": lambda: mouse("right"),
}
