"""The rockets: the default rocket, ships 1..19 and the two seasonal ships.

A ship is an ordered list of shapes in local units (x right, y up, 0 at the
nozzle exit). Tinted tones go to the "body" layer that the colour skins tint;
untinted tones and every outline go to the "detail" layer, which clears what
a nearer tinted shape covers so the two layers stack correctly.
"""
import math

import cairo

from art import Art, INK, GOLD, GOLD_DARK, set_colour, star as star_path

LINE = 9.0
CANVAS_W, CANVAS_H = 340.0, 560.0
ORIGIN_Y = 540.0  # local y = 0 sits here on the canvas

TINTED = {"main": (1, 1, 1), "shade": (0.8, 0.8, 0.82), "deep": (0.62, 0.62, 0.66)}
PLAIN = {"glass": (0.78, 0.92, 1.0), "metal": (0.56, 0.6, 0.68), "dark": (0.26, 0.29, 0.36),
         "white": (1, 1, 1), "gold": GOLD, "golddark": GOLD_DARK, "red": (0.9, 0.2, 0.18),
         "green": (0.2, 0.62, 0.3), "hi": (1, 1, 1, 0.5), "lo": (0, 0, 0, 0.16)}


# ---------------------------------------------------------------- path builders
def profile(pts, top_round=False):
    """Symmetric smooth hull through (halfwidth, y) pairs from base to tip."""
    def fn(ctx):
        right = [(w, y) for (w, y) in pts]
        left = [(-w, y) for (w, y) in reversed(pts)]
        ring = right + left[1:] if pts[-1][0] == 0 else right + left
        _smooth_closed(ctx, ring)
    return fn


def _smooth_closed(ctx, p):
    n = len(p)
    ctx.move_to(*p[0])
    for i in range(n):
        p0, p1, p2, p3 = p[i - 1], p[i], p[(i + 1) % n], p[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6.0, p1[1] + (p2[1] - p0[1]) / 6.0)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6.0, p2[1] - (p3[1] - p1[1]) / 6.0)
        ctx.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    ctx.close_path()


def poly(pts, mirror=False):
    def fn(ctx):
        for sgn in ((1, -1) if mirror else (1,)):
            ctx.move_to(pts[0][0] * sgn, pts[0][1])
            for x, y in pts[1:]:
                ctx.line_to(x * sgn, y)
            ctx.close_path()
    return fn


def smooth(pts, mirror=False):
    def fn(ctx):
        for sgn in ((1, -1) if mirror else (1,)):
            _smooth_closed(ctx, [(x * sgn, y) for x, y in pts])
    return fn


def ellipse(cx, cy, rx, ry, mirror=False):
    def fn(ctx):
        for sgn in ((1, -1) if mirror else (1,)):
            ctx.save()
            ctx.translate(cx * sgn, cy)
            ctx.scale(rx, ry)
            ctx.new_sub_path()
            ctx.arc(0, 0, 1, 0, 2 * math.pi)
            ctx.close_path()
            ctx.restore()
    return fn


def rrect(x, y, w, h, r, mirror=False):
    def fn(ctx):
        for sgn in ((1, -1) if mirror else (1,)):
            x0 = x if sgn > 0 else -x - w
            rr = min(r, w / 2, h / 2)
            ctx.new_sub_path()
            ctx.arc(x0 + w - rr, y + rr, rr, -math.pi / 2, 0)
            ctx.arc(x0 + w - rr, y + h - rr, rr, 0, math.pi / 2)
            ctx.arc(x0 + rr, y + h - rr, rr, math.pi / 2, math.pi)
            ctx.arc(x0 + rr, y + rr, rr, math.pi, 1.5 * math.pi)
            ctx.close_path()
    return fn


def starp(cx, cy, ro, ri, n=5):
    def fn(ctx):
        star_path(ctx, cx, cy, ro, ri, n, rot=math.pi / 2)
    return fn


def clipped(shape_fn, clip_fn):
    """A band: shape_fn intersected with clip_fn (stripes across a hull)."""
    return ("clip", shape_fn, clip_fn)


class Ship:
    def __init__(self, name, trail_x=0.0, trail_y=16.0, twin=None, nozzle_w=26.0):
        self.name = name
        self.shapes = []
        self.top = 0.0
        self.trail = (trail_x, trail_y)
        self.trail2 = twin if twin else (trail_x, trail_y)
        self.nozzle_w = nozzle_w

    def add(self, fn, tone, stroke=True, clip=None, occlude=None):
        self.shapes.append((fn, tone, stroke, clip, stroke if occlude is None else occlude))
        return self

    def nozzle(self, x, y, w, h):
        self.add(poly([(x - w * 0.55, y), (x + w * 0.55, y), (x + w * 0.4, y + h), (x - w * 0.4, y + h)]), "metal")
        return self


