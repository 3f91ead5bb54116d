#!/usr/bin/env python3
"""Checks wendle's shipped documents against the pictures and sounds the
build made from them. Every problem is reported with the record it concerns;
the exit status is 1 when there is any.

    validate_assets.py --source assets --build build/assets [--code ROOT] [--small]

--code scans the C++ sources under ROOT for text keys and sound names used
in calls, which must then exist too. --small lowers the catalogue size
minimums (for test fixtures)."""

import argparse
import json
import os
import re
import struct
import sys
import wave
import zlib

PARTS = ["skin", "hair", "eye", "eyebrow", "mouth", "top", "coat", "pant", "onepiece", "shoes", "facedeco",
         "on_body_accessory", "over_accessory", "wing", "lumio_hair", "lumio_onepiece", "bag", "mypet_top",
         "christmas_onepiece"]
MENUS = ["skin", "hair", "eye", "eyebrow", "mouth", "top", "coat", "pant", "onepiece", "shoes", "facedeco",
         "accessory", "wing", "lumio", "bag", "mypet", "noble", "christmas"]
CURRENCIES = ["none", "ad"]
STUDIO_MENUS = ["character", "bg", "sticker", "speechbubble", "lumio", "petsticker", "christmas"]
STUDIO_TYPES = ["character", "bg", "sticker", "speechbubble"]
MULTI = {"on_body_accessory", "over_accessory"}
# part types the doll always shows something of: they need exactly one default
NEED_DEFAULT = {"skin", "hair", "eye", "eyebrow", "mouth", "top", "pant", "shoes"}
# garments whose extra layer is skin-coloured, and the renderers with an extra layer
SKIN_LAYER = {"top", "onepiece", "lumio_onepiece", "christmas_onepiece", "mypet_top"}
EXTRA_LAYER = {"hair", "coat"}
TAKE_OFF_NEEDED = [("accessory", None), ("onepiece", "onepiece"), ("lumio", "lumio_onepiece")]
RIG = (1024, 2048)
RIG_PIVOT = (512, 1024)
# The editor's banner covers the rig above this line: nothing on the doll
# may reach higher.
HEADROOM_Y = 70
# A thumbnail's opaque part spans at least this share of its cell (on its
# long side), so a small item does not show as a dot in a big white square.
MIN_THUMB_FILL = 0.6
# A hair thumbnail whose opaque pixels are mostly white or light neutral grey
# reads as white outlines on the white cell.
MAX_HAIR_THUMB_WHITISH = 0.5

TEXT_KEYS = ["popup_save_character_title", "popup_save_character_contents", "popup_quitgame_contents",
             "message_ask_remove_char", "popup_reset_studio_object", "word_ad_loading", "message_receiveing_reward",
             "message_network_error", "message_select_age", "message_rejected_play"]
SOUNDS = ["click", "delete_item", "screenshot", "bgm"]

MINIMUMS = {"items": 150, "skin": 8, "hair": 14, "eye": 12, "eyebrow": 6, "mouth": 10, "top": 14, "coat": 6,
            "pant": 10, "onepiece": 10, "shoes": 10, "facedeco": 8, "accessory": 16, "wing": 5, "bag": 6,
            "lumio": 4, "mypet": 4, "noble": 4, "christmas": 4, "bg": 10, "sticker": 40, "speechbubble": 8}


class Report:
    def __init__(self):
        self.errors = []

    def err(self, where, what):
        self.errors.append(f"{where}: {what}")


def load_json(rep, path, where):
    try:
        with open(path, encoding="utf-8") as fh:
            return json.load(fh)
    except FileNotFoundError:
        rep.err(where, f"missing document {path}")
    except json.JSONDecodeError as e:
        rep.err(where, f"not valid JSON ({e})")
    return None


def png_size(path):
    with open(path, "rb") as fh:
        head = fh.read(24)
    if len(head) < 24 or head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


