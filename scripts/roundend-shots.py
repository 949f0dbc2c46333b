#!/usr/bin/python3
"""Screenshots of the tutorial round's steps, of the popups over the game-over screen, and of the
extra-life offer and a new best's game-over screen, at every size preset and in en, ja and ru, plus one contact sheet per screen (rows: languages,
columns: presets).

Usage: scripts/roundend-shots.py [--exe build/ci/desktop/hueshot] [--out build/roundend-shots]
                                 [--sizes small-phone,tablet] [--langs en,ru] [--jobs 4]

Each run is the real executable, headless, on a store of its own, driven by a generated script
(desktop/automation/Script.h): the tutorial is played by touches on the lanes' rockets and
panels, whose places a first short run reads from a dump; the popups are reached by losing a
classic round without touching and tapping the game-over screen's strips and the popups' own
buttons; the extra-life offer and the new best by a round whose score the script sets. Every screenshot has a dump beside it, and the script checks in it that the shot shows
what its name says (the step's panels, the popup by name, the hand mid-drag); a shot that does
not is reported and the script exits 1.

Shots land in OUT/<preset>-<lang>/<screen>.png, sheets in OUT/sheets/<screen>.png. --sizes also
takes side-cutouts: a full-HD phone whose cutout and corners cover its sides unevenly.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

SYSTEM_PYTHON = "/usr/bin/python3"
try:
    from PIL import Image, ImageDraw
except ImportError:
    # A python3 earlier on the PATH (a pyenv or a venv) rarely has PIL; Debian's has it once
    # python3-pil is installed, which scripts/install-deps.sh does. The script run again is the
    # one started: this one, or a tour that loads this one for its helpers.
    if os.path.realpath(sys.executable) != os.path.realpath(SYSTEM_PYTHON) and \
            os.access(SYSTEM_PYTHON, os.X_OK):
        os.execv(SYSTEM_PYTHON, [SYSTEM_PYTHON, os.path.abspath(sys.argv[0])] + sys.argv[1:])
    sys.exit(f"{sys.argv[0]}: needs Python's PIL, which {sys.executable} lacks: install Debian's "
             "python3-pil (scripts/install-deps.sh) and run this script with /usr/bin/python3")

PRESETS = ["large-phone", "hd-phone", "tall-phone", "tablet-hd", "tablet", "wide-phone",
           "small-phone"]
LANGS = ["en", "ja", "ru"]
# Shapes --sizes also takes beside the presets: a frame and the insets its system covers
# (LEFT,TOP,RIGHT,BOTTOM), as the fit tests' phone with large uneven side insets.
SHAPES = {"side-cutouts": ("1080x1920", "260,0,60,0")}

# Store keys (game/app/SaveKeys.h).
GIFT_LAST_CLAIM = "plmzkT1"  # "n": never, so a gift is ready; unreadable: claimed just now
GIFT_CLAIMS = "plmzkT2"
ROUNDS_ALL = "plmzkG4"

# Tags and frames (game/title/TitleScene.h, game/roundend/GameOverScreen.h).
TITLE_PLAY, TITLE_CLASSIC = 55, 70
GIFT_STRIP, COINS_STRIP = 5, 7

# A classic round left alone has ended and its game-over screen takes taps by then.
GAME_OVER_READY = 30.0
VIDEO_SECONDS = 3.0  # the simulated host's video (desktop/host/DesktopVideos.h)
NEW_BEST_SCORE = 12345  # worth an extra life, and a best on a fresh store


# ---- Dumps ------------------------------------------------------------------------------------

def walk(node, visible_only=True):
    """Every node of a dump, depth first; hidden subtrees left out unless asked."""
    if visible_only and not node.get("visible", True):
        return
    yield node
    for child in node.get("children", []):
        yield from walk(child, visible_only)


def shown_frames(dump, frame):
    return [n for n in walk(dump["nodes"]) if n.get("frame") == frame and n.get("opacity", 0) > 0]


def named(dump, name):
    return [n for n in walk(dump["nodes"]) if n.get("name") == name]


def hands(dump):
    """The tutorial's dragging hand: a shown skeleton playing one of the drag animations."""
    return [n for n in walk(dump["nodes"]) if str(n.get("animation", "")).startswith(("drag", "change"))]


# ---- Runs -------------------------------------------------------------------------------------

