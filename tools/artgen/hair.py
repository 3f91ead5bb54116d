"""Hairstyles. The main picture is dyed, so it is drawn in white and greys;
the extra layer holds what must keep its own colours over any dye: the
shine and, for some styles, ribbons and ties.

Back hair is part of the main picture but masked out wherever the head and
body are, so it reads as lying behind them although the whole picture sorts
above the face and clothes."""

import rig
from svg import (blob, line, sym, smooth_closed, ellipse_path, circle_path, mirror_x,
                 highlight, TINT_BASE, TINT_SHADE, TINT_LINE, TINT_DEEP, INK, shade)

CX = 512


def tb(ids, shapes, off=(16, 12), extra=""):
    return blob(ids, shapes, TINT_BASE, TINT_SHADE, TINT_LINE, off=off, extra=extra)


def behind_body(ids, content):
    mid = ids("hm")
    head = "".join(f'<path d="{d}"/>' for d in rig.head_mask_shapes())
    body = "".join(f'<path d="{d}"/>' for d in rig.body_mask_shapes())
    mask = (f'<mask id="{mid}" maskUnits="userSpaceOnUse" x="0" y="0" width="1024" height="2048">'
            f'<rect width="1024" height="2048" fill="#fff"/>'
            f'<g fill="#000" stroke="#000" stroke-width="6">{head}</g>'
            f'<g fill="#000" stroke="#000" stroke-width="22" stroke-linejoin="round">{body}</g></mask>')
    return mask + f'<g mask="url(#{mid})">{content}</g>'


# The hair's outer line over the skull (right half, offsets from x = 512).
CAP_OUTER = [(0, 96), (196, 126), (318, 222), (372, 380), (382, 560)]


def fringe_points(style):
    """The lower edge of the front hair, from the right temple to the left."""
    if style == "straight":
        tips = [(350, 600, "c"), (322, 470), (292, 496, "c"), (246, 456), (196, 500, "c"), (140, 462),
                (80, 498, "c"), (20, 462), (-40, 500, "c"), (-100, 462), (-160, 498, "c"), (-216, 458),
                (-270, 496, "c"), (-320, 466), (-350, 600, "c")]
    elif style == "swept":
        tips = [(350, 600, "c"), (330, 470), (286, 520, "c"), (236, 420), (160, 470, "c"), (100, 360),
                (10, 410, "c"), (-60, 318), (-160, 350, "c"), (-230, 290), (-300, 330), (-340, 440), (-350, 600, "c")]
    elif style == "parted":
        tips = [(352, 610, "c"), (338, 500), (290, 410), (200, 340), (90, 292), (0, 270, "c"),
                (-90, 292), (-200, 340), (-290, 410), (-338, 500), (-352, 610, "c")]
    elif style == "choppy":
        tips = [(350, 600, "c"), (318, 450), (290, 520, "c"), (230, 420), (170, 490, "c"), (110, 410),
                (40, 470, "c"), (-20, 400), (-90, 480, "c"), (-150, 410), (-220, 500, "c"), (-280, 430),
                (-320, 520, "c"), (-340, 450), (-350, 600, "c")]
    elif style == "curtain":
        tips = [(352, 640, "c"), (334, 500), (270, 420), (150, 370), (40, 360), (0, 300, "c"),
                (-40, 360), (-150, 370), (-270, 420), (-334, 500), (-352, 640, "c")]
    elif style == "blunt":
        # a straight-cut fringe across the brows
        tips = [(350, 600, "c"), (344, 476, "c"), (240, 470), (120, 474), (0, 470), (-120, 474), (-240, 470),
                (-344, 476, "c"), (-350, 600, "c")]
    elif style == "spiky":
        tips = [(350, 560, "c"), (320, 380), (280, 470, "c"), (220, 330), (160, 450, "c"), (90, 300),
                (30, 430, "c"), (-40, 290), (-100, 430, "c"), (-170, 320), (-230, 450, "c"), (-290, 360),
                (-330, 470, "c"), (-350, 560, "c")]
    elif style == "side":
        # one long sweep from the left temple down over the right brow
        tips = [(352, 640, "c"), (340, 520), (300, 560, "c"), (250, 470), (120, 420), (-20, 370), (-160, 320),
                (-280, 300), (-340, 380), (-352, 600, "c")]
    elif style == "short":
        tips = [(350, 560, "c"), (330, 400), (260, 360, "c"), (180, 330), (90, 360, "c"), (0, 320),
                (-90, 358, "c"), (-180, 326), (-260, 360, "c"), (-330, 400), (-350, 560, "c")]
    else:
        raise ValueError(style)
    return [(CX + p[0], p[1]) + tuple(p[2:]) for p in tips]