def png_pixels(path):
    """(width, height, rows of (r, g, b, a)) of an 8-bit RGB or RGBA PNG
    without interlacing, or None for any other kind."""
    with open(path, "rb") as fh:
        data = fh.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    pos, idat, head = 8, [], None
    while pos + 8 <= len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            head = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        pos += 12 + n
    if head is None:
        return None
    w, h, depth, ctype, _, _, interlace = head
    if depth != 8 or ctype not in (2, 6) or interlace:
        return None
    bpp = 4 if ctype == 6 else 3
    try:
        raw = zlib.decompress(b"".join(idat))
    except zlib.error:
        return None
    stride = w * bpp
    if len(raw) < h * (stride + 1):
        return None
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * bpp:x * bpp + bpp]) + ((255,) if bpp == 3 else ()) for x in range(w)])
        prev = line
    return w, h, rows


def check_thumbnail_fill(rep, meta, rel, where):
    """The thumbnail's opaque part fills its cell to the minimum share."""
    if meta is None:
        return
    cw, ch = meta["canvas"]
    _, _, w, h = meta["rect"]
    share = max(w, h) / max(cw, ch, 1)
    if share < MIN_THUMB_FILL:
        rep.err(where, f"thumbnail {rel} fills only {share:.0%} of its cell, want {MIN_THUMB_FILL:.0%}")


def check_hair_thumbnail_colour(rep, build, rel, where):
    """A hair thumbnail shows its style in colour, not white on the white cell."""
    px = png_pixels(os.path.join(build, rel + ".png"))
    if px is None:
        rep.err(where, f"thumbnail {rel} is not an 8-bit RGB or RGBA picture the checks can read")
        return
    opaque = whitish = 0
    for row in px[2]:
        for r, g, b, a in row:
            if a < 128:
                continue
            opaque += 1
            if min(r, g, b) >= 200 and max(r, g, b) - min(r, g, b) <= 24:
                whitish += 1
    if opaque and whitish / opaque > MAX_HAIR_THUMB_WHITISH:
        rep.err(where, f"hair thumbnail {rel} is white on white ({whitish / opaque:.0%} of it is white or light grey)")


def check_picture(rep, build, rel, where, rig=False):
    """The PNG exists, its sidecar is sane and agrees with the PNG."""
    png = os.path.join(build, rel + ".png")
    if not os.path.exists(png):
        rep.err(where, f"picture {rel} is missing")
        return None
    size = png_size(png)
    if size is None:
        rep.err(where, f"picture {rel} is not a PNG")
        return None
    meta_path = os.path.join(build, rel + ".meta.json")
    if not os.path.exists(meta_path):
        rep.err(where, f"picture {rel} has no sidecar")
        return None
    try:
        with open(meta_path) as fh:
            meta = json.load(fh)
        cw, ch = meta["canvas"]
        x, y, w, h = meta["rect"]
        px, py = meta["pivot"]
        bl, bt, br, bb = meta["border"]
    except (ValueError, KeyError, TypeError) as e:
        rep.err(where, f"sidecar of {rel} is malformed ({e})")
        return None
    if (w, h) != tuple(size):
        rep.err(where, f"sidecar of {rel} says {w}x{h} but the picture is {size[0]}x{size[1]}")
    if w <= 0 or h <= 0 or x < 0 or y < 0 or x + w > cw or y + h > ch:
        rep.err(where, f"sidecar rect of {rel} lies outside its {cw}x{ch} canvas")
    if not (0 <= px <= cw and 0 <= py <= ch):
        rep.err(where, f"pivot of {rel} lies outside its canvas")
    if min(bl, bt, br, bb) < 0 or bl + br > w or bt + bb > h:
        rep.err(where, f"9-slice borders of {rel} do not fit the picture")
    if cw > 4096 or ch > 4096:
        rep.err(where, f"canvas of {rel} is unreasonably large ({cw}x{ch})")
    if rig:
        if (cw, ch) != RIG:
            rep.err(where, f"doll layer {rel} is not on the {RIG[0]}x{RIG[1]} rig canvas")
        if (px, py) != RIG_PIVOT:
            rep.err(where, f"doll layer {rel} has pivot {px},{py} instead of the rig centre")
        if w == 1 and h == 1:
            rep.err(where, f"doll layer {rel} is empty")
        elif y < HEADROOM_Y:
            rep.err(where, f"doll layer {rel} reaches up to y {y}, under the editor's banner (keep below {HEADROOM_Y})")
    return meta


