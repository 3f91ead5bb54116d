"""Eyes, eyebrows, mouths and face decorations. None of them is tinted, so
they keep their own colours and the warm dark line."""

import math
import rig
from svg import (blob, line, fill, ellipse_path, circle_path, heart_path, star_path, smooth_closed,
                 INK, shade, lighten)

EY = rig.EYE_Y
LASH = "#3b2a2e"


def _eye_open(ids, cx, iris, right, pupil="round", lid=0.0, extra_hi=False):
    """One big open eye: dark lash line, tall coloured iris, two highlights."""
    s = 1 if right else -1
    rx, ry = 64, 84
    top = EY - ry + lid * 70
    out = []
    # the eye's white, then the iris filling most of it
    white = smooth_closed([(cx - rx, EY), (cx, top - 6), (cx + rx, EY), (cx, EY + ry)])
    iris_d = ellipse_path(cx, EY + 6, rx - 8, ry - 4)
    cid = ids("eyec")
    out.append(f'<clipPath id="{cid}"><path d="{white}"/></clipPath>')
    out.append(fill(white, "#ffffff"))
    out.append(f'<g clip-path="url(#{cid})">')
    out.append(fill(iris_d, shade(iris, 0.22)))
    out.append(fill(ellipse_path(cx, EY + 22, rx - 16, ry - 22), iris))
    out.append(fill(ellipse_path(cx, EY + 52, rx - 30, 26), lighten(iris, 0.45), ' opacity="0.9"'))
    if pupil == "round":
        out.append(fill(ellipse_path(cx, EY + 8, 24, 34), "#2b2035"))
    elif pupil == "slit":
        out.append(fill(ellipse_path(cx, EY + 8, 9, 44), "#2b2035"))
    elif pupil == "heart":
        out.append(fill(heart_path(cx, EY + 10, 30), "#e04a7a"))
    elif pupil == "star":
        out.append(fill(star_path(cx, EY + 10, 36, 15, round_=True), "#fff6c4"))
    # upper lid shadow on the iris
    out.append(fill(ellipse_path(cx, top - 10, rx + 10, 40), shade(iris, 0.35), ' opacity="0.55"'))
    out.append('</g>')
    out.append(line(white, INK, 5))
    # upper lash: a thick arc with a flick at the outer corner
    lash = (f"M{cx - s * rx - s * 6} {EY + 6}Q{cx - s * rx + s * 4} {top - 8} {cx} {top - 10}"
            f"Q{cx + s * rx - s * 6} {top - 8} {cx + s * rx + s * 10} {EY - 16}")
    out.append(line(lash, LASH, 16))
    out.append(line(f"M{cx + s * rx + s * 4} {EY - 10}l{s * 26} -22", LASH, 10))
    # the two highlights: a big one up-left, a small one down-right
    out.append(fill(ellipse_path(cx - 20, EY - 22, 22, 26), "#ffffff"))
    out.append(fill(circle_path(cx + 24, EY + 34, 10), "#ffffff"))
    if extra_hi:
        out.append(fill(circle_path(cx - 30, EY + 40, 6), "#ffffff", ' opacity="0.85"'))
        out.append(fill(circle_path(cx + 30, EY - 30, 7), "#ffffff", ' opacity="0.85"'))
    # lower lash hint
    out.append(line(f"M{cx - 26} {EY + ry + 10}Q{cx} {EY + ry + 16} {cx + 26} {EY + ry + 10}", LASH, 5))
    return "".join(out)


def _eye_closed(cx, right, happy=True):
    if happy:
        d = f"M{cx - 56} {EY + 20}Q{cx} {EY - 56} {cx + 56} {EY + 20}"
    else:
        d = f"M{cx - 56} {EY}Q{cx} {EY + 44} {cx + 56} {EY}"
    s = 1 if right else -1
    return line(d, LASH, 14) + line(f"M{cx + s * 52} {EY + (16 if happy else -2)}l{s * 20} -12", LASH, 9)


