#!/usr/bin/python3
"""A mock play screen composed from the generated files, to judge the look.

Usage: mockup.py --assets DIR --out screen.png [--screen play|title|gacha]
                 [--folder sixplus] [--size 1080x1920]

Places the rainbow, pads, rockets, asteroids, HUD and background the way the
game lays them out (sizes as fractions of the screen), so proportions and
colours can be judged together; it is a preview, not the game.
"""
import argparse
import json
import os
import random
import sys

import cairo

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, HERE)

from contact_sheet import draw_pose, load_sheet, parse_atlas, _tinted  # noqa: E402
from names import RGB  # noqa: E402
from spine import Pose  # noqa: E402


class Screen:
    def __init__(self, assets, folder, w, h):
        self.assets, self.w, self.h = assets, w, h
        self.regions = parse_atlas(os.path.join(assets, folder))
        self.frames = {}
        for s in ("s1.plist", "s2.plist"):
            self.frames.update(load_sheet(os.path.join(assets, folder), s))
        self.surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, w, h)
        self.ctx = cairo.Context(self.surf)
        self.ctx.set_source_rgb(1, 1, 1)
        self.ctx.paint()
        self.docs = {}

    def doc(self, name):
        if name not in self.docs:
            with open(os.path.join(self.assets, "json", name)) as f:
                self.docs[name] = json.load(f)
        return self.docs[name]

    def skeleton(self, name, x, y, scale, skin=None, anim=None, t=0.0):
        """y is measured from the bottom like the engine; scale in px per unit."""
        ctx = self.ctx
        ctx.save()
        ctx.translate(x, self.h - y)
        draw_pose(ctx, Pose(self.doc(name), skin, anim, t), self.regions, scale)
        ctx.restore()

    def size(self, name, skin=None):
        sk = self.doc(name)["skeleton"]
        return sk["width"], sk["height"]

    def sprite(self, name, x, y, width, ax=0.5, ay=0.5, opacity=1.0, tint=None, rot=0.0, sy=None):
        page, fx, fy, fw, fh = self.frames[name]
        s = width / fw
        sy = s if sy is None else sy
        img = _tinted((page, fx, fy, fw, fh), list(tint) + [1.0] if tint else [1, 1, 1, 1])
        ctx = self.ctx
        ctx.save()
        ctx.translate(x, self.h - y)
        ctx.rotate(rot)
        ctx.scale(s, sy)
        ctx.translate(-fw * ax, -fh * (1 - ay))
        ctx.set_source_surface(img, 0, 0)
        ctx.paint_with_alpha(opacity)
        ctx.restore()
        return fw * s, fh * sy


def play_screen(sc):
    W, H = sc.w, sc.h
    rnd = random.Random(4)
    cols = [(0.15, 0), (0.5, 0), (0.85, 0), (0.33, 0.15), (0.66, 0.15)]
    for r in range(4):
        for cx, dy in cols:
            w = W * rnd.uniform(0.17, 0.22)
            sc.sprite("bgAsteroid.png", cx * W, r * 0.275 * H + dy * H + rnd.uniform(0, 0.9) * w, w,
                      opacity=100 / 255.0, rot=rnd.uniform(0, 6.28))
    rw, rh = sc.size("defaultRocket.json")
    rs = 0.15 * W / rw
    rocket_h = rh * rs
    rocket_y = rocket_h / 4
    rbw, rbh = sc.size("rainbow.json")
    rbs = W / rbw
    rb_y = rocket_y + rocket_h * 0.9
    sc.ctx.set_source_rgb(1, 1, 1)
    sc.ctx.rectangle(0, H - (rb_y + rbh * rbs / 2), W, rb_y + rbh * rbs / 2)
    sc.ctx.fill()
    sc.skeleton("rainbow.json", W / 2, rb_y, rbs)
    lanes = ["red", "yellow", "blue"]
    for i, c in enumerate(lanes):
        x = W * (0.165, 0.5, 0.835)[i]
        pw, ph = sc.sprite("rocketPad.png", x, 0, 1.5 * rw * rs, ay=0.0, tint=[v / 255.0 for v in RGB[c]])
        sc.skeleton("defaultRocket.json", x, rocket_y, rs, c)
    # flying rocket and falling targets
    sc.skeleton("defaultRocket.json", W * 0.835, H * 0.45, rs, "purple", "idle", 0.1)
    aw, ah = sc.size("asteroid.json")
    small = 0.17 * W / aw
    large = 0.22 * W / aw
    sc.skeleton("asteroid.json", W * 0.165, H * 0.62, small, "orange", "rotate", 1.0)
    sc.skeleton("asteroid.json", W * 0.5, H * 0.8, large, "yellow", "rotate", 3.0)
    sc.skeleton("multi.json", W * 0.835, H * 0.7, large, "blue", "rotate", 2.0)
    sc.skeleton("asteroid.json", W * 0.835, H * 0.7, small, "purple", "rotate", 2.0)
    sc.skeleton("mine.json", W * 0.165, H * 0.9, large, "red", "idle", 0.4)
    sc.skeleton("coinAsteroid.json", W * 0.5, H * 0.5, small, "green", "rotate", 0.5)
    # HUD: pause button and five score digits, four coin digits
    pw, ph = sc.sprite("pauseButton.png", W - 0.65 * 0.125 * W, H - 0.05 * H - 0.85 * 0.125 * W, 0.125 * W, ay=0)
    tw, th = sc.size("scoreTab1.json")
    ts = 0.8 * ph / th
    G = tw * ts
    for i, f in enumerate(["scoreTab1.json", "scoreTab10.json", "scoreTab100.json", "scoreTab1000.json", "scoreTab1.json"]):
        sc.skeleton(f, 4.75 * G - i * G, H - 0.05 * H - 0.85 * ph + ph - 1.05 * th * ts + th * ts / 2, ts, "0123"[min(i, 3)] if i < 3 else "0")
    cw, ch = sc.size("coinTab.json")
    cs = 0.05 * W / cw
    cy = H - 0.05 * H - 0.85 * ph + ph - 1.05 * th * ts + th * ts / 2 - 0.85 * th * ts - ch * cs
    icon_x = 4.75 * G - 4 * G + 0.1 * G
    for j in range(4):
        sc.skeleton("coinTab.json", icon_x + 4.55 * cw * cs - j * cw * cs, cy, cs, "2" if j == 0 else "0")
    sc.sprite("coinUI.png", icon_x, cy, 1.5 * ch * cs * 0.9)
    sc.skeleton("scoreTags.json", W * 0.5, H * 0.58, 0.75 * rw * rs / sc.size("scoreTags.json")[0], None, "+20", 0.15)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--assets", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--folder", default="sixplus")
    ap.add_argument("--size", default="1080x1920")
    ap.add_argument("--screen", default="play", choices=sorted(SCREENS))
    a = ap.parse_args()
    w, h = [int(v) for v in a.size.split("x")]
    sc = Screen(a.assets, a.folder, w, h)
    SCREENS[a.screen](sc)
    sc.surf.write_to_png(a.out)