def check_custom(rep, source, build, small):
    parts = load_json(rep, os.path.join(source, "Data", "CustomPartsInfo.json"), "Data/CustomPartsInfo")
    items = load_json(rep, os.path.join(source, "Data", "CustomItemData.json"), "Data/CustomItemData")
    skin_colors = load_json(rep, os.path.join(source, "Data", "SkinColorInfo.json"), "Data/SkinColorInfo")
    colors = load_json(rep, os.path.join(source, "Data", "ColorInfo.json"), "Data/ColorInfo")
    for name, table in (("Data/ColorInfo", colors), ("Data/SkinColorInfo", skin_colors)):
        if table is None:
            continue
        if not table:
            rep.err(name, "no colours")
        for i, c in enumerate(table):
            for ch in ("idx", "r", "g", "b"):
                v = c.get(ch)
                if not isinstance(v, int) or (ch != "idx" and not 0 <= v <= 255):
                    rep.err(f"{name}[{i}]", f'"{ch}" must be an integer' + ("" if ch == "idx" else " from 0 to 255"))
    if parts is None or items is None:
        return
    info = {}
    for i, p in enumerate(parts):
        where = f"Data/CustomPartsInfo[{i}] {p.get('partsType')}"
        if p.get("partsType") not in PARTS:
            rep.err(where, "unknown part type")
            continue
        if p["partsType"] in info:
            rep.err(where, "part type listed twice")
        info[p["partsType"]] = p
        for m in ("orderLayer", "addSpriteOrder"):
            if not isinstance(p.get(m), int):
                rep.err(where, f'"{m}" must be a number')
        for m in ("thum_scale", "thum_pos"):
            t = p.get(m, "")
            if t:
                pieces = t.split(",")
                try:
                    [float(v) for v in pieces[:2]]
                except ValueError:
                    rep.err(where, f'"{m}" is not two numbers')
        if p.get("isMultiParts") != (p["partsType"] in MULTI):
            rep.err(where, "isMultiParts is wrong for this part type")
    for name in PARTS:
        if name not in info:
            rep.err("Data/CustomPartsInfo", f"no record for part type {name}")
    # layering the doll relies on
    o = {k: v.get("orderLayer", 0) for k, v in info.items()}
    a = {k: v.get("addSpriteOrder", 0) for k, v in info.items()}
    rules = [("wing", "<", "skin"), ("skin", "<", "top"), ("pant", "<", "top"), ("top", "<", "coat"),
             ("onepiece", "<", "coat"), ("skin", "<", "eye"), ("eye", "<", "hair"), ("coat", "<", "hair"),
             ("hair", "<", "over_accessory"), ("bag", "<", "over_accessory"), ("lumio_hair", "<", "over_accessory")]
    for lo, _, hi in rules:
        if lo in o and hi in o and not o[lo] < o[hi]:
            rep.err("Data/CustomPartsInfo", f"{lo} must sort below {hi}")
    if "coat" in o and "skin" in o and not o["coat"] + a["coat"] < o["skin"]:
        rep.err("Data/CustomPartsInfo", "the coat's back layer must sort behind the body")
    if "over_accessory" in o and o["over_accessory"] != max(o.values()) :
        rep.err("Data/CustomPartsInfo", "over_accessory must be the top layer")
    for g in SKIN_LAYER:
        if g in o and any(v == o[g] + 1 for k, v in o.items() if k != g):
            rep.err("Data/CustomPartsInfo", f"the skin layer of {g} shares a sorting order with another part")

    seen = {}
    per_part, per_menu, ads, defaults, resets = {}, {}, {}, {}, {}
    for i, it in enumerate(items):
        key = it.get("key")
        where = f"Data/CustomItemData[{i}] {it.get('partsType')}/{key}"
        ok = True
        for m, typ in (("key", str), ("menuCategory", str), ("partsType", str), ("isDefault", bool),
                       ("isReset", bool), ("order", int), ("currency", str)):
            if not isinstance(it.get(m), typ):
                rep.err(where, f'"{m}" is missing or has the wrong type')
                ok = False
        if not ok:
            continue
        if not key:
            rep.err(where, "empty key")
        if it["partsType"] not in PARTS:
            rep.err(where, "unknown part type")
            continue
        if it["partsType"] not in info:
            rep.err(where, "its part type has no drawing record")
        if it["menuCategory"] not in MENUS:
            rep.err(where, "unknown menu")
            continue
        if it["currency"] not in CURRENCIES:
            rep.err(where, "unknown currency")
        pk = (it["partsType"], key)
        if pk in seen:
            rep.err(where, f"key already used by record {seen[pk]} of the same part type")
        seen[pk] = i
        per_part.setdefault(it["partsType"], []).append(it)
        per_menu.setdefault(it["menuCategory"], []).append(it)
        if it["currency"] == "ad":
            ads[it["menuCategory"]] = ads.get(it["menuCategory"], 0) + 1
        if it["isDefault"]:
            defaults.setdefault(it["partsType"], []).append(key)
            if it["isReset"]:
                rep.err(where, "a take-off entry cannot be the default")
            if it["currency"] == "ad":
                rep.err(where, "the default item cannot be locked behind an ad")
        if it["isReset"]:
            resets.setdefault(it["menuCategory"], []).append(it)
        if it["partsType"] == "skin":
            if skin_colors is not None and not 0 <= it["order"] < len(skin_colors):
                rep.err(where, f"skin tone {it['order']} is not in the skin colour table")
            continue
        # pictures
        base = f"art/Custom/{it['partsType']}/{key}"
        if it["isReset"]:
            check_picture(rep, build, base, where)
            check_picture(rep, build, base + "_thum", where)
            continue
        check_picture(rep, build, base, where, rig=True)
        thumb = check_picture(rep, build, base + "_thum", where)
        check_thumbnail_fill(rep, thumb, base + "_thum", where)
        if it["partsType"] == "hair" and thumb is not None:
            check_hair_thumbnail_colour(rep, build, base + "_thum", where)
        suffix = info.get(it["partsType"], {}).get("subSpriteSuffix", "")
        if it["partsType"] in SKIN_LAYER | EXTRA_LAYER:
            if not suffix:
                rep.err(where, "its part type has an extra layer but no subSpriteSuffix")
            else:
                check_picture(rep, build, base + suffix, where, rig=True)
    for name in PARTS:
        if name not in per_part:
            rep.err("Data/CustomItemData", f"part type {name} has no items")
        d = defaults.get(name, [])
        if name in NEED_DEFAULT and len(d) != 1:
            rep.err("Data/CustomItemData", f"part type {name} needs exactly one default item, has {len(d)}")
        elif len(d) > 1:
            rep.err("Data/CustomItemData", f"part type {name} has {len(d)} default items: {', '.join(d)}")
    for name in MENUS:
        if name not in per_menu:
            rep.err("Data/CustomItemData", f"menu {name} has no items")
        elif name != "skin" and not ads.get(name):
            rep.err("Data/CustomItemData", f"menu {name} has no item unlocked by an ad")
    for menu, part in TAKE_OFF_NEEDED:
        if not any(r["partsType"] == part or part is None for r in resets.get(menu, [])):
            rep.err("Data/CustomItemData", f"menu {menu} needs a take-off entry")
    # catalogue size
    mins = {k: (1 if small else v) for k, v in MINIMUMS.items()}
    dress_items = [it for it in items if isinstance(it, dict) and not it.get("isReset")]
    if len(dress_items) < mins["items"]:
        rep.err("Data/CustomItemData", f"only {len(dress_items)} dress-up items, want {mins['items']}")
    for menu in MENUS:
        n = len([it for it in per_menu.get(menu, []) if not it["isReset"]])
        if menu in mins and n < mins[menu]:
            rep.err("Data/CustomItemData", f"menu {menu} has {n} items, want {mins[menu]}")
    # the rest of the doll: skin layers, menu icons, the skin swatch
    for layer in ("skin_body", "skin_head"):
        check_picture(rep, build, f"art/Custom/skin/{layer}", f"skin layer {layer}", rig=True)
    for menu in MENUS:
        check_picture(rep, build, f"art/UI/MenuIcon/{menu}", f"menu {menu} icon")
    check_picture(rep, build, "art/UI/Custom/base_round", "skin swatch")


