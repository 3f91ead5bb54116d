"""The dress-up catalogue: every item, the part types' drawing records and
the colour tables. The order of the lists here is the order the menus show."""

import clothes
import extras
import face
import hair

# part type -> (orderLayer, addSpriteOrder, subSpriteSuffix, multi, thumbnail focus square x, y, size)
PARTS = [
    ("skin", 20, 0, "", False, (212, 150, 600)),
    ("hair", 60, 1, "_shine", False, (92, 20, 840)),
    ("eye", 50, 0, "", False, (312, 450, 400)),
    ("eyebrow", 52, 0, "", False, (352, 380, 320)),
    ("mouth", 51, 0, "", False, (412, 690, 200)),
    ("top", 28, 0, "_skin", False, (232, 920, 560)),
    ("coat", 45, -30, "_back", False, (182, 900, 660)),
    ("pant", 24, 0, "", False, (252, 1260, 520)),
    ("onepiece", 30, 0, "_skin", False, (162, 920, 700)),
    ("shoes", 26, 0, "", False, (332, 1700, 360)),
    ("facedeco", 53, 0, "", False, (262, 480, 500)),
    ("on_body_accessory", 38, 0, "", True, (262, 860, 500)),
    ("over_accessory", 80, 0, "", True, (62, -20, 900)),
    ("wing", 5, 0, "", False, (0, 560, 1024)),
    ("lumio_hair", 64, 0, "", False, (62, -20, 900)),
    ("lumio_onepiece", 36, 0, "_skin", False, (162, 920, 700)),
    ("bag", 48, 0, "", False, (352, 1100, 520)),
    ("mypet_top", 32, 0, "_skin", False, (162, 860, 700)),
    ("christmas_onepiece", 34, 0, "_skin", False, (162, 880, 720)),
]
PART_NAMES = [p[0] for p in PARTS]
MENUS = ["skin", "hair", "eye", "eyebrow", "mouth", "top", "coat", "pant", "onepiece", "shoes", "facedeco",
         "accessory", "wing", "lumio", "bag", "mypet", "noble", "christmas"]

# Dye colours offered for the hair; entry 0 is what a hair without a default
# falls back to.
HAIR_COLORS = [
    (118, 84, 66), (250, 206, 132), (255, 170, 196), (196, 170, 240), (150, 200, 250), (160, 225, 196),
    (255, 255, 255), (70, 62, 78), (232, 116, 96), (255, 226, 150), (120, 150, 220), (180, 120, 90),
    (255, 200, 150), (240, 140, 190), (110, 190, 190), (205, 205, 220),
]

SKIN_COLORS = [
    (255, 228, 212), (255, 236, 226), (248, 214, 188), (236, 192, 160), (214, 164, 128), (184, 132, 98),
    (150, 102, 74), (112, 76, 58), (214, 236, 255), (232, 218, 255),
]


class Item:
    def __init__(self, key, menu, part, draw=None, currency="none", default=False, reset=False, order=0):
        self.key, self.menu, self.part, self.draw = key, menu, part, draw
        self.currency, self.default, self.reset, self.order = currency, default, reset, order


def _ad(i, every=4, offset=3):
    """Every few items of a menu are unlocked by a rewarded ad."""
    return "ad" if i % every == offset else "none"


