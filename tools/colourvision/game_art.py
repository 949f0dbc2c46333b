"""The six game colours as the generated content draws them, with their marks.

Colours are read from the art itself: each carrier's tinted region (the pad
sprite, the asteroid's and the rocket's body) is cut out of its page, every
opaque texel is multiplied by the tint the game gives it (the skin colour in
the skeleton, the pad's tint from the colour table), and the texels are
averaged in linear light. Marks are read from the skins' "symbol" slot, and
the pad's from the sheet's mark frames it wears.
"""
import json
import os
import plistlib
import re
import sys

import numpy as np
from PIL import Image

import cvd

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "contentgen"))
from check import parse_atlas  # noqa: E402
from names import COLOURS, RGB  # noqa: E402
from symbols import mark_frame_name, symbol_name  # noqa: E402

CARRIERS = {"asteroid": "asteroid.json", "rocket": "defaultRocket.json"}
PAD_FRAME = "rocketPad.png"


def _opaque_linear(img, tint):
    a = np.asarray(img.convert("RGBA"), dtype=np.float64) / 255.0
    opaque = a[..., 3] > 0.5
    tinted = a[..., :3][opaque] * np.asarray(tint[:3], dtype=np.float64)
    return cvd.to_linear(tinted).mean(axis=0)


def _hex_tint(s):
    return [int(s[i:i + 2], 16) / 255.0 for i in (0, 2, 4)]


def _region_image(folder_dir, atlas, path):
    page, fields = atlas[1][path]
    x, y = fields["xy"]
    w, h = fields["size"]
    with Image.open(os.path.join(folder_dir, page["file"])) as im:
        return im.crop((x, y, x + w, y + h))


def _sheet_frame(folder_dir, frame):
    for name in sorted(os.listdir(folder_dir)):
        if not name.endswith(".plist"):
            continue
        with open(os.path.join(folder_dir, name), "rb") as f:
            doc = plistlib.load(f)
        if frame in doc.get("frames", {}):
            x, y, w, h = (int(v) for v in re.findall(r"-?\d+", doc["frames"][frame]["frame"]))
            texture = doc["metadata"]["textureFileName"]
            with Image.open(os.path.join(folder_dir, texture)) as im:
                return im.crop((x, y, x + w, y + h))
    raise KeyError("%s in no sheet of %s" % (frame, folder_dir))


def _pad_mark(folder_dir, colour):
    try:
        _sheet_frame(folder_dir, mark_frame_name(colour))
    except KeyError:
        return ""
    return symbol_name(colour)


def _skin_attachment(doc, skin, slot):
    for s in doc["skins"]:
        if s["name"] == skin:
            entry = s.get("attachments", {}).get(slot, {})
            return next(iter(entry.items()), (None, None))
    return None, None


def carrier_colours(assets, folder):
    """{carrier: {colour: (linear RGB, mark)}} for the pad, asteroid and rocket art of one
    art folder; a mark is "" when the skin (or, for the pad, the sheet) has none."""
    folder_dir = os.path.join(assets, folder)
    atlas = parse_atlas(os.path.join(folder_dir, "spine.atlas"))
    out = {}
    for carrier, file_name in CARRIERS.items():
        with open(os.path.join(assets, "json", file_name)) as f:
            doc = json.load(f)
        out[carrier] = {}
        for c in COLOURS:
            key, body = _skin_attachment(doc, c, "body")
            if body is None:
                raise KeyError("%s: skin %s has no body" % (file_name, c))
            path = body.get("path", key)
            tint = _hex_tint(body.get("color", "FFFFFFFF"))
            img = _region_image(folder_dir, atlas, path)
            mkey, mark = _skin_attachment(doc, c, "symbol")
            mark_name = mark.get("path", mkey).rsplit("/", 1)[-1] if mark else ""
            out[carrier][c] = (_opaque_linear(img, tint), mark_name)
    pad = _sheet_frame(folder_dir, PAD_FRAME)
    out["pad"] = {c: (_opaque_linear(pad, [v / 255.0 for v in RGB[c]]), _pad_mark(folder_dir, c))
                  for c in COLOURS}
    return out


def pair_differences(colours, kind=None):
    """Every pair of different colours, within and across carriers: (ΔE00, a, b, same
    mark) with a and b as (carrier, colour); seen through the simulation `kind` (None:
    normal vision)."""
    items = [(carrier, c, lin, mark) for carrier, cs in sorted(colours.items())
             for c, (lin, mark) in cs.items()]
    labs = {}
    for carrier, c, lin, _ in items:
        seen = lin if kind is None else cvd.simulate_linear(lin, kind)
        labs[(carrier, c)] = cvd.linear_to_lab(seen)
    out = []
    for i, (ca, a, _, ma) in enumerate(items):
        for cb, b, _, mb in items[i + 1:]:
            if a == b:
                continue
            de = cvd.ciede2000(labs[(ca, a)], labs[(cb, b)])
            out.append((de, (ca, a), (cb, b), ma == mb))
    return sorted(out)
