"""The title screen's own pictures: the update notice's gift picture, the
face stickers its random doll may wear, the placeholder of a doll whose
thumbnail could not be made, the social, search and rating buttons, and the
tiles of our other games."""

import json

from svg import (Ids, blob, line, fill, smooth_closed, ellipse_path, circle_path, rect_path, star_path,
                 heart_path, document, INK, highlight)

UI_LINE = "#6d6875"
ICON = 160


def _disc(ids, color):
    return blob(ids, [circle_path(80, 80, 70)], color, line=UI_LINE, off=(6, 6), lw=4)


def notice_picture(ids):
    """A wrapped gift under falling snow, with a dress and a star sticker
    peeking out: what the update hands out."""
    W, H = 860, 560
    # the sky, with soft hills of snow inside its rounded frame (clipped to
    # it, so the frame's line shows all round)
    snow = fill(f"M0 430Q200 370 420 420T{W} 400V{H}H0Z", "#ffffff")
    out = [blob(ids, [rect_path(10, 10, W - 20, H - 20, 60)], "#e9f3ff", line=UI_LINE, off=(0, 0), lw=4,
                extra=snow)]
    for x, y, r in ((90, 90, 14), (190, 170, 10), (720, 80, 16), (780, 210, 10), (470, 120, 8), (110, 300, 9),
                    (300, 70, 8), (560, 60, 10), (770, 330, 12)):
        out.append(blob(ids, [star_path(x, y, r * 1.6, r * 0.5, 6, round_=True)], "#ffffff", line=UI_LINE, off=(2, 2), lw=3))
    # the dress behind the box
    out.append(blob(ids, ["M250 250L290 150H350L390 250L430 420H210Z"], "#ffb3c7", line=INK, off=(10, 8)))
    out.append(line("M290 150Q320 185 350 150", INK, 6))
    # the star sticker
    out.append(blob(ids, [star_path(610, 230, 90, 42, round_=True)], "#fdffb6", line=INK, off=(8, 6)))
    out.append(fill(circle_path(588, 224, 8), INK) + fill(circle_path(632, 224, 8), INK))
    out.append(line("M596 250Q610 262 624 250", INK, 5))
    # the box, its lid and the ribbon
    out.append(blob(ids, [rect_path(300, 300, 260, 200, 18)], "#cdb4db", line=INK, off=(12, 10)))
    out.append(blob(ids, [rect_path(280, 260, 300, 70, 18)], "#e4d3ee", line=INK, off=(10, 8)))
    out.append(fill(rect_path(410, 260, 40, 240), "#fb6f92", f' stroke="{INK}" stroke-width="6"'))
    out.append(blob(ids, [smooth_closed([(430, 262), (360, 200), (350, 250)]),
                          smooth_closed([(430, 262), (500, 200), (510, 250)])], "#fb6f92", line=INK, off=(6, 5)))
    out.append(fill(circle_path(430, 258, 18), "#ff8fab", f' stroke="{INK}" stroke-width="6"'))
    out.append(highlight(rect_path(316, 314, 60, 14, 7)))
    return document(W, H, "".join(out))


# Face stickers on the doll rig (1024 x 2048): cheeks at y 720, x 390 / 634.
def deco_hearts(ids):
    body = "".join(blob(ids, [heart_path(x, 728, 38)], "#ff8fab", line="#c2455e", off=(4, 3), lw=4) for x in (380, 644))
    return document(1024, 2048, body)


def deco_stars(ids):
    body = "".join(blob(ids, [star_path(x, 722, 34, 15, round_=True)], "#ffd166", line="#b07a1e", off=(4, 3), lw=4)
                   for x in (384, 640))
    return document(1024, 2048, body)


def deco_blush(ids):
    body = "".join(fill(ellipse_path(x, 740, 52, 26), "#ff8fab", ' opacity="0.55"') for x in (384, 640))
    body += "".join(fill(star_path(x, 700, 14, 5, 4, round_=False), "#ffffff", ' opacity="0.9"') for x in (430, 600))
    return document(1024, 2048, body)


def placeholder(ids):
    """A doll's outline in a soft frame: shown when its picture could not be made."""
    out = [blob(ids, [rect_path(40, 40, 432, 432, 80)], "#f1e8f5", line=UI_LINE, off=(8, 8), lw=5)]
    out.append(fill(circle_path(256, 190, 78), "#d8cfe0"))
    out.append(fill("M150 430Q150 290 256 290Q362 290 362 430Z", "#d8cfe0"))
    out.append(fill(circle_path(226, 188, 10), "#f1e8f5") + fill(circle_path(286, 188, 10), "#f1e8f5"))
    return document(512, 512, "".join(out))


