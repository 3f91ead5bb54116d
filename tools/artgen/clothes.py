"""Garments, shoes and the things worn on the body. Garments keep their own
colours; the skin-coloured layer of tops and one-pieces (the exposed arms
and hands, drawn above the garment) is in white and greys for the skin tone."""

import rig
import skin
from svg import (blob, line, fill, sym, smooth_closed, ellipse_path, circle_path, rect_path, mirror_x,
                 heart_path, star_path, INK, shade, lighten, highlight)

CX = 512


# ---- shapes -------------------------------------------------------------

def torso_half(neck="crew", hem_y=1350, flare=0, m=14):
    if neck == "crew":
        top = [(0, 1006), (56, 990)]
    elif neck == "v":
        top = [(0, 1100, "c"), (58, 986, "c")]
    elif neck == "boat":
        top = [(0, 998), (96, 990)]
    elif neck == "square":
        top = [(0, 1050, "c"), (70, 1050, "c"), (70, 990, "c")]
    elif neck == "high":
        top = [(0, 968), (56, 960)]
    else:
        raise ValueError(neck)
    side = [(104, 988), (148, 998), (172, 1026), (168, 1082), (152, 1132), (144, 1220), (142, 1300),
            (142 + flare * 0.6, hem_y - 30), (146 + flare, hem_y, "c"), (70, hem_y + 10), (0, hem_y + 12)]
    return top + side


def sleeve_r(kind, end_y=1160):
    if kind == "none":
        return None
    if kind == "puff":
        return smooth_closed([(612, 992), (700, 978), (756, 1036), (748, 1104), (rig.arm_outer(1132) + 12, 1132, "c"),
                              (rig.arm_inner(1132) - 12, 1132, "c"), (626, 1080)])
    if kind == "cap":
        return smooth_closed([(620, 990), (700, 990), (738, 1046), (rig.arm_outer(1080) + 10, 1090, "c"),
                              (rig.arm_inner(1080) - 10, 1090, "c"), (626, 1050)])
    return smooth_closed([(620, 988), (696, 994), (728, 1046), (rig.arm_outer(end_y) + 14, end_y, "c"),
                          (rig.arm_inner(end_y) - 14, end_y, "c"), (rig.arm_inner(1120) - 14, 1120), (626, 1060)])


SLEEVE_END = {"none": 990, "cap": 1090, "puff": 1132, "short": 1160, "elbow": 1260, "long": 1400}


def sleeves(kind):
    end = SLEEVE_END[kind]
    r = sleeve_r(kind, end)
    if r is None:
        return [], end
    return [r, smooth_closed(mirror_x(_points_of(kind, end)))], end


def _points_of(kind, end_y):
    if kind == "puff":
        return [(612, 992), (700, 978), (756, 1036), (748, 1104), (rig.arm_outer(1132) + 12, 1132, "c"),
                (rig.arm_inner(1132) - 12, 1132, "c"), (626, 1080)]
    if kind == "cap":
        return [(620, 990), (700, 990), (738, 1046), (rig.arm_outer(1080) + 10, 1090, "c"),
                (rig.arm_inner(1080) - 10, 1090, "c"), (626, 1050)]
    return [(620, 988), (696, 994), (728, 1046), (rig.arm_outer(end_y) + 14, end_y, "c"),
            (rig.arm_inner(end_y) - 14, end_y, "c"), (rig.arm_inner(1120) - 14, 1120), (626, 1060)]


def cuffs(kind, color, ids):
    if kind in ("none", "cap", "puff"):
        return ""
    end = SLEEVE_END[kind]
    out = ""
    for s in (1, -1):
        xo, xi = rig.arm_outer(end) + 14, rig.arm_inner(end) - 14
        pts = [(xi, end - 26), (xo, end - 26), (xo, end, "c"), (xi, end, "c")]
        if s < 0:
            pts = mirror_x(pts)
        out += blob(ids, [smooth_closed([(p[0], p[1], "c") for p in pts])], color, off=(4, 3))
    return out


def skirt_half(top_y=1300, hem_y=1580, flare=250, scallop=False):
    pts = [(0, top_y), (134, top_y), (150, top_y + 80), (flare, hem_y, "c")]
    if scallop:
        n = 5
        for i in range(1, n):
            x = flare - flare * i / n
            pts.append((x + flare / n / 2, hem_y + 24))
            pts.append((x, hem_y, "c"))
    pts.append((0, hem_y + 16))
    return pts