def run(exe, preset, lang, script, out_dir, store_values=(), host_config=None, mode=None,
        keep=()):
    """Runs the executable headless on a fresh store; returns (ok, output). Files named in
    `keep` that the run wrote into its writable folder are copied into out_dir."""
    os.makedirs(out_dir, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="hs_shots_") as work:
        script_path = os.path.join(work, "run.txt")
        with open(script_path, "w") as f:
            f.write(script)
        size, insets = SHAPES.get(preset, (preset, None))
        cmd = [exe, "--headless", "--mute", "--seed", "1", "--size", size, "--lang", lang,
               "--script", script_path, "--screenshot-dir", out_dir, "--writable", work + "/",
               "--store", os.path.join(work, "store")]
        if insets:
            cmd += ["--safe-area", insets]
        if mode:
            cmd += ["--mode", mode]
        for kv in store_values:
            cmd += ["--store-value", kv]
        if host_config is not None:
            config_path = os.path.join(work, "host.json")
            with open(config_path, "w") as f:
                json.dump(host_config, f)
            cmd += ["--host-config", config_path]
        done = subprocess.run(cmd, capture_output=True, text=True)
        for name in keep:
            if os.path.exists(os.path.join(work, name)):
                shutil.copy(os.path.join(work, name), os.path.join(out_dir, name))
        return done.returncode == 0, done.stdout + done.stderr


def lanes(exe, preset):
    """Where to touch each lane's rocket and where its colour panel is, from a dump."""
    with tempfile.TemporaryDirectory(prefix="hs_lanes_") as out:
        ok, output = run(exe, preset, "en", "1.0 dump lanes all\n1.1 quit\n", out, mode="classic")
        if not ok:
            sys.exit(f"{preset}: the lane probe failed:\n{output}")
        with open(os.path.join(out, "lanes.json")) as f:
            dump = json.load(f)
    panels = sorted((n["bbox"] for n in walk(dump["nodes"], visible_only=False)
                     if n.get("frame") == "HelloWorld.png"), key=lambda b: b[0])
    if len(panels) != 3:
        sys.exit(f"{preset}: expected three lane panels in the dump, found {len(panels)}")
    # A point low on a lane's panel lies on its rocket's touch area too.
    return [(x + 0.5 * w, y + 0.4 * h) for x, y, w, h in panels]


class Script:
    """A hueshot script built event by event, with a shot (screenshot and dump) wherever the
    tour wants one and the check each shot must pass."""

    def __init__(self):
        self.lines, self.t, self.checks, self.series = [], 0.0, {}, {}

    def at(self, t, command):
        self.t = max(self.t, t)
        self.lines.append(f"{self.t:.3f} {command}")

    def later(self, seconds, command):
        self.at(self.t + seconds, command)

    def shot(self, seconds, name, check):
        self.later(seconds, f"screenshot {name}")
        self.later(0, f"dump {name}")
        self.checks[name] = check

    def shot_series(self, seconds, name, check, count, every):
        """Shots `every` seconds apart; the first that passes the check becomes `name` (a
        moment that is not at the same time at every size, like a hand halfway)."""
        for i in range(count):
            self.shot(seconds if i == 0 else every, f"{name}.{i}", check)
        self.series[name] = count

    def tap(self, seconds, p):
        self.later(seconds, f"tap {p[0]:.1f},{p[1]:.1f}")

    def drag(self, seconds, a, b, frames=12):
        self.later(seconds, f"touch down {a[0]:.1f},{a[1]:.1f}")
        for i in range(1, frames + 1):
            x = a[0] + (b[0] - a[0]) * i / frames
            y = a[1] + (b[1] - a[1]) * i / frames
            self.later(1 / 60, f"touch move {x:.1f},{y:.1f}")
        self.later(1 / 60, f"touch up {b[0]:.1f},{b[1]:.1f}")

    def text(self):
        return "\n".join(self.lines + [f"{self.t + 0.1:.3f} quit"]) + "\n"


def expect_frames(frame, count=1):
    def check(dump):
        n = len(shown_frames(dump, frame))
        return None if n >= count else f"{count} shown {frame} expected, {n} found"
    return check


def expect_scaled_in(frame, width_fraction):
    """A shown `frame` at least that fraction of the safe area wide: a popup past its scale-in."""
    def check(dump):
        across = dump.get("safeArea", [0, 0] + list(dump["winSize"]))[2]
        wide = [n for n in shown_frames(dump, frame) if n["bbox"][2] >= width_fraction * across]
        return None if wide else f"no {frame} scaled in"
    return check


def expect_popup(name):
    def check(dump):
        return None if named(dump, name) else f"no {name} on the screen"
    return check


def expect_hand_between(x0, x1):
    def check(dump):
        for h in hands(dump):
            bx, by, bw, bh = h["bbox"]
            mid = bx + 0.5 * bw
            if min(x0, x1) + 0.2 * abs(x1 - x0) < mid < max(x0, x1) - 0.2 * abs(x1 - x0):
                return None
        return "no hand mid-drag between the lanes"
    return check


