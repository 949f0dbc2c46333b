#!/usr/bin/python3
"""Checks a generated asset tree against the manifest.

Usage: check.py --assets DIR [--manifest assets/manifest.json] [--determinism]

Every name the game asks for must resolve through the search paths of every
display profile; skeletons must have what their users need and only point at
atlas regions that exist; sheets, particles, fonts and sounds must parse.
With --determinism the generator runs again into a temporary folder and
every file must come out byte for byte the same. Prints one line per fault
and a closing "N passed, N failed" line.
"""
import argparse
import json
import os
import plistlib
import re
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, HERE)

import names  # noqa: E402


class Checks:
    def __init__(self):
        self.passed = 0
        self.failed = 0

    def check(self, ok, what):
        if ok:
            self.passed += 1
        else:
            self.failed += 1
            print("FAIL " + what)
        return ok


def resolve(root, search, name):
    for p in search:
        path = os.path.join(root, p, name)
        if os.path.isfile(path):
            return path
    path = os.path.join(root, name)
    return path if os.path.isfile(path) else None


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    return struct.unpack(">II", head[16:24])


def parse_atlas(path):
    pages, regions = [], {}
    with open(path) as f:
        lines = f.read().split("\n")
    i = 0
    page = None
    while i < len(lines):
        if not lines[i].strip():
            i += 1
            if i < len(lines) and lines[i].strip():
                page = {"file": lines[i].strip()}
                pages.append(page)
                i += 1
                while i < len(lines) and ":" in lines[i] and not lines[i].startswith(" "):
                    k, v = lines[i].split(":", 1)
                    page[k.strip()] = v.strip()
                    i += 1
            continue
        name = lines[i].strip()
        i += 1
        fields = {}
        while i < len(lines) and lines[i].startswith("  "):
            k, v = lines[i].strip().split(":", 1)
            fields[k] = [int(t) for t in re.findall(r"-?\d+", v)]
            i += 1
        regions[name] = (page, fields)
    return pages, regions


def check_manifest(c, root, manifest_path):
    want = names.manifest()
    with open(os.path.join(root, "manifest.json")) as f:
        c.check(json.load(f) == want, "built manifest.json differs from names.py")
    if manifest_path:
        with open(manifest_path) as f:
            c.check(json.load(f) == want, "%s is stale; regenerate it from names.py" % manifest_path)
    return want


def check_profiles(c, root, m):
    for prof in m["profiles"]:
        search = prof["searchPaths"]
        for name, folder in m["files"].items():
            got = resolve(root, search, name)
            c.check(got is not None, "%s: %s does not resolve" % (prof["id"], name))
        art = os.path.join(root, prof["artFolder"])
        for name in m["artFiles"]:
            got = resolve(root, search, name)
            c.check(got is not None and os.path.dirname(got) == art,
                    "%s: %s must come from %s" % (prof["id"], name, prof["artFolder"]))
    for folder in m["emptyFolders"]:
        c.check(os.path.isdir(os.path.join(root, folder)), "folder %s missing" % folder)


def check_sheets(c, root, m):
    for folder in m["artFolders"]:
        for sheet, frames in m["sheets"].items():
            path = os.path.join(root, folder, sheet)
            with open(path, "rb") as f:
                doc = plistlib.load(f)
            meta = doc["metadata"]
            tex = os.path.join(root, folder, meta["textureFileName"])
            size = png_size(tex)
            c.check(size is not None, "%s/%s: texture %s unreadable" % (folder, sheet, meta["textureFileName"]))
            c.check(meta["format"] == 2 and "{%d,%d}" % size == meta["size"],
                    "%s/%s: metadata size %s vs texture %s" % (folder, sheet, meta["size"], size))
            for fr in frames:
                ok = fr in doc["frames"]
                c.check(ok, "%s/%s: frame %s missing" % (folder, sheet, fr))
                if ok:
                    x, y, w, h = [int(v) for v in re.findall(r"-?\d+", doc["frames"][fr]["frame"])]
                    c.check(x >= 0 and y >= 0 and x + w <= size[0] and y + h <= size[1] and w > 0 and h > 0,
                            "%s/%s: frame %s outside its texture" % (folder, sheet, fr))