def pants_half(end_y=1905, waist_y=1296, wide=0):
    return [(0, waist_y), (140, waist_y), (158, 1400), (168, 1470),
            (rig.leg_outer(end_y) - CX + 18 + wide, end_y, "c"), (rig.leg_inner(end_y) - CX - 16 - wide * 0.4, end_y, "c"),
            (rig.leg_inner(1520) - CX - 8, 1540), (0, 1510, "c")]


# ---- patterns -----------------------------------------------------------

def pattern(kind, color, box=(300, 960, 424, 1000)):
    x0, y0, w, h = box
    out = []
    if kind == "stripes":
        for y in range(y0, y0 + h, 56):
            out.append(fill(rect_path(x0 - 200, y, w + 400, 22), color))
    elif kind == "dots":
        for j, y in enumerate(range(y0, y0 + h, 70)):
            for x in range(x0 - 100 + (35 if j % 2 else 0), x0 + w + 100, 70):
                out.append(fill(circle_path(x, y, 11), color))
    elif kind == "check":
        for y in range(y0, y0 + h, 80):
            out.append(fill(rect_path(x0 - 200, y, w + 400, 28), color, ' opacity="0.5"'))
        for x in range(x0 - 200, x0 + w + 200, 80):
            out.append(fill(rect_path(x, y0 - 200, 28, h + 400), color, ' opacity="0.5"'))
    elif kind == "hearts":
        for j, y in enumerate(range(y0 + 30, y0 + h, 110)):
            for x in range(x0 - 60 + (55 if j % 2 else 0), x0 + w + 60, 110):
                out.append(fill(heart_path(x, y, 18), color))
    elif kind == "stars":
        for j, y in enumerate(range(y0 + 30, y0 + h, 110)):
            for x in range(x0 - 60 + (55 if j % 2 else 0), x0 + w + 60, 110):
                out.append(fill(star_path(x, y, 20, 9, round_=True), color))
    return "".join(out)


def print_motif(ids, kind, color, y=1160):
    if kind == "heart":
        return blob(ids, [heart_path(CX, y, 56)], color, off=(6, 5))
    if kind == "star":
        return blob(ids, [star_path(CX, y, 64, 30, round_=True)], color, off=(6, 5))
    if kind == "bow":
        l = smooth_closed([(CX, 1030), (CX - 64, 996), (CX - 70, 1066)])
        r = smooth_closed([(CX, 1030), (CX + 64, 996), (CX + 70, 1066)])
        return blob(ids, [l, r], color, off=(6, 4)) + blob(ids, [circle_path(CX, 1030, 18)], shade(color, 0.1), off=(3, 3))
    if kind == "buttons":
        return "".join(blob(ids, [circle_path(CX, yy, 12)], color, off=(2, 2)) for yy in (1060, 1140, 1220))
    if kind == "pocket":
        return blob(ids, [rect_path(560, 1170, 70, 64, 12)], color, off=(4, 3))
    if kind == "collar":
        l = smooth_closed([(CX, 1010), (CX - 100, 984), (CX - 90, 1050, "c"), (CX - 20, 1040)])
        r = smooth_closed([(CX, 1010), (CX + 100, 984), (CX + 90, 1050, "c"), (CX + 20, 1040)])
        return blob(ids, [l, r], color, off=(4, 3))
    if kind == "cloud":
        return blob(ids, [smooth_closed([(440, 1190), (450, 1140), (500, 1120), (550, 1130), (580, 1160), (590, 1200)])], color, off=(4, 4))
    return ""


# ---- garments -----------------------------------------------------------

def garment_skin_layer(ids, sleeve_kind):
    """The arms below the sleeves and the hands, over the garment."""
    end = SLEEVE_END[sleeve_kind]
    if sleeve_kind == "long":
        return skin.arms_only(ids, end + 6, hands_only=True)
    return skin.arms_only(ids, end + 6)


