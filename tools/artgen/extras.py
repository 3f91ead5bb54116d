"""Accessories, wings, bags and the themed collections' special pieces."""

import rig
from svg import (blob, line, fill, sym, smooth_closed, ellipse_path, circle_path, rect_path, mirror_x,
                 heart_path, star_path, INK, shade, lighten, highlight)

CX = 512


# ---- on the body (under a coat) ------------------------------------------

def on_body(ids, kind, c):
    if kind == "pearls":
        return "".join(blob(ids, [circle_path(x, y, 13)], c, off=(3, 3)) for x, y in _arc_points(CX, 985, 92, 70, 11))
    if kind == "choker":
        return blob(ids, [rect_path(466, 950, 92, 26, 12)], c, off=(3, 3)) + blob(ids, [heart_path(CX, 990, 16)], "#ffd166", off=(2, 2))
    if kind == "pendant":
        return line("M452 975Q512 1080 572 975", "#e0b84a", 6) + blob(ids, [heart_path(CX, 1064, 26)], c, off=(3, 3))
    if kind == "scarf":
        wrap = sym([(0, 940), (90, 944), (120, 984), (100, 1022), (0, 1030)])
        tail = smooth_closed([(560, 1000), (620, 1010), (640, 1180, "c"), (590, 1190, "c"), (570, 1040)])
        return blob(ids, [tail], shade(c, 0.06), off=(5, 4)) + blob(ids, [wrap], c, off=(6, 5),
                                                                  extra="".join(fill(rect_path(380, y, 300, 12), "#ffffff", ' opacity="0.6"') for y in (960, 996)))
    if kind == "bowtie":
        l = smooth_closed([(CX, 1000), (CX - 56, 970, "c"), (CX - 56, 1030, "c")])
        r = smooth_closed([(CX, 1000), (CX + 56, 970, "c"), (CX + 56, 1030, "c")])
        return blob(ids, [l, r], c, off=(4, 3)) + blob(ids, [circle_path(CX, 1000, 14)], shade(c, 0.1), off=(2, 2))
    if kind == "belt":
        return blob(ids, [sym([(0, 1288), (146, 1288, "c"), (146, 1326, "c"), (0, 1326)])], c, off=(3, 3)) + \
            blob(ids, [rect_path(488, 1282, 48, 50, 8)], "#ffd166", off=(3, 3))
    if kind == "brooch":
        return blob(ids, [star_path(590, 1080, 30, 14, round_=True)], c, off=(3, 3))
    if kind == "bracelets":
        out = ""
        for x in (rig.HAND[0][0], rig.HAND[1][0]):
            out += blob(ids, [rect_path(x - 46, 1386, 92, 24, 12)], c, off=(3, 3))
        return out
    if kind == "tie":
        knot = smooth_closed([(490, 990), (534, 990), (526, 1020, "c"), (498, 1020, "c")])
        blade = smooth_closed([(498, 1018), (526, 1018), (546, 1200), (512, 1240, "c"), (478, 1200)])
        return blob(ids, [blade], c, off=(4, 4), extra="".join(line(f"M470 {y}L560 {y - 30}", "#ffffff", 8) for y in (1080, 1140, 1200))) + blob(ids, [knot], shade(c, 0.08), off=(2, 2))
    if kind == "gloves":
        out = ""
        for x in (rig.HAND[0][0], rig.HAND[1][0]):
            out += blob(ids, [ellipse_path(x, 1452, 50, 48), rect_path(x - 46, 1370, 92, 60, 10)], c, off=(6, 5))
        return out
    raise ValueError(kind)


def _arc_points(cx, y0, rx, ry, n):
    import math
    pts = []
    for i in range(n):
        a = math.pi * (i / (n - 1))
        pts.append((cx - rx * math.cos(a), y0 + ry * math.sin(a) - 10))
    return pts


# ---- over everything (hats, glasses, headwear) ---------------------------