def items():
    out = []
    add = out.append
    # skin tones: swatches, no pictures of their own
    for i in range(len(SKIN_COLORS)):
        add(Item(f"skin_{i + 1:02d}", "skin", "skin", None, "none", i == 0, order=i))
    for i, st in enumerate(hair.STYLES):
        add(Item(st[0], "hair", "hair", ("hair", st), _ad(i), i == 0))
    for i, (key, kind, iris) in enumerate(face.EYES):
        add(Item(key, "eye", "eye", ("eye", kind, iris), _ad(i), i == 0))
    for i, (key, kind) in enumerate(face.BROWS):
        add(Item(key, "eyebrow", "eyebrow", ("brow", kind), _ad(i), i == 0))
    for i, (key, kind) in enumerate(face.MOUTHS):
        add(Item(key, "mouth", "mouth", ("mouth", kind), _ad(i), i == 0))
    for i, t in enumerate(TOPS):
        add(Item(f"top_{i + 1:02d}", "top", "top", ("top", t), _ad(i), i == 0))
    add(Item("coat_off", "coat", "coat", ("off",), reset=True))
    for i, t in enumerate(COATS):
        add(Item(f"coat_{i + 1:02d}", "coat", "coat", ("coat", t), _ad(i, 3, 2)))
    for i, t in enumerate(PANTS):
        add(Item(f"pant_{i + 1:02d}", "pant", "pant", ("pant", t), _ad(i), i == 0))
    add(Item("onepiece_off", "onepiece", "onepiece", ("off",), reset=True))
    for i, t in enumerate(DRESSES):
        add(Item(f"onepiece_{i + 1:02d}", "onepiece", "onepiece", ("dress", t), _ad(i)))
    for i, t in enumerate(SHOES):
        add(Item(f"shoes_{i + 1:02d}", "shoes", "shoes", ("shoes", t), _ad(i), i == 0))
    add(Item("facedeco_off", "facedeco", "facedeco", ("off",), reset=True))
    for i, (key, kind) in enumerate(face.FACEDECOS):
        add(Item(key, "facedeco", "facedeco", ("deco", kind), _ad(i)))
    add(Item("accessory_off", "accessory", "on_body_accessory", ("off",), reset=True))
    for i, (kind, c) in enumerate(ON_BODY):
        add(Item(f"onbody_{i + 1:02d}", "accessory", "on_body_accessory", ("onbody", kind, c), _ad(i)))
    for i, (kind, c) in enumerate(OVER):
        add(Item(f"over_{i + 1:02d}", "accessory", "over_accessory", ("over", kind, c), _ad(i, 4, 1)))
    add(Item("wing_off", "wing", "wing", ("off",), reset=True))
    for i, kind in enumerate(WINGS):
        add(Item(f"wing_{i + 1:02d}", "wing", "wing", ("wing", kind), _ad(i, 3, 1)))
    add(Item("lumio_off", "lumio", "lumio_onepiece", ("off",), reset=True))
    for i, t in enumerate(LUMIO_SUITS):
        add(Item(f"lumio_onepiece_{i + 1:02d}", "lumio", "lumio_onepiece", ("dress", t), _ad(i, 3, 1)))
    for i, kind in enumerate(LUMIO_HATS):
        add(Item(f"lumio_hair_{i + 1:02d}", "lumio", "lumio_hair", ("lumiohat", kind), _ad(i, 3, 2)))
    add(Item("bag_off", "bag", "bag", ("off",), reset=True))
    for i, (kind, c) in enumerate(BAGS):
        add(Item(f"bag_{i + 1:02d}", "bag", "bag", ("bag", kind, c), _ad(i, 3, 2)))
    add(Item("mypet_off", "mypet", "mypet_top", ("off",), reset=True))
    for i, t in enumerate(PET_TOPS):
        add(Item(f"mypet_top_{i + 1:02d}", "mypet", "mypet_top", ("pet", t), _ad(i, 3, 1)))
    # the noble collection: pieces of several part types
    add(Item("noble_gown", "noble", "onepiece", ("dress", NOBLE_GOWN), "ad"))
    add(Item("noble_cape", "noble", "coat", ("coat", NOBLE_CAPE)))
    add(Item("noble_crown", "noble", "over_accessory", ("over", "crown", "#ffd166")))
    add(Item("noble_tiara", "noble", "over_accessory", ("over", "tiara", "#e8f4ff"), "ad"))
    add(Item("noble_slippers", "noble", "shoes", ("shoes", {"kind": "maryjane", "color": "#bde0fe", "bow": "#ffffff"})))
    add(Item("noble_jewels", "noble", "on_body_accessory", ("onbody", "pearls", "#fdfcff")))
    add(Item("christmas_off", "christmas", "christmas_onepiece", ("off",), reset=True))
    for i, t in enumerate(XMAS):
        add(Item(f"christmas_onepiece_{i + 1:02d}", "christmas", "christmas_onepiece", ("xmas", t), _ad(i, 3, 1)))
    add(Item("christmas_hat", "christmas", "over_accessory", ("over", "santahat", "#e63946"), "ad"))
    add(Item("christmas_candybag", "christmas", "bag", ("bag", "candy", "#ffffff")))
    return out


