"""Small SVG writing helpers shared by every picture of the game.

Everything here is plain string building: the generator must stay on the
Python standard library, and plain strings keep the SVG files readable.
"""

import math

# Line colours: tinted pictures use a mid grey that darkens with the tint,
# untinted pictures a warm dark brown.
TINT_BASE = "#ffffff"
TINT_SHADE = "#e2e2e2"
TINT_DEEP = "#c4c4c4"
TINT_LINE = "#8a8a8a"
INK = "#4a3434"
LINE_W = 6


class Ids:
    """Hands out element ids that are unique within one document."""

    def __init__(self, prefix="e"):
        self.prefix = prefix
        self.n = 0

    def __call__(self, stem="id"):
        self.n += 1
        return f"{self.prefix}{stem}{self.n}"


def f(v):
    """Formats a coordinate compactly."""
    r = round(v, 1)
    if r == int(r):
        return str(int(r))
    return str(r)


def hex_to_rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def rgb_to_hex(rgb):
    return "#" + "".join(f"{max(0, min(255, int(round(v)))):02x}" for v in rgb)


def shade(c, amount=0.12):
    """The colour `amount` darker, keeping a little warmth in the shadow."""
    r, g, b = hex_to_rgb(c)
    k = 1.0 - amount
    return rgb_to_hex((r * k, g * (k - 0.01), b * (k + 0.02)))


def lighten(c, amount=0.4):
    r, g, b = hex_to_rgb(c)
    return rgb_to_hex((r + (255 - r) * amount, g + (255 - g) * amount, b + (255 - b) * amount))


def smooth_closed(points, tension=1.0):
    """A closed curve through the points (Catmull-Rom turned into cubic
    Béziers). A point given as (x, y, 'c') is a corner: the curve comes in
    and leaves it in straight-ish tangents."""
    pts = [(p[0], p[1]) for p in points]
    corner = [len(p) > 2 and p[2] == "c" for p in points]
    n = len(pts)
    out = [f"M{f(pts[0][0])} {f(pts[0][1])}"]
    for i in range(n):
        p0 = pts[(i - 1) % n]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n]
        t = tension / 6.0
        if corner[i]:
            c1 = (p1[0] + (p2[0] - p1[0]) / 3.0, p1[1] + (p2[1] - p1[1]) / 3.0)
        else:
            c1 = (p1[0] + (p2[0] - p0[0]) * t, p1[1] + (p2[1] - p0[1]) * t)
        if corner[(i + 1) % n]:
            c2 = (p2[0] - (p2[0] - p1[0]) / 3.0, p2[1] - (p2[1] - p1[1]) / 3.0)
        else:
            c2 = (p2[0] - (p3[0] - p1[0]) * t, p2[1] - (p3[1] - p1[1]) * t)
        out.append(f"C{f(c1[0])} {f(c1[1])} {f(c2[0])} {f(c2[1])} {f(p2[0])} {f(p2[1])}")
    out.append("Z")
    return "".join(out)


def smooth_open(points, tension=1.0):
    """An open curve through the points."""
    pts = [(p[0], p[1]) for p in points]
    n = len(pts)
    out = [f"M{f(pts[0][0])} {f(pts[0][1])}"]
    for i in range(n - 1):
        p0 = pts[max(i - 1, 0)]
        p1 = pts[i]
        p2 = pts[i + 1]
        p3 = pts[min(i + 2, n - 1)]
        t = tension / 6.0
        c1 = (p1[0] + (p2[0] - p0[0]) * t, p1[1] + (p2[1] - p0[1]) * t)
        c2 = (p2[0] - (p3[0] - p1[0]) * t, p2[1] - (p3[1] - p1[1]) * t)
        out.append(f"C{f(c1[0])} {f(c1[1])} {f(c2[0])} {f(c2[1])} {f(p2[0])} {f(p2[1])}")
    return "".join(out)


def mirror_x(points, cx=512):
    return [(2 * cx - p[0], p[1]) + tuple(p[2:]) for p in points]


def sym(half, cx=512, tension=1.0):
    """A shape symmetric about x = cx. `half` runs down the right side from
    the top centre to the bottom centre, in offsets from cx; the left side
    is its mirror image."""
    right = [(cx + p[0], p[1]) + tuple(p[2:]) for p in half]
    left = [(cx - p[0], p[1]) + tuple(p[2:]) for p in reversed(half)]
    # Drop the duplicated centre points where the halves meet.
    if half[0][0] == 0:
        left = left[:-1]
    if half[-1][0] == 0:
        left = left[1:]
    return smooth_closed(right + left, tension)


def ellipse_path(cx, cy, rx, ry):
    return (f"M{f(cx - rx)} {f(cy)}A{f(rx)} {f(ry)} 0 1 0 {f(cx + rx)} {f(cy)}"
            f"A{f(rx)} {f(ry)} 0 1 0 {f(cx - rx)} {f(cy)}Z")


def circle_path(cx, cy, r):
    return ellipse_path(cx, cy, r, r)


