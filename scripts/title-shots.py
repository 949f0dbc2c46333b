#!/usr/bin/python3
"""Screenshots of the title and what it opens: the mode menu, the ship menu, the settings tabs
one by one, the credits, the title's two popups, the quit question and the capsule machine with
its notice and a first draw, at every size preset and in en, ja and ru, plus one contact sheet per screen (rows:
languages, columns: presets).

Usage: scripts/title-shots.py [--exe build/ci/desktop/hueshot] [--out build/title-shots]
                              [--sizes small-phone,tablet] [--langs en,ru] [--jobs 4]

Runs, checks and sheets work as in scripts/roundend-shots.py, whose helpers this reuses: the
real executable, headless, on a store of its own, driven by a generated script of taps on kit
buttons by tag or frame and back keys; every shot has a dump beside it, checked to show what
its name says. Two runs of the same build give the same pictures, so a before and an after set
compare pixel for pixel.

Shots land in OUT/<preset>-<lang>/<screen>.png, sheets in OUT/sheets/<screen>.png. With
--against DIR (an earlier OUT), every shot is compared with its namesake there and the ones
that differ in any pixel are listed; the script exits 1 if any does.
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

from PIL import Image, ImageChops  # noqa: E402

# Store keys (game/app/SaveKeys.h).
ROUNDS_CLASSIC = "plmzkG2"
SEASONAL_POPUP_SHOWN = "plmzkSM2"
COINS_FIRST, COINS_SECOND = "plmzkC1", "plmzkC2"  # the coin total times 7 and times 21
DRAW_COINS = 5000  # one draw (4000) and some over

# Button tags (game/title/TitleScene.h, game/capsule/GachaScene.h).
PLAY, SETTINGS, SFX, MUSIC, NOTIFS, CREDITS, ACHIEVEMENTS, LEADERBOARD = 55, 56, 57, 58, 59, 60, 61, 62
CAPSULE, SHIPS, CLASSIC, MODE_BACK, MARKS = 63, 64, 70, 72, 75
CAPSULE_PAY = 2
QUIT_OVERLAY = 33981  # desktop/host/DesktopQuitDialog.h

# The title is up and its logo idles by then.
TITLE_UP = 2.5


def tagged(dump, tag):
    return [n for n in rs.walk(dump["nodes"]) if n.get("tag") == tag]


def expect_tag(tag):
    def check(dump):
        return None if tagged(dump, tag) else f"no node tagged {tag} on the screen"
    return check


def expect_button_on_screen(tag):
    """A kit button with the tag, shown and inside the window (the menus slide in from off it)."""
    def check(dump):
        w, h = dump["winSize"]
        for b in dump.get("buttons", []):
            x, y, bw, bh = b["rect"]
            if b["tag"] == tag and b["shown"] and 0 <= x + 0.5 * bw <= w and 0 <= y + 0.5 * bh <= h:
                return None
        return f"button {tag} is not on the screen"
    return check


def expect_scene(name):
    def check(dump):
        return None if dump["scene"].get("name") == name else f"scene {name} expected"
    return check


def menus_script():
    """From a fresh store: the mode menu, the ship menu, every settings tab, the credits and,
    backing out key by key, the quit question."""
    s = rs.Script()
    s.shot(TITLE_UP, "title", expect_scene("Title"))
    s.later(0.1, f"tap tag:{PLAY}")
    s.shot(1.2, "mode-menu", expect_button_on_screen(CLASSIC))
    s.later(0.1, f"tap tag:{MODE_BACK}")
    s.shot(1.2, "mode-menu-closed", expect_button_on_screen(PLAY))
    s.later(0.1, f"tap tag:{SHIPS}")
    s.shot(1.5, "ship-menu", rs.expect_frames("tickButton.png"))
    s.later(0.1, "key back")
    s.shot(1.2, "ship-menu-closed", expect_button_on_screen(SHIPS))
    s.later(0.1, f"tap tag:{SETTINGS}")
    s.shot(1.2, "settings", expect_button_on_screen(MUSIC))
    for tag, name in [(MUSIC, "settings-music"), (SFX, "settings-sfx"),
                      (NOTIFS, "settings-notifications"), (ACHIEVEMENTS, "settings-achievements"),
                      (LEADERBOARD, "settings-leaderboard"), (MARKS, "settings-marks")]:
        s.later(0.1, f"tap tag:{tag}")
        s.shot(0.8, name, expect_button_on_screen(tag))
        if tag in (ACHIEVEMENTS, LEADERBOARD):
            s.later(0.1, "tap 50%,50%")  # the host's overlay closes on a click
    s.later(0.1, f"tap tag:{CREDITS}")
    s.shot(1.5, "credits", rs.expect_frames("credits.png"))
    s.later(0.1, "key back")
    s.shot(1.2, "credits-closed", expect_button_on_screen(MUSIC))
    s.later(0.1, "key back")
    s.shot(1.2, "settings-closed", expect_scene("Title"))
    s.later(0.1, "key back")
    s.shot(0.5, "quit-question", expect_tag(QUIT_OVERLAY))
    s.later(0.1, "key back")
    s.shot(0.5, "quit-question-closed", expect_scene("Title"))
    return s


def popups_script():
    """A games-service host on first launch with the modes unlocked: the sign-in offer, then
    the seasonal mode's announcement as the mode menu opens."""
    s = rs.Script()
    s.shot(TITLE_UP, "sign-in-popup", rs.expect_frames("playGamesButton.png"))
    s.later(0.1, "tap frame:Xbutton2.png")
    s.shot(1.0, "sign-in-popup-closed", expect_button_on_screen(PLAY))
    s.later(0.1, f"tap tag:{PLAY}")
    s.shot(1.5, "seasonal-popup", rs.expect_frames("freeGiftPanel.png"))
    s.later(0.1, "tap frame:tickButton.png")
    s.shot(1.0, "mode-menu-unlocked", expect_button_on_screen(CLASSIC))
    return s


