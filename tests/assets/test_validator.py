#!/usr/bin/env python3
"""Checks that the asset validator catches real faults: a small, valid
catalogue passes, and each broken variant of it fails naming the record.

    test_validator.py        (no arguments; builds its fixtures in a temp folder)"""

import copy
import json
import math
import os
import shutil
import struct
import sys
import tempfile
import wave
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import validate_assets as va  # noqa: E402

FIXTURE = os.path.join(HERE, "fixtures", "small")


def png(path, w, h, rgba=b"\xff\x80\x80\xff"):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    raw = b"".join(b"\x00" + rgba * w for _ in range(h))

    def chunk(t, d):
        return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xffffffff)
    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))
    with open(path, "wb") as fh:
        fh.write(data)


def picture(build, rel, canvas=(1024, 2048), rect=(100, 200, 20, 10), pivot=(512, 1024), rgba=b"\xff\x80\x80\xff"):
    png(os.path.join(build, rel + ".png"), rect[2], rect[3], rgba)
    with open(os.path.join(build, rel + ".meta.json"), "w") as fh:
        json.dump({"canvas": list(canvas), "rect": list(rect), "pivot": list(pivot), "border": [0, 0, 0, 0]}, fh)


def sound(path, seconds, tone=True):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    n = int(seconds * 22050)
    # whole cycles of 441 Hz: the loop point is seamless
    frames = b"".join(struct.pack("<h", int(20000 * math.sin(2 * math.pi * 441 * i / 22050)) if tone else 0)
                      for i in range(n))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(22050)
        w.writeframes(frames)


def make_build(source, build):
    """Pictures and sounds for every record of the small source documents."""
    with open(os.path.join(source, "Data", "CustomPartsInfo.json")) as fh:
        info = {p["partsType"]: p for p in json.load(fh)}
    with open(os.path.join(source, "Data", "CustomItemData.json")) as fh:
        items = json.load(fh)
    for it in items:
        if it["partsType"] == "skin":
            continue
        base = f"art/Custom/{it['partsType']}/{it['key']}"
        if it["isReset"]:
            picture(build, base, (256, 256), (10, 10, 200, 200), (128, 128))
        else:
            picture(build, base)
            suffix = info[it["partsType"]]["subSpriteSuffix"]
            if suffix:
                picture(build, base + suffix)
        picture(build, base + "_thum", (256, 256), (0, 0, 256, 256), (128, 128))
    for layer in ("skin_body", "skin_head"):
        picture(build, f"art/Custom/skin/{layer}")
    for menu in va.MENUS:
        picture(build, f"art/UI/MenuIcon/{menu}", (160, 160), (0, 0, 160, 160), (80, 80))
    picture(build, "art/UI/Custom/base_round", (200, 200), (0, 0, 200, 200), (100, 100))
    with open(os.path.join(source, "Data", "StudioItemData.json")) as fh:
        for r in json.load(fh):
            base = f"art/Studio/{r['menuCategory']}/{r['key']}"
            picture(build, base, (360, 360), (0, 0, 360, 360), (180, 180))
            picture(build, base + "_thum", (256, 256), (0, 0, 256, 256), (128, 128))
    for tab in va.STUDIO_MENUS:
        picture(build, f"art/UI/StudioTab/{tab}", (160, 160), (0, 0, 160, 160), (80, 80))
    for name in va.SOUNDS:
        sound(os.path.join(build, "Sound", name + ".wav"), 61.0 if name == "bgm" else 0.1)


def run(source, build, code=None):
    out = []
    args = ["--source", source, "--build", build, "--small"]
    if code:
        args += ["--code", code]
    import io
    import contextlib
    buf = io.StringIO()
    with contextlib.redirect_stdout(buf):
        status = va.main(args)
    out = buf.getvalue()
    return status, out


def edit_json(path, change):
    with open(path, encoding="utf-8") as fh:
        data = json.load(fh)
    change(data)
    with open(path, "w", encoding="utf-8") as fh:
        json.dump(data, fh, ensure_ascii=False)