def over(ids, kind, c):
    l, r = rig.EYE_X
    y = rig.EYE_Y
    if kind == "glasses":
        return (line(f"M{l - 80} {y}A80 80 0 1 0 {l + 80} {y}A80 80 0 1 0 {l - 80} {y}", c, 12)
                + line(f"M{r - 80} {y}A80 80 0 1 0 {r + 80} {y}A80 80 0 1 0 {r - 80} {y}", c, 12)
                + line(f"M{l + 80} {y - 10}Q512 {y - 36} {r - 80} {y - 10}", c, 10)
                + highlight(ellipse_path(l - 30, y - 40, 20, 10), 0.5) + highlight(ellipse_path(r - 30, y - 40, 20, 10), 0.5))
    if kind == "heartglasses":
        return (blob(ids, [heart_path(l, y + 10, 92), heart_path(r, y + 10, 92)], c, off=(6, 6),
                     extra=highlight(ellipse_path(l - 30, y - 30, 24, 12), 0.6) + highlight(ellipse_path(r - 30, y - 30, 24, 12), 0.6))
                + line(f"M{l + 80} {y - 20}Q512 {y - 44} {r - 80} {y - 20}", INK, 8))
    if kind == "beret":
        return blob(ids, [smooth_closed([(96, 340), (230, 160), (520, 88), (820, 150), (936, 330), (700, 362), (360, 362)]),
                          circle_path(560, 100, 22)], c, off=(14, 10))
    if kind == "strawhat":
        brim = ellipse_path(512, 300, 470, 110)
        crown = smooth_closed([(300, 300), (310, 150), (420, 90), (604, 90), (714, 150), (724, 300)])
        return blob(ids, [brim], c, off=(12, 10)) + blob(ids, [crown], c, off=(12, 10),
                                                          extra=fill(rect_path(280, 230, 470, 56), "#ff8fab"))
    if kind == "catears":
        band = line("M190 440Q220 150 512 120Q804 150 834 440", c, 22)
        ears = [smooth_closed([(230, 250), (244, 88, "c"), (380, 160)]), smooth_closed([(794, 250), (780, 88, "c"), (644, 160)])]
        inner = "".join(fill(p, "#ffb3c7") for p in [smooth_closed([(262, 220), (266, 120, "c"), (350, 174)]),
                                                     smooth_closed([(762, 220), (758, 120, "c"), (674, 174)])])
        return band + blob(ids, ears, c, off=(8, 6)) + inner
    if kind == "flowercrown":
        out = ""
        for i, x in enumerate(range(200, 840, 80)):
            yy = 250 - 60 * (1 - ((x - 512) / 320.0) ** 2)
            col = ["#ffb3c7", "#fdffb6", "#bde0fe", "#cdb4db"][i % 4]
            petals = [circle_path(x + 24 * dx, yy + 24 * dy, 22) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))]
            out += blob(ids, petals, col, off=(3, 3)) + fill(circle_path(x, yy, 14), "#ffd166")
        return out
    if kind == "bigbow":
        lb = smooth_closed([(512, 200), (360, 92), (320, 250)])
        rb = smooth_closed([(512, 200), (664, 92), (704, 250)])
        return blob(ids, [lb, rb], c, off=(10, 8)) + blob(ids, [circle_path(512, 200, 38)], shade(c, 0.08), off=(4, 4))
    if kind == "clips":
        return (blob(ids, [star_path(300, 330, 40, 18, round_=True)], c, off=(3, 3))
                + blob(ids, [heart_path(730, 320, 34)], "#fb6f92", off=(3, 3)))
    if kind == "halo":
        # a filled ring with a clean dark-gold line on both edges, floating
        # just over the crown
        cx, cy, rx, ry, band = 512, 122, 206, 38, 24
        ring = (ellipse_path(cx, cy, rx, ry) + ellipse_path(cx, cy, rx - band, ry - band * 0.45))
        edge = "#b8860b"
        return (fill(ring, c, ' fill-rule="evenodd"')
                + fill(ellipse_path(cx - 60, cy - ry + 8, 60, 5), "#ffffff", ' opacity="0.8"')
                + line(ellipse_path(cx, cy, rx, ry), edge, 6)
                + line(ellipse_path(cx, cy, rx - band, ry - band * 0.45), edge, 5))
    if kind == "witchhat":
        brim = ellipse_path(512, 320, 450, 86)
        cone = smooth_closed([(300, 310), (410, 190), (510, 110), (660, 86, "c"), (610, 150), (724, 310)])
        return blob(ids, [brim, cone], c, off=(12, 10), extra=fill(rect_path(300, 246, 440, 50), "#fdffb6"))
    if kind == "earmuffs":
        return (line("M170 560Q170 100 512 90Q854 100 854 560", "#6d6875", 24)
                + blob(ids, [ellipse_path(176, 600, 70, 90), ellipse_path(848, 600, 70, 90)], c, off=(10, 8)))
    if kind == "headphones":
        return (line("M170 560Q170 100 512 90Q854 100 854 560", c, 30)
                + blob(ids, [rect_path(110, 510, 120, 180, 50), rect_path(794, 510, 120, 180, 50)], c, off=(10, 8),
                       extra=fill(rect_path(150, 560, 40, 80, 18), "#ffffff", ' opacity="0.6"')))
    if kind == "crown":
        body = smooth_closed([(370, 270, "c"), (340, 120, "c"), (430, 196, "c"), (512, 90, "c"), (594, 196, "c"),
                              (684, 120, "c"), (654, 270, "c")])
        return blob(ids, [body], c, off=(8, 6), extra=fill(rect_path(350, 240, 330, 30), shade(c, 0.15))) + \
            "".join(blob(ids, [circle_path(x, 230, 14)], g, off=(2, 2)) for x, g in ((430, "#ff8fab"), (512, "#a2d2ff"), (594, "#caffbf")))
    if kind == "tiara":
        body = smooth_closed([(360, 270), (430, 200), (512, 130, "c"), (594, 200), (664, 270), (512, 240)])
        return blob(ids, [body], c, off=(6, 5)) + blob(ids, [ellipse_path(512, 200, 22, 28)], "#ff8fab", off=(3, 3))
    if kind == "santahat":
        cone = smooth_closed([(120, 350), (280, 150), (520, 90), (760, 120), (900, 250, "c"), (820, 236), (740, 214), (880, 350)])
        return (blob(ids, [cone], "#e63946", off=(12, 10))
                + blob(ids, [rect_path(90, 310, 844, 90, 45)], "#ffffff", off=(6, 5))
                + blob(ids, [circle_path(900, 260, 50)], "#ffffff", off=(5, 5)))
    raise ValueError(kind)


