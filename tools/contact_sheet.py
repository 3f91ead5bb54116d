#!/usr/bin/env python3
"""Contact sheets: every dress-up item on the default doll, and every studio
item, composed from the built PNGs and their sidecars, so the sheets show
exactly what the trimmed pictures and offsets give.

    contact_sheet.py --source assets --build build/assets --out build/contact

Writes one PNG per part type (custom_<part>.png), studio_<menu>.png and
ui.png. Hair is shown dyed with the palette's colours in turn, and every
skin-coloured layer in the default skin tone, so muddy tints show up."""

import argparse
import base64
import json
import os
import subprocess
import sys

CELL_W, CELL_H = 200, 400
HEADWEAR = ("over_accessory", "lumio_hair")
BIG_HAIR = "hair_10"
COLS = 8


class Art:
    def __init__(self, build):
        self.build = build
        self.cache = {}

    def exists(self, path):
        return os.path.exists(os.path.join(self.build, path + ".png"))

    def layer(self, path, tint=None):
        """An <image> of the sprite at its place on its canvas."""
        png = os.path.join(self.build, path + ".png")
        if path not in self.cache:
            with open(png, "rb") as fh:
                data = base64.b64encode(fh.read()).decode()
            meta_path = os.path.join(self.build, path + ".meta.json")
            meta = None
            if os.path.exists(meta_path):
                with open(meta_path) as fh:
                    meta = json.load(fh)
            self.cache[path] = (data, meta)
        data, meta = self.cache[path]
        if meta:
            x, y, w, h = meta["rect"]
        else:
            x, y, w, h = 0, 0, 1024, 2048
        filt = ""
        if tint and tint != (255, 255, 255):
            r, g, b = (c / 255.0 for c in tint)
            filt = (f' filter="url(#t{tint[0]}_{tint[1]}_{tint[2]})"')
        return f'<image x="{x}" y="{y}" width="{w}" height="{h}" href="data:image/png;base64,{data}"{filt}/>'


def tint_filter(t):
    r, g, b = (c / 255.0 for c in t)
    return (f'<filter id="t{t[0]}_{t[1]}_{t[2]}" color-interpolation-filters="sRGB"><feColorMatrix type="matrix" '
            f'values="{r:.4f} 0 0 0 0 0 {g:.4f} 0 0 0 0 0 {b:.4f} 0 0 0 0 0 1 0"/></filter>')


def load(source, name):
    with open(os.path.join(source, "Data", name + ".json"), encoding="utf-8") as fh:
        return json.load(fh)


def doll_layers(parts_info, worn, colors, art):
    """Sorted (order, svg) layers of a doll wearing `worn` (part -> list of keys)."""
    suffix = {p["partsType"]: p["subSpriteSuffix"] for p in parts_info}
    order = {p["partsType"]: p["orderLayer"] for p in parts_info}
    add = {p["partsType"]: p["addSpriteOrder"] for p in parts_info}
    skin_c = colors["skin"]
    layers = []
    for part, keys in worn.items():
        if part == "skin":
            layers.append((order["skin"], 0, art.layer("art/Custom/skin/skin_body", skin_c)))
            layers.append((order["skin"], 1, art.layer("art/Custom/skin/skin_head", skin_c)))
            continue
        for k, key in enumerate(keys):
            base = f"art/Custom/{part}/{key}"
            tint = colors.get(part)
            layers.append((order[part], k, art.layer(base, tint)))
            sub = base + suffix[part]
            if suffix[part] and art.exists(sub):
                if part in ("hair", "coat"):
                    layers.append((order[part] + add[part], k, art.layer(sub)))
                else:
                    layers.append((order[part] + 1, k, art.layer(sub, skin_c)))
    layers.sort(key=lambda l: (l[0], l[1]))
    return "".join(l[2] for l in layers)


def render(svg_text, out_png, rsvg):
    tmp = out_png + ".svg"
    with open(tmp, "w", encoding="utf-8") as fh:
        fh.write(svg_text)
    subprocess.run([rsvg, "-o", out_png, tmp], check=True)
    os.remove(tmp)


