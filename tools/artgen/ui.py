"""Interface pieces: menu and tab icons, buttons, 9-slice frames, grid cell
states, sliders and gauge, our maker logo, the title artwork per language
and the splash."""

import json

import catalog
from svg import (Ids, blob, line, fill, smooth_closed, ellipse_path, circle_path, rect_path, star_path,
                 heart_path, document, INK, shade, lighten, highlight)

UI_LINE = "#6d6875"
PINK = "#ffb3c7"
LILAC = "#cdb4db"
ICON = 160


def _disc(ids, color, size=ICON):
    c = size / 2
    return blob(ids, [circle_path(c, c, c - 10)], color, line=UI_LINE, off=(6, 6), lw=4)


def glyph(ids, name, c="#ffffff"):
    """A pictogram drawn inside a 160 x 160 icon."""
    g = {
        "skin": lambda: blob(ids, ["M80 30C110 70 120 90 120 105A40 40 0 0 1 40 105C40 90 50 70 80 30Z"], "#ffd6c2", line=UI_LINE, lw=4),
        "hair": lambda: blob(ids, [smooth_closed([(40, 120), (36, 70), (60, 40), (100, 40), (124, 70), (120, 120), (104, 84), (56, 84)])], "#b5838d", line=UI_LINE, lw=4),
        "eye": lambda: blob(ids, [ellipse_path(80, 82, 44, 30)], "#ffffff", line=UI_LINE, lw=4) + fill(circle_path(80, 82, 20), "#8a5a44") + fill(circle_path(73, 75, 7), "#ffffff"),
        "eyebrow": lambda: line("M40 90Q80 50 120 90", "#6b4a3a", 14),
        "mouth": lambda: line("M44 74Q80 120 116 74", "#c2455e", 12),
        "top": lambda: blob(ids, ["M50 44L30 70L46 86L54 78V124H106V78L114 86L130 70L110 44L94 44Q80 58 66 44Z"], "#ffd6e0", line=UI_LINE, lw=4),
        "coat": lambda: blob(ids, ["M52 40L30 66V126H76V60L80 52L84 60V126H130V66L108 40L92 40L80 56L68 40Z"], "#d4a373", line=UI_LINE, lw=4),
        "pant": lambda: blob(ids, ["M46 40H114L122 122H90L80 78L70 122H38Z"], "#a2d2ff", line=UI_LINE, lw=4),
        "onepiece": lambda: blob(ids, ["M62 36H98L104 70L130 128H30L56 70Z"], "#ffb3c7", line=UI_LINE, lw=4),
        "shoes": lambda: blob(ids, ["M34 100V70Q34 56 50 58L70 62Q80 86 120 92Q132 96 130 112H34Z"], "#ff8fab", line=UI_LINE, lw=4),
        "facedeco": lambda: blob(ids, [star_path(80, 80, 44, 20, round_=True)], "#fdffb6", line=UI_LINE, lw=4),
        "accessory": lambda: blob(ids, [smooth_closed([(80, 80), (36, 50), (30, 110)]), smooth_closed([(80, 80), (124, 50), (130, 110)])], "#fb6f92", line=UI_LINE, lw=4) + fill(circle_path(80, 80, 12), "#ffffff"),
        "wing": lambda: blob(ids, [smooth_closed([(76, 110), (40, 50), (20, 70), (30, 110)]), smooth_closed([(84, 110), (120, 50), (140, 70), (130, 110)])], "#ffffff", line=UI_LINE, lw=4),
        "lumio": lambda: blob(ids, [star_path(80, 90, 44, 22, round_=True)], "#fff3b0", line=UI_LINE, lw=4) + line("M70 54Q60 30 48 28M90 54Q100 30 112 28", UI_LINE, 5),
        "bag": lambda: line("M56 64Q80 20 104 64", UI_LINE, 8) + blob(ids, [rect_path(40, 64, 80, 60, 14)], "#a2d2ff", line=UI_LINE, lw=4),
        "mypet": lambda: blob(ids, [ellipse_path(80, 100, 30, 24), circle_path(48, 70, 12), circle_path(68, 52, 12), circle_path(92, 52, 12), circle_path(112, 70, 12)], "#ffd6a5", line=UI_LINE, lw=4),
        "noble": lambda: blob(ids, ["M36 112L30 52L58 78L80 40L102 78L130 52L124 112Z"], "#ffd166", line=UI_LINE, lw=4),
        "christmas": lambda: blob(ids, ["M80 26L116 74H100L124 112H36L60 74H44Z"], "#7bc47f", line=UI_LINE, lw=4) + fill(rect_path(72, 112, 16, 18), "#b5838d"),
        # studio tabs
        "character": lambda: blob(ids, [circle_path(80, 62, 30), "M40 130Q40 96 80 96Q120 96 120 130Z"], "#ffd6c2", line=UI_LINE, lw=4),
        "bg": lambda: blob(ids, [rect_path(30, 40, 100, 80, 12)], "#bde0fe", line=UI_LINE, lw=4) + fill("M34 116L70 80L96 104L108 92L126 116Z", "#7bc47f") + fill(circle_path(104, 62, 10), "#fdffb6"),
        "sticker": lambda: blob(ids, [heart_path(80, 84, 44)], "#ff8fab", line=UI_LINE, lw=4),
        "speechbubble": lambda: blob(ids, [ellipse_path(80, 74, 50, 36), "M56 100L44 128L80 106Z"], "#ffffff", line=UI_LINE, lw=4),
        "petsticker": lambda: blob(ids, [ellipse_path(80, 100, 30, 24), circle_path(48, 70, 12), circle_path(68, 52, 12), circle_path(92, 52, 12), circle_path(112, 70, 12)], "#ffb3c7", line=UI_LINE, lw=4),
        # buttons
        "save": lambda: blob(ids, [rect_path(40, 40, 80, 80, 12)], "#ffffff", line=UI_LINE, lw=4) + fill(rect_path(54, 40, 52, 28), "#cdb4db") + fill(circle_path(80, 96, 12), "#cdb4db"),
        "back": lambda: line("M96 40L56 80L96 120", c, 16),
        "close": lambda: line("M52 52L108 108M108 52L52 108", c, 16),
        "yes": lambda: line("M44 84L70 110L118 54", c, 16),
        "no": lambda: line("M52 52L108 108M108 52L52 108", c, 16),
        "edit": lambda: blob(ids, ["M44 116L50 92L104 38L122 56L68 110Z"], "#fdffb6", line=UI_LINE, lw=4),
        "rename": lambda: line("M40 60H120M40 84H100M40 108H84", c, 10) + line("M110 96L124 110", c, 10),
        "delete": lambda: blob(ids, [rect_path(50, 56, 60, 70, 10)], "#ffffff", line=UI_LINE, lw=4) + line("M40 50H120M70 40H90", c, 10),
        "new_doll": lambda: line("M80 44V116M44 80H116", c, 18),
        "reset": lambda: line("M112 80A32 32 0 1 1 100 54", c, 12) + fill("M92 36L118 46L100 66Z", c),
        "capture": lambda: blob(ids, [rect_path(32, 54, 96, 66, 14)], "#ffffff", line=UI_LINE, lw=4) + blob(ids, [circle_path(80, 87, 20)], "#a2d2ff", line=UI_LINE, lw=4) + fill(rect_path(62, 42, 36, 14, 4), "#ffffff"),
        "ratio_onebyone": lambda: line(rect_path(44, 44, 72, 72, 8), c, 10),
        "ratio_threebyfour": lambda: line(rect_path(52, 34, 56, 92, 8), c, 10),
        "share": lambda: line("M104 48L56 78L104 110", c, 8) + "".join(blob(ids, [circle_path(x, y, 14)], "#ffffff", line=UI_LINE, lw=4) for x, y in ((104, 48), (56, 78), (104, 110))),
        "gallery": lambda: blob(ids, [rect_path(32, 40, 96, 80, 12)], "#ffffff", line=UI_LINE, lw=4) + fill("M38 114L70 80L92 102L104 90L122 114Z", "#caffbf") + fill(circle_path(104, 62, 10), "#ffd166"),
        "settings": lambda: blob(ids, [star_path(80, 80, 48, 36, 8, round_=True)], "#ffffff", line=UI_LINE, lw=4) + fill(circle_path(80, 80, 16), LILAC),
        "trash": lambda: blob(ids, [rect_path(48, 56, 64, 72, 10)], "#ffffff", line=UI_LINE, lw=4) + line("M38 50H122M70 38H90M66 72V112M80 72V112M94 72V112", UI_LINE, 6),
        "trash_open": lambda: blob(ids, [rect_path(48, 62, 64, 68, 10)], "#ffd6e0", line=UI_LINE, lw=4) + line("M40 46L118 28M70 32L86 28", UI_LINE, 8),
        "bgm_on": lambda: line("M62 110V50L112 40V100", c, 10) + blob(ids, [ellipse_path(52, 110, 16, 12), ellipse_path(102, 100, 16, 12)], c, line=UI_LINE, lw=3),
        "bgm_off": lambda: line("M62 110V50L112 40V100", c, 10) + blob(ids, [ellipse_path(52, 110, 16, 12), ellipse_path(102, 100, 16, 12)], c, line=UI_LINE, lw=3) + line("M40 40L124 124", "#fb6f92", 12),
        "sfx_on": lambda: fill("M40 66H62L90 42V118L62 94H40Z", c) + line("M104 60Q118 80 104 100M114 48Q136 80 114 112", c, 8),
        "sfx_off": lambda: fill("M40 66H62L90 42V118L62 94H40Z", c) + line("M40 40L124 124", "#fb6f92", 12),
        "palette": lambda: "".join(fill(circle_path(80 + 34 * dx, 80 + 34 * dy, 18), col) for (dx, dy), col in zip(((0, -1), (0.87, -0.5), (0.87, 0.5), (0, 1), (-0.87, 0.5), (-0.87, -0.5)), ("#ffadad", "#ffd6a5", "#fdffb6", "#caffbf", "#a2d2ff", "#cdb4db"))),
        "start": lambda: fill("M62 44L118 80L62 116Z", c),
        "studio": lambda: blob(ids, [rect_path(36, 44, 88, 72, 10)], "#ffffff", line=UI_LINE, lw=4) + fill(heart_path(80, 82, 18), "#fb6f92"),
        "quit": lambda: line("M60 40H40V120H60M72 80H124M104 60L124 80L104 100", c, 10),
        "hide_panel": lambda: line("M48 64L80 96L112 64", c, 16),
        "show_panel": lambda: line("M48 96L80 64L112 96", c, 16),
        "undo": lambda: line("M116 112Q120 62 70 62H46", c, 14) + line("M66 40L44 62L66 84", c, 14),
        "redo": lambda: line("M44 112Q40 62 90 62H114", c, 14) + line("M94 40L116 62L94 84", c, 14),
        # the editor's doll code and doll picture
        "copy_code": lambda: blob(ids, [rect_path(60, 30, 62, 78, 10)], "#ffffff", line=UI_LINE, lw=4) + blob(ids, [rect_path(38, 52, 62, 78, 10)], "#ffffff", line=UI_LINE, lw=4) + line("M52 76H86M52 92H86M52 108H74", UI_LINE, 6),
        "paste_code": lambda: blob(ids, [rect_path(40, 40, 80, 90, 12)], "#ffd6a5", line=UI_LINE, lw=4) + blob(ids, [rect_path(60, 28, 40, 22, 6)], "#ffffff", line=UI_LINE, lw=4) + line("M56 74H104M56 92H104M56 110H88", UI_LINE, 6),
        "save_doll": lambda: blob(ids, [circle_path(70, 56, 24), "M34 128Q34 88 70 88Q106 88 106 128Z"], "#ffd6c2", line=UI_LINE, lw=4) + line("M118 76V122M102 108L118 124L134 108", UI_LINE, 9),
    }
    return g[name]()