def top(ids, t):
    body = sym(torso_half(t.get("neck", "crew"), t.get("hem", 1350), t.get("flare", 0)))
    sl, end = sleeves(t["sleeve"])
    c = t["color"]
    pat = pattern(t["pattern"], t["pcolor"]) if t.get("pattern") else ""
    out = blob(ids, [body], c, extra=pat)
    out += "".join(print_motif(ids, m, t.get("mcolor", "#ffffff")) for m in t.get("motifs", []))
    if t.get("hemband"):
        hy = t.get("hem", 1350)
        out += blob(ids, [sym([(0, hy - 30), (146 + t.get("flare", 0), hy - 30, "c"), (146 + t.get("flare", 0), hy, "c"), (0, hy + 12)])], t["hemband"], off=(4, 3))
    if sl:
        sc = t.get("scolor", c)
        spat = pattern(t["pattern"], t["pcolor"], (560, 960, 300, 480)) + pattern(t["pattern"], t["pcolor"], (160, 960, 300, 480)) if t.get("pattern") and t.get("spattern", True) else ""
        out += blob(ids, sl, sc, off=(10, 8), extra=spat)
        out += cuffs(t["sleeve"], t.get("cuff", shade(sc, 0.06)), ids)
    return out, garment_skin_layer(ids, t["sleeve"])


def dress(ids, t):
    c = t["color"]
    skirt = sym(skirt_half(1300, t.get("hem", 1600), t.get("flare", 250), t.get("scallop", False)))
    bodice = sym(torso_half(t.get("neck", "crew"), 1330, 0))
    sl, end = sleeves(t["sleeve"])
    spat = pattern(t["pattern"], t["pcolor"], (200, 1280, 640, 480)) if t.get("pattern") else ""
    out = blob(ids, [skirt], t.get("skirt", c), extra=spat)
    if t.get("layer"):
        out += blob(ids, [sym(skirt_half(1300, t.get("hem", 1600) - 90, t.get("flare", 250) - 40, True))], t["layer"])
    if t.get("apron"):
        out += blob(ids, [sym([(0, 1320), (110, 1320), (140, t.get("hem", 1600) - 60, "c"), (0, t.get("hem", 1600) - 40)])], t["apron"], off=(6, 5))
    out += blob(ids, [bodice], c, extra=pattern(t["pattern"], t["pcolor"]) if t.get("pattern") and t.get("bodice_pattern") else "")
    if t.get("belt"):
        out += blob(ids, [sym([(0, 1290), (146, 1290, "c"), (148, 1340, "c"), (0, 1344)])], t["belt"], off=(4, 3))
    out += "".join(print_motif(ids, m, t.get("mcolor", "#ffffff")) for m in t.get("motifs", []))
    if sl:
        out += blob(ids, sl, t.get("scolor", c), off=(10, 8))
        out += cuffs(t["sleeve"], t.get("cuff", shade(t.get("scolor", c), 0.06)), ids)
    return out, garment_skin_layer(ids, t["sleeve"])


def pant(ids, t):
    c = t["color"]
    kind = t["kind"]
    if kind in ("shorts", "long", "capri", "wide"):
        end = {"shorts": 1570, "long": 1905, "capri": 1740, "wide": 1905}[kind]
        d = sym(pants_half(end, wide=30 if kind == "wide" else 0))
        pat = pattern(t["pattern"], t["pcolor"], (300, 1280, 424, 700)) if t.get("pattern") else ""
        out = blob(ids, [d], c, extra=pat)
        out += line("M512 1330L512 1500", shade(c, 0.3), 5)
        if t.get("cuff"):
            for s in (1, -1):
                xo = rig.leg_outer(end) + 18 + (30 if kind == "wide" else 0)
                xi = rig.leg_inner(end) - 16 - (12 if kind == "wide" else 0)
                pts = [(xi, end - 30, "c"), (xo, end - 30, "c"), (xo, end, "c"), (xi, end, "c")]
                if s < 0:
                    pts = mirror_x(pts)
                out += blob(ids, [smooth_closed(pts)], t["cuff"], off=(3, 3))
        if t.get("waistband", True):
            out += blob(ids, [sym([(0, 1290), (140, 1290, "c"), (144, 1326, "c"), (0, 1330)])], t.get("band", shade(c, 0.08)), off=(3, 3))
        return out
    # skirts
    hem = {"skirt": 1580, "mini": 1520, "long_skirt": 1840, "tutu": 1540}[kind]
    flare = {"skirt": 236, "mini": 210, "long_skirt": 230, "tutu": 290}[kind]
    pat = pattern(t["pattern"], t["pcolor"], (200, 1280, 640, 600)) if t.get("pattern") else ""
    out = blob(ids, [sym(skirt_half(1296, hem, flare, kind == "tutu"))], c, extra=pat)
    if kind == "tutu":
        out += blob(ids, [sym(skirt_half(1296, hem - 50, flare - 30, True))], lighten(c, 0.35))
    if t.get("pleats"):
        for x in (-150, -75, 0, 75, 150):
            out += line(f"M{CX + x * 0.5} 1340L{CX + x} {hem - 10}", shade(c, 0.25), 5)
    out += blob(ids, [sym([(0, 1290), (140, 1290, "c"), (144, 1326, "c"), (0, 1330)])], t.get("band", shade(c, 0.08)), off=(3, 3))
    return out


