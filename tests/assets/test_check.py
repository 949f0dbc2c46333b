#!/usr/bin/python3
"""The content check must catch broken trees, not only pass good ones.

Usage: test_check.py ASSETS_DIR

Each case takes a hard-linked copy of the generated tree, breaks one thing
the way a bad generator change or a hand-edited file would, and expects the
matching check to report it; the untouched copy must pass.
"""
import json
import os
import plistlib
import shutil
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True
SOURCE = os.environ.get("HS_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(SOURCE, "tools", "contentgen"))

import check  # noqa: E402

ASSETS = None


def _rewrite(path, data):
    os.unlink(path)  # break the hard link so the real tree stays intact
    with open(path, "wb") as f:
        f.write(data)


def _edit_json(path, fn):
    with open(path) as f:
        doc = json.load(f)
    fn(doc)
    _rewrite(path, json.dumps(doc).encode())


def _edit_plist(path, fn):
    with open(path, "rb") as f:
        doc = plistlib.load(f)
    fn(doc)
    _rewrite(path, plistlib.dumps(doc))


def _region_to_last_page(name):
    """Moves one region's lines of a spine atlas under its last page."""
    def fn(data):
        lines = data.decode().rstrip("\n").split("\n")
        at = lines.index(name)
        block = lines[at:at + 7]
        del lines[at:at + 7]
        return ("\n".join(lines + block) + "\n").encode()
    return fn


def _drop_bone(name):
    def fn(doc):
        doc["bones"] = [b for b in doc["bones"] if b["name"] != name]
    return fn


def _drop_skin(name):
    def fn(doc):
        doc["skins"] = [s for s in doc["skins"] if s["name"] != name]
    return fn


def _still_animation(name):
    def fn(doc):
        doc["animations"][name] = {"bones": {"root": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 0}]}}}
    return fn


def _drop_frame(name):
    def fn(doc):
        del doc["frames"][name]
    return fn


def _font_names(drop=(), rename=None):
    """Drops name records by id, and sets the family name, of a font's bytes."""
    def fn(data):
        import io
        from fontTools.ttLib import TTFont
        font = TTFont(io.BytesIO(data))
        names = font["name"]
        names.names = [r for r in names.names if r.nameID not in drop]
        if rename:
            names.setName(rename, 1, 3, 1, 0x409)
        out = io.BytesIO()
        font.save(out)
        return out.getvalue()
    return fn


def _silence(doc):
    doc["maxParticles"] = 0


CASES = [
    # (what breaks, check function, file, mutation, expected text in the report)
    ("particle file gone", check.check_profiles, "particles/rocket7MoveGreen.plist", None,
     "rocket7MoveGreen.plist does not resolve"),
    ("contact bone gone", check.check_skeletons, "json/asteroid.json", ("json", _drop_bone("contact")),
     "asteroid.json: bone contact missing"),
    ("grey skin gone", check.check_skeletons, "json/rocket5.json", ("json", _drop_skin("grey")),
     "rocket5.json: skin grey missing"),
    ("animation that does not move", check.check_skeletons, "json/rainbow.json",
     ("json", _still_animation("destroy")), "rainbow.json/destroy: animation does not move"),
    ("sheet frame gone", check.check_sheets, "hd/s1.plist", ("plist", _drop_frame("TITLEplayButton.png")),
     "hd/s1.plist: frame TITLEplayButton.png missing"),
    ("particle emits nothing", check.check_particles, "particles/confettiRed.plist", ("plist", _silence),
     "confettiRed.plist: emits nothing"),
    ("sound not vorbis", check.check_sounds, "sfx/coinCollect.ogg", ("bytes", b"RIFF0000WAVE"),
     "coinCollect.ogg: not Ogg Vorbis"),
    ("atlas page missing", check.check_profiles, "sd/spine.atlas", None, "sd: spine.atlas must come from sd"),
    ("round skeleton over two pages", check.check_skeletons, "sixplus/spine.atlas",
     ("text", _region_to_last_page("asteroid/body")), "asteroid.json: regions on spine.png+"),
    ("combined face without its licence", check.check_fonts, "fonts/cjk.otf",
     ("text", _font_names(drop=(13,))), "cjk.otf: no OFL text in its names"),
    ("combined face without its copyrights", check.check_fonts, "fonts/cjk.otf",
     ("text", _font_names(drop=(0,))), "cjk.otf: no copyright of NAVER"),
    ("combined face under a reserved name", check.check_fonts, "fonts/cjk.otf",
     ("text", _font_names(rename="Comfortaa Hueshot")),
     "cjk.otf: keeps the reserved font name Comfortaa"),
]


class Capture:
    def __init__(self):
        self.lines = []

    def write(self, s):
        self.lines.append(s)

    def flush(self):
        pass


class ContentCheckCatchesFaults(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        self.tree = os.path.join(self.tmp, "assets")
        shutil.copytree(ASSETS, self.tree, copy_function=os.link,
                        ignore=shutil.ignore_patterns("CMakeFiles", "*.cmake"))
        with open(os.path.join(self.tree, "manifest.json")) as f:
            self.manifest = json.load(f)

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def run_check(self, fn):
        c = check.Checks()
        out = Capture()
        old, sys.stdout = sys.stdout, out
        try:
            fn(c, self.tree, self.manifest)
        finally:
            sys.stdout = old
        return c, "".join(out.lines)

    def test_untouched_tree_passes(self):
        for fn in (check.check_profiles, check.check_sheets, check.check_skeletons,
                   check.check_particles, check.check_fonts, check.check_sounds):
            c, report = self.run_check(fn)
            self.assertEqual(c.failed, 0, report)

    def test_each_fault_is_reported(self):
        for what, fn, rel, mutation, expected in CASES:
            with self.subTest(what):
                path = os.path.join(self.tree, rel)
                saved = path + ".saved"
                os.link(path, saved)
                if mutation is None:
                    os.unlink(path)
                elif mutation[0] == "json":
                    _edit_json(path, mutation[1])
                elif mutation[0] == "plist":
                    _edit_plist(path, mutation[1])
                elif mutation[0] == "text":
                    with open(path, "rb") as f:
                        _rewrite(path, mutation[1](f.read()))
                else:
                    _rewrite(path, mutation[1])
                try:
                    c, report = self.run_check(fn)
                finally:
                    if os.path.exists(path):
                        os.unlink(path)
                    os.rename(saved, path)
                self.assertGreater(c.failed, 0)
                self.assertIn(expected, report)


if __name__ == "__main__":
    ASSETS = sys.argv.pop(1)
    unittest.main(verbosity=1)