def _skin_keys(doc):
    keys = {}
    for skin in doc["skins"]:
        for slot, atts in skin["attachments"].items():
            for key, att in atts.items():
                keys.setdefault(slot, {})[key] = att
    return keys


def check_skeletons(c, root, m):
    atlases = {f: parse_atlas(os.path.join(root, f, "spine.atlas")) for f in m["artFolders"]}
    for folder, (pages, regions) in atlases.items():
        for p in pages:
            size = png_size(os.path.join(root, folder, p["file"]))
            c.check(size is not None and "%d,%d" % size == p["size"].replace(" ", ""),
                    "%s/spine.atlas: page %s size" % (folder, p["file"]))
        for name, (page, f) in regions.items():
            pw, ph = [int(v) for v in page["size"].split(",")]
            x, y = f["xy"]
            w, h = f["size"]
            c.check(x + w <= pw and y + h <= ph, "%s/spine.atlas: %s outside its page" % (folder, name))
    for file_name, req in m["skeletons"].items():
        path = os.path.join(root, "json", file_name)
        try:
            with open(path) as fh:
                doc = json.load(fh)
            check_skeleton(c, file_name, doc, req, atlases)
        except (OSError, ValueError, KeyError, TypeError) as e:
            c.check(False, "%s: unreadable (%s: %s)" % (file_name, type(e).__name__, e))


def check_skeleton(c, file_name, doc, req, atlases):
    bones = [b["name"] for b in doc["bones"]]
    slots = {s["name"]: s for s in doc["slots"]}
    skins = [s["name"] for s in doc["skins"]]
    c.check(doc["skeleton"]["spine"].startswith("3.8"), file_name + ": not a 3.8 document")
    c.check(doc["skeleton"]["width"] > 0 and doc["skeleton"]["height"] > 0,
            file_name + ": empty setup bounds")
    for b in doc["bones"][1:]:
        c.check(b.get("parent") in bones[:bones.index(b["name"])],
                "%s: bone %s before its parent" % (file_name, b["name"]))
    for b in req["bones"]:
        c.check(b in bones, "%s: bone %s missing" % (file_name, b))
    check_contact(c, file_name, doc, req)
    for s in req["skins"]:
        c.check(s in skins, "%s: skin %s missing" % (file_name, s))
    for a in req["animations"]:
        c.check(a in doc["animations"], "%s: animation %s missing" % (file_name, a))
    keys = _skin_keys(doc)
    used = set()
    for slot, atts in keys.items():
        c.check(slot in slots, "%s: skin slot %s unknown" % (file_name, slot))
        for key, att in atts.items():
            region = att.get("path", key)
            used.add(region)
            for folder, (_, regions) in atlases.items():
                c.check(region in regions, "%s: region %s not in %s/spine.atlas" % (file_name, region, folder))
    if file_name in names.ROUND_SKELETONS:
        # A round draws these side by side: each from a single page keeps its draws few.
        for folder, (_, regions) in atlases.items():
            pages = sorted({regions[r][0]["file"] for r in used if r in regions})
            c.check(len(pages) <= 1, "%s: regions on %s pages in %s" % (file_name, "+".join(pages), folder))
    for s in slots.values():
        if s.get("attachment"):
            c.check(s["attachment"] in keys.get(s["name"], {}),
                    "%s: setup attachment %s of %s missing" % (file_name, s["attachment"], s["name"]))
    for aname, anim in doc["animations"].items():
        moved = False
        for bone, tl in anim.get("bones", {}).items():
            c.check(bone in bones, "%s/%s: bone %s unknown" % (file_name, aname, bone))
            for kind, ks in tl.items():
                c.check(kind in ("rotate", "translate", "scale", "shear"), "%s/%s: timeline %s" % (file_name, aname, kind))
                times = [k.get("time", 0) for k in ks]
                c.check(times == sorted(times), "%s/%s: %s keys out of order" % (file_name, aname, bone))
                vals = {json.dumps({k2: v for k2, v in k.items() if k2 not in ("time", "curve", "c2", "c3", "c4")}) for k in ks}
                moved = moved or len(vals) > 1
        for slot, tl in anim.get("slots", {}).items():
            c.check(slot in slots, "%s/%s: slot %s unknown" % (file_name, aname, slot))
            for k in tl.get("attachment", []):
                c.check(k["name"] is None or k["name"] in keys.get(slot, {}),
                        "%s/%s: attachment %s of %s unknown" % (file_name, aname, k["name"], slot))
            moved = moved or "attachment" in tl or "color" in tl
        c.check(moved, "%s/%s: animation does not move anything" % (file_name, aname))