def glyph(ids, name):
    g = {
        # the folded social button: a heart with a little hash mark
        "sns": lambda: blob(ids, [heart_path(80, 86, 44)], "#ffffff", line=UI_LINE, lw=4) + line("M66 66V104M88 66V104M56 78H98M56 94H98", "#fb6f92", 6),
        # photo sharing: a rounded camera with a lens
        "photo": lambda: blob(ids, [rect_path(34, 50, 92, 70, 18)], "#ffffff", line=UI_LINE, lw=4) + blob(ids, [circle_path(80, 85, 20)], "#ffd6e0", line=UI_LINE, lw=4) + fill(circle_path(110, 62, 6), "#fb6f92"),
        # micro-blogging: a speech bubble holding a hash mark
        "microblog": lambda: blob(ids, [ellipse_path(80, 76, 48, 36), "M60 100L50 126L86 108Z"], "#ffffff", line=UI_LINE, lw=4) + line("M70 58V94M90 58V94M58 70H102M58 84H102", "#6d9ee0", 6),
        # our news page: a little megaphone
        "news": lambda: blob(ids, ["M42 70H62L108 44V116L62 92H42Z"], "#ffffff", line=UI_LINE, lw=4) + blob(ids, [rect_path(60, 92, 16, 30, 6)], "#ffffff", line=UI_LINE, lw=4) + line("M118 64Q130 80 118 96", "#fb6f92", 6),
        "rate": lambda: blob(ids, [star_path(80, 84, 50, 22, round_=True)], "#ffd166", line=UI_LINE, lw=4) + highlight(circle_path(66, 70, 6), 0.9),
    }
    return g[name]()


SOCIAL = {"sns": "#ffd6e0", "photo": "#ffe5ec", "microblog": "#e9f3ff", "news": "#f1e8f5", "rate": "#fff8e6"}


def promo(ids, kind):
    """A tile of another of our games (256 x 256)."""
    bgs = {"pets": "#caffbf", "cakes": "#ffd6a5", "garden": "#bde0fe", "knit": "#ffd6e0"}
    out = [blob(ids, [rect_path(12, 12, 232, 232, 44)], bgs[kind], line=UI_LINE, off=(8, 8), lw=5)]
    if kind == "pets":  # a round puppy face
        out.append(blob(ids, [ellipse_path(80, 110, 30, 46), ellipse_path(176, 110, 30, 46)], "#b5838d", line=INK, off=(4, 4)))
        out.append(blob(ids, [circle_path(128, 136, 66)], "#ffd6a5", line=INK, off=(8, 6)))
        out.append(fill(circle_path(104, 126, 9), INK) + fill(circle_path(152, 126, 9), INK) + fill(ellipse_path(128, 152, 12, 9), INK))
        out.append(line("M116 170Q128 180 140 170", INK, 5))
    elif kind == "cakes":  # a slice of strawberry cake
        out.append(blob(ids, ["M56 190L200 190L200 130L56 100Z"], "#fff1e8", line=INK, off=(8, 6)))
        out.append(fill("M56 140L200 160V172L56 150Z", "#ff8fab"))
        out.append(blob(ids, ["M56 100L200 130L172 96Z"], "#ffffff", line=INK, off=(4, 4)))
        out.append(blob(ids, [heart_path(150, 86, 24)], "#fb6f92", line=INK, off=(3, 3)))
    elif kind == "garden":  # a flower with a star heart
        out.append(line("M128 150V214", "#4f9d69", 12))
        for i in range(6):
            import math
            a = math.radians(60 * i)
            out.append(blob(ids, [circle_path(128 + 42 * math.cos(a), 110 + 42 * math.sin(a), 30)], "#ffffff", line=INK, off=(3, 3)))
        out.append(blob(ids, [star_path(128, 112, 34, 16, round_=True)], "#ffd166", line=INK, off=(3, 3)))
    else:  # a ball of yarn with its needles
        out.append(line("M70 70L150 170M186 70L106 170", "#b5838d", 10))
        out.append(blob(ids, [circle_path(128, 140, 62)], "#cdb4db", line=INK, off=(8, 6)))
        out.append(line("M84 112Q128 150 170 112M76 146Q128 186 180 146M96 186Q128 120 160 92", "#9d7fb3", 6))
    return document(256, 256, "".join(out))


PROMOS = ["pets", "cakes", "garden", "knit"]


def write(w):
    w.put("art/Title/update_notice.svg", notice_picture(Ids("un")))
    w.put("art/Title/thumbnail_placeholder.svg", placeholder(Ids("ph")))
    w.put("art/Title/thumbnail_placeholder.art.json", json.dumps({"trim": False}) + "\n")
    for name, fn in (("hearts", deco_hearts), ("stars", deco_stars), ("blush", deco_blush)):
        w.put(f"art/Title/deco/face_{name}.svg", fn(Ids(f"fd{name}")))
    for i, (name, col) in enumerate(SOCIAL.items()):
        ids = Ids(f"so{i}_")
        w.put(f"art/Title/Button/{name}.svg", document(ICON, ICON, _disc(ids, col) + glyph(ids, name)))
    for i, kind in enumerate(PROMOS):
        w.put(f"art/Title/promo_{kind}.svg", promo(Ids(f"pr{i}_"), kind))
