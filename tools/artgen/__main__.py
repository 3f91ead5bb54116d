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

import catalog  # noqa: E402
import dress  # noqa: E402
import skin  # noqa: E402
import studio  # noqa: E402
import texts  # noqa: E402
import ui  # noqa: E402
from svg import Ids, document  # noqa: E402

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


def write_doll(w):
    ids = Ids("sb")
    w.put("art/Custom/skin/skin_body.svg", document(W, H, skin.body(ids)))
    ids = Ids("sh")
    w.put("art/Custom/skin/skin_head.svg", document(W, H, skin.head(ids)))

    focus = {p[0]: p[5] for p in catalog.PARTS}
    suffix = {p[0]: p[3] for p in catalog.PARTS}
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
        if it.part == "coat":
            tb = (sub or "") + main
        elif it.part == "hair":
            tb = main + (sub or "")
        else:
            tb = main
        w.put(f"{folder}/{it.key}_thum.svg", thumb_doc(tb, focus[it.part]))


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
    write_documents(w)
    w.sweep()
    if args.check and w.differs:
        print("artgen: generated assets are out of date:", *w.differs[:20], sep="\n  ")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