TOPS = [
    {"sleeve": "short", "color": "#ffd6e0", "motifs": ["heart"], "mcolor": "#ff8fab"},
    {"sleeve": "short", "color": "#ffffff", "pattern": "stripes", "pcolor": "#a2d2ff", "motifs": ["collar"], "mcolor": "#bde0fe"},
    {"sleeve": "puff", "color": "#cdb4db", "motifs": ["bow"], "mcolor": "#ffffff"},
    {"sleeve": "long", "color": "#fdffb6", "motifs": ["buttons"], "mcolor": "#ffd6a5", "neck": "v"},
    {"sleeve": "none", "color": "#caffbf", "motifs": ["star"], "mcolor": "#ffffff", "neck": "square"},
    {"sleeve": "long", "color": "#bde0fe", "pattern": "dots", "pcolor": "#ffffff", "hemband": "#a2d2ff"},
    {"sleeve": "short", "color": "#2b2d42", "motifs": ["star"], "mcolor": "#fdffb6"},
    {"sleeve": "elbow", "color": "#ffadad", "pattern": "check", "pcolor": "#ffffff", "motifs": ["collar"], "mcolor": "#ffffff"},
    {"sleeve": "puff", "color": "#ffffff", "motifs": ["collar", "bow"], "mcolor": "#fb6f92", "flare": 20},
    {"sleeve": "long", "color": "#ffd6a5", "hemband": "#ffadad", "motifs": ["cloud"], "mcolor": "#ffffff", "neck": "high"},
    {"sleeve": "cap", "color": "#9bf6ff", "motifs": ["heart"], "mcolor": "#ffffff", "neck": "boat"},
    {"sleeve": "short", "color": "#b5838d", "pattern": "hearts", "pcolor": "#ffd6e0"},
    {"sleeve": "long", "color": "#6d6875", "pattern": "stripes", "pcolor": "#8d8799", "motifs": ["pocket"], "mcolor": "#cdb4db"},
    {"sleeve": "none", "color": "#ffb3c7", "pattern": "stars", "pcolor": "#fff3b0", "neck": "v", "flare": 30},
    {"sleeve": "elbow", "color": "#a2d2ff", "motifs": ["pocket", "buttons"], "mcolor": "#ffffff", "neck": "v"},
]

COATS = [
    {"color": "#ffb3c7", "lapel": "#ffd6e0", "buttons": "#ffffff", "back": "hood"},
    {"color": "#d4a373", "lapel": "#e9c79f", "buttons": "#6b4a3a", "back": "long", "hem": 1380, "back_hem": 1720},
    {"color": "#cdb4db", "fur": "#ffffff", "buttons": "#fdffb6", "back": "panel"},
    {"color": "#2b2d42", "lapel": "#6d6875", "buttons": "#ffd166", "back": "long", "back_hem": 1650},
    {"color": "#bde0fe", "pattern": "check", "pcolor": "#ffffff", "back": "hood"},
    {"color": "#caffbf", "lapel": "#ffffff", "back": "panel", "hem": 1340},
    {"color": "#ffadad", "fur": "#fff6f0", "back": "long", "back_hem": 1600, "buttons": "#ffffff"},
]

NOBLE_CAPE = {"color": "#7b2cbf", "fur": "#ffffff", "buttons": "#ffd166", "back": "cape", "lining": "#e63946", "hem": 1340}

