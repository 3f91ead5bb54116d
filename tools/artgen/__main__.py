"""wendle's art and catalogue generator.

    python3 tools/artgen --out assets          write every generated SVG and document
    python3 tools/artgen --out DIR --check     exit 1 if DIR differs from what would be written

The SVGs and JSON documents it writes are committed; the build rasterises the
SVGs. Re-run it after changing anything in tools/artgen."""

import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import bbox  # noqa: E402
import catalog  # noqa: E402
import clothes  # noqa: E402
import dress  # noqa: E402
import face  # noqa: E402
import skin  # noqa: E402
import studio  # noqa: E402
import texts  # noqa: E402
import title  # noqa: E402
import ui  # noqa: E402
from svg import Ids, document, tinted  # noqa: E402

W, H = 1024, 2048
GENERATED_DIRS = ["art/Custom", "art/Studio", "art/UI", "art/Title", "art/Logo"]


class Writer:
    def __init__(self, root, check):
        self.root = root
        self.check = check
        self.written = set()
        self.differs = []

    def put(self, rel, text):
        path = os.path.join(self.root, rel)
        self.written.add(os.path.normpath(path))
        old = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as fh:
                old = fh.read()
        if old == text:
            return
        if self.check:
            self.differs.append(rel)
            return
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as fh:
            fh.write(text)

    def put_json(self, rel, data, compact_rows=False):
        if compact_rows and isinstance(data, list):
            text = "[\n" + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in data) + "\n]\n"
        else:
            text = json.dumps(data, ensure_ascii=False, indent=2) + "\n"
        self.put(rel, text)

    def sweep(self):
        """Removes generated files that the generator no longer makes."""
        for d in GENERATED_DIRS:
            top = os.path.join(self.root, d)
            for dirpath, _, files in os.walk(top):
                for name in files:
                    if not (name.endswith(".svg") or name.endswith(".art.json")):
                        continue
                    path = os.path.normpath(os.path.join(dirpath, name))
                    if path not in self.written:
                        if self.check:
                            self.differs.append(os.path.relpath(path, self.root) + " (stale)")
                        else:
                            os.remove(path)


def thumb_doc(body, focus, size=256):
    x, y, s = focus
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" '
            f'viewBox="{x} {y} {s} {s}">{body}</svg>\n')


# Part types whose thumbnails are framed on the item itself, so that a small
# item (a mole, a brooch, a pair of brows) fills its cell; the others keep the
# part's fixed focus square, which frames every garment alike. The number is
# the smallest frame side (canvas pixels), so a tiny item is not blown up into
# a blur of outline.
FRAMED = {"eye": 300, "eyebrow": 120, "mouth": 50, "facedeco": 20, "on_body_accessory": 60,
          "over_accessory": 160, "wing": 300, "lumio_hair": 160, "bag": 120, "shoes": 200, "hair": 0}
# Dye colours (indices into the hair palette) that each style's thumbnail is
# shown in, so the grid reads as sixteen styles and not sixteen white outlines.
HAIR_THUMB_COLORS = [0, 2, 4, 1, 3, 5, 8, 7, 13, 10, 9, 11, 14, 12, 4, 0]
# Pairs whose thumbnail shows one of the two, larger: a brow, one cheek.
ONE_OF_PAIR = {("brow", None), ("deco", "freckles"), ("deco", "whiskers"), ("deco", "blushlines"),
               ("deco", "bigblush"), ("onbody", "bracelets"), ("onbody", "gloves")}


def portrait(ids):
    """The default doll's face in the first skin tone, under a hair thumbnail."""
    skin_c = catalog.SKIN_COLORS[0]
    eye_key, eye_kind, iris = face.EYES[0]
    top_main, top_skin = clothes.top(ids, catalog.TOPS[0])
    return (tinted(skin.body(ids), skin_c) + top_main + tinted(top_skin, skin_c) + tinted(skin.head(ids), skin_c)
            + face.eye(ids, eye_kind, iris) + face.mouth(ids, face.MOUTHS[0][1]))