def shoe(ids, t):
    c = t["color"]
    kind = t["kind"]
    out = ""
    for cx, s in ((596, 1), (428, -1)):
        parts = []
        if kind in ("boots", "rain", "knee"):
            top_y = {"boots": 1770, "rain": 1740, "knee": 1640}[kind]
            xo, xi = rig.leg_outer(top_y) - CX, rig.leg_inner(top_y) - CX
            lo = abs(xo) + 16
            li = abs(xi) - 14
            pts = [(li, top_y, "c"), (lo, top_y, "c"), (lo - 4, 1900), (84, 1944), (40, 1990, "c"), (-10, 1990, "c")]
            # offsets along x from the body centre, for the right foot; mirrored for the left
            shaft = [(CX + s * p[0], p[1]) + tuple(p[2:]) for p in pts]
            parts.append(smooth_closed(shaft))
            parts.append(ellipse_path(cx + s * 8, 1954, 78, 40))
        else:
            parts.append(ellipse_path(cx + s * 8, 1950, 76, 42))
            if kind in ("sneakers", "hightop", "loafer", "slippers"):
                parts.append(smooth_closed([(cx - 60, 1950), (cx - 54, 1900 if kind != "hightop" else 1850), (cx + 50, 1890 if kind != "hightop" else 1850), (cx + 62, 1950)]))
        body = blob(ids, parts, c, off=(8, 6), extra=highlight(ellipse_path(cx - s * 10 - 18, 1930, 22, 10), 0.6))
        out += body
        if kind in ("sneakers", "hightop"):
            out += blob(ids, [rect_path(cx - 70 + s * 8, 1966, 156, 26, 13)], "#ffffff", off=(3, 3))
            out += line(f"M{cx - 24} 1914l30 10M{cx - 20} 1934l30 10", INK, 5)
        if kind == "maryjane":
            out += line(f"M{cx - 52} 1922Q{cx} 1900 {cx + 52} 1922", shade(c, 0.3), 10)
            out += blob(ids, [circle_path(cx + s * 40, 1918, 9)], "#fdffb6", off=(2, 2))
        if kind == "sandals":
            out += line(f"M{cx - 50} 1930L{cx + 50} 1930M{cx} 1910L{cx} 1950", shade(c, 0.3), 10)
        if kind == "slippers":
            out += blob(ids, [ellipse_path(cx - 24, 1870, 16, 40), ellipse_path(cx + 24, 1870, 16, 40)], c, off=(3, 3))
            out += fill(circle_path(cx - 16, 1928, 6), INK) + fill(circle_path(cx + 16, 1928, 6), INK)
        if t.get("bow"):
            out += blob(ids, [heart_path(cx, 1914, 18)], t["bow"], off=(2, 2))
        if t.get("sock"):
            pass
    if t.get("sock"):
        sock = ""
        for leg in (rig.LEG_R, rig.LEG_L):
            pass
        out = blob(ids, [sym([(0, 1680), (150, 1680, "c"), (130, 1900), (0, 1900)])], t["sock"], off=(4, 4)) + out
    return out


def _socks(ids, color, top_y=1700):
    shapes = []
    for s in (1, -1):
        xo = rig.leg_outer(top_y) - CX + 10
        xi = rig.leg_inner(top_y) - CX - 8
        pts = [(xi, top_y, "c"), (xo, top_y, "c"), (rig.leg_outer(1930) - CX + 10, 1930), (rig.leg_inner(1930) - CX - 8, 1930)]
        shapes.append(smooth_closed([(CX + s * p[0], p[1]) + tuple(p[2:]) for p in pts]))
    return blob(ids, shapes, color, off=(4, 4))