PANTS = [
    {"kind": "shorts", "color": "#a2d2ff", "band": "#8ec1f0"},
    {"kind": "skirt", "color": "#ffb3c7", "pleats": True},
    {"kind": "long", "color": "#5b7db1", "cuff": "#7a9ccf"},
    {"kind": "mini", "color": "#cdb4db", "pattern": "check", "pcolor": "#ffffff", "pleats": True},
    {"kind": "tutu", "color": "#ffd6e0"},
    {"kind": "capri", "color": "#fdffb6", "cuff": "#ffd6a5"},
    {"kind": "long_skirt", "color": "#b5838d", "pattern": "dots", "pcolor": "#ffd6e0"},
    {"kind": "wide", "color": "#caffbf", "band": "#a7e8a0"},
    {"kind": "shorts", "color": "#2b2d42", "pattern": "stars", "pcolor": "#fdffb6"},
    {"kind": "skirt", "color": "#ffd6a5", "pattern": "stripes", "pcolor": "#ffffff"},
    {"kind": "long", "color": "#ffadad", "pattern": "hearts", "pcolor": "#ffffff"},
]

DRESSES = [
    {"sleeve": "puff", "color": "#ffb3c7", "skirt": "#ffb3c7", "belt": "#ffffff", "motifs": ["bow"], "mcolor": "#fb6f92", "hem": 1620},
    {"sleeve": "short", "color": "#bde0fe", "pattern": "dots", "pcolor": "#ffffff", "motifs": ["collar"], "mcolor": "#ffffff", "hem": 1600},
    {"sleeve": "none", "color": "#caffbf", "layer": "#ffffff", "neck": "square", "hem": 1640, "flare": 270},
    {"sleeve": "long", "color": "#cdb4db", "apron": "#ffffff", "motifs": ["collar"], "mcolor": "#ffffff", "hem": 1620},
    {"sleeve": "cap", "color": "#fdffb6", "pattern": "stripes", "pcolor": "#ffd6a5", "belt": "#ffadad", "hem": 1580, "scallop": True},
    {"sleeve": "puff", "color": "#2b2d42", "skirt": "#2b2d42", "layer": "#6d6875", "motifs": ["collar", "bow"], "mcolor": "#ffffff", "hem": 1650},
    {"sleeve": "elbow", "color": "#ffadad", "pattern": "check", "pcolor": "#ffffff", "belt": "#ffffff", "hem": 1600},
    {"sleeve": "short", "color": "#9bf6ff", "pattern": "stars", "pcolor": "#ffffff", "bodice_pattern": True, "hem": 1560, "flare": 230},
    {"sleeve": "none", "color": "#ffd6e0", "layer": "#ffb3c7", "neck": "v", "hem": 1700, "flare": 290, "belt": "#fb6f92"},
    {"sleeve": "long", "color": "#ffd6a5", "pattern": "hearts", "pcolor": "#ffadad", "apron": "#fff8ee", "hem": 1640},
    {"sleeve": "puff", "color": "#a2d2ff", "layer": "#ffffff", "belt": "#ffffff", "motifs": ["bow"], "mcolor": "#ffffff", "hem": 1680, "flare": 300},
]

NOBLE_GOWN = {"sleeve": "puff", "color": "#ffd6e0", "skirt": "#ffb3c7", "layer": "#ffd6e0", "belt": "#ffd166",
              "motifs": ["bow"], "mcolor": "#ffd166", "hem": 1880, "flare": 330, "scallop": True}

SHOES = [
    {"kind": "sneakers", "color": "#ff8fab"},
    {"kind": "maryjane", "color": "#b5838d", "socks": "#ffffff"},
    {"kind": "boots", "color": "#d4a373"},
    {"kind": "sandals", "color": "#ffd6a5"},
    {"kind": "rain", "color": "#fdffb6"},
    {"kind": "hightop", "color": "#a2d2ff"},
    {"kind": "loafer", "color": "#6b4a3a", "socks": "#ffd6e0", "sock_top": 1760},
    {"kind": "slippers", "color": "#ffffff"},
    {"kind": "knee", "color": "#2b2d42"},
    {"kind": "maryjane", "color": "#ff8fab", "bow": "#ffffff"},
    {"kind": "sneakers", "color": "#caffbf", "socks": "#cdb4db", "sock_top": 1800},
]