def tutorial_script(lane):
    """The first classic round from the title, played by touches; a shot at every step."""
    s = Script()
    s.at(2.1, f"tap tag:{TITLE_PLAY}")
    s.at(3.1, f"tap tag:{TITLE_CLASSIC}")
    s.at(4.6, "wait")
    s.shot(0, "tute1", expect_frames("tutePanel1.png", 3))
    for i in range(3):
        s.tap(0.1, lane[i])
    s.shot(6.0, "tute2", expect_frames("tutePanel2.png"))
    s.tap(0.1, lane[1])
    s.tap(0.2, lane[1])
    # Step 2 starts about 5 s later; its hand fades in 0.6 s after, then starts to drag.
    s.shot(6.0, "tute3", expect_frames("TUTErocketOrange1.png"))
    s.shot_series(0, "tute3-drag", expect_hand_between(lane[1][0], lane[0][0]), 26, 0.1)
    mixes = [(1, 0, "tute4", "TUTErocketGreen1.png"), (2, 1, "tute5", "TUTErocketPurple1.png"),
             (0, 2, "tute6", "tickButton.png")]
    for start, over, name, frame in mixes:
        s.drag(1.0, lane[start], lane[over])
        # The mix flies, the next step comes up and (the summary) its tick and its hand.
        s.shot(6.0 if name != "tute6" else 9.0, name, expect_frames(frame))
    s.shot(0, "tute6-hand", expect_popup("guideHand"))
    return s


def first_gift_script():
    """The first gift ever: the guided hand on it, its popup, then the alerts question and the
    hand moving on to the capsule button."""
    s = Script()
    s.at(GAME_OVER_READY, "wait")
    s.shot(0, "guide-gift", expect_popup("guideHand"))
    s.later(0.1, f"tap tag:{GIFT_STRIP}")
    s.shot(1.0, "gift-claimed-first", expect_popup("giftClaimedPopup"))
    s.later(0.1, "tap frame:tickButton.png")
    s.shot(1.0, "alerts", expect_popup("alertsPopup"))
    s.later(0.1, "tap frame:tickButton.png")
    s.shot(1.5, "guide-capsule", expect_popup("guideHand"))
    return s


def later_gift_script():
    """A later gift with a doubling video ready: its popup, the double offer, the video and the
    doubled gift."""
    s = Script()
    s.at(GAME_OVER_READY, f"tap tag:{GIFT_STRIP}")
    s.shot(1.0, "gift-claimed", expect_popup("giftClaimedPopup"))
    s.later(0.1, "tap frame:tickButton.png")
    s.shot(1.0, "double-offer", expect_popup("doubleOfferPopup"))
    s.later(0.1, "tap frame:RVbutton.png")
    s.shot(VIDEO_SECONDS + 1.5, "gift-doubled", expect_popup("giftDoubledPopup"))
    s.later(0.1, "tap frame:tickButton.png")
    s.shot(1.0, "gift-doubled-closed", lambda d: None)
    return s


def earn_coins_script():
    """No gift ready, an earn-coins video watched: the coins-earned popup."""
    s = Script()
    s.at(GAME_OVER_READY, f"tap tag:{COINS_STRIP}")
    s.shot(VIDEO_SECONDS + 1.5, "coins-earned", expect_popup("coinsEarnedPopup"))
    return s


def new_best_script():
    """A round worth an extra life and a new best, its score set by the script (no script can
    play for it): the offer as it first shows, let run out, then the game-over screen of the new
    best with its share button."""
    s = Script()
    s.at(6.0, f"score {NEW_BEST_SCORE}")
    s.shot_series(4.0, "extra-life", expect_scaled_in("extraLifePanel.png", 0.5), 32, 1.0)
    s.shot(8.0, "new-best", expect_frames("gameoverShareButtonAndroid.png"))
    return s


TOURS = [
    # name, script builder (takes the lanes), store values, start straight in a round
    ("tutorial", tutorial_script, [], None),
    ("first-gift", lambda lane: first_gift_script(),
     [f"{GIFT_CLAIMS}=0", f"{GIFT_LAST_CLAIM}=n", f"{ROUNDS_ALL}=1"], "classic"),
    ("later-gift", lambda lane: later_gift_script(),
     [f"{GIFT_CLAIMS}=3", f"{GIFT_LAST_CLAIM}=n", f"{ROUNDS_ALL}=3"], "classic"),
    ("earn-coins", lambda lane: earn_coins_script(),
     [f"{GIFT_CLAIMS}=3", f"{GIFT_LAST_CLAIM}=x", f"{ROUNDS_ALL}=3"], "classic"),
    ("new-best", lambda lane: new_best_script(),
     [f"{GIFT_CLAIMS}=3", f"{GIFT_LAST_CLAIM}=x", f"{ROUNDS_ALL}=3"], "classic"),
]