def check_contact(c, file_name, doc, req):
    """Rockets hit with their nose, targets with their underside."""
    if "contact" not in req["bones"] or "contact" not in [b["name"] for b in doc["bones"]]:
        return
    from spine import Pose
    pose = Pose(doc)
    x, y = pose.bone_world("contact")
    sk = doc["skeleton"]
    top, bottom = sk["y"] + sk["height"], sk["y"]
    if "particleBone" in req["bones"]:
        c.check(y >= top - 0.15 * sk["height"] and abs(x) < 0.1 * sk["width"],
                "%s: contact %.0f,%.0f is not at the nose" % (file_name, x, y))
        px, py = pose.bone_world("particleBone")
        c.check(py <= bottom + 0.1 * sk["height"], "%s: particleBone not at the exhaust" % file_name)
    else:
        c.check(bottom <= y < 0 and abs(x) < 0.1 * sk["width"],
                "%s: contact %.0f,%.0f is not under the centre" % (file_name, x, y))


PARTICLE_KEYS = ["maxParticles", "duration", "particleLifespan", "emitterType", "textureFileName",
                 "startParticleSize", "blendFuncSource", "blendFuncDestination", "angle", "speed",
                 "sourcePositionVariancex", "startColorAlpha", "finishColorAlpha"]


def check_particles(c, root, m):
    for name in m["particles"]:
        path = os.path.join(root, "particles", name)
        with open(path, "rb") as f:
            d = plistlib.load(f)
        for k in PARTICLE_KEYS:
            c.check(k in d, "%s: key %s missing" % (name, k))
        rate = d["maxParticles"] / d["particleLifespan"] if d["particleLifespan"] > 0 else 0
        window = 0.5 if d["duration"] < 0 else min(0.5, d["duration"])
        c.check(rate * window >= 1, "%s: emits nothing in its first 0.5 s" % name)
        c.check((d["blendFuncSource"], d["blendFuncDestination"]) == (770, 771),
                "%s: needs normal blending on a white playfield" % name)
        tex = os.path.join(root, "particles", d["textureFileName"])
        c.check(png_size(tex) is not None, "%s: texture %s" % (name, d["textureFileName"]))


def _fnt(path):
    chars, common, pages = {}, {}, {}
    with open(path, encoding="utf-8") as f:
        text = f.read()
    for line in text.split("\n"):
        tag, _, rest = line.partition(" ")
        vals = dict(re.findall(r'(\w+)=("[^"]*"|\S+)', rest))
        if tag == "char":
            chars[int(vals["id"])] = {k: int(v) for k, v in vals.items()}
        elif tag == "common":
            common = {k: int(v) for k, v in vals.items()}
        elif tag == "page":
            pages[int(vals["id"])] = vals["file"].strip('"')
    return chars, common, pages