def shoes(ids, t):
    out = ""
    if t.get("socks"):
        out += _socks(ids, t["socks"], t.get("sock_top", 1700))
    t2 = dict(t)
    t2.pop("sock", None)
    return out + shoe(ids, t2)


def coat(ids, t):
    """Front panels and sleeves in the main picture, the back panel (or
    hood) behind the body in the extra layer."""
    c = t["color"]
    hem = t.get("hem", 1380)
    rpanel = smooth_closed([(540, 984), (600, 980), (660, 994), (690, 1030), (684, 1100), (666, 1150), (662, 1260),
                            (668, hem - 20), (676, hem, "c"), (560, hem + 10, "c"), (548, 1200), (538, 1060)])
    lpanel = smooth_closed(mirror_x([(540, 984), (600, 980), (660, 994), (690, 1030), (684, 1100), (666, 1150), (662, 1260),
                                     (668, hem - 20), (676, hem, "c"), (560, hem + 10, "c"), (548, 1200), (538, 1060)]))
    sl = [smooth_closed([(618, 984), (704, 990), (740, 1046), (rig.arm_outer(1400) + 18, 1400, "c"),
                         (rig.arm_inner(1400) - 18, 1400, "c"), (rig.arm_inner(1120) - 16, 1120), (630, 1060)])]
    sl.append(smooth_closed(mirror_x([(618, 984), (704, 990), (740, 1046), (rig.arm_outer(1400) + 18, 1400, "c"),
                                      (rig.arm_inner(1400) - 18, 1400, "c"), (rig.arm_inner(1120) - 16, 1120), (630, 1060)])))
    pat = pattern(t["pattern"], t["pcolor"], (300, 960, 424, 500)) if t.get("pattern") else ""
    out = blob(ids, [rpanel, lpanel], c, extra=pat)
    if t.get("lapel"):
        for s in (1, -1):
            pts = [(540, 984), (610, 990), (590, 1090, "c"), (548, 1150, "c")]
            if s < 0:
                pts = mirror_x(pts)
            out += blob(ids, [smooth_closed(pts)], t["lapel"], off=(4, 3))
    if t.get("buttons"):
        for y in (1100, 1200, 1300):
            out += blob(ids, [circle_path(580, y, 12)], t["buttons"], off=(2, 2))
    if t.get("fur"):
        out += blob(ids, [sym([(0, 960), (60, 950), (120, 970), (150, 1000), (120, 1020), (60, 1004), (0, 1010)])], t["fur"], off=(4, 4))
    out += blob(ids, sl, t.get("scolor", c), off=(10, 8), extra=pattern(t["pattern"], t["pcolor"], (150, 960, 740, 480)) if t.get("pattern") else "")
    for s in (1, -1):
        xo, xi = rig.arm_outer(1400) + 18, rig.arm_inner(1400) - 18
        pts = [(xi, 1368, "c"), (xo, 1368, "c"), (xo, 1400, "c"), (xi, 1400, "c")]
        if s < 0:
            pts = mirror_x(pts)
        out += blob(ids, [smooth_closed(pts)], t.get("cuff", shade(c, 0.1)), off=(3, 3))
    back_kind = t.get("back", "panel")
    if back_kind == "hood":
        back = blob(ids, [sym([(0, 860), (200, 870), (290, 960), (250, 1040), (0, 1030)])], shade(c, 0.05), off=(6, 6))
    elif back_kind == "long":
        back = blob(ids, [sym([(0, 990), (170, 1000), (196, 1200), (230, t.get("back_hem", 1700), "c"), (0, t.get("back_hem", 1700) + 10)])], shade(c, 0.1), off=(8, 8))
    elif back_kind == "cape":
        back = blob(ids, [sym([(0, 960), (180, 990), (300, 1400), (330, t.get("back_hem", 1760), "c"), (0, t.get("back_hem", 1760) + 30)])], t.get("lining", shade(c, 0.15)), off=(10, 8))
    else:
        back = blob(ids, [sym([(0, 990), (170, 1000), (196, 1200), (200, hem + 20, "c"), (0, hem + 30)])], shade(c, 0.12), off=(6, 6))
    return out, back