def item_thumb(ids, it, main, sub, focus, hair_index):
    if it.part == "coat":
        return thumb_doc((sub or "") + main, focus)
    if it.part == "hair":
        color = catalog.HAIR_COLORS[HAIR_THUMB_COLORS[hair_index % len(HAIR_THUMB_COLORS)]]
        hair_body = tinted(main, color) + (sub or "")
        under = portrait(ids)
        # framed on the hair and the face; the shoulders show under long hair
        frame = bbox.square_frame(bbox.bounds(hair_body + skin.head(Ids("fr"))), 0.02)
        return thumb_doc(under + hair_body, frame)
    if it.part in FRAMED:
        kind = it.draw[0]
        detail = it.draw[1] if len(it.draw) > 1 and isinstance(it.draw[1], str) else None
        one = (kind, None) in ONE_OF_PAIR or (kind, detail) in ONE_OF_PAIR
        frame = bbox.square_frame(bbox.bounds(main, right_only=one), 0.06, FRAMED[it.part] / (2 if one else 1))
        return thumb_doc(main, frame)
    return thumb_doc(main, focus)


def write_doll(w):
    ids = Ids("sb")
    w.put("art/Custom/skin/skin_body.svg", document(W, H, skin.body(ids)))
    ids = Ids("sh")
    w.put("art/Custom/skin/skin_head.svg", document(W, H, skin.head(ids)))

    focus = {p[0]: p[5] for p in catalog.PARTS}
    suffix = {p[0]: p[3] for p in catalog.PARTS}
    hair_index = 0
    for it in catalog.items():
        if it.part == "skin":
            continue
        folder = f"art/Custom/{it.part}"
        ids = Ids(it.key.replace("_", "") + "_")
        if it.reset:
            icon = document(256, 256, dress.off_icon(ids))
            w.put(f"{folder}/{it.key}.svg", icon)
            w.put(f"{folder}/{it.key}.art.json", json.dumps({"pivot": "trim"}) + "\n")
            w.put(f"{folder}/{it.key}_thum.svg", icon)
            continue
        main, sub = dress.draw(ids, it.draw)
        w.put(f"{folder}/{it.key}.svg", document(W, H, main))
        if sub is not None:
            w.put(f"{folder}/{it.key}{suffix[it.part]}.svg", document(W, H, sub))
        w.put(f"{folder}/{it.key}_thum.svg", item_thumb(Ids("t" + it.key.replace("_", "") + "_"), it, main, sub,
                                                       focus[it.part], hair_index))
        if it.part == "hair":
            hair_index += 1


def write_documents(w):
    parts = []
    for name, order, add, suf, multi, _ in catalog.PARTS:
        parts.append({"partsType": name, "subSpriteSuffix": suf, "orderLayer": order, "addSpriteOrder": add,
                      "thum_scale": "1,1", "thum_pos": "0,0", "isMultiParts": multi})
    w.put_json("Data/CustomPartsInfo.json", parts, compact_rows=True)
    rows = []
    for it in catalog.items():
        rows.append({"key": it.key, "menuCategory": it.menu, "partsType": it.part, "isDefault": it.default,
                     "isReset": it.reset, "order": it.order, "currency": it.currency})
    w.put_json("Data/CustomItemData.json", rows, compact_rows=True)
    w.put_json("Data/ColorInfo.json", [{"idx": i, "r": r, "g": g, "b": b} for i, (r, g, b) in enumerate(catalog.HAIR_COLORS)],
               compact_rows=True)
    w.put_json("Data/SkinColorInfo.json", [{"idx": i, "r": r, "g": g, "b": b} for i, (r, g, b) in enumerate(catalog.SKIN_COLORS)],
               compact_rows=True)
    w.put_json("Data/StudioItemData.json", studio.records(), compact_rows=True)
    data = texts.table()["data"]
    w.put("Data/TranslationTextData.json",
          '{"data": [\n' + ",\n".join("  " + json.dumps(r, ensure_ascii=False) for r in data) + "\n]}\n")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--out", required=True, help="the assets folder")
    ap.add_argument("--check", action="store_true", help="only report files that would change")
    args = ap.parse_args()
    w = Writer(args.out, args.check)
    write_doll(w)
    studio.write(w)
    ui.write(w)
    title.write(w)
    write_documents(w)
    w.sweep()
    if args.check and w.differs:
        print("artgen: generated assets are out of date:", *w.differs[:20], sep="\n  ")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
