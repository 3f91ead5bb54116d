"""Studio catalogue items: backgrounds, stickers, speech bubbles and the
themed sticker collections, each with its panel thumbnail."""

import json
import math

from svg import (Ids, blob, line, fill, smooth_closed, ellipse_path, circle_path, rect_path, star_path,
                 heart_path, document, INK, shade, lighten, highlight)

BG_W, BG_H = 1242, 2208
ST = 360  # sticker canvas


# ---- stickers -------------------------------------------------------------

def _face(cx, cy, s=1.0):
    return (fill(circle_path(cx - 34 * s, cy, 10 * s), INK) + fill(circle_path(cx + 34 * s, cy, 10 * s), INK)
            + line(f"M{cx - 14 * s} {cy + 20 * s}Q{cx} {cy + 32 * s} {cx + 14 * s} {cy + 20 * s}", INK, 6)
            + fill(ellipse_path(cx - 58 * s, cy + 22 * s, 16 * s, 9 * s), "#ff8fab", ' opacity="0.7"')
            + fill(ellipse_path(cx + 58 * s, cy + 22 * s, 16 * s, 9 * s), "#ff8fab", ' opacity="0.7"'))


def sticker(ids, kind, c):
    m = ST / 2
    if kind == "heart":
        return blob(ids, [heart_path(m, m + 10, 140)], c, extra=highlight(ellipse_path(m - 70, m - 60, 30, 18)))
    if kind == "star":
        return blob(ids, [star_path(m, m + 10, 160, 76, round_=True)], c) + _face(m, m + 20, 0.8)
    if kind == "cloud":
        d = smooth_closed([(40, 250), (50, 170), (120, 130), (170, 70), (260, 80), (310, 140), (330, 230), (280, 280), (80, 280)])
        return blob(ids, [d], c) + _face(m, 200, 0.8)
    if kind == "flower":
        petals = [circle_path(m + 90 * math.cos(a * math.pi / 3), m + 90 * math.sin(a * math.pi / 3), 70) for a in range(6)]
        return blob(ids, petals, c) + blob(ids, [circle_path(m, m, 70)], "#ffd166") + _face(m, m, 0.6)
    if kind == "moon":
        return blob(ids, ["M220 30A150 150 0 1 0 330 260A120 120 0 1 1 220 30Z"], c) + fill(circle_path(150, 190, 9), INK)
    if kind == "sun":
        rays = star_path(m, m, 170, 120, 12, round_=True)
        return blob(ids, [rays], shade(c, 0.05)) + blob(ids, [circle_path(m, m, 110)], c) + _face(m, m + 10, 0.8)
    if kind == "rainbow":
        out = ""
        for i, col in enumerate(["#ffadad", "#ffd6a5", "#fdffb6", "#caffbf", "#a2d2ff", "#cdb4db"]):
            r = 160 - i * 20
            out += line(f"M{m - r} 270A{r} {r} 0 0 1 {m + r} 270", col, 22)
        return line(f"M20 270A160 160 0 0 1 340 270", INK, 4) + out + blob(ids, [ellipse_path(60, 280, 50, 30), ellipse_path(300, 280, 50, 30)], "#ffffff")
    if kind == "cat":
        d = smooth_closed([(60, 300), (50, 160), (70, 40, "c"), (150, 110), (210, 110), (290, 40, "c"), (310, 160), (300, 300)])
        return blob(ids, [d], c) + _face(m, 200, 0.9) + line("M40 210l50 10M40 240l50 0M320 210l-50 10M320 240l-50 0", INK, 5)
    if kind == "bunny":
        return blob(ids, [ellipse_path(130, 110, 36, 100), ellipse_path(230, 110, 36, 100), ellipse_path(m, 250, 130, 100)], c) + _face(m, 250, 0.9)
    if kind == "bear":
        return blob(ids, [circle_path(90, 120, 50), circle_path(270, 120, 50), ellipse_path(m, 210, 140, 125)], c) + \
            blob(ids, [ellipse_path(m, 250, 55, 40)], lighten(c, 0.4)) + _face(m, 210, 0.9)
    if kind == "cupcake":
        return (blob(ids, [f"M80 200L280 200L250 330L110 330Z"], "#ffd6a5", extra="".join(line(f"M{x} 200L{x + 10} 330", "#e8b98a", 6) for x in (130, 180, 230)))
                + blob(ids, [smooth_closed([(60, 210), (80, 130), (150, 90), (180, 50), (220, 90), (290, 130), (300, 210)])], c)
                + blob(ids, [circle_path(180, 50, 26)], "#e63946"))
    if kind == "icecream":
        return (blob(ids, ["M110 170L250 170L180 340Z"], "#e8b98a") + blob(ids, [circle_path(180, 140, 100)], c)
                + _face(180, 150, 0.7))
    if kind == "candy":
        return blob(ids, ["M40 130L110 180L40 230Z", "M320 130L250 180L320 230Z", circle_path(m, 180, 90)], c,
                    extra="".join(line(f"M{120 + i * 40} 90L{180 + i * 40} 270", "#ffffff", 16) for i in range(-1, 3)))
    if kind == "gift":
        return (blob(ids, [rect_path(60, 150, 240, 180, 20)], c, extra=fill(rect_path(160, 140, 40, 200), "#ffd166"))
                + blob(ids, [smooth_closed([(180, 150), (110, 70), (90, 140)]), smooth_closed([(180, 150), (250, 70), (270, 140)])], "#ffd166"))
    if kind == "balloon":
        return line("M180 290Q160 330 190 350", INK, 5) + blob(ids, [ellipse_path(180, 160, 120, 140)], c, extra=highlight(ellipse_path(130, 100, 26, 40)))
    if kind == "note":
        return line("M130 280L130 80L280 50L280 250", INK, 16) + blob(ids, [ellipse_path(100, 280, 50, 38), ellipse_path(250, 250, 50, 38)], c)
    if kind == "sparkle":
        return blob(ids, [star_path(m, m, 170, 40, 4)], c) + blob(ids, [star_path(80, 80, 50, 14, 4)], lighten(c, 0.4))
    if kind == "strawberry":
        return (blob(ids, [smooth_closed([(180, 340), (60, 200), (80, 110), (180, 100), (280, 110), (300, 200)])], c,
                     extra="".join(fill(ellipse_path(x, y, 6, 9), "#fdffb6") for x, y in ((130, 170), (180, 200), (230, 170), (150, 250), (210, 250), (180, 300))))
                + blob(ids, [star_path(180, 100, 80, 30, 5)], "#7bc47f"))
    if kind == "cherry":
        return (line("M120 240Q160 100 220 40M250 230Q230 120 220 40", "#6b8e4e", 10)
                + blob(ids, [circle_path(110, 260, 70), circle_path(250, 250, 70)], c, extra=highlight(circle_path(90, 230, 16)) + highlight(circle_path(230, 220, 16))))
    if kind == "diamond":
        return blob(ids, ["M180 330L40 150L110 60L250 60L320 150Z"], c, extra=line("M40 150L320 150M110 60L180 330L250 60", "#ffffff", 5))
    if kind == "paw":
        return blob(ids, [ellipse_path(180, 230, 90, 80), circle_path(90, 130, 36), circle_path(150, 80, 36), circle_path(210, 80, 36), circle_path(270, 130, 36)], c)
    if kind == "bone":
        return blob(ids, [rect_path(90, 150, 180, 60, 30), circle_path(80, 150, 40), circle_path(80, 210, 40), circle_path(280, 150, 40), circle_path(280, 210, 40)], c)
    if kind == "fish":
        return blob(ids, [ellipse_path(160, 180, 120, 80), "M260 180L340 110L340 250Z"], c) + fill(circle_path(100, 160, 14), INK)
    if kind == "tree":
        return (blob(ids, [rect_path(150, 280, 60, 60, 8)], "#b5838d")
                + blob(ids, ["M180 20L300 170L240 170L320 290L40 290L120 170L60 170Z"], c)
                + blob(ids, [star_path(180, 30, 40, 18, round_=True)], "#ffd166")
                + "".join(blob(ids, [circle_path(x, y, 14)], col) for x, y, col in ((140, 200, "#e63946"), (220, 240, "#ffd166"), (200, 140, "#a2d2ff"))))
    if kind == "snowman":
        return (blob(ids, [circle_path(180, 250, 100), circle_path(180, 110, 72)], "#ffffff")
                + _face(180, 110, 0.6) + blob(ids, [rect_path(100, 160, 160, 30, 15)], c))
    if kind == "bell":
        return blob(ids, ["M180 40C260 40 280 120 280 200L310 270L50 270L80 200C80 120 100 40 180 40Z"], c) + blob(ids, [circle_path(180, 290, 30)], "#ffd166")
    if kind == "stocking":
        return blob(ids, ["M120 40L240 40L240 230Q240 330 140 330L80 330Q40 330 40 290Q40 250 80 240L120 230Z"], c,
                    extra=fill(rect_path(100, 30, 160, 60), "#ffffff"))
    if kind == "lumio":
        return blob(ids, [star_path(m, m + 20, 160, 80, round_=True)], c, extra=highlight(ellipse_path(130, 130, 24, 14))) + \
            _face(m, m + 30, 0.8) + line("M150 40Q130 0 100 10M210 40Q230 0 260 10", INK, 8) + \
            blob(ids, [circle_path(100, 10, 18), circle_path(260, 10, 18)], "#fdffb6")
    raise ValueError(kind)


