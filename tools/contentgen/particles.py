"""Particle Designer plists and their textures.

The playfield is white, so every effect blends normally (SRC_ALPHA,
ONE_MINUS_SRC_ALPHA): additive light would vanish. Sizes are in the units
the game's scaling implies: an explosion file is scaled so that the texture
width (64) becomes k x the target width, so a particle of size 64 shows as
k x that width.
"""
import math
import plistlib

import cairo

from art import Art, circle, set_colour, star
from names import COLOURS, CAPITALS, RGB, particle_files

TEX = 64.0


def _tex_dot(ctx):
    circle(ctx, 32, 32, 29)
    set_colour(ctx, (1, 1, 1))
    ctx.fill()


def _tex_soft(ctx):
    g = cairo.RadialGradient(32, 32, 0, 32, 32, 32)
    g.add_color_stop_rgba(0, 1, 1, 1, 1)
    g.add_color_stop_rgba(0.5, 1, 1, 1, 0.6)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    ctx.set_source(g)
    ctx.paint()


def _tex_spark(ctx):
    star(ctx, 32, 32, 31, 8, 4, rot=0)
    set_colour(ctx, (1, 1, 1))
    ctx.fill()


def _tex_star(ctx):
    star(ctx, 32, 33, 30, 13, 5)
    set_colour(ctx, (1, 1, 1))
    ctx.fill()


def _tex_smoke(ctx):
    set_colour(ctx, (1, 1, 1, 0.85))
    for (x, y, r) in ((24, 34, 16), (40, 30, 18), (32, 22, 14), (34, 42, 14)):
        circle(ctx, x, y, r)
        ctx.fill()


def _tex_bubble(ctx):
    circle(ctx, 32, 32, 26)
    set_colour(ctx, (1, 1, 1, 0.25))
    ctx.fill()
    circle(ctx, 32, 32, 26)
    ctx.set_line_width(5)
    set_colour(ctx, (1, 1, 1, 1))
    ctx.stroke()
    circle(ctx, 24, 24, 6)
    ctx.fill()


def _tex_confetti(ctx):
    ctx.rectangle(14, 24, 36, 16)
    set_colour(ctx, (1, 1, 1))
    ctx.fill()


TEXTURES = {
    "particleDot.png": _tex_dot, "particleSoft.png": _tex_soft, "particleSpark.png": _tex_spark,
    "particleStar.png": _tex_star, "particleSmoke.png": _tex_smoke, "particleBubble.png": _tex_bubble,
    "particleConfetti.png": _tex_confetti,
}


def textures():
    return {n: Art(n, TEX, TEX, fn) for n, fn in TEXTURES.items()}


def _base(name, texture):
    return {
        "configName": name[:-6], "textureFileName": texture, "emitterType": 0,
        "maxParticles": 100, "duration": -1.0, "particleLifespan": 1.0,
        "particleLifespanVariance": 0.0, "angle": 90.0, "angleVariance": 0.0,
        "speed": 100.0, "speedVariance": 0.0, "gravityx": 0.0, "gravityy": 0.0,
        "radialAcceleration": 0.0, "radialAccelVariance": 0.0, "tangentialAcceleration": 0.0,
        "tangentialAccelVariance": 0.0, "rotationIsDir": 0,
        "sourcePositionx": 0.0, "sourcePositiony": 0.0,
        "sourcePositionVariancex": 0.0, "sourcePositionVariancey": 0.0,
        "startParticleSize": 32.0, "startParticleSizeVariance": 0.0,
        "finishParticleSize": -1.0, "finishParticleSizeVariance": 0.0,
        "rotationStart": 0.0, "rotationStartVariance": 0.0, "rotationEnd": 0.0,
        "rotationEndVariance": 0.0,
        "maxRadius": 0.0, "maxRadiusVariance": 0.0, "minRadius": 0.0, "minRadiusVariance": 0.0,
        "rotatePerSecond": 0.0, "rotatePerSecondVariance": 0.0,
        "blendFuncSource": 770, "blendFuncDestination": 771,
        "startColorRed": 1.0, "startColorGreen": 1.0, "startColorBlue": 1.0, "startColorAlpha": 1.0,
        "startColorVarianceRed": 0.0, "startColorVarianceGreen": 0.0,
        "startColorVarianceBlue": 0.0, "startColorVarianceAlpha": 0.0,
        "finishColorRed": 1.0, "finishColorGreen": 1.0, "finishColorBlue": 1.0,
        "finishColorAlpha": 0.0, "finishColorVarianceRed": 0.0, "finishColorVarianceGreen": 0.0,
        "finishColorVarianceBlue": 0.0, "finishColorVarianceAlpha": 0.0,
    }