def title_screen(sc, settings=False):
    W, H = sc.w, sc.h
    # tiled background, as the app's builder lays it out
    fw = sc.frames["bgAsteroid.png"][3]
    fh = sc.frames["bgAsteroid.png"][4]
    w = W / 5.5
    h = fh * w / fw
    r = 0
    while True:
        for c in range(6):
            sc.sprite("bgAsteroid.png", c * 1.5 * w + (0.75 * w if r % 2 else 0), r * 1.5 * h, w, opacity=80 / 255.0)
        if r * 1.5 * h + h >= H:
            break
        r += 1
    lw, lh = sc.size("logo.json")
    ls = W / lw
    if not settings:
        sc.skeleton("logo.json", W / 2, H - 1.1 * lh * ls, ls, None, "idle", 0.3)
    bw, bh = sc.sprite("TITLEworldRankBar.png", W / 2, 0, W, ay=0, opacity=0)
    sc.sprite("TITLEworldRankBar.png", W / 2, 0.2 * bh, W, ay=0)
    play_w = 0.4 * W
    pf = sc.frames["TITLEplayButton.png"]
    ph = pf[4] * play_w / pf[3]
    px, py = W - 0.65 * play_w, 0.2 * bh + 1.3 * bh + 0.5 * ph
    sc.sprite("TITLEplayButton.png", px, py, play_w)
    gw = 0.75 * play_w
    sc.sprite("TITLEgachaButton.png", px - 0.55 * play_w - 0.55 * gw, py + 0.5 * ph - 0.525 * gw, gw)
    sw = 0.65 * play_w
    sx, sy = px + 0.5 * play_w - 0.525 * sw, py + 0.535 * ph + 0.535 * sw
    sc.sprite("TITLEsettingsButton.png", sx, sy, sw)
    sc.sprite("TITLErocketsButton.png", sx - 1.15 * sw, sy, sw)
    if settings:
        tabs = ["TITLEmusicTab.png", "TITLEsfxTabOff.png", "TITLEcreditsTab.png",
                "TITLEchievoTabAndroid.png", "TITLEnotifTab.png", "TITLEleaderboardTab.png",
                "TITLEmarksTab.png"]
        for i, tab in enumerate(tabs):
            sc.sprite(tab, (i + 0.5) * W / len(tabs), H, W / len(tabs), ay=1.0)


def gacha_screen(sc):
    W, H = sc.w, sc.h
    gw, gh = sc.size("gumball.json")
    s = 0.65 * W / gw
    sc.skeleton("gumball.json", W / 2, H / 2 - gh * s / 2, s, "purple", "play", 1.2)
    d = sc.doc("gumball.json")
    pose = Pose(d, "purple", "play", 1.2)
    bx, by = pose.bone_world("capsule")
    cx, cy = W / 2 + bx * s, H / 2 - gh * s / 2 + by * s
    sc.skeleton("godrays.json", cx, cy, s * 1.2, None, "idle", 2.0)
    rw, rh = sc.size("rocket9.json")
    rs = 0.15 * W / sc.size("defaultRocket.json")[0] * 1.5
    sc.skeleton("rocket9.json", cx, cy - rh * rs / 2, rs, "orange", "idle", 0.2)
    bw, bh = sc.sprite("TITLEworldRankBar.png", W / 2, cy - 0.35 * gh * s, W)
    cw, ch = sc.size("coinTab.json")
    ds = 0.075 * W / cw
    for i in range(6):
        sc.skeleton("coinTab.json", 1.5 * cw * ds * 0.75 + (6.55 - i) * cw * ds, H - 1.25 * ch * ds, ds, "4" if i == 3 else "0")
    sc.sprite("coinUI.png", 0.75 * 1.5 * cw * ds, H - 1.25 * ch * ds, 1.5 * cw * ds)
    e = ch * ds
    sc.sprite("gameoverBackButton.png", 0.75 * 2 * e, 0.75 * 2 * e, 2 * e)
    sc.sprite("gachaPayButton.png", W / 2, 0.75 * 2 * e, 2 * e * 520 / 300)
    sc.sprite("gameoverPlayButton.png", W - 0.75 * 2 * e, 0.75 * 2 * e, 2 * e)


SCREENS = {"play": play_screen, "title": title_screen, "gacha": gacha_screen,
           "settings": lambda sc: title_screen(sc, True)}


if __name__ == "__main__":
    main()
