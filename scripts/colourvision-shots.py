#!/usr/bin/python3
"""Screenshots with colour marks on, each also as players with protanopia, deuteranopia and
tritanopia see it: the title, the settings with the marks' tab, the ship menu, and a round in
each of the three modes (a rocket in flight, and in classic a drag that previews a mix), at
large-phone, tall-phone, tablet and small-phone in en, ja and ru, plus one contact sheet per
screen and simulation (rows: languages, columns: presets).

Usage: scripts/colourvision-shots.py [--exe build/ci/desktop/hueshot] [--out build/colourvision-shots]
                                     [--sizes small-phone,tablet] [--langs en,ru] [--jobs 4]

Runs and checks work as in scripts/roundend-shots.py, whose helpers this reuses: the real
executable, headless, on a store of its own with the switch on ("plmzkA1"), every shot with a
dump beside it that must show marks where the shot says. The simulations are
tools/colourvision/simulate.py's.

Shots land in OUT/<preset>-<lang>/<screen>.png, each simulation beside it as
<screen>-<simulation>.png; sheets in OUT/sheets/<screen>[-<simulation>].png.
"""
import importlib.util
import os
import sys
from concurrent.futures import ThreadPoolExecutor

# Loaded first: it runs the script again with the system interpreter when this one lacks PIL.
_here = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("roundend_shots",
                                               os.path.join(_here, "roundend-shots.py"))
rs = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(rs)

try:
    import numpy  # noqa: F401  (the simulations')
except ImportError:
    sys.exit(f"{sys.argv[0]}: the simulations need numpy, which {sys.executable} lacks: install "
             "Debian's python3-numpy (scripts/install-deps.sh)")
from PIL import Image  # noqa: E402
sys.path.insert(0, os.path.join(os.path.dirname(_here), "tools", "colourvision"))
import simulate  # noqa: E402

PRESETS = ["large-phone", "tall-phone", "tablet", "small-phone"]
MARKS_ON = "plmzkA1=true"
RETURNING = "plmzkG4=1"  # a round played: the title leads to real rounds, not the tutorial

# Button tags (game/title/TitleScene.h).
SETTINGS, MARKS_TAB, SHIPS, SHIP_BACK = 56, 75, 64, 65
TITLE_UP = 2.5
# A round's countdown is over and the first rocks are falling.
IN_PLAY = 7.0


def marked(dump, types=None):
    """The shown nodes that draw a mark, of the given dump types."""
    return [n for n in rs.walk(dump["nodes"])
            if n.get("symbol") and (types is None or n.get("type") in types)]


def expect_marks(types=None, count=1):
    def check(dump):
        n = len(marked(dump, types))
        return None if n >= count else f"{count} marked {types or 'nodes'} expected, {n} found"
    return check


def expect_tab_on(dump):
    for b in dump.get("buttons", []):
        if b["tag"] == MARKS_TAB and b["shown"]:
            return None if b.get("frame") == "TITLEmarksTab.png" else "the marks' tab shows off"
    return "no marks' tab"


def title_script(_lane):
    s = rs.Script()
    s.shot(TITLE_UP, "title", lambda d: None)
    s.later(0.1, f"tap tag:{SETTINGS}")
    s.shot(1.2, "settings-marks", expect_tab_on)
    s.later(0.1, f"tap tag:{SETTINGS}")
    s.later(0.8, f"tap tag:{SHIPS}")
    # A fresh store owns the default rocket alone; the locked ships wear grey and no mark.
    s.shot(1.5, "ship-menu-marks", expect_marks({"SkeletonAnimation"}))
    return s


def round_script(name, drag):
    def build(lane):
        s = rs.Script()
        s.at(IN_PLAY, "wait")
        s.tap(0, lane[0])
        s.shot(0.35, f"round-{name}", expect_marks({"HSAsteroid", "HSRocket"}, 2))
        if drag:
            # Held over the next lane's panel: the rocket previews the mix it would launch.
            s.later(1.0, f"touch down {lane[1][0]:.1f},{lane[1][1]:.1f}")
            for i in range(1, 13):
                x = lane[1][0] + (lane[2][0] - lane[1][0]) * i / 12
                s.later(1 / 60, f"touch move {x:.1f},{lane[1][1]:.1f}")
            s.shot(0.1, f"round-{name}-mixing", expect_marks({"SkeletonAnimation"}, 3))
            s.later(0, f"touch up {lane[2][0]:.1f},{lane[2][1]:.1f}")
        return s
    return build