def check_fonts(c, root, m):
    samples = m["fontSamples"]
    for fnt, need in (("text.fnt", samples["digits"] + samples["latin"]), ("score.fnt", samples["digits"])):
        chars, common, pages = _fnt(os.path.join(root, "fonts", fnt))
        for ch in need:
            c.check(ord(ch) in chars, "%s: glyph %r missing" % (fnt, ch))
        for pid, page in pages.items():
            size = png_size(os.path.join(root, "fonts", page))
            c.check(size == (common["scaleW"], common["scaleH"]), "%s: page %s size" % (fnt, page))
        for cid, g in chars.items():
            c.check(g["x"] + g["width"] <= common["scaleW"] and g["y"] + g["height"] <= common["scaleH"],
                    "%s: glyph %d outside its page" % (fnt, cid))
    from fontTools.ttLib import TTFont
    for font, text in (("cjk.otf", samples["cjk"] + samples["cyrillic"] + samples["digits"]),
                       ("rounded.ttf", "The quick brown fox jumps over the lazy dog!" + samples["cyrillic"]
                        + samples["digits"] + "«»—…№"),
                       ("MTLmr3m.ttf", "ゲーム 新しい" + samples["digits"]),
                       ("arial.ttf", samples["latin"] + samples["digits"])):
        cmap = TTFont(os.path.join(root, "fonts", font), lazy=True).getBestCmap()
        for ch in text:
            c.check(ch == " " or ord(ch) in cmap, "%s: %r not covered" % (font, ch))
    # Faces made from OFL fonts carry the licence, their sources' copyrights and a name of their
    # own (a modified font keeps no Reserved Font Name).
    for font, holders, reserved in (
            ("rounded.ttf", ("NAVER",), ("Nanum",)),
            ("cjk.otf", ("Comfortaa", "NAVER", "Adobe", "MOTOYA"),
             ("Comfortaa", "Nanum", "Source"))):
        names = TTFont(os.path.join(root, "fonts", font), lazy=True)["name"]
        licence = names.getDebugName(13) or ""
        c.check("SIL OPEN FONT LICENSE Version 1.1" in licence, "%s: no OFL text in its names" % font)
        copyright_line = names.getDebugName(0) or ""
        for holder in holders:
            c.check(holder in copyright_line, "%s: no copyright of %s" % (font, holder))
        for record in names.names:
            if record.nameID in (1, 4, 6, 16):
                for name in reserved:
                    c.check(name not in record.toUnicode(),
                            "%s: keeps the reserved font name %s" % (font, name))


def _ogg_seconds(data):
    i = data.rfind(b"OggS")
    granule = struct.unpack("<q", data[i + 6:i + 14])[0]
    return granule / 44100.0


def check_sounds(c, root, m):
    for name in m["sounds"]["effects"] + m["sounds"]["music"]:
        with open(os.path.join(root, "sfx", name + ".ogg"), "rb") as f:
            data = f.read()
        ok = data[:4] == b"OggS" and b"\x01vorbis" in data[:64]
        c.check(ok, "%s.ogg: not Ogg Vorbis" % name)
        if ok:
            secs = _ogg_seconds(data)
            if name in m["sounds"]["music"]:
                c.check(secs >= 8, "%s.ogg: music loop only %.1f s" % (name, secs))
            else:
                c.check(0.03 <= secs <= 3, "%s.ogg: effect lasts %.2f s" % (name, secs))


def check_determinism(c, root):
    """A fresh run in this process must reproduce the built tree exactly."""
    import contentgen
    files, _ = contentgen.generate()
    for rel, data in sorted(files.items()):
        path = os.path.join(root, rel)
        same = False
        if os.path.isfile(path):
            with open(path, "rb") as f:
                same = f.read() == data
        c.check(same, "%s differs between two generator runs" % rel)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--assets", required=True)
    ap.add_argument("--manifest")
    ap.add_argument("--determinism", action="store_true")
    a = ap.parse_args()
    c = Checks()
    if a.determinism:
        check_determinism(c, a.assets)
    else:
        m = check_manifest(c, a.assets, a.manifest)
        check_profiles(c, a.assets, m)
        check_sheets(c, a.assets, m)
        check_skeletons(c, a.assets, m)
        check_particles(c, a.assets, m)
        check_fonts(c, a.assets, m)
        check_sounds(c, a.assets, m)
    print("%d passed, %d failed" % (c.passed, c.failed))
    sys.exit(1 if c.failed else 0)


if __name__ == "__main__":
    main()