def front(ids, fringe, outer_bump=0, strands=True):
    outer = [(CX + x + (outer_bump if x else 0), y) for x, y in CAP_OUTER]
    right = outer[1:]
    left = [(2 * CX - x, y) for x, y in reversed(right)]
    pts = [left[-1]] if False else []
    # up the left side, over the top, down the right, then along the fringe back
    pts = left + [(CX, 96)] + right
    shape_pts = pts[:-1] + fringe_points(fringe)[0:1] + fringe_points(fringe)[1:-1] + [fringe_points(fringe)[-1]]
    d = smooth_closed(shape_pts)
    extra = ""
    if strands:
        extra = (line("M512 130Q470 260 430 420", TINT_DEEP, 5) + line("M620 150Q640 280 640 400", TINT_DEEP, 5)
                 + line("M380 200Q330 300 320 420", TINT_DEEP, 5) + line("M700 230Q730 320 740 440", TINT_DEEP, 5))
    return d, extra


def side_locks(length, spread=0):
    """Locks in front of the ears, hanging beside the cheeks."""
    if length <= 0:
        return []
    r = [(876 + spread, 470), (900 + spread, 640), (888 + spread, length - 90),
         (852 + spread, length, "c"), (826, length - 130), (814, 620), (818, 470)]
    return [smooth_closed(r), smooth_closed(mirror_x(r))]


def shine(ids, extra=""):
    """The untinted extra layer: a soft ring of light on the crown."""
    d1 = smooth_closed([(330, 270), (400, 226), (440, 250), (372, 300), (322, 318)])
    d2 = smooth_closed([(470, 214), (540, 206), (560, 232), (490, 244)])
    d3 = smooth_closed([(612, 222), (690, 250), (724, 292), (700, 300), (640, 262)])
    return highlight(d1) + highlight(d2) + highlight(d3, 0.55) + extra


def ribbon(cx, cy, color, s=1.0, ids=None):
    """A small bow in its own colours."""
    from svg import blob as _b
    l = smooth_closed([(cx, cy), (cx - 70 * s, cy - 46 * s), (cx - 84 * s, cy + 40 * s)])
    r = smooth_closed([(cx, cy), (cx + 70 * s, cy - 46 * s), (cx + 84 * s, cy + 40 * s)])
    k = circle_path(cx, cy, 20 * s)
    return _b(ids, [l, r], color, off=(8, 6)) + _b(ids, [k], shade(color, 0.08), off=(4, 3))


BACKS = {
    "none": [],
    "short": [sym([(0, 110), (240, 150), (372, 330), (396, 560), (380, 760), (340, 860, "c"), (0, 880)])],
    "bob": [sym([(0, 90), (240, 120), (380, 280), (420, 540), (420, 780), (396, 940, "c"), (300, 960),
                 (200, 950, "c"), (0, 940)])],
    "long": [sym([(0, 90), (240, 120), (384, 290), (424, 560), (420, 900), (412, 1180), (392, 1360, "c"),
                  (320, 1320), (250, 1370, "c"), (120, 1330), (0, 1350)])],
    "wavy": [sym([(0, 90), (240, 120), (384, 290), (430, 560), (400, 760), (440, 960), (404, 1150),
                  (440, 1300), (380, 1400, "c"), (300, 1340), (220, 1400, "c"), (0, 1360)])],
    "pixie": [sym([(0, 100), (230, 130), (360, 300), (386, 520), (372, 690), (336, 760, "c"), (0, 760)])],
    # long and straight, falling in over the shoulders to a blunt cut close
    # beside the arms: a full-width straight slab read as a board behind the doll
    "hime": [sym([(0, 90), (240, 120), (384, 290), (412, 560), (404, 800), (330, 980), (290, 1100),
                  (282, 1200, "c"), (200, 1190), (0, 1190)])],
    "layered": [sym([(0, 90), (240, 120), (384, 290), (430, 540), (440, 720), (476, 830, "c"), (430, 860),
                     (456, 980, "c"), (404, 1010), (412, 1120, "c"), (300, 1080), (200, 1130, "c"), (0, 1100)])],
    "curly": [sym([(0, 82), (150, 90), (260, 116), (350, 180), (420, 280), (460, 400), (470, 520), (490, 640),
                   (470, 760), (490, 880), (450, 990), (380, 1040), (280, 1020), (0, 1000)], tension=1.2)],
}


