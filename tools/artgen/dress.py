"""Draws one catalogue item: returns (main picture body, extra layer body or
None) on the doll canvas."""

import clothes
import extras
import face
import hair
import rig
from svg import (blob, line, fill, sym, smooth_closed, ellipse_path, circle_path, rect_path, mirror_x,
                 star_path, heart_path, INK, shade, highlight)


def off_icon(ids, size=256):
    """The take-off entry's picture: an empty hanger-ring with a slash."""
    c = size / 2
    return (blob(ids, [circle_path(c, c, size * 0.36)], "#ffffff", "#f1e8f5", "#b5838d", off=(6, 6))
            + line(f"M{c - size * 0.22} {c + size * 0.22}L{c + size * 0.22} {c - size * 0.22}", "#fb6f92", 18))


def pet_top(ids, t):
    body, skin_layer = clothes.top(ids, t)
    pet = t["pet"]
    ec = t["ears"]
    # the hood hangs down behind the neck; its ears show over the shoulders
    hood = blob(ids, [sym([(0, 960), (120, 950), (190, 990), (170, 1030), (0, 1020)])], shade(t["color"], 0.06), off=(6, 5))
    ears = ""
    if pet in ("cat",):
        ears = blob(ids, [smooth_closed([(360, 990), (340, 900, "c"), (420, 960)]), smooth_closed([(664, 990), (684, 900, "c"), (604, 960)])], ec, off=(4, 4))
    elif pet == "bunny":
        ears = blob(ids, [ellipse_path(380, 930, 26, 70), ellipse_path(644, 930, 26, 70)], ec, off=(4, 4),
                    extra=fill(ellipse_path(380, 940, 12, 48), "#ffb3c7") + fill(ellipse_path(644, 940, 12, 48), "#ffb3c7"))
    elif pet in ("bear", "puppy"):
        ears = blob(ids, [circle_path(370, 960, 40), circle_path(654, 960, 40)], ec, off=(4, 4))
    elif pet == "frog":
        ears = blob(ids, [circle_path(400, 950, 40), circle_path(624, 950, 40)], ec, off=(4, 4),
                    extra=fill(circle_path(400, 950, 16), INK) + fill(circle_path(624, 950, 16), INK))
    tail = ""
    if pet == "cat":
        tail = line("M660 1320Q780 1300 800 1180Q810 1120 770 1110", INK, 34) + line("M660 1320Q780 1300 800 1180Q810 1120 770 1110", t["color"], 22)
    elif pet in ("bunny", "bear"):
        tail = blob(ids, [circle_path(680, 1320, 30)], "#ffffff" if pet == "bunny" else shade(t["color"], 0.1), off=(4, 4))
    return tail + hood + ears + body, skin_layer


def xmas(ids, t):
    body, skin_layer = clothes.dress(ids, t)
    extra = ""
    hem = t.get("hem", 1600)
    flare = t.get("flare", 250)
    if t.get("trim"):
        extra += blob(ids, [sym([(0, hem - 24), (flare - 6, hem - 24, "c"), (flare + 6, hem + 20, "c"), (0, hem + 30)])], "#ffffff", off=(4, 4))
    if t.get("antlers"):
        extra += fill(circle_path(512, 1150, 24), "#e63946") + highlight(circle_path(504, 1142, 8))
    if t.get("snow"):
        for x, y in ((420, 1420), (600, 1480), (520, 1560), (460, 1360), (640, 1380)):
            extra += blob(ids, [star_path(x, y, 20, 8, 6)], "#bde0fe", off=(2, 2))
        extra += blob(ids, [sym([(0, 950), (80, 944), (110, 990), (0, 1000)])], "#e63946", off=(3, 3))
    return body + extra, skin_layer


def lumio_hat(ids, kind):
    if kind == "stars":
        return (line("M230 420Q240 150 512 130Q784 150 794 420", "#ffd166", 20)
                + blob(ids, [star_path(512, 150, 72, 32, round_=True)], "#fff3b0", off=(8, 6))
                + blob(ids, [star_path(300, 190, 54, 24, round_=True), star_path(724, 190, 54, 24, round_=True)], "#ffe680", off=(6, 5)))
    if kind == "moon":
        moon = "M650 90A140 140 0 1 0 700 320A106 106 0 1 1 650 90Z"
        return blob(ids, [moon], "#fff3b0", off=(10, 8)) + blob(ids, [star_path(380, 140, 40, 18, round_=True)], "#bde0fe", off=(4, 4))
    if kind == "antenna":
        return (line("M430 200Q396 140 344 112", INK, 10) + line("M594 200Q628 140 680 112", INK, 10)
                + blob(ids, [circle_path(344, 112, 32), circle_path(680, 112, 32)], "#fdffb6", off=(5, 5),
                       extra=highlight(circle_path(334, 102, 9)) + highlight(circle_path(670, 102, 9))))
    raise ValueError(kind)


def draw(ids, recipe):
    kind = recipe[0]
    if kind == "hair":
        return hair.make(ids, recipe[1])
    if kind == "eye":
        return face.eye(ids, recipe[1], recipe[2]), None
    if kind == "brow":
        return face.brow(recipe[1]), None
    if kind == "mouth":
        return face.mouth(ids, recipe[1]), None
    if kind == "deco":
        return face.facedeco(ids, recipe[1]), None
    if kind == "top":
        return clothes.top(ids, recipe[1])
    if kind == "dress":
        return clothes.dress(ids, recipe[1])
    if kind == "pet":
        return pet_top(ids, recipe[1])
    if kind == "xmas":
        return xmas(ids, recipe[1])
    if kind == "coat":
        return clothes.coat(ids, recipe[1])
    if kind == "pant":
        return clothes.pant(ids, recipe[1]), None
    if kind == "shoes":
        return clothes.shoes(ids, recipe[1]), None
    if kind == "onbody":
        return extras.on_body(ids, recipe[1], recipe[2]), None
    if kind == "over":
        return extras.over(ids, recipe[1], recipe[2]), None
    if kind == "wing":
        return extras.wing(ids, recipe[1]), None
    if kind == "bag":
        return extras.bag(ids, recipe[1], recipe[2]), None
    if kind == "lumiohat":
        return lumio_hat(ids, recipe[1]), None
    raise ValueError(kind)