def _colours(d, rgb, finish_mix=0.5, var=0.06, start_alpha=1.0, finish_alpha=0.0):
    r, g, b = [v / 255.0 for v in rgb]
    d.update({"startColorRed": r, "startColorGreen": g, "startColorBlue": b,
              "startColorAlpha": start_alpha,
              "startColorVarianceRed": var, "startColorVarianceGreen": var,
              "startColorVarianceBlue": var,
              "finishColorRed": r + (1 - r) * finish_mix, "finishColorGreen": g + (1 - g) * finish_mix,
              "finishColorBlue": b + (1 - b) * finish_mix, "finishColorAlpha": finish_alpha})


def _burst(d, count, life):
    """A one-shot burst: a high rate for a short duration."""
    d["maxParticles"] = int(math.ceil(count * life / 0.06)) + count
    d["particleLifespan"] = life
    d["duration"] = 0.06


TRAIL = {  # ship -> texture, size, speed, spread, life, extra
    "": ("particleDot.png", 86, 620, 6, 0.38, {}),
    "7": ("particleBubble.png", 54, 320, 18, 0.7, {"tangentialAccelVariance": 200.0}),
    "8": ("particleSmoke.png", 150, 600, 10, 0.42, {"sourcePositionVariancex": 22.0}),
    "9": ("particleStar.png", 64, 420, 14, 0.6, {"rotationEndVariance": 360.0}),
    "10": ("particleSpark.png", 46, 480, 24, 0.7, {"gravityy": -500.0, "rotationEndVariance": 180.0}),
    "11": ("particleDot.png", 52, 640, 4, 0.32, {}),
    "12": ("particleSmoke.png", 120, 380, 12, 0.75, {"finishParticleSize": 220.0}),
    "14": ("particleSpark.png", 70, 760, 10, 0.3, {"rotationEndVariance": 720.0}),
}