def sheet(cells, out_png, rsvg, filters, cell_w=CELL_W, cell_h=CELL_H, bg="#f6f0fa"):
    rows = (len(cells) + COLS - 1) // COLS
    W = COLS * cell_w
    H = rows * (cell_h + 28)
    body = [f'<rect width="{W}" height="{H}" fill="{bg}"/>']
    for i, (label, content, (cw, ch)) in enumerate(cells):
        x = (i % COLS) * cell_w
        y = (i // COLS) * (cell_h + 28)
        s = min(cell_w / cw, cell_h / ch)
        body.append(f'<rect x="{x + 2}" y="{y + 2}" width="{cell_w - 4}" height="{cell_h - 4}" rx="14" fill="#ffffff" opacity="0.8"/>')
        body.append(f'<g transform="translate({x + (cell_w - cw * s) / 2} {y}) scale({s})">{content}</g>')
        body.append(f'<text x="{x + cell_w / 2}" y="{y + cell_h + 20}" font-family="Noto Sans CJK KR" font-size="15" '
                    f'text-anchor="middle" fill="#6d6875">{label}</text>')
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}"><defs>{"".join(filters)}</defs>'
           + "".join(body) + "</svg>")
    render(svg, out_png, rsvg)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--source", required=True)
    ap.add_argument("--build", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--rsvg", default="rsvg-convert")
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    art = Art(args.build)
    parts_info = load(args.source, "CustomPartsInfo")
    items = load(args.source, "CustomItemData")
    hair_colors = [(c["r"], c["g"], c["b"]) for c in load(args.source, "ColorInfo")]
    skin_colors = [(c["r"], c["g"], c["b"]) for c in load(args.source, "SkinColorInfo")]
    multi = {p["partsType"]: p["isMultiParts"] for p in parts_info}
    defaults = {}
    for it in items:
        if it["isDefault"] and it["partsType"] not in defaults:
            defaults[it["partsType"]] = it["key"]
    filters = {tint_filter(c) for c in hair_colors + skin_colors}

    by_part = {}
    for it in items:
        by_part.setdefault(it["partsType"], []).append(it)
    for part, its in by_part.items():
        cells = []
        for n, it in enumerate(its):
            worn = {p: [k] for p, k in defaults.items()}
            colors = {"skin": skin_colors[0], "hair": hair_colors[0]}
            if part == "skin":
                colors["skin"] = skin_colors[it["order"] % len(skin_colors)]
            elif not it["isReset"]:
                if multi[part]:
                    worn[part] = worn.get(part, []) + [it["key"]]
                else:
                    worn[part] = [it["key"]]
            if part == "hair":
                colors["hair"] = hair_colors[n % len(hair_colors)]
            cells.append((it["key"], doll_layers(parts_info, worn, colors, art), (1024, 2048)))
        sheet(cells, os.path.join(args.out, f"custom_{part}.png"), args.rsvg, filters)
        # headwear once more on the biggest hair, which it must sit on
        if part in HEADWEAR:
            big = [(key, doll_layers(parts_info, {**{p: [k] for p, k in defaults.items()}, "hair": [BIG_HAIR],
                                                  part: [key]}, {"skin": skin_colors[0], "hair": hair_colors[3]}, art),
                    size) for key, _, size in cells if not key.endswith("_off")]
            sheet(big, os.path.join(args.out, f"custom_{part}_on_big_hair.png"), args.rsvg, filters)

    # studio items: the stage picture and, beside it, the panel thumbnail
    studio = load(args.source, "StudioItemData")
    by_menu = {}
    for it in studio:
        by_menu.setdefault(it["menuCategory"], []).append(it)
    for menu, its in by_menu.items():
        cells = []
        for it in sorted(its, key=lambda r: r["order"]):
            base = f"art/Studio/{menu}/{it['key']}"
            content = art.layer(base)
            meta = art.cache[base][1]
            cw, ch = meta["canvas"] if meta else (512, 512)
            cells.append((it["key"] + (" (ad)" if it["currency"] == "ad" else ""), content, (cw, ch)))
            if art.exists(base + "_thum"):
                t = art.layer(base + "_thum")
                tm = art.cache[base + "_thum"][1]
                cells.append(("thum", t, tuple(tm["canvas"]) if tm else (256, 256)))
        sheet(cells, os.path.join(args.out, f"studio_{menu}.png"), args.rsvg, filters, 200, 240 if menu != "bg" else 356)

    # the UI pieces, each on its own canvas
    cells = []
    ui_root = os.path.join(args.build, "art")
    for folder in ("UI", "Title", "Logo"):
        for dirpath, _, files in sorted(os.walk(os.path.join(ui_root, folder))):
            for name in sorted(files):
                if not name.endswith(".png"):
                    continue
                rel = os.path.relpath(os.path.join(dirpath, name), args.build)[:-4]
                content = art.layer(rel)
                meta = art.cache[rel][1]
                cw, ch = meta["canvas"] if meta else (256, 256)
                cells.append((os.path.basename(rel), content, (cw, ch)))
    if cells:
        sheet(cells, os.path.join(args.out, "ui.png"), args.rsvg, filters, 200, 200, "#e9e4ee")
    return 0


if __name__ == "__main__":
    sys.exit(main())