BUTTONS = {"save": PINK, "back": LILAC, "close": "#fb6f92", "yes": "#9ad9a0", "no": "#ffadad", "edit": "#a2d2ff",
           "rename": "#a2d2ff", "delete": "#ffadad", "new_doll": PINK, "reset": LILAC, "capture": "#ffd6a5",
           "ratio_onebyone": LILAC, "ratio_threebyfour": LILAC, "share": "#a2d2ff", "gallery": "#caffbf",
           "settings": LILAC, "trash": "#e9e4ee", "trash_open": "#ffd6e0", "bgm_on": PINK, "bgm_off": "#d8d2de",
           "sfx_on": PINK, "sfx_off": "#d8d2de", "palette": "#ffffff", "start": "#fb6f92", "studio": PINK,
           "quit": "#ffadad", "hide_panel": LILAC, "show_panel": LILAC, "undo": LILAC, "redo": LILAC,
           "copy_code": "#a2d2ff", "paste_code": "#a2d2ff", "save_doll": "#caffbf"}

STUDIO_TABS = ["character", "bg", "sticker", "speechbubble", "lumio", "petsticker", "christmas"]


def frame(ids, w, h, r, color, line_c=UI_LINE, lw=4, shadow=True):
    out = ""
    if shadow:
        out += fill(rect_path(8, 16, w - 16, h - 20, r), "#6d6875", ' opacity="0.18"')
    out += fill(rect_path(6, 6, w - 14, h - 18, r), color, f' stroke="{line_c}" stroke-width="{lw}"')
    return out