def item(data, key):
    return next(r for r in data if r["key"] == key)


# Each case breaks one thing in a copy of the valid fixture; the validator
# must fail and say which record is wrong.
CASES = [
    ("duplicate key in one part type",
     lambda s, b: edit_json(f"{s}/Data/CustomItemData.json", lambda d: d.append(dict(item(d, "hair_01")))),
     "hair/hair_01: key already used"),
    ("second default hair",
     lambda s, b: edit_json(f"{s}/Data/CustomItemData.json", lambda d: item(d, "hair_02").update(isDefault=True)),
     "part type hair needs exactly one default"),
    ("no default top",
     lambda s, b: edit_json(f"{s}/Data/CustomItemData.json", lambda d: item(d, "top_01").update(isDefault=False)),
     "part type top needs exactly one default"),
    ("unknown menu name",
     lambda s, b: edit_json(f"{s}/Data/CustomItemData.json", lambda d: item(d, "eye_01").update(menuCategory="eyes")),
     "eye/eye_01: unknown menu"),
    ("menu left empty",
     lambda s, b: edit_json(f"{s}/Data/CustomItemData.json", lambda d: d.remove(item(d, "wing_01"))),
     "part type wing has no items"),
    ("missing picture",
     lambda s, b: os.remove(f"{b}/art/Custom/coat/coat_01.png"),
     "coat/coat_01: picture art/Custom/coat/coat_01 is missing"),
    ("missing extra layer of a hair",
     lambda s, b: os.remove(f"{b}/art/Custom/hair/hair_01_shine.png"),
     "hair/hair_01: picture art/Custom/hair/hair_01_shine is missing"),
    ("sidecar disagrees with the picture",
     lambda s, b: edit_json(f"{b}/art/Custom/top/top_01.meta.json", lambda m: m.update(rect=[100, 200, 21, 10])),
     "sidecar of art/Custom/top/top_01 says 21x10"),
    ("doll layer off the rig pivot",
     lambda s, b: edit_json(f"{b}/art/Custom/eye/eye_01.meta.json", lambda m: m.update(pivot=[128, 128])),
     "doll layer art/Custom/eye/eye_01 has pivot"),
    ("rect outside its canvas",
     lambda s, b: edit_json(f"{b}/art/Studio/sticker/sticker_a.meta.json", lambda m: m.update(rect=[350, 0, 20, 10])),
     "sticker_a: sidecar rect of art/Studio/sticker/sticker_a lies outside"),
    ("a small item shown as a dot in its cell",
     lambda s, b: picture(b, "art/Custom/eye/eye_01_thum", (256, 256), (120, 120, 30, 24), (128, 128)),
     "eye/eye_01: thumbnail art/Custom/eye/eye_01_thum fills only 12%"),
    ("a sticker thumbnail that leaves its cell empty",
     lambda s, b: picture(b, "art/Studio/sticker/sticker_a_thum", (256, 256), (100, 100, 60, 140), (128, 128)),
     "sticker_a: thumbnail art/Studio/sticker/sticker_a_thum fills only 55%"),
    ("a hair thumbnail in white and light grey",
     lambda s, b: picture(b, "art/Custom/hair/hair_02_thum", (256, 256), (0, 0, 256, 256), (128, 128), b"\xe2\xe2\xe2\xff"),
     "hair/hair_02: hair thumbnail art/Custom/hair/hair_02_thum is white on white"),
    ("a hat that reaches under the banner",
     lambda s, b: edit_json(f"{b}/art/Custom/top/top_01.meta.json", lambda m: m.update(rect=[100, 12, 20, 10])),
     "doll layer art/Custom/top/top_01 reaches up to y 12, under the editor's banner"),
    ("skin tone out of the table",
     lambda s, b: edit_json(f"{s}/Data/CustomItemData.json", lambda d: item(d, "skin_01").update(order=7)),
     "skin/skin_01: skin tone 7 is not in the skin colour table"),
    ("coat sorted over hair",
     lambda s, b: edit_json(f"{s}/Data/CustomPartsInfo.json", lambda d: item_p(d, "coat").update(orderLayer=70)),
     "coat must sort below hair"),
    ("accessory menu without a take-off entry",
     lambda s, b: edit_json(f"{s}/Data/CustomItemData.json", lambda d: d.remove(item(d, "accessory_off"))),
     "menu accessory needs a take-off entry"),
    ("menu without an ad item",
     lambda s, b: edit_json(f"{s}/Data/CustomItemData.json", lambda d: item(d, "bag_01").update(currency="none")),
     "menu bag has no item unlocked by an ad"),
    ("text with an empty Japanese column",
     lambda s, b: edit_json(f"{s}/Data/TranslationTextData.json", lambda d: d["data"][0].update(japanese="")),
     "popup_save_character_title: japanese text is empty"),
    ("text key missing",
     lambda s, b: edit_json(f"{s}/Data/TranslationTextData.json", lambda d: d["data"].pop()),
     "missing from Data/TranslationTextData"),
    ("studio without backgrounds",
     lambda s, b: edit_json(f"{s}/Data/StudioItemData.json", lambda d: d.__setitem__(slice(None), [r for r in d if r["type"] != "bg"])),
     "no background"),
    ("studio without a default background",
     lambda s, b: edit_json(f"{s}/Data/StudioItemData.json", lambda d: item(d, "bg_a").update(isDefault=False)),
     "no default background"),
    ("studio object type misspelt",
     lambda s, b: edit_json(f"{s}/Data/StudioItemData.json", lambda d: item(d, "bubble_a").update(type="bubble")),
     "bubble_a: unknown object type"),
    ("sound missing",
     lambda s, b: os.remove(f"{b}/Sound/delete_item.wav"),
     "sound delete_item: missing"),
    ("music too short",
     lambda s, b: sound(f"{b}/Sound/bgm.wav", 30.0),
     "sound bgm: lasts 30.0 s"),
    ("silent effect",
     lambda s, b: sound(f"{b}/Sound/click.wav", 0.1, tone=False),
     "sound click: too quiet"),
]