def capsule_script():
    """The capsule machine with no coins, its notice and the back key on it."""
    s = rs.Script()
    s.at(TITLE_UP, f"tap tag:{CAPSULE}")
    s.shot(1.5, "capsule", expect_scene("Gacha"))
    s.later(0.1, f"tap tag:{CAPSULE_PAY}")
    s.shot(1.5, "capsule-notice", rs.expect_popup("noticeClose"))
    s.later(0.1, "key back")
    s.shot(1.5, "capsule-notice-closed", expect_scene("Gacha"))
    return s


def capsule_draw_script():
    """A first draw with coins to pay for it: the new ship under its banner in the confetti,
    then the buttons back once the draw is over."""
    s = rs.Script()
    s.at(TITLE_UP, f"tap tag:{CAPSULE}")
    s.later(1.5, f"tap tag:{CAPSULE_PAY}")
    # The verdict's confetti starts 2.9 s after the press, the banner is in 0.5 s later.
    s.shot(3.8, "capsule-new-ship", rs.expect_popup("bannerLabel"))
    s.shot(2.0, "capsule-draw-over", expect_button_on_screen(CAPSULE_PAY))
    return s


TOURS = [
    # name, script builder, store values, host config
    ("menus", menus_script, [], {}),
    ("popups", popups_script,
     [f"{ROUNDS_CLASSIC}=5", f"{SEASONAL_POPUP_SHOWN}=0"], {"isGoogle": True}),
    ("capsule", capsule_script, [], {}),
    ("capsule-draw", capsule_draw_script,
     [f"{COINS_FIRST}={7 * DRAW_COINS}", f"{COINS_SECOND}={21 * DRAW_COINS}"], {}),
]


def differing_shots(out, against):
    """Shots of out whose namesake in against is missing or differs in a pixel."""
    differ = []
    for folder in sorted(os.listdir(out)):
        if folder == "sheets" or not os.path.isdir(os.path.join(out, folder)):
            continue
        for name in sorted(os.listdir(os.path.join(out, folder))):
            if not name.endswith(".png"):
                continue
            old = os.path.join(against, folder, name)
            if not os.path.exists(old):
                differ.append(f"{folder}/{name}: not in {against}")
                continue
            a = Image.open(os.path.join(out, folder, name)).convert("RGBA")
            b = Image.open(old).convert("RGBA")
            if a.size != b.size or ImageChops.difference(a, b).getbbox() is not None:
                differ.append(f"{folder}/{name}")
    return differ


def main():
    args, presets, langs = rs.arguments(
        __doc__, "title-shots",
        lambda ap: ap.add_argument("--against", help="an earlier OUT to compare every shot with"))
    with ThreadPoolExecutor(args.jobs) as pool:
        jobs = [pool.submit(rs.tour, args.exe, args.out, p, l, None, name,
                            lambda _lane, b=build: b(), store, None, host)
                for p in presets for l in langs for name, build, store, host in TOURS]
        problems = rs.gather(pool, jobs, args, presets, langs)
    if args.against:
        differ = differing_shots(args.out, args.against)
        print(f"{len(differ)} shots differ from {args.against}")
        problems += [f"differs: {d}" for d in differ]
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