STICKER_KINDS = [("heart", "#ff8fab"), ("star", "#ffd166"), ("cloud", "#ffffff"), ("flower", "#ffb3c7"),
                 ("moon", "#fdffb6"), ("sun", "#ffd6a5"), ("rainbow", "#ffffff"), ("cat", "#ffd6a5"),
                 ("bunny", "#ffffff"), ("bear", "#c9a27e"), ("cupcake", "#ffb3c7"), ("icecream", "#bde0fe"),
                 ("candy", "#ff8fab"), ("gift", "#a2d2ff"), ("balloon", "#ffadad"), ("note", "#cdb4db"),
                 ("sparkle", "#fff3b0"), ("strawberry", "#ff6b81"), ("cherry", "#e63946"), ("diamond", "#9bf6ff")]
# second colourway of the same motifs
STICKER_ALT = ["#cdb4db", "#a2d2ff", "#ffd6e0", "#caffbf", "#ffd6a5", "#ffadad", "#fdffb6", "#6d6875",
               "#ffd6e0", "#ffffff", "#caffbf", "#ffd6e0", "#a2d2ff", "#ffb3c7", "#caffbf", "#ffd166",
               "#bde0fe", "#ffd166", "#ffb3c7", "#ffb3c7"]

LUMIO = [("lumio", "#fff3b0"), ("lumio", "#bde0fe"), ("star", "#fff3b0"), ("moon", "#cdb4db"), ("sparkle", "#ffffff")]
PETS = [("paw", "#ffd6a5"), ("bone", "#ffffff"), ("fish", "#a2d2ff"), ("cat", "#6d6875"), ("paw", "#ffb3c7")]
XMAS = [("tree", "#7bc47f"), ("snowman", "#e63946"), ("bell", "#ffd166"), ("stocking", "#e63946"), ("gift", "#e63946")]