def check_studio(rep, source, build, small):
    rows = load_json(rep, os.path.join(source, "Data", "StudioItemData.json"), "Data/StudioItemData")
    if rows is None:
        return
    keys = {}
    count = {}
    bg_default = False
    for i, r in enumerate(rows):
        where = f"Data/StudioItemData[{i}] {r.get('key')}"
        bad = False
        for m, typ in (("key", str), ("menuCategory", str), ("type", str), ("isDefault", bool), ("currency", str),
                       ("order", int)):
            if not isinstance(r.get(m), typ):
                rep.err(where, f'"{m}" is missing or has the wrong type')
                bad = True
        if bad:
            continue
        if r["menuCategory"] not in STUDIO_MENUS:
            rep.err(where, "unknown menu category")
            continue
        if r["type"] not in STUDIO_TYPES:
            rep.err(where, "unknown object type")
            continue
        if r["currency"] not in CURRENCIES:
            rep.err(where, "unknown currency")
        if r["key"] in keys:
            rep.err(where, f"key already used by record {keys[r['key']]}")
        keys[r["key"]] = i
        count[r["menuCategory"]] = count.get(r["menuCategory"], 0) + 1
        count["type:" + r["type"]] = count.get("type:" + r["type"], 0) + 1
        if r["currency"] == "ad":
            count["ad:" + r["menuCategory"]] = 1
        if r["type"] == "bg" and r["isDefault"]:
            bg_default = True
        base = f"art/Studio/{r['menuCategory']}/{r['key']}"
        check_picture(rep, build, base, where)
        check_thumbnail_fill(rep, check_picture(rep, build, base + "_thum", where), base + "_thum", where)
    if not count.get("type:bg"):
        rep.err("Data/StudioItemData", "no background: the studio needs at least one")
    if not bg_default:
        rep.err("Data/StudioItemData", "no default background")
    for menu in STUDIO_MENUS[1:]:
        if not count.get(menu):
            rep.err("Data/StudioItemData", f"menu {menu} has no items")
        elif not count.get("ad:" + menu):
            rep.err("Data/StudioItemData", f"menu {menu} has no item unlocked by an ad")
    for menu in ("bg", "sticker", "speechbubble"):
        want = 1 if small else MINIMUMS[menu]
        if count.get(menu, 0) < want:
            rep.err("Data/StudioItemData", f"menu {menu} has {count.get(menu, 0)} items, want {want}")
    for tab in STUDIO_MENUS:
        check_picture(rep, build, f"art/UI/StudioTab/{tab}", f"studio tab {tab} icon")