def wordmark(ids, x, y, s=1.0, color="#fb6f92"):
    """The word "wendle" in our own rounded letters (stroke lettering)."""
    letters = [
        "M0 0L22 100L44 30L66 100L88 0",
        "M112 52H186A40 50 0 1 0 174 90",
        "M214 100V20Q214 0 250 0Q286 0 286 30V100",
        "M390 -70V100M390 50A38 50 0 1 0 390 51",
        "M424 -70V76Q424 100 446 100",
        "M472 52H546A40 50 0 1 0 534 90",
    ]
    d = "".join(letters)
    t = f'transform="translate({x} {y}) scale({s})"'
    return (f'<g {t} fill="none" stroke-linecap="round" stroke-linejoin="round">'
            f'<path d="{d}" stroke="{INK}" stroke-width="{46}"/>'
            f'<path d="{d}" stroke="{color}" stroke-width="{32}"/>'
            f'<path d="{d}" stroke="#ffffff" stroke-width="6" opacity="0.55" transform="translate(-4 -5)"/></g>')


def mark(ids, cx, cy, s=1.0):
    """Our maker mark: a little button-eyed doll head in a heart."""
    return (blob(ids, [heart_path(cx, cy, 120 * s)], PINK, line=INK, off=(10, 8))
            + blob(ids, [circle_path(cx, cy - 6 * s, 58 * s)], "#fff1e8", line=INK, off=(6, 5))
            + fill(circle_path(cx - 22 * s, cy - 6 * s, 9 * s), INK) + fill(circle_path(cx + 22 * s, cy - 6 * s, 9 * s), INK)
            + line(f"M{cx - 12 * s} {cy + 18 * s}Q{cx} {cy + 28 * s} {cx + 12 * s} {cy + 18 * s}", INK, 5)
            + fill(smooth_closed([(cx - 60 * s, cy - 20 * s), (cx - 40 * s, cy - 70 * s), (cx + 10 * s, cy - 72 * s),
                                  (cx + 60 * s, cy - 30 * s), (cx + 10 * s, cy - 46 * s)]), "#b5838d",
                   f' stroke="{INK}" stroke-width="6" stroke-linejoin="round"'))