# ---- wings (behind everything) ------------------------------------------

def wing(ids, kind):
    ax, ay = rig.WING_ANCHOR
    if kind == "angel":
        r = [(ax + 40, ay), (ax + 220, ay - 240), (ax + 420, ay - 300), (ax + 470, ay - 160), (ax + 400, ay - 20),
             (ax + 430, ay + 60), (ax + 330, ay + 140), (ax + 340, ay + 230), (ax + 200, ay + 240), (ax + 60, ay + 120)]
        feathers = "".join(line(f"M{ax + 120 + i * 60} {ay + 40 + i * 20}Q{ax + 200 + i * 60} {ay - 40} {ax + 260 + i * 50} {ay - 150 + i * 20}", "#9aa6e0", 6) for i in range(3))
        return _pair(ids, r, "#e4e9ff", feathers)
    if kind == "fairy":
        up = [(ax + 30, ay), (ax + 200, ay - 300), (ax + 420, ay - 340), (ax + 440, ay - 200), (ax + 200, ay + 20)]
        lo = [(ax + 30, ay + 20), (ax + 300, ay + 80), (ax + 340, ay + 260), (ax + 200, ay + 280), (ax + 60, ay + 100)]
        return _pair(ids, up, "#bde0fe", "", 0.85) + _pair(ids, lo, "#caffbf", "", 0.85)
    if kind == "bat":
        r = [(ax + 40, ay - 20, "c"), (ax + 200, ay - 200, "c"), (ax + 460, ay - 240, "c"), (ax + 430, ay - 40, "c"),
             (ax + 360, ay, "c"), (ax + 330, ay + 100, "c"), (ax + 240, ay + 60, "c"), (ax + 180, ay + 140, "c"), (ax + 60, ay + 60, "c")]
        return _pair(ids, r, "#6d6875")
    if kind == "butterfly":
        up = [(ax + 30, ay), (ax + 160, ay - 280), (ax + 400, ay - 320), (ax + 440, ay - 120), (ax + 200, ay + 10)]
        lo = [(ax + 30, ay + 20), (ax + 260, ay + 60), (ax + 320, ay + 240), (ax + 160, ay + 300), (ax + 50, ay + 120)]
        spots = "".join(fill(circle_path(ax + s * 280, ay - 160, 40), "#fdffb6") for s in (1, -1))
        return _pair(ids, up, "#ffadad") + _pair(ids, lo, "#ffd6a5") + spots
    if kind == "dragon":
        r = [(ax + 40, ay, "c"), (ax + 160, ay - 260, "c"), (ax + 300, ay - 300), (ax + 480, ay - 220, "c"),
             (ax + 420, ay - 100), (ax + 460, ay, "c"), (ax + 360, ay + 20), (ax + 380, ay + 140, "c"), (ax + 240, ay + 80),
             (ax + 160, ay + 160, "c"), (ax + 80, ay + 60)]
        return _pair(ids, r, "#9bf6ff")
    if kind == "star":
        out = ""
        for s in (1, -1):
            out += blob(ids, [star_path(ax + s * 260, ay - 120, 190, 90, round_=True)], "#fdffb6", off=(12, 10))
            out += blob(ids, [star_path(ax + s * 200, ay + 140, 100, 48, round_=True)], "#ffd6a5", off=(8, 6))
        return out
    raise ValueError(kind)