def tails(kind):
    """Tails and buns: back pieces that show beside or above the head."""
    if kind == "twintails":
        r = [(850, 300), (930, 330), (990, 520), (980, 800), (940, 1060), (900, 1200, "c"),
             (880, 1050), (900, 800), (880, 560), (820, 420)]
        return [smooth_closed(r), smooth_closed(mirror_x(r))]
    if kind == "lowtails":
        r = [(840, 760), (920, 800), (950, 980), (920, 1220), (860, 1420, "c"), (850, 1200), (860, 1000), (820, 860)]
        return [smooth_closed(r), smooth_closed(mirror_x(r))]
    if kind == "buns":
        return [circle_path(290, 196, 108), circle_path(734, 196, 108)]
    if kind == "puffs":
        return [circle_path(210, 230, 150), circle_path(814, 230, 150)]
    if kind == "sidetail":
        return [smooth_closed([(820, 260), (940, 300), (1000, 480), (990, 760), (950, 1000), (900, 1120, "c"),
                               (890, 900), (910, 640), (860, 420)])]
    if kind == "hightail":
        # tied high on the right and falling outwards, clear of the banner
        return [smooth_closed([(690, 170), (800, 110), (930, 150), (1000, 300), (990, 520), (940, 700, "c"),
                               (900, 540), (900, 360), (840, 240)])]
    return []


def braids():
    out = []
    for side in (1, -1):
        x0 = 512 + side * 300
        for i in range(7):
            y = 820 + i * 70
            w = 48 - i * 2
            out.append(ellipse_path(x0 + side * (i * 3), y, w, 44))
    return out


STYLES = [
    # key, back, fringe, side-lock length, tails, extra-layer ornament
    ("hair_01", "bob", "straight", 860, None, None),
    ("hair_02", "hime", "blunt", 880, None, None),
    ("hair_03", "short", "straight", 780, "twintails", ("ribbon", "#ff8fab", [(850, 330), (174, 330)])),
    ("hair_04", "pixie", "spiky", 0, None, None),
    ("hair_05", "short", "choppy", 760, "buns", ("band", "#a2d2ff", [(290, 296), (734, 296)])),
    ("hair_06", "short", "curtain", 0, "braids", ("tie", "#ffadad", [(812, 1290), (212, 1290)])),
    ("hair_07", "wavy", "swept", 900, None, None),
    ("hair_08", "bob", "straight", 800, "sidetail", ("ribbon", "#cdb4db", [(870, 300)])),
    ("hair_09", "none", "choppy", 0, None, None),
    ("hair_10", "curly", "parted", 0, None, None),
    ("hair_11", "layered", "side", 0, None, None),
    ("hair_12", "short", "short", 0, "puffs", ("band", "#ffd6a5", [(300, 330), (724, 330)])),
    ("hair_13", "bob", "parted", 820, None, ("clip", "#fb6f92", [(720, 330)])),
    ("hair_14", "short", "curtain", 820, "lowtails", ("tie", "#caffbf", [(880, 820), (144, 820)])),
    ("hair_15", "long", "swept", 700, None, ("ahoge", None, [])),
    ("hair_16", "bob", "straight", 760, "hightail", ("band", "#ff8fab", [(770, 170)])),
]


def ornament(ids, recipe):
    if recipe is None:
        return ""
    kind, color, spots = recipe
    out = []
    for (x, y) in spots:
        if kind == "ribbon":
            out.append(ribbon(x, y, color, 0.9, ids))
        elif kind == "band":
            out.append(blob(ids, [ellipse_path(x, y, 46, 20)], color, off=(4, 4)))
        elif kind == "tie":
            out.append(blob(ids, [ellipse_path(x, y, 34, 22)], color, off=(4, 4)))
        elif kind == "clip":
            from svg import star_path
            out.append(blob(ids, [star_path(x, y, 46, 22, round_=True)], color, off=(5, 4)))
    return "".join(out)


def make(ids, style):
    key, back, fringe, locks, tail, orn = style
    parts = []
    back_shapes = list(BACKS[back])
    if tail and tail != "braids":
        back_shapes += tails(tail)
    if back_shapes:
        parts.append(behind_body(ids, tb(ids, back_shapes, off=(18, 14))))
    if tail == "braids":
        parts.append(tb(ids, braids(), off=(8, 8)))
    locks_d = side_locks(locks)
    if locks_d:
        parts.append(tb(ids, locks_d, off=(10, 8)))
    d, strands = front(ids, fringe)
    if fringe == "short" or key == "hair_09":
        spikes = [(CX + p[0], p[1]) for p in [(0, 40), (60, 110), (140, 60), (180, 130), (280, 110), (290, 190)]]
        if key == "hair_09":
            parts.append(tb(ids, [smooth_closed([(330, 190), (360, 96), (420, 160), (500, 84), (560, 150), (650, 90),
                                                 (680, 170), (780, 122), (740, 240)])], off=(8, 8)))
        del spikes
    parts.append(tb(ids, [d], off=(18, 16), extra=strands))
    if orn and orn[0] == "ahoge":
        parts.append(tb(ids, [smooth_closed([(500, 120), (476, 96), (540, 84), (600, 100), (560, 104), (530, 120)])], off=(6, 4)))
    main = "".join(parts)
    sub = shine(ids) + ornament(ids, orn)
    return main, sub