TITLES = {
    "KR": ("웬들", "인형 옷입히기 스튜디오"),
    "JP": ("ウェンドル", "きせかえドールスタジオ"),
    "US": (None, "dress-up doll studio"),
}


def title(ids, lang):
    big, sub = TITLES[lang]
    W, H = 1100, 620
    out = [blob(ids, [rect_path(40, 60, W - 80, H - 120, 120)], "#ffffff", "#f6eef8", line=UI_LINE, off=(14, 14), lw=5)]
    out.append(mark(ids, 190, 250, 1.0))
    if big is None:
        out.append(wordmark(ids, 330, 220, 1.25))
    else:
        size = 190 if len(big) <= 2 else 128
        out.append(f'<text x="660" y="320" text-anchor="middle" font-family="Noto Sans CJK KR" font-weight="900" '
                   f'font-size="{size}" fill="#fb6f92" stroke="{INK}" stroke-width="14" paint-order="stroke" '
                   f'stroke-linejoin="round">{big}</text>')
        out.append(wordmark(ids, 520, 380, 0.42, LILAC))
    out.append(f'<text x="{W / 2}" y="520" text-anchor="middle" font-family="Noto Sans CJK KR" font-weight="700" '
               f'font-size="54" fill="#6d6875">{sub}</text>')
    for x, y, r, col in ((90, 90, 30, "#fdffb6"), (1010, 120, 24, "#bde0fe"), (1030, 520, 34, "#ffd6e0"), (80, 540, 22, "#caffbf")):
        out.append(blob(ids, [star_path(x, y, r, r * 0.45, round_=True)], col, line=INK, off=(3, 3)))
    return document(W, H, "".join(out))