def item_p(data, part):
    return next(r for r in data if r["partsType"] == part)


def main():
    failures = []
    with tempfile.TemporaryDirectory() as tmp:
        base_src = os.path.join(tmp, "base_src")
        shutil.copytree(FIXTURE, base_src)
        base_build = os.path.join(tmp, "base_build")
        make_build(base_src, base_build)
        status, out = run(base_src, base_build)
        if status != 0:
            failures.append("the valid fixture is rejected:\n" + out)
        # a text key used in code must be in the table
        code = os.path.join(tmp, "code")
        os.makedirs(code)
        with open(os.path.join(code, "Thing.cpp"), "w") as fh:
            fh.write('auto t = LanguageManager::TranslateLanguage("popup_never_written");\n'
                     'SoundManager::Instance()->PlaySFX("sparkle_never_made", 0);\n')
        status, out = run(base_src, base_build, code)
        for want in ("text key popup_never_written: missing", "sound sparkle_never_made: missing"):
            if status == 0 or want not in out:
                failures.append(f"names used in code: expected '{want}', got:\n{out}")
        for n, (name, breaker, want) in enumerate(CASES):
            src = os.path.join(tmp, f"src{n}")
            build = os.path.join(tmp, f"build{n}")
            shutil.copytree(base_src, src)
            shutil.copytree(base_build, build)
            breaker(src, build)
            status, out = run(src, build)
            if status == 0 or want not in out:
                failures.append(f"{name}: expected a failure mentioning '{want}', got status {status}:\n{out}")
    for f in failures:
        print("FAIL", f)
    if failures:
        return 1
    print("test_validator: the valid fixture passes and every broken variant is caught")
    return 0


if __name__ == "__main__":
    sys.exit(main())