# ---- speech bubbles ------------------------------------------------------

BW, BH = 640, 440


def bubble(ids, kind):
    c = "#ffffff"
    if kind == "round":
        return blob(ids, [ellipse_path(320, 190, 290, 160), "M180 320L140 420L280 340Z"], c, off=(10, 8))
    if kind == "rect":
        return blob(ids, [rect_path(30, 30, 580, 310, 60), "M420 330L500 420L480 330Z"], c, off=(10, 8))
    if kind == "cloud":
        d = smooth_closed([(60, 250), (40, 160), (110, 80), (220, 40), (340, 50), (460, 40), (570, 100), (610, 200),
                           (560, 300), (440, 330), (300, 320), (160, 330)])
        return blob(ids, [d, circle_path(140, 370, 26), circle_path(90, 415, 16)], c, off=(10, 8))
    if kind == "shout":
        # a burst as wide as the canvas and squashed to its height, so every
        # point stays on the picture
        return blob(ids, [_squashed_star(320, 212, 306, 214, 14, 0.66)], "#fdffb6", off=(10, 8))
    if kind == "heart":
        return blob(ids, [heart_path(320, 210, 230)], "#ffd6e0", off=(10, 8))
    if kind == "pastel":
        return blob(ids, [rect_path(30, 40, 580, 300, 150), "M160 330L120 420L250 335Z"], "#e9f3ff", off=(10, 8))
    if kind == "scroll":
        return (blob(ids, [rect_path(60, 60, 520, 280, 20)], "#fff8e6", off=(10, 8))
                + blob(ids, [rect_path(30, 40, 60, 320, 30), rect_path(550, 40, 60, 320, 30)], "#f4d58d", off=(6, 6)))
    if kind == "whisper":
        return (f'<g stroke-dasharray="24 18">' + line(rect_path(40, 40, 560, 290, 140), "#6d6875", 8) + "</g>"
                + fill(rect_path(44, 44, 552, 282, 136), "#ffffff", ' opacity="0.92"')
                + line("M180 330L150 410", "#6d6875", 8))
    if kind == "star":
        return blob(ids, [_squashed_star(320, 236, 300, 200, 5, 0.68, round_=True)], "#fff3b0", off=(10, 8))
    raise ValueError(kind)