SHARE_TAG = 8  # game/roundend/GameOverScreen.h
SHARE_PICTURE = "sharePic.png"


def expect_share_picture(dump):
    return None if dump.get("sceneTag") is not None else "no dump"


def share_script(lane):
    """A first round with a few rockets launched: a new best, so its game-over screen offers
    the share picture, which is kept as share-picture.png."""
    s = rs.Script()
    s.at(IN_PLAY, "wait")
    for i in range(18):
        s.tap(0.3, lane[i % 3])
    s.at(rs.GAME_OVER_READY + 10, f"tap tag:{SHARE_TAG}")
    s.shot(1.5, "share", lambda d: None)
    s.keep = [SHARE_PICTURE]
    return s


TOURS = [
    # name, script builder (takes the lanes), store values, start straight in a round
    ("title", title_script, [MARKS_ON, RETURNING], None),
    # The first classic round, from the title: the tutorial.
    ("tutorial", rs.tutorial_script, [MARKS_ON], None),
    # A gift claimed just now: no guided hand stands over the share button.
    ("share", share_script,
     [MARKS_ON, RETURNING, f"{rs.GIFT_CLAIMS}=3", f"{rs.GIFT_LAST_CLAIM}=x"], "classic"),
    ("classic", round_script("classic", True), [MARKS_ON, RETURNING], "classic"),
    ("meteor", round_script("meteor", False), [MARKS_ON, RETURNING], "meteor"),
    ("seasonal", round_script("seasonal", False), [MARKS_ON, RETURNING], "seasonal"),
]


def keep_share_pictures(out, presets, langs, problems):
    """The share picture each run wrote, as a screen of its own."""
    for preset in presets:
        for lang in langs:
            folder = os.path.join(out, f"{preset}-{lang}")
            picture = os.path.join(folder, SHARE_PICTURE)
            if os.path.exists(picture):
                os.replace(picture, os.path.join(folder, "share-picture.png"))
            else:
                problems.append(f"{preset} {lang}: no share picture was written")
    return ["share-picture"]


def simulate_shots(out, screens, presets, langs):
    """Writes each shot's three simulations beside it; returns the sheets' screen names."""
    names = list(screens)
    for preset in presets:
        for lang in langs:
            folder = os.path.join(out, f"{preset}-{lang}")
            for screen in screens:
                path = os.path.join(folder, screen + ".png")
                if not os.path.exists(path):
                    continue
                with Image.open(path) as img:
                    for kind in simulate.KINDS:
                        simulate.simulate_image(img, kind).save(
                            os.path.join(folder, f"{screen}-{kind}.png"))
    for screen in screens:
        names += [f"{screen}-{kind}" for kind in simulate.KINDS]
    return names


def main():
    args, presets, langs = rs.arguments(__doc__, "colourvision-shots",
                                        lambda ap: ap.set_defaults(sizes=",".join(PRESETS)))
    with ThreadPoolExecutor(args.jobs) as pool:
        lane_of = dict(zip(presets, pool.map(lambda p: rs.lanes(args.exe, p), presets)))
        jobs = [pool.submit(rs.tour, args.exe, args.out, p, l, lane_of[p], *t)
                for p in presets for l in langs for t in TOURS]
        screens, problems = [], []
        for job in jobs:
            names, found = job.result()
            screens += [n for n in names if n not in screens]
            problems += found
        screens += keep_share_pictures(args.out, presets, langs, problems)
        sheets = simulate_shots(args.out, screens, presets, langs)
        list(pool.map(lambda sc: rs.contact_sheet(args.out, sc, presets, langs,
                                                  args.sheet_height), sheets))
    print(f"{len(screens)} screens x {len(presets)} presets x {len(langs)} languages, each with "
          f"{len(simulate.KINDS)} simulations; sheets in {os.path.join(args.out, 'sheets')}")
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
