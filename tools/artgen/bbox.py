"""The bounds of an SVG body made by this generator: the shapes it paints,
with their strokes, ignoring masks and clip paths. Used to frame item
thumbnails so that small items fill their cell."""

import math
import re

_NUM = re.compile(r"[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?")
_TOKEN = re.compile(r"[MmLlHhVvCcSsQqTtAaZz]|[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?")
_TAG = re.compile(r"<(/?)(\w+)([^>]*?)(/?)>")
_ATTR = re.compile(r'([\w-]+)="([^"]*)"')
_SKIP = {"mask", "clipPath", "defs", "linearGradient", "radialGradient", "filter"}


def _arc_points(x1, y1, rx, ry, phi, large, sweep, x2, y2, n=24):
    """Points along an SVG elliptical arc (endpoint form), ends included."""
    if rx == 0 or ry == 0:
        return [(x2, y2)]
    rx, ry = abs(rx), abs(ry)
    cp, sp = math.cos(math.radians(phi)), math.sin(math.radians(phi))
    dx, dy = (x1 - x2) / 2, (y1 - y2) / 2
    x1p, y1p = cp * dx + sp * dy, -sp * dx + cp * dy
    lam = (x1p / rx) ** 2 + (y1p / ry) ** 2
    if lam > 1:
        rx, ry = rx * math.sqrt(lam), ry * math.sqrt(lam)
    num = rx * rx * ry * ry - rx * rx * y1p * y1p - ry * ry * x1p * x1p
    den = rx * rx * y1p * y1p + ry * ry * x1p * x1p
    k = math.sqrt(max(0.0, num / den)) if den else 0.0
    if large == sweep:
        k = -k
    cxp, cyp = k * rx * y1p / ry, -k * ry * x1p / rx
    cx = cp * cxp - sp * cyp + (x1 + x2) / 2
    cy = sp * cxp + cp * cyp + (y1 + y2) / 2

    def ang(ux, uy, vx, vy):
        a = math.atan2(ux * vy - uy * vx, ux * vx + uy * vy)
        return a

    t1 = ang(1, 0, (x1p - cxp) / rx, (y1p - cyp) / ry)
    dt = ang((x1p - cxp) / rx, (y1p - cyp) / ry, (-x1p - cxp) / rx, (-y1p - cyp) / ry)
    if not sweep and dt > 0:
        dt -= 2 * math.pi
    elif sweep and dt < 0:
        dt += 2 * math.pi
    pts = []
    for i in range(n + 1):
        t = t1 + dt * i / n
        x = cx + rx * math.cos(t) * cp - ry * math.sin(t) * sp
        y = cy + rx * math.cos(t) * sp + ry * math.sin(t) * cp
        pts.append((x, y))
    return pts


def path_points(d):
    """The points a path passes through (curves sampled)."""
    toks = _TOKEN.findall(d)
    pts = []
    i = 0
    cmd = None
    x = y = sx = sy = 0.0
    lcx = lcy = None  # last control point, for S and T

    def num():
        nonlocal i
        v = float(toks[i])
        i += 1
        return v

    while i < len(toks):
        t = toks[i]
        if t.isalpha():
            cmd = t
            i += 1
            if cmd in "Zz":
                x, y = sx, sy
                lcx = lcy = None
                continue
        rel = cmd.islower()
        c = cmd.upper()
        ox, oy = (x, y) if rel else (0.0, 0.0)
        if c == "M":
            x, y = ox + num(), oy + num()
            sx, sy = x, y
            pts.append((x, y))
            cmd = "l" if rel else "L"
            lcx = lcy = None
        elif c == "L":
            x, y = ox + num(), oy + num()
            pts.append((x, y))
            lcx = lcy = None
        elif c == "H":
            x = (x if rel else 0.0) + num()
            pts.append((x, y))
            lcx = lcy = None
        elif c == "V":
            y = (y if rel else 0.0) + num()
            pts.append((x, y))
            lcx = lcy = None
        elif c in "CSQT":
            p0 = (x, y)
            if c == "C":
                c1 = (ox + num(), oy + num())
                c2 = (ox + num(), oy + num())
            elif c == "S":
                c1 = (2 * x - lcx, 2 * y - lcy) if lcx is not None else (x, y)
                c2 = (ox + num(), oy + num())
            elif c == "Q":
                q = (ox + num(), oy + num())
                c1 = c2 = q
            else:
                q = (2 * x - lcx, 2 * y - lcy) if lcx is not None else (x, y)
                c1 = c2 = q
            p3 = (ox + num(), oy + num())
            for k in range(1, 13):
                s = k / 12
                if c in "CS":
                    a, b, cc, dd = (1 - s) ** 3, 3 * s * (1 - s) ** 2, 3 * s * s * (1 - s), s ** 3
                    pts.append((a * p0[0] + b * c1[0] + cc * c2[0] + dd * p3[0],
                                a * p0[1] + b * c1[1] + cc * c2[1] + dd * p3[1]))
                else:
                    a, b, cc = (1 - s) ** 2, 2 * s * (1 - s), s * s
                    pts.append((a * p0[0] + b * c1[0] + cc * p3[0], a * p0[1] + b * c1[1] + cc * p3[1]))
            lcx, lcy = c2
            x, y = p3
        elif c == "A":
            rx, ry, phi, large, sweep = num(), num(), num(), num(), num()
            nx, ny = ox + num(), oy + num()
            pts.extend(_arc_points(x, y, rx, ry, phi, int(large), int(sweep), nx, ny))
            x, y = nx, ny
            lcx = lcy = None
        else:
            raise ValueError(f"path command {cmd} in {d[:40]}")
    return pts