def _paint(ctx, fn, clip, action):
    ctx.save()
    if clip is not None:
        clip(ctx)
        ctx.clip()
    fn(ctx)
    action()
    ctx.new_path()
    ctx.restore()


def _local(ctx, ox, oy):
    ctx.translate(ox, oy)
    ctx.scale(1, -1)


def _draw_shapes(ctx, ship, layer, colour=None, ink=INK, line=LINE):
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)

    def fill_with(c):
        return lambda: (set_colour(ctx, c), ctx.fill())

    def stroke():
        set_colour(ctx, ink)
        ctx.set_line_width(line)
        ctx.stroke()

    def clear():
        ctx.set_operator(cairo.OPERATOR_CLEAR)
        ctx.fill()
        ctx.set_operator(cairo.OPERATOR_OVER)

    for fn, tone, do_stroke, clip, occlude in ship.shapes:
        tinted = tone in TINTED
        if layer == "body":
            if tinted:
                _paint(ctx, fn, clip, fill_with(TINTED[tone]))
            continue
        if layer == "flat":
            c = tuple(v * TINTED[tone][0] for v in colour) if tinted else PLAIN[tone]
            _paint(ctx, fn, clip, fill_with(c))
        elif tinted:
            if occlude:
                _paint(ctx, fn, clip, clear)
        else:
            _paint(ctx, fn, clip, fill_with(PLAIN[tone]))
        if do_stroke:
            _paint(ctx, fn, clip, stroke)


def draw_layer(ship, layer, ox, oy):
    def draw(ctx):
        _local(ctx, ox, oy)
        _draw_shapes(ctx, ship, layer)
    return draw


def draw_flat(ctx, ship, colour, ink=INK, line=LINE):
    """The whole ship in one colour pass (icons, backgrounds)."""
    _draw_shapes(ctx, ship, "flat", colour, ink, line)


def draw_icon_rocket(ctx, cx, base_y, colour, line, ink=INK, width=130):
    """The default rocket drawn flat, fitted to a width, standing at base_y."""
    ship = build("defaultRocket")
    k = width / 240.0
    ctx.save()
    ctx.translate(cx, base_y - 6 * k)
    ctx.scale(k, -k)
    draw_flat(ctx, ship, colour, ink, line / k)
    ctx.restore()


# ---------------------------------------------------------------- the ships
HULL = [(44, 30), (62, 110), (66, 200), (58, 290), (36, 360), (0, 405)]


def _classic(s, hull=HULL, fins="tri", window=(250, 28), stripe=None):
    top = hull[-1][1]
    if fins == "tri":
        s.add(smooth([(50, 150), (112, 60), (118, 18), (56, 48)], mirror=True), "shade")
    s.nozzle(0, 6, s.nozzle_w * 2, 30)
    body = profile(hull)
    s.add(body, "main")
    if stripe:
        for (y0, y1) in stripe:
            s.add(body, "shade", stroke=False, clip=poly([(-200, y0), (200, y0), (200, y1), (-200, y1)]))
    if fins == "tri":
        s.add(poly([(-9, 110), (9, 110), (9, 22), (-9, 22)]), "shade")
    wy, wr = window
    s.add(ellipse(0, wy, wr + 8, wr + 8), "metal")
    s.add(ellipse(0, wy, wr, wr), "glass")
    s.add(ellipse(-wr * 0.3, wy + wr * 0.3, wr * 0.35, wr * 0.25), "hi", stroke=False)
    s.add(smooth([(-40, 150), (-30, 300), (-22, 320), (-30, 160)]), "hi", stroke=False)
    s.top = top