def eye(ids, kind, iris):
    l, r = rig.EYE_X
    if kind == "round":
        return _eye_open(ids, l, iris, False) + _eye_open(ids, r, iris, True)
    if kind == "sparkle":
        return _eye_open(ids, l, iris, False, "star", extra_hi=True) + _eye_open(ids, r, iris, True, "star", extra_hi=True)
    if kind == "cat":
        return _eye_open(ids, l, iris, False, "slit") + _eye_open(ids, r, iris, True, "slit")
    if kind == "heart":
        return _eye_open(ids, l, iris, False, "heart") + _eye_open(ids, r, iris, True, "heart")
    if kind == "sleepy":
        return _eye_open(ids, l, iris, False, lid=0.6) + _eye_open(ids, r, iris, True, lid=0.6)
    if kind == "happy":
        return _eye_closed(l, False) + _eye_closed(r, True)
    if kind == "wink":
        return _eye_open(ids, l, iris, False) + _eye_closed(r, True)
    if kind == "glossy":
        return _eye_open(ids, l, iris, False, extra_hi=True) + _eye_open(ids, r, iris, True, extra_hi=True)
    raise ValueError(kind)


EYES = [
    ("eye_01", "round", "#8a5a44"), ("eye_02", "round", "#4f8fd8"), ("eye_03", "round", "#4caf7a"),
    ("eye_04", "round", "#9b6bd0"), ("eye_05", "round", "#e0679a"), ("eye_06", "round", "#d9a43a"),
    ("eye_07", "round", "#6d7a8a"), ("eye_08", "round", "#2fa8a8"), ("eye_09", "sparkle", "#7a86e8"),
    ("eye_10", "happy", "#8a5a44"), ("eye_11", "wink", "#e0679a"), ("eye_12", "sleepy", "#6d6875"),
    ("eye_13", "cat", "#c9a227"), ("eye_14", "heart", "#fb6f92"), ("eye_15", "glossy", "#5fa3e0"),
]

BROW_C = "#6b4a3a"
BROW_DARK = "#3f2a26"
BROW_LIGHT = "#a47551"


def brow(kind):
    """A pair of brows. Brows are never tinted: each keeps its own shade, from
    light brown to near black, and its own weight."""
    l, r = rig.EYE_X
    y = rig.BROW_Y
    out = []
    for cx, s in ((l, -1), (r, 1)):
        if kind == "arch":
            d = f"M{cx - s * 52} {y + 10}Q{cx} {y - 22} {cx + s * 56} {y + 4}"
            out.append(line(d, BROW_C, 14))
        elif kind == "straight":
            out.append(line(f"M{cx - 50} {y}L{cx + 50} {y - 2}", BROW_DARK, 18))
        elif kind == "worried":
            out.append(line(f"M{cx - s * 50} {y - 14}Q{cx} {y - 8} {cx + s * 52} {y + 14}", BROW_C, 13))
        elif kind == "angry":
            out.append(fill(f"M{cx - s * 56} {y + 22}L{cx - s * 40} {y + 4}Q{cx} {y - 8} {cx + s * 56} {y - 26}"
                            f"Q{cx + s * 20} {y + 4} {cx - s * 50} {y + 30}Z", BROW_DARK))
        elif kind == "thick":
            out.append(fill(smooth_closed([(cx - 56, y + 12), (cx - 10, y - 20), (cx + 54, y - 6), (cx + 50, y + 10),
                                           (cx, y + 4)]), BROW_C))
        elif kind == "round":
            out.append(fill(ellipse_path(cx - s * 6, y - 4, 26, 15), BROW_C))
        elif kind == "thin":
            out.append(line(f"M{cx - s * 48} {y + 6}Q{cx} {y - 16} {cx + s * 50} {y + 2}", BROW_LIGHT, 7))
        elif kind == "high":
            # raised and surprised, thin, with a sharp peak
            out.append(line(f"M{cx - s * 46} {y - 4}L{cx + s * 10} {y - 44}Q{cx + s * 30} {y - 40} {cx + s * 54} {y - 16}",
                            BROW_C, 9))
        elif kind == "bushy":
            # a feathered top edge of short strokes over a soft mass
            out.append(fill(smooth_closed([(cx - s * 58, y + 14), (cx - s * 20, y - 18), (cx + s * 40, y - 20),
                                           (cx + s * 62, y + 2), (cx + s * 10, y + 8)]), "#5a3d30"))
            for k in range(5):
                x0 = cx + s * (-42 + k * 22)
                out.append(line(f"M{x0} {y - 8 - k % 2 * 4}l{s * 8} -16", "#5a3d30", 7))
        elif kind == "short":
            # little tilted dashes near the nose
            out.append(line(f"M{cx - s * 30} {y + 8}L{cx + s * 4} {y - 10}", BROW_LIGHT, 15))
        else:
            raise ValueError(kind)
    return "".join(out)