def plist_for(name):
    d = None
    for ship, (tex, size, speed, spread, life, extra) in TRAIL.items():
        for c, cap in zip(COLOURS, CAPITALS):
            if name == "rocket%sMove%s.plist" % (ship, cap):
                d = _base(name, tex)
                _colours(d, RGB[c], 0.6, 0.05)
                d.update({"maxParticles": int(90 * life / 0.38), "particleLifespan": life,
                          "particleLifespanVariance": life * 0.2, "angle": 270.0,
                          "angleVariance": float(spread), "speed": float(speed),
                          "speedVariance": speed * 0.15, "startParticleSize": float(size),
                          "startParticleSizeVariance": size * 0.2,
                          "finishParticleSize": size * 0.25, "sourcePositionVariancex": 10.0})
                d.update(extra)
    for c, cap in zip(COLOURS, CAPITALS):
        if name == "asteroidExplode%s.plist" % cap:
            d = _base(name, "particleDot.png")
            _colours(d, RGB[c], 0.3, 0.08)
            _burst(d, 36, 0.6)
            d.update({"particleLifespanVariance": 0.2, "angleVariance": 180.0, "speed": 560.0,
                      "speedVariance": 220.0, "radialAcceleration": -420.0, "gravityy": -250.0,
                      "startParticleSize": 96.0, "startParticleSizeVariance": 36.0,
                      "finishParticleSize": 16.0, "sourcePositionVariancex": 30.0,
                      "sourcePositionVariancey": 30.0})
        elif name == "meteorExplode%s.plist" % cap:
            d = _base(name, "particleSmoke.png")
            _colours(d, RGB[c], 0.55, 0.1)
            _burst(d, 32, 0.7)
            d.update({"particleLifespanVariance": 0.2, "angleVariance": 180.0, "speed": 430.0,
                      "speedVariance": 160.0, "radialAcceleration": -300.0, "gravityy": 200.0,
                      "startParticleSize": 110.0, "startParticleSizeVariance": 40.0,
                      "finishParticleSize": 40.0, "rotationEndVariance": 180.0})
        elif name == "rocketExplode%s.plist" % cap:
            d = _base(name, "particleSpark.png")
            _colours(d, RGB[c], 0.7, 0.1)
            _burst(d, 30, 0.45)
            d.update({"particleLifespanVariance": 0.12, "angleVariance": 180.0, "speed": 420.0,
                      "speedVariance": 140.0, "radialAcceleration": -500.0,
                      "startParticleSize": 64.0, "startParticleSizeVariance": 20.0,
                      "finishParticleSize": 10.0, "rotationEndVariance": 360.0})
        elif name == "rocket10Explode%s.plist" % cap:
            d = _base(name, "particleSpark.png")
            _colours(d, RGB[c], 0.6, 0.35)
            _burst(d, 70, 1.0)
            d.update({"particleLifespanVariance": 0.3, "angleVariance": 180.0, "speed": 600.0,
                      "speedVariance": 120.0, "radialAcceleration": -450.0, "gravityy": -260.0,
                      "startParticleSize": 40.0, "startParticleSizeVariance": 12.0,
                      "finishParticleSize": 8.0, "rotationEndVariance": 360.0})
        elif name == "confetti%s.plist" % cap:
            d = _base(name, "particleConfetti.png")
            _colours(d, RGB[c], 0.0, 0.05, 1.0, 0.7)
            d.update({"maxParticles": 120, "particleLifespan": 2.6, "particleLifespanVariance": 0.5,
                      "angle": 270.0, "angleVariance": 35.0, "speed": 360.0, "speedVariance": 160.0,
                      "gravityy": -300.0, "sourcePositionVariancex": 520.0,
                      "sourcePositionVariancey": 20.0, "startParticleSize": 30.0,
                      "startParticleSizeVariance": 8.0, "rotationStartVariance": 180.0,
                      "rotationEnd": 360.0, "rotationEndVariance": 360.0})
    for i in range(1, 11):
        for up in (True, False):
            if name == "worldRank%d%s.plist" % (i, "up" if up else "down"):
                d = _base(name, "particleStar.png")
                _colours(d, RGB[COLOURS[(i - 1) % 6]], 0.4, 0.05, 0.9, 0.0)
                d.update({"maxParticles": 10, "particleLifespan": 1.8, "particleLifespanVariance": 0.4,
                          "angle": 90.0 if up else 270.0, "angleVariance": 20.0, "speed": 70.0,
                          "speedVariance": 20.0, "sourcePositionVariancex": 60.0,
                          "sourcePositionVariancey": 8.0, "startParticleSize": 26.0,
                          "startParticleSizeVariance": 8.0, "finishParticleSize": 8.0,
                          "rotationEndVariance": 180.0})
    if name.startswith("failBarrier"):
        d = _base(name, "particleSpark.png")
        d.update({"maxParticles": 70, "particleLifespan": 1.2, "particleLifespanVariance": 0.4,
                  "angleVariance": 180.0, "speed": 14.0, "speedVariance": 8.0,
                  "sourcePositionVariancex": 512.0, "sourcePositionVariancey": 14.0,
                  "startParticleSize": 26.0, "startParticleSizeVariance": 10.0,
                  "finishParticleSize": 4.0, "rotationEndVariance": 180.0,
                  "startColorRed": 1.0, "startColorGreen": 0.8, "startColorBlue": 0.3,
                  "startColorVarianceRed": 0.1, "startColorVarianceGreen": 0.3,
                  "startColorVarianceBlue": 0.5, "startColorAlpha": 0.95,
                  "finishColorRed": 1.0, "finishColorGreen": 1.0, "finishColorBlue": 1.0,
                  "finishColorAlpha": 0.0})
    if d is None:
        raise KeyError(name)
    return plistlib.dumps(d, fmt=plistlib.FMT_XML, sort_keys=True)


def all_plists():
    return {n: plist_for(n) for n in particle_files()}
