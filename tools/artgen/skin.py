"""The skin's fixed layers, drawn in white and greys for the skin tone."""

import rig
from svg import (blob, line, fill, ellipse_path, TINT_BASE, TINT_SHADE, TINT_DEEP,
                 TINT_LINE)


def tinted_blob(ids, shapes, off=(14, 10), extra=""):
    return blob(ids, shapes, TINT_BASE, TINT_SHADE, TINT_LINE, off=off, extra=extra)


def body(ids):
    """Torso, neck, legs, feet, then the arms and hands in front."""
    chin_shadow = fill("M440 880Q512 960 584 880L584 940Q512 985 440 940Z", TINT_DEEP, ' opacity="0.55"')
    parts = [
        tinted_blob(ids, rig.LEGS + rig.FEET),
        tinted_blob(ids, [rig.TORSO, rig.NECK], extra=chin_shadow),
        # knees and the navel: a hint of form
        line("M566 1700Q596 1712 624 1700", TINT_DEEP, 5),
        line("M400 1700Q428 1712 458 1700", TINT_DEEP, 5),
        line("M512 1296l0 12", TINT_DEEP, 5),
        tinted_blob(ids, rig.ARMS + rig.HANDS, off=(10, 8)),
    ]
    return "".join(parts)


def arms_only(ids, below_y, hands_only=False):
    """The arms (or just the hands) below a sleeve end, for the skin-coloured
    layer that garments draw over themselves."""
    cid = ids("armclip")
    shapes = rig.HANDS if hands_only else rig.ARMS + rig.HANDS
    clip = f'<clipPath id="{cid}"><path d="{rig.arm_below(below_y)}"/></clipPath>'
    return clip + f'<g clip-path="url(#{cid})">' + tinted_blob(ids, shapes, off=(10, 8)) + "</g>"


def head(ids):
    ear_inner = (line("M212 618Q186 650 210 690", TINT_DEEP, 6)
                 + line("M812 618Q838 650 814 690", TINT_DEEP, 6))
    cheeks = (fill(ellipse_path(352, 742, 58, 30), "#ffd9d9", ' opacity="0.9"')
              + fill(ellipse_path(672, 742, 58, 30), "#ffd9d9", ' opacity="0.9"'))
    nose = fill(ellipse_path(512, 730, 9, 6), TINT_DEEP)
    return (tinted_blob(ids, rig.EARS, off=(8, 6)) + ear_inner
            + tinted_blob(ids, [rig.HEAD], off=(22, 16), extra=cheeks) + nose)