def _transform(attr):
    """The affine (a, b, c, d, e, f) of a translate/scale transform list."""
    m = (1.0, 0.0, 0.0, 1.0, 0.0, 0.0)
    for name, args in re.findall(r"(\w+)\(([^)]*)\)", attr):
        v = [float(n) for n in _NUM.findall(args)]
        if name == "translate":
            t = (1, 0, 0, 1, v[0], v[1] if len(v) > 1 else 0)
        elif name == "scale":
            t = (v[0], 0, 0, v[1] if len(v) > 1 else v[0], 0, 0)
        else:
            raise ValueError(f"transform {name}")
        a, b, c, d, e, f = m
        ta, tb, tc, td, te, tf = t
        m = (a * ta + c * tb, b * ta + d * tb, a * tc + c * td, b * tc + d * td, a * te + c * tf + e, b * te + d * tf + f)
    return m


def bounds(body, right_only=False):
    """(x0, y0, x1, y1) of what the body paints, or None when it paints nothing.
    With right_only, shapes that lie wholly left of the doll's centre line are
    left out (one of a pair: a brow, a cheek's freckles)."""
    x0 = y0 = math.inf
    x1 = y1 = -math.inf
    stack = []  # (tag, matrix, stroke width, skipping)
    m, sw, skip = (1.0, 0.0, 0.0, 1.0, 0.0, 0.0), 0.0, False
    for close, tag, attrs, selfclose in _TAG.findall(body):
        if close:
            if stack:
                _, m, sw, skip = stack.pop()
            continue
        a = dict(_ATTR.findall(attrs))
        nm, nsw, nskip = m, sw, skip or tag in _SKIP
        if "transform" in a:
            t = _transform(a["transform"])
            p, q = m, t
            nm = (p[0] * q[0] + p[2] * q[1], p[1] * q[0] + p[3] * q[1], p[0] * q[2] + p[2] * q[3],
                  p[1] * q[2] + p[3] * q[3], p[0] * q[4] + p[2] * q[5] + p[4], p[1] * q[4] + p[3] * q[5] + p[5])
        if "stroke-width" in a and a.get("stroke", "") != "none":
            nsw = float(a["stroke-width"])
        if a.get("stroke") == "none":
            nsw = 0.0
        if tag in ("path", "rect", "circle", "ellipse") and not nskip and a.get("opacity") != "0":
            if tag == "path":
                pts = path_points(a.get("d", ""))
            elif tag == "rect":
                rx, ry = float(a.get("x", 0)), float(a.get("y", 0))
                pts = [(rx, ry), (rx + float(a["width"]), ry + float(a["height"]))]
            else:
                cx, cy = float(a.get("cx", 0)), float(a.get("cy", 0))
                r1 = float(a.get("r", a.get("rx", 0)))
                r2 = float(a.get("r", a.get("ry", 0)))
                pts = [(cx - r1, cy - r2), (cx + r1, cy + r2)]
            half = nsw / 2 if (a.get("stroke", "") not in ("", "none") or nsw) else 0
            placed = [(nm[0] * px + nm[2] * py + nm[4], nm[1] * px + nm[3] * py + nm[5]) for px, py in pts]
            if right_only and placed and max(X for X, _ in placed) < 512:
                placed = []
            for X, Y in placed:
                x0, y0 = min(x0, X - half), min(y0, Y - half)
                x1, y1 = max(x1, X + half), max(y1, Y + half)
        if not selfclose:
            stack.append((tag, m, sw, skip))
            m, sw, skip = nm, nsw, nskip
    if x0 > x1:
        return None
    return (x0, y0, x1, y1)


def square_frame(b, margin=0.1, min_side=0.0):
    """A square (x, y, side) around bounds b with `margin` of the side on each
    edge; never smaller than min_side."""
    x0, y0, x1, y1 = b
    side = max(x1 - x0, y1 - y0, min_side) * (1 + 2 * margin)
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    return (round(cx - side / 2, 1), round(cy - side / 2, 1), round(side, 1))