def rect_path(x, y, w, h, r=0):
    if r <= 0:
        return f"M{f(x)} {f(y)}h{f(w)}v{f(h)}h{f(-w)}Z"
    r = min(r, w / 2, h / 2)
    return (f"M{f(x + r)} {f(y)}H{f(x + w - r)}A{f(r)} {f(r)} 0 0 1 {f(x + w)} {f(y + r)}"
            f"V{f(y + h - r)}A{f(r)} {f(r)} 0 0 1 {f(x + w - r)} {f(y + h)}"
            f"H{f(x + r)}A{f(r)} {f(r)} 0 0 1 {f(x)} {f(y + h - r)}"
            f"V{f(y + r)}A{f(r)} {f(r)} 0 0 1 {f(x + r)} {f(y)}Z")


def star_path(cx, cy, r_out, r_in, points=5, rot=-90, round_=False):
    pts = []
    for i in range(points * 2):
        a = math.radians(rot + i * 180.0 / points)
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    if round_:
        return smooth_closed(pts, 0.35)
    return "M" + "L".join(f"{f(x)} {f(y)}" for x, y in pts) + "Z"


def heart_path(cx, cy, s):
    """A heart of about 2s wide, centred on (cx, cy)."""
    return (f"M{f(cx)} {f(cy + s * 0.95)}"
            f"C{f(cx - s * 0.35)} {f(cy + s * 0.65)} {f(cx - s * 1.05)} {f(cy + s * 0.2)} {f(cx - s * 1.0)} {f(cy - s * 0.35)}"
            f"C{f(cx - s * 0.95)} {f(cy - s * 0.95)} {f(cx - s * 0.2)} {f(cy - s * 1.05)} {f(cx)} {f(cy - s * 0.45)}"
            f"C{f(cx + s * 0.2)} {f(cy - s * 1.05)} {f(cx + s * 0.95)} {f(cy - s * 0.95)} {f(cx + s * 1.0)} {f(cy - s * 0.35)}"
            f"C{f(cx + s * 1.05)} {f(cy + s * 0.2)} {f(cx + s * 0.35)} {f(cy + s * 0.65)} {f(cx)} {f(cy + s * 0.95)}Z")


def blob(ids, shapes, base, shade_c=None, line=INK, off=(14, 10), lw=LINE_W, extra="", clip_extra=""):
    """One flat-coloured mass with its outline and one shade.

    The outline is the union's: every shape is stroked twice as wide first
    and the fills go over it, so overlapping shapes read as one piece. The
    shade is the part of the mass that an up-left copy of it does not cover,
    which puts it on the side away from the light. `extra` is drawn inside
    the mass (patterns, seams), clipped to it."""
    if isinstance(shapes, str):
        shapes = [shapes]
    if shade_c is None:
        shade_c = shade(base)
    cid = ids("m")
    paths = "".join(f'<path d="{d}"/>' for d in shapes)
    # A mask, not a clip path: clip paths may merge their children into one
    # path, and shapes of opposite winding would then cut holes.
    out = [f'<mask id="{cid}" maskUnits="userSpaceOnUse" x="-2048" y="-2048" width="8192" height="8192">'
           f'<g fill="#fff">{paths}</g></mask>']
    if lw > 0:
        out.append(f'<g fill="{line}" stroke="{line}" stroke-width="{lw * 2}" stroke-linejoin="round">{paths}</g>')
    out.append(f'<g mask="url(#{cid})">')
    out.append(f'<g fill="{shade_c}">{paths}</g>')
    if off != (0, 0):
        out.append(f'<g fill="{base}" transform="translate({-off[0]} {-off[1]})">{paths}</g>')
    if clip_extra:
        out.append(clip_extra)
    out.append('</g>')
    if extra:
        out.append(f'<g mask="url(#{cid})">{extra}</g>')
    return "".join(out)


def line(d, color=INK, w=LINE_W, extra=""):
    return (f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{w}" '
            f'stroke-linecap="round" stroke-linejoin="round"{extra}/>')


def fill(d, color, extra=""):
    return f'<path d="{d}" fill="{color}"{extra}/>'


def document(w, h, body, defs=""):
    d = f"<defs>{defs}</defs>" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
            f'viewBox="0 0 {w} {h}">{d}{body}</svg>\n')


def highlight(d, opacity=0.7):
    return f'<path d="{d}" fill="#ffffff" opacity="{opacity}"/>'


def multiply(c, tint):
    """Colour c multiplied by the tint (r, g, b), as the game tints."""
    r, g, b = hex_to_rgb(c)
    return rgb_to_hex((r * tint[0] / 255, g * tint[1] / 255, b * tint[2] / 255))


def tinted(body, tint):
    """A white-and-greys picture as the game shows it tinted: its tint greys
    multiplied by `tint` (masks, drawn in #fff and #000, are left alone)."""
    for c in (TINT_BASE, TINT_SHADE, TINT_DEEP, TINT_LINE):
        body = body.replace(f'"{c}"', f'"{multiply(c, tint)}"')
    return body