def splash(ids):
    W, H = 1242, 2208
    out = [fill(rect_path(0, 0, W, H), "#ffe5ec")]
    for j, y in enumerate(range(0, H + 160, 160)):
        for x in range(0 + (80 if j % 2 else 0), W + 160, 160):
            out.append(fill(heart_path(x, y, 18), "#ffd6e0"))
    out.append(mark(ids, 621, 980, 2.0))
    out.append(wordmark(ids, 330, 1330, 1.0))
    return document(W, H, "".join(out))


def write(w):
    # menu icons of the dress-up screen
    for i, menu in enumerate(catalog.MENUS):
        ids = Ids(f"mi{i}_")
        col = ["#ffe5ec", "#f1e8f5", "#e9f3ff", "#fff8e6"][i % 4]
        w.put(f"art/UI/MenuIcon/{menu}.svg", document(ICON, ICON, _disc(ids, col) + glyph(ids, menu)))
    for i, tab in enumerate(STUDIO_TABS):
        ids = Ids(f"st{i}_")
        w.put(f"art/UI/StudioTab/{tab}.svg", document(ICON, ICON, _disc(ids, "#f1e8f5") + glyph(ids, tab)))
    for i, (name, col) in enumerate(BUTTONS.items()):
        ids = Ids(f"bt{i}_")
        w.put(f"art/UI/Button/{name}.svg", document(ICON, ICON, _disc(ids, col) + glyph(ids, name)))
    ids = Ids("fr")
    # 9-slice frames: the borders cover the rounded corners and the shadow
    frames = {
        "popup": (240, 240, 48, "#ffffff", [64, 64, 64, 72]),
        "panel": (200, 200, 36, "#fff8fb", [52, 52, 52, 60]),
        "toast": (200, 120, 50, "#6d6875", [60, 50, 60, 60]),
        "button_base": (200, 140, 56, PINK, [64, 56, 64, 70]),
        "input_field": (200, 120, 30, "#ffffff", [40, 40, 40, 48]),
        "cell_normal": (200, 200, 36, "#ffffff", [48, 48, 48, 56]),
        "cell_selected": (200, 200, 36, "#ffe5ec", [48, 48, 48, 56]),
        "cell_locked": (200, 200, 36, "#e9e4ee", [48, 48, 48, 56]),
        "gauge_bg": (200, 60, 24, "#f1e8f5", [28, 16, 28, 18]),
        "gauge_fill": (200, 60, 24, "#fb6f92", [28, 16, 28, 18]),
        "slider_track": (200, 50, 20, "#f1e8f5", [24, 12, 24, 14]),
        "slider_fill": (200, 50, 20, LILAC, [24, 12, 24, 14]),
    }
    for name, (fw, fh, r, col, border) in frames.items():
        body = frame(ids, fw, fh, r, col, "#fb6f92" if name == "cell_selected" else UI_LINE, 6 if name == "cell_selected" else 4,
                     shadow=name not in ("gauge_fill", "slider_fill"))
        if name == "cell_locked":
            body += fill(rect_path(6, 6, fw - 14, fh - 18, r), "#6d6875", ' opacity="0.12"')
        w.put(f"art/UI/Frame/{name}.svg", document(fw, fh, body))
        w.put(f"art/UI/Frame/{name}.art.json", json.dumps({"pivot": "trim", "border": border}) + "\n")
    w.put("art/UI/Frame/ad_badge.svg", document(120, 90, blob(ids, [rect_path(8, 8, 104, 70, 30)], "#ffd166", line=INK, off=(4, 4))
                                              + fill("M46 26L80 43L46 60Z", "#ffffff", f' stroke="{INK}" stroke-width="4" stroke-linejoin="round"')))
    w.put("art/UI/Frame/ad_badge.art.json", json.dumps({"pivot": "trim"}) + "\n")
    w.put("art/UI/Frame/swatch_ring.svg", document(140, 140, line(circle_path(70, 70, 58), "#ffffff", 14) + line(circle_path(70, 70, 58), UI_LINE, 4)))
    w.put("art/UI/Frame/slider_handle.svg", document(100, 100, blob(ids, [circle_path(50, 48, 38)], "#ffffff", line=UI_LINE, off=(5, 5), lw=4)))
    w.put("art/UI/Frame/lock.svg", document(100, 100, blob(ids, [rect_path(22, 44, 56, 46, 10)], "#ffd166", line=INK, off=(4, 4)) + line("M34 46V34A16 16 0 0 1 66 34V46", INK, 8)))
    # the round swatch that the skin menu tints with a skin tone
    w.put("art/UI/Custom/base_round.svg", document(200, 200, blob(ids, [circle_path(100, 100, 86)], "#ffffff", "#ececec", "#9a9a9a", off=(8, 8))))
    # the sparkle of the unlock celebration (tinted by the game, so it is light)
    w.put("art/UI/Frame/sparkle.svg", document(100, 100, blob(Ids("spk"), [star_path(50, 50, 44, 12, 4, round_=False)], "#fff8d6", "#ffe9a0", "#d99a2b", off=(3, 3), lw=4)
                                             + highlight(circle_path(44, 44, 7), 0.9)))
    w.put("art/UI/Frame/sparkle.art.json", json.dumps({"pivot": "trim"}) + "\n")
    # maker logo for the boot screen, title artwork per language, splash
    ids = Ids("lg")
    w.put("art/Logo/wendle_logo.svg", document(900, 400, mark(ids, 170, 200, 1.0) + wordmark(ids, 320, 170, 0.95)))
    w.put("art/Logo/wendle_mark.svg", document(300, 300, mark(ids, 150, 150, 1.0)))
    for lang in TITLES:
        w.put(f"art/Title/title_{lang}.svg", title(Ids(f"tt{lang}"), lang))
        w.put(f"art/Title/title_{lang}.art.json", json.dumps({"pivot": "trim"}) + "\n")
    w.put("art/Title/splash.svg", splash(Ids("sp")))
    w.put("art/Title/splash.art.json", json.dumps({"trim": False}) + "\n")