ON_BODY = [("pearls", "#ffffff"), ("choker", "#2b2d42"), ("pendant", "#fb6f92"), ("scarf", "#ffadad"),
           ("bowtie", "#a2d2ff"), ("belt", "#b5838d"), ("brooch", "#fdffb6"), ("bracelets", "#cdb4db"),
           ("tie", "#e63946"), ("gloves", "#ffffff")]

OVER = [("glasses", "#6d6875"), ("heartglasses", "#ff8fab"), ("beret", "#e63946"), ("strawhat", "#f4d58d"),
        ("catears", "#2b2d42"), ("flowercrown", "#ffffff"), ("bigbow", "#fb6f92"), ("clips", "#fdffb6"),
        ("halo", "#fff3b0"), ("witchhat", "#6d6875"), ("earmuffs", "#ffd6e0"), ("headphones", "#a2d2ff")]

WINGS = ["angel", "fairy", "bat", "butterfly", "dragon", "star"]

BAGS = [("pochette", "#ffb3c7"), ("tote", "#a2d2ff"), ("heartpurse", "#fb6f92"), ("starbag", "#fdffb6"),
        ("bunny", "#ffffff"), ("basket", "#f4d58d"), ("backpack", "#cdb4db")]

# Lumio, the little star sprite: glowing suits and their headpieces.
LUMIO_SUITS = [
    {"sleeve": "puff", "color": "#fff3b0", "skirt": "#ffe680", "layer": "#ffffff", "motifs": ["star"], "mcolor": "#ffd166", "hem": 1600, "flare": 280, "scallop": True},
    {"sleeve": "long", "color": "#2b2d6e", "pattern": "stars", "pcolor": "#fff3b0", "bodice_pattern": True, "hem": 1640},
    {"sleeve": "cap", "color": "#bde0fe", "layer": "#fdffb6", "motifs": ["star"], "mcolor": "#ffffff", "hem": 1580, "scallop": True},
]
LUMIO_HATS = ["stars", "moon", "antenna"]

PET_TOPS = [
    {"sleeve": "long", "color": "#ffd6a5", "motifs": ["pocket"], "mcolor": "#ffb380", "pet": "cat", "ears": "#ffd6a5"},
    {"sleeve": "long", "color": "#e9d8c4", "motifs": ["buttons"], "mcolor": "#6b4a3a", "pet": "puppy", "ears": "#b5838d"},
    {"sleeve": "puff", "color": "#ffffff", "motifs": ["bow"], "mcolor": "#ffb3c7", "pet": "bunny", "ears": "#ffffff"},
    {"sleeve": "long", "color": "#c9a27e", "motifs": ["heart"], "mcolor": "#e9d8c4", "pet": "bear", "ears": "#c9a27e"},
    {"sleeve": "short", "color": "#caffbf", "motifs": ["star"], "mcolor": "#fdffb6", "pet": "frog", "ears": "#caffbf"},
]

XMAS = [
    {"sleeve": "long", "color": "#e63946", "skirt": "#e63946", "layer": "#ffffff", "belt": "#2b2d42", "motifs": ["buttons"], "mcolor": "#ffd166", "hem": 1600, "flare": 270, "trim": True},
    {"sleeve": "long", "color": "#b07a52", "skirt": "#b07a52", "motifs": ["bow"], "mcolor": "#e63946", "hem": 1580, "antlers": True},
    {"sleeve": "puff", "color": "#2a9d8f", "skirt": "#2a9d8f", "layer": "#e63946", "belt": "#ffd166", "hem": 1560, "scallop": True},
    {"sleeve": "long", "color": "#ffffff", "skirt": "#f1f6ff", "motifs": ["buttons"], "mcolor": "#2b2d42", "hem": 1620, "flare": 290, "snow": True},
]