def code_names(root):
    """Text keys and sound names that the C++ sources use in calls."""
    keys, sounds = set(), set()
    key_re = re.compile(r'(?:TranslateLanguage|GetText|GetKorean|GetJapanese|GetEnglish)\s*\(\s*"([^"]+)"')
    snd_re = re.compile(r'(?:PlaySFX|PlayBGM)\s*\(\s*"([^"]+)"')
    for dirpath, dirnames, files in os.walk(root):
        dirnames[:] = [d for d in dirnames if not d.startswith(".") and not d.startswith("build") and d != "tests"]
        for name in files:
            if name.endswith((".cpp", ".h", ".hpp")):
                with open(os.path.join(dirpath, name), encoding="utf-8", errors="replace") as fh:
                    text = fh.read()
                keys.update(key_re.findall(text))
                sounds.update(snd_re.findall(text))
    return keys, sounds


def check_texts(rep, source, extra_keys):
    doc = load_json(rep, os.path.join(source, "Data", "TranslationTextData.json"), "Data/TranslationTextData")
    if doc is None:
        return
    if not isinstance(doc, dict) or not isinstance(doc.get("data"), list):
        rep.err("Data/TranslationTextData", 'must be an object whose "data" is the list of rows')
        return
    rows = {}
    for i, r in enumerate(doc["data"]):
        k = r.get("key")
        if not isinstance(k, str) or not k:
            rep.err(f"Data/TranslationTextData[{i}]", "row without a key")
            continue
        if k in rows:
            rep.err(f"Data/TranslationTextData[{i}] {k}", "key repeated; only the first row is ever used")
            continue
        rows[k] = r
        for lang in ("korean", "english", "japanese"):
            if not isinstance(r.get(lang), str) or not r[lang].strip():
                rep.err(f"Data/TranslationTextData {k}", f"{lang} text is empty")
    for k in list(TEXT_KEYS) + sorted(extra_keys):
        if k not in rows:
            rep.err(f"text key {k}", "missing from Data/TranslationTextData")