def _squashed_star(cx, cy, r_out, r_in, points, sy, round_=False):
    """A star whose height is `sy` of its width."""
    pts = []
    for i in range(points * 2):
        a = math.radians(-90 + i * 180.0 / points)
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * sy * math.sin(a)))
    if round_:
        return smooth_closed(pts, 0.35)
    return "M" + "L".join(f"{x:.1f} {y:.1f}" for x, y in pts) + "Z"


BUBBLES = ["round", "rect", "cloud", "shout", "heart", "pastel", "scroll", "whisper", "star"]


# ---- backgrounds -----------------------------------------------------------

def _grad(ids, top, bottom):
    gid = ids("g")
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient>', f"url(#{gid})")


def background(ids, kind):
    W, H = BG_W, BG_H
    out = []
    defs = ""
    if kind == "sky":
        g, u = _grad(ids, "#bde0fe", "#ffffff")
        defs += g
        out.append(fill(rect_path(0, 0, W, H), u))
        for x, y, s in ((200, 400, 1.2), (900, 700, 1.0), (500, 1100, 0.8)):
            out.append(fill(smooth_closed([(x - 160 * s, y), (x - 100 * s, y - 80 * s), (x, y - 110 * s), (x + 110 * s, y - 70 * s), (x + 170 * s, y), (x, y + 30 * s)]), "#ffffff"))
        out.append(fill(f"M0 1700Q620 1500 1242 1700V2208H0Z", "#caffbf"))
        out.append(fill(f"M0 1850Q620 1700 1242 1850V2208H0Z", "#a7e8a0"))
    elif kind == "room":
        out.append(fill(rect_path(0, 0, W, 1600), "#ffe5ec"))
        for x in range(0, W, 120):
            out.append(fill(rect_path(x, 0, 50, 1600), "#ffd6e0"))
        out.append(fill(rect_path(0, 1600, W, 608), "#e9c79f"))
        for y in range(1640, H, 110):
            out.append(fill(rect_path(0, y, W, 8), "#d9b48a"))
        out.append(blob(ids, [rect_path(180, 300, 360, 440, 20)], "#ffffff", extra=fill(rect_path(200, 320, 320, 400), "#bde0fe")))
        out.append(line("M360 320V720M200 520H520", "#ffffff", 16))
    elif kind == "park":
        g, u = _grad(ids, "#a2d2ff", "#e9f7ff")
        defs += g
        out.append(fill(rect_path(0, 0, W, H), u))
        out.append(fill("M0 1400Q400 1250 800 1380T1242 1350V2208H0Z", "#b9e6a8"))
        for x in (180, 1020):
            out.append(blob(ids, [rect_path(x - 30, 1100, 60, 360, 10)], "#b5838d"))
            out.append(blob(ids, [circle_path(x, 1000, 200)], "#7bc47f"))
        out.append(fill(rect_path(0, 1800, W, 408), "#a7dd92"))
    elif kind == "beach":
        g, u = _grad(ids, "#9bf6ff", "#ffffff")
        defs += g
        out.append(fill(rect_path(0, 0, W, H), u))
        out.append(blob(ids, [circle_path(950, 380, 150)], "#fdffb6"))
        out.append(fill(rect_path(0, 1200, W, 500), "#74c0fc"))
        out.append(line("M0 1300Q100 1270 200 1300T400 1300T600 1300T800 1300T1000 1300T1242 1300", "#ffffff", 10))
        out.append(fill("M0 1600Q620 1520 1242 1600V2208H0Z", "#ffe8a3"))
    elif kind == "night":
        out.append(fill(rect_path(0, 0, W, H), "#2b2d6e"))
        for i in range(60):
            x = (i * 397) % W
            y = (i * 613) % 1700
            out.append(fill(star_path(x, y, 14 + i % 3 * 6, 6, 4), "#fff3b0", f' opacity="{0.5 + (i % 5) * 0.1:.1f}"'))
        out.append(blob(ids, ["M900 200A180 180 0 1 0 1040 480A140 140 0 1 1 900 200Z"], "#fff3b0"))
        out.append(fill("M0 1800Q620 1650 1242 1800V2208H0Z", "#3d4a8f"))
    elif kind == "candy":
        out.append(fill(rect_path(0, 0, W, H), "#ffe5ec"))
        for j, y in enumerate(range(0, H + 200, 200)):
            for x in range(-100 + (100 if j % 2 else 0), W + 200, 200):
                out.append(fill(circle_path(x, y, 30), ["#ffb3c7", "#bde0fe", "#fdffb6", "#caffbf"][(x // 200 + j) % 4]))
    elif kind == "dots":
        out.append(fill(rect_path(0, 0, W, H), "#e9e4ff"))
        for j, y in enumerate(range(0, H + 120, 120)):
            for x in range(0 + (60 if j % 2 else 0), W + 120, 120):
                out.append(fill(circle_path(x, y, 20), "#ffffff"))
    elif kind == "stripes":
        out.append(fill(rect_path(0, 0, W, H), "#fff8e6"))
        for x in range(-H, W, 160):
            out.append(fill(f"M{x} {H}L{x + H} 0L{x + H + 70} 0L{x + 70} {H}Z", "#ffd6a5"))
    elif kind == "castle":
        g, u = _grad(ids, "#cdb4db", "#ffe5ec")
        defs += g
        out.append(fill(rect_path(0, 0, W, H), u))
        castle = [rect_path(300, 700, 640, 800), rect_path(200, 500, 200, 1000), rect_path(840, 500, 200, 1000)]
        out.append(blob(ids, castle, "#ffffff"))
        for x in (300, 940):
            out.append(blob(ids, [f"M{x - 130} 510L{x} 260L{x + 130} 510Z"], "#ff8fab"))
        out.append(blob(ids, ["M520 1500L520 1200Q620 1080 720 1200L720 1500Z"], "#b5838d"))
        out.append(fill(rect_path(0, 1500, W, 708), "#caffbf"))
    elif kind == "snow":
        g, u = _grad(ids, "#bde0fe", "#f1f6ff")
        defs += g
        out.append(fill(rect_path(0, 0, W, H), u))
        for i in range(80):
            x = (i * 331) % W
            y = (i * 577) % 1800
            out.append(fill(circle_path(x, y, 8 + i % 4 * 4), "#ffffff", ' opacity="0.9"'))
        out.append(fill("M0 1600Q400 1480 800 1580T1242 1560V2208H0Z", "#ffffff"))
        out.append(blob(ids, ["M1000 1580L1080 1300L1160 1580Z", "M980 1420L1080 1150L1180 1420Z"], "#7bc47f"))
    elif kind == "stage":
        out.append(fill(rect_path(0, 0, W, H), "#6d2e46"))
        for x in range(0, W, 90):
            out.append(fill(rect_path(x, 0, 45, 1500), "#7d3a56"))
        out.append(fill(rect_path(0, 1500, W, 708), "#b5838d"))
        out.append(fill("M0 0H1242V180Q620 300 0 180Z", "#e63946"))
    else:
        raise ValueError(kind)
    return defs, "".join(out)


BACKGROUNDS = ["sky", "room", "park", "beach", "night", "candy", "dots", "stripes", "castle", "snow", "stage"]


# ---- catalogue -------------------------------------------------------------

def entries():
    """(key, menuCategory, type, currency, isDefault, kind, colour)"""
    out = []
    for i, k in enumerate(BACKGROUNDS):
        out.append((f"bg_{k}", "bg", "bg", "ad" if i % 4 == 3 else "none", i == 0, k, None))
    for i, (k, c) in enumerate(STICKER_KINDS):
        out.append((f"sticker_{k}_a", "sticker", "sticker", "ad" if i % 5 == 4 else "none", True, k, c))
    for i, (k, _) in enumerate(STICKER_KINDS):
        out.append((f"sticker_{k}_b", "sticker", "sticker", "ad" if i % 3 == 1 else "none", i % 3 != 1, k, STICKER_ALT[i]))
    for i, k in enumerate(BUBBLES):
        out.append((f"bubble_{k}", "speechbubble", "speechbubble", "ad" if i % 3 == 2 else "none", i % 3 != 2, k, None))
    for i, (k, c) in enumerate(LUMIO):
        out.append((f"lumio_sticker_{i + 1:02d}", "lumio", "sticker", "ad" if i % 2 else "none", i % 2 == 0, k, c))
    for i, (k, c) in enumerate(PETS):
        out.append((f"pet_sticker_{i + 1:02d}", "petsticker", "sticker", "ad" if i % 2 else "none", i % 2 == 0, k, c))
    for i, (k, c) in enumerate(XMAS):
        out.append((f"christmas_sticker_{i + 1:02d}", "christmas", "sticker", "ad" if i % 2 else "none", i % 2 == 0, k, c))
    return out


def records():
    rows = []
    for n, (key, menu, typ, cur, default, _, _) in enumerate(entries()):
        # an item unlocked by an ad is not available from the start
        rows.append({"key": key, "menuCategory": menu, "type": typ, "isDefault": cur != "ad",
                     "currency": cur, "order": n})
    return rows


def write(w):
    for key, menu, typ, cur, default, kind, c in entries():
        ids = Ids(key.replace("_", "") + "_")
        folder = f"art/Studio/{menu}"
        if typ == "bg":
            defs, body = background(ids, kind)
            w.put(f"{folder}/{key}.svg", document(BG_W, BG_H, body, defs))
            # the panel thumbnail: the top of the picture, square
            w.put(f"{folder}/{key}_thum.svg",
                  f'<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 483 1242 1242">'
                  f'<defs>{defs}</defs>{body}</svg>\n')
            w.put(f"{folder}/{key}.art.json", json.dumps({"trim": False}) + "\n")
            continue
        if typ == "speechbubble":
            body = bubble(ids, kind)
            w.put(f"{folder}/{key}.svg", document(BW, BH, body))
            w.put(f"{folder}/{key}_thum.svg",
                  f'<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="-20 -120 680 680">{body}</svg>\n')
            w.put(f"{folder}/{key}.art.json", json.dumps({"pivot": "trim"}) + "\n")
            continue
        body = sticker(ids, kind, c)
        w.put(f"{folder}/{key}.svg", document(ST, ST, body))
        w.put(f"{folder}/{key}_thum.svg",
              f'<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="-20 -20 400 400">{body}</svg>\n')
        w.put(f"{folder}/{key}.art.json", json.dumps({"pivot": "trim"}) + "\n")