BROWS = [("eyebrow_01", "arch"), ("eyebrow_02", "straight"), ("eyebrow_03", "worried"),
         ("eyebrow_04", "angry"), ("eyebrow_05", "thick"), ("eyebrow_06", "round"), ("eyebrow_07", "thin"),
         ("eyebrow_08", "high"), ("eyebrow_09", "bushy"), ("eyebrow_10", "short")]

MOUTH_IN = "#c2455e"
TONGUE = "#ff8fa3"


def mouth(ids, kind):
    x, y = 512, rig.MOUTH_Y
    if kind == "smile":
        return line(f"M{x - 34} {y - 6}Q{x} {y + 26} {x + 34} {y - 6}", INK, 8)
    if kind == "open":
        d = f"M{x - 44} {y - 12}Q{x} {y - 2} {x + 44} {y - 12}Q{x + 30} {y + 46} {x} {y + 46}Q{x - 30} {y + 46} {x - 44} {y - 12}Z"
        cid = ids("mc")
        return (f'<clipPath id="{cid}"><path d="{d}"/></clipPath>' + fill(d, MOUTH_IN)
                + f'<g clip-path="url(#{cid})">' + fill(ellipse_path(x, y + 46, 30, 20), TONGUE) + "</g>"
                + line(d, INK, 6))
    if kind == "cat":
        return line(f"M{x - 40} {y - 6}Q{x - 20} {y + 18} {x} {y - 2}Q{x + 20} {y + 18} {x + 40} {y - 6}", INK, 7)
    if kind == "o":
        return blob(ids, [ellipse_path(x, y + 8, 18, 24)], MOUTH_IN, off=(3, 3))
    if kind == "small":
        return line(f"M{x - 18} {y}Q{x} {y + 12} {x + 18} {y}", INK, 7)
    if kind == "grin":
        d = f"M{x - 50} {y - 14}Q{x} {y - 4} {x + 50} {y - 14}Q{x + 36} {y + 40} {x} {y + 40}Q{x - 36} {y + 40} {x - 50} {y - 14}Z"
        cid = ids("mc")
        return (f'<clipPath id="{cid}"><path d="{d}"/></clipPath>' + fill(d, MOUTH_IN)
                + f'<g clip-path="url(#{cid})">' + fill(f"M{x - 60} {y - 30}H{x + 60}V{y + 6}H{x - 60}Z", "#ffffff")
                + "</g>" + line(d, INK, 6))
    if kind == "tongue":
        return (blob(ids, [ellipse_path(x + 10, y + 16, 16, 20)], TONGUE, off=(3, 3))
                + line(f"M{x - 30} {y}Q{x} {y + 10} {x + 30} {y}", INK, 7))
    if kind == "pout":
        return line(f"M{x - 16} {y - 4}Q{x - 4} {y + 6} {x - 14} {y + 14}M{x - 14} {y + 14}Q{x - 2} {y + 22} {x - 14} {y + 30}", INK, 7)
    if kind == "surprised":
        return blob(ids, [ellipse_path(x, y + 10, 26, 32)], MOUTH_IN, off=(4, 4))
    if kind == "smirk":
        return line(f"M{x - 30} {y + 6}Q{x + 4} {y + 18} {x + 34} {y - 10}", INK, 8)
    if kind == "wobbly":
        return line(f"M{x - 44} {y + 6}Q{x - 30} {y - 8} {x - 16} {y + 6}Q{x} {y - 8} {x + 16} {y + 6}Q{x + 30} {y - 8} {x + 44} {y + 6}", INK, 7)
    if kind == "fang":
        return (line(f"M{x - 36} {y - 4}Q{x} {y + 24} {x + 36} {y - 4}", INK, 8)
                + fill(f"M{x + 12} {y + 9}l12 -2l-5 16Z", "#ffffff", f' stroke="{INK}" stroke-width="4" stroke-linejoin="round"'))
    raise ValueError(kind)


