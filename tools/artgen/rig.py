"""The doll rig: the body's shapes on the shared 1024 x 2048 canvas.

Every doll layer is drawn against these landmarks so that all layers line up
by construction. The numbers are offsets from the body's centre line x = 512
unless said otherwise.
"""

from svg import sym, smooth_closed, ellipse_path, circle_path, mirror_x

W, H = 1024, 2048
CX = 512

HEAD_TOP = 150
HEAD_CY = 560
HEAD_RX = 330
CHIN_Y = 900
EYE_Y = 640
EYE_X = (400, 624)
BROW_Y = 505
MOUTH_Y = 790
SHOULDER_Y = 1000
WAIST_Y = 1320
HIP_Y = 1430
KNEE_Y = 1690
ANKLE_Y = 1900
SOLE_Y = 1985
HAND = ((330, 1450), (694, 1450))
HAND_R = 44
WRIST_Y = 1405
WING_ANCHOR = (512, 1080)

HEAD = ("M512 150C720 150 842 330 842 560C842 760 700 900 512 900"
        "C324 900 182 760 182 560C182 330 304 150 512 150Z")
EARS = [ellipse_path(196, 650, 44, 60), ellipse_path(828, 650, 44, 60)]

# The neck's top edge follows the chin, so head and body look the same
# whichever of the two skin layers is drawn first.
NECK = "M467 893Q512 906 557 893L557 990L467 990Z"

TORSO_HALF = [(0, 970), (46, 968), (92, 982), (134, 994), (158, 1024), (160, 1080),
              (142, 1130), (130, 1220), (128, 1318), (142, 1390), (154, 1440),
              (150, 1488), (0, 1502)]
TORSO = sym(TORSO_HALF)

# Arm on the right of the picture (x > 512); the left one is its mirror.
ARM_R = [(636, 996), (690, 1006), (718, 1058), (728, 1200), (738, 1428, "c"),
         (650, 1432, "c"), (646, 1250), (640, 1120)]
ARM_L = mirror_x(ARM_R)
ARMS = [smooth_closed(ARM_R), smooth_closed(ARM_L)]


HANDS = [ellipse_path(694, 1452, HAND_R + 4, HAND_R), ellipse_path(330, 1452, HAND_R + 4, HAND_R)]

LEG_R = [(518, 1450), (664, 1440), (668, 1560), (648, 1690), (634, 1930, "c"),
         (552, 1934, "c"), (544, 1700), (526, 1520)]
LEG_L = mirror_x(LEG_R)
LEGS = [smooth_closed(LEG_R), smooth_closed(LEG_L)]
FEET = [ellipse_path(596, 1948, 64, 38), ellipse_path(428, 1948, 64, 38)]


def arm_below(y):
    """Clip rectangle for the part of the arms below height y."""
    return f"M0 {y}H1024V2048H0Z"


def head_mask_shapes():
    """Shapes that hide back hair where the head is, slightly enlarged so
    the head's own outline stays visible."""
    return [HEAD] + EARS


def body_mask_shapes():
    return [TORSO, NECK] + ARMS + HANDS


def _interp(points, y):
    pts = sorted(points, key=lambda p: p[1])
    if y <= pts[0][1]:
        return pts[0][0]
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        if y0 <= y <= y1:
            return x0 + (x1 - x0) * (y - y0) / (y1 - y0)
    return pts[-1][0]


# The right arm's outer and inner edges, for sleeves that follow it.
ARM_OUTER = [(690, 1006), (718, 1058), (728, 1200), (737, 1410)]
ARM_INNER = [(640, 1060), (640, 1120), (646, 1250), (651, 1410)]


def arm_outer(y):
    return _interp(ARM_OUTER, y)


def arm_inner(y):
    return _interp(ARM_INNER, y)


LEG_OUTER = [(664, 1440), (668, 1560), (648, 1690), (634, 1930)]
LEG_INNER = [(518, 1450), (526, 1520), (544, 1700), (552, 1934)]


def leg_outer(y):
    return _interp(LEG_OUTER, y)


def leg_inner(y):
    return _interp(LEG_INNER, y)