def tour(exe, out, preset, lang, lane, name, build, store, mode, host=None):
    """One tour's run and the checks of its shots; returns (screens, problems). A script's
    `keep` lists files of the writable folder its checks read (kept beside the shots)."""
    script = build(lane)
    shots = os.path.join(out, f"{preset}-{lang}")
    ok, output = run(exe, preset, lang, script.text(), shots, store,
                     host if host is not None else {"videos": "available"}, mode,
                     getattr(script, "keep", ()))
    problems = [] if ok else [f"{preset} {lang} {name}: the run failed:\n{output}"]
    failed = {}
    for shot, check in script.checks.items():
        path = os.path.join(shots, shot + ".json")
        if not os.path.exists(path):
            failed[shot] = "no dump"
            continue
        with open(path) as f:
            why = check(json.load(f))
        if why:
            failed[shot] = why
    screens = [shot for shot in script.checks if shot.split(".")[0] not in script.series]
    for series, count in script.series.items():
        members = [f"{series}.{i}" for i in range(count)]
        good = [m for m in members if m not in failed]
        for ext in (".png", ".json"):
            if good:
                shutil.copy(os.path.join(shots, good[0] + ext), os.path.join(shots, series + ext))
            for m in members:
                if os.path.exists(os.path.join(shots, m + ext)):
                    os.remove(os.path.join(shots, m + ext))
        if not good:
            failed[series] = failed.get(members[0], "no shot")
        for m in members:
            failed.pop(m, None)
        screens.append(series)
    problems += [f"{preset} {lang} {shot}: {why}" for shot, why in failed.items()]
    return screens, problems


# ---- Contact sheets ---------------------------------------------------------------------------

def contact_sheet(out, screen, presets, langs, height):
    cells = []
    for lang in langs:
        row = []
        for preset in presets:
            path = os.path.join(out, f"{preset}-{lang}", screen + ".png")
            img = Image.open(path).convert("RGB") if os.path.exists(path) else None
            if img:
                img = img.resize((max(1, round(img.width * height / img.height)), height),
                                 Image.LANCZOS)
            row.append((preset, img))
        cells.append((lang, row))
    widths = [max((r[i][1].width if r[i][1] else height // 2) for _, r in cells)
              for i in range(len(presets))]
    pad, caption = 8, 16
    sheet = Image.new("RGB", (sum(widths) + pad * (len(widths) + 1),
                              len(cells) * (height + caption + pad) + pad), "#808080")
    draw = ImageDraw.Draw(sheet)
    y = pad
    for lang, row in cells:
        x = pad
        for (preset, img), w in zip(row, widths):
            draw.text((x, y), f"{preset} {lang}", fill="white")
            if img:
                sheet.paste(img, (x, y + caption))
            else:
                draw.text((x, y + caption + 20), "missing", fill="red")
            x += w + pad
        y += height + caption + pad
    os.makedirs(os.path.join(out, "sheets"), exist_ok=True)
    sheet.save(os.path.join(out, "sheets", screen + ".png"))


def arguments(doc, out_name, extra=lambda ap: None):
    """The tours' command line (the script's own options added by extra), checked; returns
    (args, presets, langs) with OUT emptied."""
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser(description=doc.split("\n\n")[0])
    ap.add_argument("--exe", default=os.path.join(root, "build/ci/desktop/hueshot"))
    ap.add_argument("--out", default=os.path.join(root, "build", out_name))
    ap.add_argument("--sizes", default=",".join(PRESETS))
    ap.add_argument("--langs", default=",".join(LANGS))
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--sheet-height", type=int, default=420)
    extra(ap)
    args = ap.parse_args()
    if not os.access(args.exe, os.X_OK):
        sys.exit(f"{args.exe}: not built (cmake --build --preset ci)")
    shutil.rmtree(args.out, ignore_errors=True)
    return args, args.sizes.split(","), args.langs.split(",")


def gather(pool, jobs, args, presets, langs):
    """Waits for the tours' jobs, draws a sheet per screen; returns the problems found."""
    screens, problems = [], []
    for job in jobs:
        names, found = job.result()
        screens += [n for n in names if n not in screens]
        problems += found
    list(pool.map(lambda sc: contact_sheet(args.out, sc, presets, langs, args.sheet_height),
                  screens))
    print(f"{len(screens)} screens x {len(presets)} presets x {len(langs)} languages; "
          f"sheets in {os.path.join(args.out, 'sheets')}")
    return problems


def main():
    args, presets, langs = arguments(__doc__, "roundend-shots")
    with ThreadPoolExecutor(args.jobs) as pool:
        lane_of = dict(zip(presets, pool.map(lambda p: lanes(args.exe, p), presets)))
        jobs = [pool.submit(tour, args.exe, args.out, p, l, lane_of[p], *t)
                for p in presets for l in langs for t in TOURS]
        problems = gather(pool, jobs, args, presets, langs)
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