def _pair(ids, right_pts, color, extra="", opacity=1.0):
    shapes = [smooth_closed(right_pts), smooth_closed(mirror_x(right_pts))]
    mirrored_extra = f'<g transform="translate(1024 0) scale(-1 1)">{extra}</g>' if extra else ""
    g = blob(ids, shapes, color, extra=extra + mirrored_extra, off=(14, 10))
    return g if opacity >= 1 else f'<g opacity="{opacity}">{g}</g>'


# ---- bags -----------------------------------------------------------------

def bag(ids, kind, c):
    if kind == "pochette":
        strap = line("M400 1000Q520 1160 660 1300", shade(c, 0.3), 12)
        body = blob(ids, [rect_path(600, 1270, 130, 110, 36)], c, off=(8, 6),
                    extra=highlight(ellipse_path(630, 1294, 20, 8)))
        return strap + body + blob(ids, [circle_path(665, 1320, 14)], "#ffd166", off=(2, 2))
    if kind == "tote":
        handle = line("M662 1460Q694 1380 726 1460", shade(c, 0.3), 12)
        body = blob(ids, [smooth_closed([(630, 1460, "c"), (758, 1460, "c"), (770, 1640, "c"), (618, 1640, "c")])], c, off=(8, 6),
                    extra=fill(heart_path(694, 1550, 26), "#ffffff", ' opacity="0.8"'))
        return body + handle
    if kind == "heartpurse":
        return (line("M400 1000Q520 1160 650 1290", "#e0b84a", 8)
                + blob(ids, [heart_path(660, 1340, 70)], c, off=(8, 6), extra=highlight(ellipse_path(630, 1310, 18, 10))))
    if kind == "starbag":
        return (line("M400 1000Q520 1160 650 1290", shade(c, 0.3), 10)
                + blob(ids, [star_path(660, 1340, 80, 42, round_=True)], c, off=(8, 6)))
    if kind == "bunny":
        ears = [ellipse_path(650, 1250, 18, 50), ellipse_path(700, 1250, 18, 50)]
        body = blob(ids, ears + [circle_path(676, 1340, 72)], c, off=(8, 6))
        face = fill(circle_path(654, 1334, 7), INK) + fill(circle_path(698, 1334, 7), INK) + fill(ellipse_path(676, 1352, 8, 5), "#ff8fab")
        return line("M400 1000Q520 1160 640 1280", shade(c, 0.3), 10) + body + face
    if kind == "basket":
        handle = line("M640 1470Q694 1360 748 1470", "#b5838d", 14)
        body = blob(ids, [smooth_closed([(620, 1470, "c"), (768, 1470, "c"), (748, 1600, "c"), (640, 1600, "c")])], c, off=(6, 5),
                    extra="".join(line(f"M600 {y}L800 {y}", shade(c, 0.2), 5) for y in (1500, 1530, 1560)))
        flowers = "".join(blob(ids, [circle_path(x, 1460, 18)], col, off=(2, 2)) for x, col in ((650, "#ffb3c7"), (690, "#fdffb6"), (730, "#bde0fe")))
        return body + flowers + handle
    if kind == "candy":
        return (line("M662 1460Q694 1380 726 1460", "#e63946", 12)
                + blob(ids, [rect_path(626, 1460, 140, 150, 24)], "#ffffff", off=(6, 5),
                       extra="".join(line(f"M600 {y}L800 {y - 60}", "#e63946", 18) for y in range(1480, 1700, 50))))
    if kind == "backpack":
        return (line("M430 990Q420 1150 440 1260", shade(c, 0.2), 22) + line("M594 990Q604 1150 584 1260", shade(c, 0.2), 22))
    raise ValueError(kind)