def build(name):
    s = Ship(name)
    if name == "defaultRocket":
        _classic(s, stripe=[(330, 345)])
    elif name == "rocket1":  # scout: slim body, swept fins, two windows
        s.add(poly([(40, 160), (108, 40), (104, 4), (40, 60)], mirror=True), "shade")
        s.nozzle(0, 8, 44, 28)
        hull = [(36, 34), (48, 120), (50, 250), (40, 340), (20, 410), (0, 440)]
        s.add(profile(hull), "main")
        s.add(profile(hull), "shade", stroke=False, clip=poly([(-100, 370), (100, 370), (100, 500), (-100, 500)]))
        for y in (300, 220):
            s.add(ellipse(0, y, 22, 22), "glass")
        s.add(smooth([(-30, 130), (-26, 290), (-18, 300), (-24, 140)]), "hi", stroke=False)
        s.top = 440
    elif name == "rocket2":  # capsule: fat dome with a big porthole and legs
        s.add(poly([(50, 60), (110, 0), (122, 0), (70, 80)], mirror=True), "metal")
        s.nozzle(0, 8, 64, 30)
        hull = [(70, 36), (92, 110), (94, 200), (80, 280), (46, 335), (0, 352)]
        s.add(profile(hull), "main")
        s.add(profile(hull), "shade", stroke=False, clip=poly([(-200, 36), (200, 36), (200, 86), (-200, 86)]))
        s.add(ellipse(0, 210, 52, 52), "metal")
        s.add(ellipse(0, 210, 42, 42), "glass")
        s.add(ellipse(-14, 224, 14, 10), "hi", stroke=False)
        s.top = 352
    elif name == "rocket3":  # needle: tall and thin, tail and canard fins, a gold tip
        s.add(poly([(22, 120), (64, 30), (62, 6), (22, 40)], mirror=True), "shade")
        s.add(poly([(26, 330), (52, 280), (52, 262), (26, 290)], mirror=True), "deep")
        s.nozzle(0, 8, 30, 26)
        hull = [(24, 32), (32, 140), (32, 300), (24, 390), (10, 450), (0, 480)]
        s.add(profile(hull), "main")
        for y0 in (180, 260, 340):
            s.add(profile(hull), "shade", stroke=False, clip=poly([(-99, y0), (99, y0), (99, y0 + 16), (-99, y0 + 16)]))
        s.add(profile(hull), "gold", stroke=False, clip=poly([(-99, 440), (99, 440), (99, 500), (-99, 500)]))
        s.add(ellipse(0, 400, 12, 18), "glass")
        s.add(ellipse(-4, 406, 4, 6), "hi", stroke=False)
        s.top = 480
    elif name == "rocket4":  # retro: long curved fins down to the ground, stripes
        s.add(smooth([(48, 210), (110, 100), (118, 0), (96, 4), (60, 60)], mirror=True), "shade")
        s.nozzle(0, 10, 50, 26)
        hull = [(40, 34), (66, 120), (70, 220), (58, 310), (30, 380), (0, 420)]
        s.add(profile(hull), "main")
        s.add(profile(hull), "deep", stroke=False, clip=poly([(-99, 150), (99, 150), (99, 172), (-99, 172)]))
        s.add(profile(hull), "deep", stroke=False, clip=poly([(-99, 330), (99, 330), (99, 346), (-99, 346)]))
        s.add(ellipse(0, 250, 30, 30), "metal")
        s.add(ellipse(0, 250, 22, 22), "glass")
        s.add(ellipse(0, 110, 10, 10), "white")
        s.top = 420
    elif name == "rocket5":  # pencil: hexagonal pencil with a sharpened tip
        s.nozzle(0, 8, 36, 24)
        s.add(poly([(-40, 30), (40, 30), (40, 320), (-40, 320)]), "main")
        s.add(poly([(-14, 30), (14, 30), (14, 320), (-14, 320)]), "shade", stroke=False)
        s.add(poly([(-40, 30), (40, 30), (40, 70), (-40, 70)]), "metal")
        s.add(poly([(-40, 320), (40, 320), (0, 440)]), "white")
        s.add(poly([(-11, 408), (11, 408), (0, 440)]), "dark")
        s.add(poly([(-40, 40), (-62, 10), (-40, 90)]), "shade")
        s.add(poly([(40, 40), (62, 10), (40, 90)]), "shade")
        s.top = 440
    elif name == "rocket6":  # heavy lifter: wide, four fins, bold bands
        s.add(poly([(56, 170), (116, 70), (120, 8), (60, 40)], mirror=True), "shade")
        s.nozzle(-30, 6, 40, 30)
        s.nozzle(30, 6, 40, 30)
        hull = [(66, 34), (80, 120), (80, 250), (66, 320), (40, 370), (0, 395)]
        s.add(profile(hull), "main")
        s.add(profile(hull), "deep", stroke=False, clip=poly([(-99, 200), (99, 200), (99, 236), (-99, 236)]))
        s.add(poly([(-10, 120), (10, 120), (10, 10), (-10, 10)]), "shade")
        for x in (-30, 30):
            s.add(ellipse(x, 290, 16, 16), "glass")
        s.top = 395
    elif name == "rocket7":  # submarine: round hull, periscope, portholes
        s.add(poly([(0, 70), (70, 20), (70, 0), (0, 30)], mirror=True), "shade")
        s.nozzle(0, 8, 50, 26)
        hull = [(50, 34), (76, 110), (80, 220), (64, 320), (34, 370), (0, 384)]
        s.add(profile(hull), "main")
        s.add(rrect(40, 300, 22, 80, 8), "shade")
        s.add(rrect(40, 360, 56, 20, 8), "shade")
        for y in (150, 230, 300):
            s.add(ellipse(0, y, 20, 20), "metal")
            s.add(ellipse(0, y, 13, 13), "glass")
        s.top = 384
    elif name == "rocket8":  # jumbo bell: huge engine bell and short fat body
        s.add(poly([(0, 14), (90, 0), (70, 80), (0, 70)], mirror=True), "metal")
        hull = [(60, 70), (74, 160), (70, 260), (46, 330), (0, 365)]
        s.add(smooth([(60, 160), (114, 90), (112, 40), (70, 90)], mirror=True), "shade")
        s.add(profile(hull), "main")
        s.add(profile(hull), "shade", stroke=False, clip=poly([(-99, 70), (99, 70), (99, 110), (-99, 110)]))
        s.add(ellipse(0, 240, 28, 28), "glass")
        s.top = 365
    elif name == "rocket9":  # star ship: a big star emblem and star-tipped fins
        s.add(poly([(44, 150), (110, 70), (100, 20), (44, 50)], mirror=True), "shade")
        s.nozzle(0, 8, 50, 28)
        hull = [(44, 34), (64, 120), (66, 220), (54, 310), (30, 370), (0, 405)]
        s.add(profile(hull), "main")
        s.add(starp(0, 220, 50, 22), "gold")
        s.add(starp(-104, 44, 22, 10), "gold")
        s.add(starp(104, 44, 22, 10), "gold")
        s.add(ellipse(0, 320, 18, 18), "glass")
        s.top = 405
    elif name == "rocket10":  # firework: paper tube, cone cap and a stick
        s.add(rrect(54, -10, 10, 280, 5), "golddark")
        s.add(poly([(-48, 30), (48, 30), (48, 300), (-48, 300)]), "main")
        for y0 in (70, 150, 230):
            s.add(poly([(-48, y0), (48, y0), (48, y0 + 22), (-48, y0 + 22)]), "shade", stroke=False)
        s.add(poly([(-58, 300), (58, 300), (0, 410)]), "deep")
        s.add(starp(0, 190, 22, 10), "white")
        s.add(smooth([(0, 410), (10, 430), (-6, 446), (4, 460)]), "gold", stroke=False)
        s.add(poly([(-30, 30), (30, 30), (22, 10), (-22, 10)]), "dark")
        s.top = 450
    elif name == "rocket11":  # twin hull: two slim hulls joined by a wing
        s.trail = (-46, 16)
        s.trail2 = (46, 16)
        s.add(poly([(-40, 170), (40, 170), (40, 220), (-40, 220)]), "shade")
        for x in (-46, 46):
            s.nozzle(x, 6, 32, 26)
            h = [(20, 32), (30, 120), (30, 260), (20, 330), (0, 370)]
            s.add(_shifted(profile(h), x), "main")
            s.add(ellipse(x, 280, 12, 12), "glass")
        s.add(poly([(-96, 60), (-60, 140), (-60, 60)]), "shade")
        s.add(poly([(96, 60), (60, 140), (60, 60)]), "shade")
        s.top = 370
    elif name == "rocket12":  # shuttle: delta wings, cockpit, tail fin
        s.add(poly([(0, 60), (120, 30), (110, 0), (0, 10)], mirror=True), "shade")
        s.add(poly([(-12, 30), (12, 30), (8, 150), (-8, 150)]), "deep")
        s.nozzle(-22, 4, 30, 26)
        s.nozzle(22, 4, 30, 26)
        hull = [(50, 30), (56, 150), (54, 280), (36, 350), (0, 380)]
        s.add(profile(hull), "main")
        s.add(poly([(-56, 30), (-150, 20), (-150, 54), (-54, 190)]), "main")
        s.add(poly([(56, 30), (150, 20), (150, 54), (54, 190)]), "main")
        s.add(smooth([(-26, 300), (26, 300), (20, 330), (0, 340), (-20, 330)]), "dark")
        s.add(poly([(-54, 40), (54, 40), (54, 60), (-54, 60)]), "dark", stroke=False)
        s.top = 380
    elif name == "rocket13":  # ringed: a planet ring around the middle
        s.nozzle(0, 8, 50, 28)
        s.add(poly([(44, 140), (96, 60), (96, 16), (44, 50)], mirror=True), "shade")
        hull = [(44, 34), (64, 120), (66, 220), (54, 310), (30, 370), (0, 405)]
        s.add(ellipse(0, 210, 128, 26), "shade", clip=poly([(-200, 210), (200, 210), (200, 300), (-200, 300)]))
        s.add(profile(hull), "main")
        s.add(ellipse(0, 210, 128, 26), "shade", clip=poly([(-200, 100), (200, 100), (200, 210), (-200, 210)]))
        s.add(ellipse(0, 300, 20, 20), "glass")
        s.top = 405
    elif name == "rocket14":  # lightning: angular hull with a bolt
        s.add(poly([(40, 210), (120, 60), (110, 0), (40, 60)], mirror=True), "shade")
        s.nozzle(0, 8, 60, 30)
        s.add(poly([(-52, 32), (52, 32), (62, 250), (30, 370), (0, 430), (-30, 370), (-62, 250)]), "main")
        s.add(poly([(-10, 330), (28, 260), (4, 250), (22, 170), (-22, 250), (0, 258)]), "gold")
        s.top = 430
    elif name == "rocket15":  # core with two slim side boosters
        s.trail = (-62, 26)
        s.trail2 = (62, 26)
        for x in (-62, 62):
            s.nozzle(x, 12, 20, 22)
            h = [(16, 34), (22, 100), (22, 230), (12, 280), (0, 300)]
            s.add(_shifted(profile(h), x), "shade")
        s.nozzle(0, 10, 36, 22)
        hull = [(36, 32), (46, 130), (46, 290), (30, 370), (0, 420)]
        s.add(profile(hull), "main")
        s.add(ellipse(0, 320, 18, 18), "glass")
        s.add(poly([(-46, 200), (46, 200), (46, 214), (-46, 214)]), "deep", stroke=False)
        s.top = 420
    elif name == "rocket16":  # bullet: squat with a round nose and big window
        s.add(poly([(50, 90), (96, 30), (92, 0), (52, 30)], mirror=True), "shade")
        s.nozzle(0, 8, 56, 30)
        hull = [(60, 34), (70, 140), (70, 240), (56, 310), (0, 350)]
        s.add(profile(hull), "main")
        s.add(profile(hull), "shade", stroke=False, clip=poly([(-99, 34), (99, 34), (99, 70), (-99, 70)]))
        s.add(rrect(-42, 190, 84, 60, 24), "glass")
        s.top = 350
    elif name == "rocket17":  # lander: boxy cabin on four legs
        s.add(poly([(40, 80), (100, 0), (112, 0), (56, 100)], mirror=True), "metal")
        s.nozzle(0, 10, 44, 30)
        s.add(rrect(-76, 40, 152, 120, 18), "shade")
        s.add(smooth([(-70, 160), (70, 160), (64, 260), (30, 320), (-30, 320), (-64, 260)]), "main")
        s.add(ellipse(0, 240, 34, 30), "glass")
        s.add(rrect(-6, 320, 12, 50, 6), "metal")
        s.add(ellipse(0, 374, 12, 12), "red")
        s.top = 386
    elif name == "rocket18":  # arrow: long shaft, broad head, fletching
        s.add(poly([(10, 150), (66, 40), (66, 0), (10, 40)], mirror=True), "shade")
        s.nozzle(0, 8, 30, 26)
        s.add(poly([(-22, 30), (22, 30), (22, 300), (-22, 300)]), "main")
        s.add(poly([(-70, 290), (70, 290), (0, 450)]), "main")
        s.add(poly([(-22, 290), (22, 290), (0, 340)]), "shade", stroke=False)
        s.add(ellipse(0, 360, 16, 16), "glass")
        s.top = 450
    elif name == "rocket19":  # triple: wide body with twin pods
        s.trail = (-58, 16)
        s.trail2 = (58, 16)
        for x in (-58, 58):
            s.nozzle(x, 6, 34, 26)
            h = [(28, 32), (32, 120), (28, 200), (0, 250)]
            s.add(_shifted(profile(h), x), "shade")
            s.add(_shifted(profile(h), x), "gold", stroke=False,
                  clip=poly([(x - 60, 196), (x + 60, 196), (x + 60, 260), (x - 60, 260)]))
            s.add(ellipse(x, 130, 11, 11), "glass")
        hull = [(36, 60), (56, 140), (56, 270), (36, 350), (0, 400)]
        s.add(profile(hull), "main")
        s.add(profile(hull), "deep", stroke=False, clip=poly([(-99, 90), (99, 90), (99, 110), (-99, 110)]))
        s.add(ellipse(0, 290, 22, 22), "glass")
        s.add(ellipse(-7, 297, 7, 5), "hi", stroke=False)
        s.add(ellipse(0, 200, 14, 14), "white")
        s.top = 400
    elif name == "xmasRocket":  # seasonal: a hat for a nose cap, holly and snow
        s.add(smooth([(50, 150), (112, 60), (118, 18), (56, 48)], mirror=True), "shade")
        s.nozzle(0, 6, 52, 30)
        hull = [(44, 30), (62, 110), (66, 200), (58, 290), (40, 350), (0, 380)]
        s.add(profile(hull), "main")
        s.add(poly([(-9, 110), (9, 110), (9, 22), (-9, 22)]), "shade")
        s.add(smooth([(-56, 330), (56, 330), (20, 440), (44, 476), (6, 456), (-26, 420)]), "red")
        s.add(rrect(-66, 316, 132, 34, 17), "white")
        s.add(ellipse(44, 478, 18, 18), "white")
        s.add(ellipse(0, 240, 30, 30), "metal")
        s.add(ellipse(0, 240, 22, 22), "glass")
        s.add(ellipse(-14, 160, 16, 9), "green")
        s.add(ellipse(14, 160, 16, 9), "green")
        s.add(ellipse(0, 164, 8, 8), "red")
        s.top = 496
    elif name == "CNY":  # seasonal: gold bands, lantern window and a tassel
        s.add(smooth([(46, 170), (114, 80), (120, 14), (56, 48)], mirror=True), "shade")
        s.nozzle(0, 6, 52, 30)
        hull = [(48, 30), (66, 120), (70, 210), (60, 300), (36, 370), (0, 410)]
        s.add(profile(hull), "main")
        for y0 in (96, 316):
            s.add(profile(hull), "gold", stroke=False, clip=poly([(-99, y0), (99, y0), (99, y0 + 18), (-99, y0 + 18)]))
        s.add(ellipse(0, 220, 40, 46), "gold")
        s.add(ellipse(0, 220, 28, 34), "red")
        s.add(starp(0, 220, 16, 7), "gold")
        s.add(rrect(-5, 410, 10, 30, 4), "gold")
        s.top = 440
    else:
        raise KeyError(name)
    return s