def check_sounds(rep, build, extra):
    for name in list(SOUNDS) + sorted(set(extra) - set(SOUNDS)):
        path = os.path.join(build, "Sound", name + ".wav")
        if not os.path.exists(path):
            rep.err(f"sound {name}", "missing")
            continue
        try:
            with wave.open(path) as w:
                n, rate, width, chans = w.getnframes(), w.getframerate(), w.getsampwidth(), w.getnchannels()
                frames = w.readframes(n)
        except wave.Error as e:
            rep.err(f"sound {name}", f"not a readable WAV ({e})")
            continue
        if width != 2 or chans not in (1, 2) or rate < 22050:
            rep.err(f"sound {name}", f"unexpected format {chans} ch, {width * 8} bit, {rate} Hz")
            continue
        samples = struct.unpack(f"<{n * chans}h", frames)[::chans]
        peak = max((abs(s) for s in samples), default=0)
        if peak < 0.25 * 32767:
            rep.err(f"sound {name}", "too quiet: not normalised")
        if name == "bgm":
            secs = n / rate
            if not 60 <= secs <= 90:
                rep.err("sound bgm", f"lasts {secs:.1f} s, want 60 to 90")
            # a seamless loop: the jump from the last sample to the first is no
            # bigger than the steps inside the tune
            steps = sorted(abs(b - a) for a, b in zip(samples[:-1], samples[1:]))
            typical = steps[int(len(steps) * 0.999)] if steps else 0
            jump = abs(samples[0] - samples[-1])
            if jump > max(typical, 64):
                rep.err("sound bgm", f"the loop point jumps by {jump}, more than the tune's own steps ({typical})")


def check_branding(rep, build):
    for lang in ("KR", "US", "JP"):
        check_picture(rep, build, f"art/Title/title_{lang}", f"title artwork {lang}")
    check_picture(rep, build, "art/Logo/wendle_logo", "maker logo")


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--source", required=True, help="the assets source folder (documents)")
    ap.add_argument("--build", required=True, help="the built assets folder (pictures, sounds)")
    ap.add_argument("--code", help="root of the C++ sources whose text keys and sound names must exist")
    ap.add_argument("--small", action="store_true", help="lower the catalogue size minimums")
    args = ap.parse_args(argv)
    rep = Report()
    keys, sounds = set(), set()
    if args.code:
        keys, sounds = code_names(args.code)
    check_custom(rep, args.source, args.build, args.small)
    check_studio(rep, args.source, args.build, args.small)
    check_texts(rep, args.source, keys)
    check_sounds(rep, args.build, sounds)
    if not args.small:
        check_branding(rep, args.build)
    for e in rep.errors:
        print(e)
    if rep.errors:
        print(f"validate_assets: {len(rep.errors)} problem(s)")
        return 1
    print("validate_assets: all documents, pictures and sounds check out")
    return 0


if __name__ == "__main__":
    sys.exit(main())