MOUTHS = [("mouth_01", "smile"), ("mouth_02", "open"), ("mouth_03", "cat"), ("mouth_04", "o"), ("mouth_05", "small"),
          ("mouth_06", "grin"), ("mouth_07", "tongue"), ("mouth_08", "pout"), ("mouth_09", "surprised"),
          ("mouth_10", "smirk"), ("mouth_11", "wobbly"), ("mouth_12", "fang")]


def facedeco(ids, kind):
    l, r = rig.EYE_X
    if kind == "freckles":
        dots = [(330, 730), (356, 752), (380, 728), (644, 728), (668, 752), (694, 730)]
        return "".join(fill(circle_path(x, y, 7), "#c98b6b") for x, y in dots)
    if kind == "heart":
        return blob(ids, [heart_path(690, 760, 30)], "#fb6f92", off=(4, 4))
    if kind == "star":
        return blob(ids, [star_path(334, 756, 34, 15, round_=True)], "#ffd166", off=(4, 4))
    if kind == "bandaid":
        return (blob(ids, [f"M640 770l80 -30a14 14 0 0 1 10 26l-80 30a14 14 0 0 1 -10 -26Z"], "#f4c79b", off=(3, 3))
                + fill(ellipse_path(684, 758, 12, 9), "#e2a877"))
    if kind == "tear":
        return blob(ids, [f"M{l + 50} 730Q{l + 30} 770 {l + 50} 786Q{l + 70} 770 {l + 50} 730Z"], "#9bd6ff", off=(3, 3))
    if kind == "whiskers":
        out = ""
        for s, cx in ((-1, 330), (1, 694)):
            for dy in (-14, 12):
                out += line(f"M{cx - s * 40} {752 + dy}L{cx + s * 40} {752 + dy * 1.8}", "#6d6875", 6)
        return out
    if kind == "blushlines":
        out = ""
        for cx in (352, 672):
            for dx in (-28, 0, 28):
                out += line(f"M{cx + dx + 8} 726L{cx + dx - 8} 756", "#ff6f91", 6)
        return out
    if kind == "sparkles":
        # a little cluster at the outer corner of the right eye
        return (blob(ids, [star_path(728, 566, 34, 9, 4)], "#fff3b0", off=(2, 2))
                + blob(ids, [star_path(770, 628, 22, 7, 4)], "#ffd166", off=(2, 2))
                + blob(ids, [star_path(724, 690, 16, 5, 4)], "#ffffff", off=(2, 2)))
    if kind == "bigblush":
        return (fill(ellipse_path(346, 748, 78, 40), "#ff8fab", ' opacity="0.55"')
                + fill(ellipse_path(678, 748, 78, 40), "#ff8fab", ' opacity="0.55"'))
    if kind == "mole":
        return fill(circle_path(600, 815, 7), "#6b4a3a")
    raise ValueError(kind)


FACEDECOS = [("facedeco_01", "freckles"), ("facedeco_02", "heart"), ("facedeco_03", "star"),
             ("facedeco_04", "bandaid"), ("facedeco_05", "tear"), ("facedeco_06", "whiskers"),
             ("facedeco_07", "blushlines"), ("facedeco_08", "sparkles"), ("facedeco_09", "bigblush"),
             ("facedeco_10", "mole")]