def _shifted(fn, dx):
    def g(ctx):
        ctx.save()
        ctx.translate(dx, 0)
        fn(ctx)
        ctx.restore()
    return g


def flame_art(name="rocket/flame"):
    """A two-tone flame hanging below a nozzle; origin at the nozzle exit."""
    w, h = 120.0, 200.0

    def draw(ctx):
        ctx.translate(w / 2, 8)
        for k, c in ((1.0, (1.0, 0.55, 0.15, 0.95)), (0.62, (1.0, 0.86, 0.25, 1.0)), (0.3, (1, 1, 0.9, 1))):
            ctx.move_to(-44 * k, 0)
            ctx.curve_to(-50 * k, 60 * k, -20 * k, 140 * k, 0, 186 * k)
            ctx.curve_to(20 * k, 140 * k, 50 * k, 60 * k, 44 * k, 0)
            ctx.close_path()
            set_colour(ctx, c)
            ctx.fill()
    return Art(name, w, h, draw, ox=w / 2, oy=8)


SHIPS = ["defaultRocket", "xmasRocket", "CNY"] + ["rocket%d" % n for n in range(1, 20)]


def ship_layers(name):
    s = build(name)
    body = Art(name + "/body", CANVAS_W, CANVAS_H, draw_layer(s, "body", CANVAS_W / 2, ORIGIN_Y),
               ox=CANVAS_W / 2, oy=ORIGIN_Y)
    detail = Art(name + "/detail", CANVAS_W, CANVAS_H, draw_layer(s, "detail", CANVAS_W / 2, ORIGIN_Y),
                 ox=CANVAS_W / 2, oy=ORIGIN_Y)
    return s, body, detail
