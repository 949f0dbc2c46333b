"""White pictograms drawn inside buttons and tabs.

Each icon draws centred on (cx, cy) within a box of size s, in the given
colour; buttons put them on a coloured body.
"""
import math

from art import (INK, WHITE, GOLD, GOLD_DARK, circle, polygon, rounded_rect, fill_stroke,
                 set_colour, star, text, darker)


def play(ctx, cx, cy, s, c=WHITE):
    polygon(ctx, [(cx - 0.3 * s, cy - 0.38 * s), (cx + 0.4 * s, cy), (cx - 0.3 * s, cy + 0.38 * s)])
    ctx.set_line_width(0.08 * s)
    set_colour(ctx, c)
    ctx.fill_preserve()
    ctx.stroke()
    ctx.new_path()


def back_arrow(ctx, cx, cy, s, c=WHITE):
    ctx.set_line_width(0.16 * s)
    set_colour(ctx, c)
    ctx.move_to(cx + 0.34 * s, cy)
    ctx.line_to(cx - 0.28 * s, cy)
    ctx.stroke()
    ctx.move_to(cx - 0.02 * s, cy - 0.3 * s)
    ctx.line_to(cx - 0.34 * s, cy)
    ctx.line_to(cx - 0.02 * s, cy + 0.3 * s)
    ctx.stroke()


def tick(ctx, cx, cy, s, c=WHITE):
    ctx.set_line_width(0.17 * s)
    set_colour(ctx, c)
    ctx.move_to(cx - 0.34 * s, cy + 0.02 * s)
    ctx.line_to(cx - 0.1 * s, cy + 0.27 * s)
    ctx.line_to(cx + 0.36 * s, cy - 0.26 * s)
    ctx.stroke()


def cross(ctx, cx, cy, s, c=WHITE):
    ctx.set_line_width(0.17 * s)
    set_colour(ctx, c)
    for dx in (-1, 1):
        ctx.move_to(cx - 0.28 * s * dx, cy - 0.28 * s)
        ctx.line_to(cx + 0.28 * s * dx, cy + 0.28 * s)
        ctx.stroke()


def pause(ctx, cx, cy, s, c=WHITE):
    set_colour(ctx, c)
    for dx in (-0.17, 0.17):
        rounded_rect(ctx, cx + dx * s - 0.09 * s, cy - 0.32 * s, 0.18 * s, 0.64 * s, 0.06 * s)
        ctx.fill()


def restart(ctx, cx, cy, s, c=WHITE):
    set_colour(ctx, c)
    ctx.set_line_width(0.14 * s)
    ctx.new_path()
    ctx.arc(cx, cy, 0.3 * s, math.radians(-60), math.radians(230))
    ctx.stroke()
    a = math.radians(-60)
    px, py = cx + 0.3 * s * math.cos(a), cy + 0.3 * s * math.sin(a)
    polygon(ctx, [(px - 0.2 * s, py - 0.08 * s), (px + 0.12 * s, py - 0.2 * s), (px + 0.06 * s, py + 0.16 * s)])
    ctx.fill()


def home(ctx, cx, cy, s, c=WHITE):
    set_colour(ctx, c)
    polygon(ctx, [(cx - 0.38 * s, cy - 0.02 * s), (cx, cy - 0.38 * s), (cx + 0.38 * s, cy - 0.02 * s)])
    ctx.fill()
    rounded_rect(ctx, cx - 0.26 * s, cy - 0.06 * s, 0.52 * s, 0.4 * s, 0.04 * s)
    ctx.fill()
    set_colour(ctx, (0, 0, 0, 0.25))
    rounded_rect(ctx, cx - 0.07 * s, cy + 0.1 * s, 0.14 * s, 0.24 * s, 0.03 * s)
    ctx.fill()


def gear(ctx, cx, cy, s, c=WHITE):
    set_colour(ctx, c)
    pts = []
    teeth = 8
    for i in range(teeth * 4):
        a = i * 2 * math.pi / (teeth * 4)
        r = 0.4 * s if (i % 4) in (0, 1) else 0.3 * s
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    polygon(ctx, pts)
    ctx.fill()
    set_colour(ctx, (0, 0, 0, 0.3))
    circle(ctx, cx, cy, 0.13 * s)
    ctx.fill()


def rocket(ctx, cx, cy, s, c=WHITE, window=None):
    set_colour(ctx, c)
    ctx.move_to(cx, cy - 0.45 * s)
    ctx.curve_to(cx + 0.2 * s, cy - 0.3 * s, cx + 0.18 * s, cy + 0.1 * s, cx + 0.14 * s, cy + 0.28 * s)
    ctx.line_to(cx - 0.14 * s, cy + 0.28 * s)
    ctx.curve_to(cx - 0.18 * s, cy + 0.1 * s, cx - 0.2 * s, cy - 0.3 * s, cx, cy - 0.45 * s)
    ctx.fill()
    for d in (-1, 1):
        polygon(ctx, [(cx + d * 0.12 * s, cy + 0.02 * s), (cx + d * 0.3 * s, cy + 0.3 * s),
                      (cx + d * 0.3 * s, cy + 0.42 * s), (cx + d * 0.1 * s, cy + 0.28 * s)])
        ctx.fill()
    set_colour(ctx, window or (0, 0, 0, 0.3))
    circle(ctx, cx, cy - 0.12 * s, 0.075 * s)
    ctx.fill()


def capsule_machine(ctx, cx, cy, s, c=WHITE):
    set_colour(ctx, c)
    circle(ctx, cx, cy - 0.14 * s, 0.3 * s)
    ctx.fill()
    rounded_rect(ctx, cx - 0.26 * s, cy + 0.1 * s, 0.52 * s, 0.32 * s, 0.06 * s)
    ctx.fill()
    set_colour(ctx, (0, 0, 0, 0.28))
    for (dx, dy) in ((-0.1, -0.2), (0.1, -0.12), (-0.04, -0.01), (0.12, -0.3)):
        circle(ctx, cx + dx * s, cy + dy * s, 0.07 * s)
        ctx.fill()
    rounded_rect(ctx, cx - 0.08 * s, cy + 0.22 * s, 0.16 * s, 0.1 * s, 0.03 * s)
    ctx.fill()


def music_note(ctx, cx, cy, s, c=WHITE):
    set_colour(ctx, c)
    for dx in (-0.2, 0.2):
        ctx.save()
        ctx.translate(cx + dx * s - 0.04 * s, cy + 0.24 * s)
        ctx.scale(1.25, 1.0)
        circle(ctx, 0, 0, 0.1 * s)
        ctx.restore()
        ctx.fill()
    ctx.set_line_width(0.07 * s)
    ctx.move_to(cx - 0.09 * s, cy + 0.24 * s)
    ctx.line_to(cx - 0.09 * s, cy - 0.3 * s)
    ctx.line_to(cx + 0.31 * s, cy - 0.38 * s)
    ctx.line_to(cx + 0.31 * s, cy + 0.24 * s)
    ctx.stroke()
    polygon(ctx, [(cx - 0.12 * s, cy - 0.33 * s), (cx + 0.34 * s, cy - 0.42 * s),
                  (cx + 0.34 * s, cy - 0.28 * s), (cx - 0.12 * s, cy - 0.19 * s)])
    ctx.fill()


def speaker(ctx, cx, cy, s, c=WHITE, waves=True):
    set_colour(ctx, c)
    polygon(ctx, [(cx - 0.36 * s, cy - 0.12 * s), (cx - 0.2 * s, cy - 0.12 * s), (cx + 0.02 * s, cy - 0.33 * s),
                  (cx + 0.02 * s, cy + 0.33 * s), (cx - 0.2 * s, cy + 0.12 * s), (cx - 0.36 * s, cy + 0.12 * s)])
    ctx.fill()
    if waves:
        ctx.set_line_width(0.065 * s)
        for r in (0.16, 0.3):
            ctx.new_path()
            ctx.arc(cx + 0.04 * s, cy, r * s, -0.8, 0.8)
            ctx.stroke()


def slash(ctx, cx, cy, s, c=(0.95, 0.26, 0.26)):
    ctx.set_line_width(0.2 * s)
    set_colour(ctx, INK)
    ctx.move_to(cx - 0.36 * s, cy - 0.36 * s)
    ctx.line_to(cx + 0.36 * s, cy + 0.36 * s)
    ctx.stroke()
    ctx.set_line_width(0.11 * s)
    set_colour(ctx, c)
    ctx.move_to(cx - 0.36 * s, cy - 0.36 * s)
    ctx.line_to(cx + 0.36 * s, cy + 0.36 * s)
    ctx.stroke()


def colour_marks(ctx, cx, cy, s, c=WHITE):
    """The three primaries' marks as rockets and asteroids wear them: red's upright bar and
    yellow's level bar side by side over blue's ring."""
    import symbols
    m = 0.58 * s
    for primary, dx, dy in (("red", -0.22, -0.32), ("yellow", 0.22, -0.32), ("blue", 0.0, 0.15)):
        symbols.draw_mark(ctx, primary, cx + dx * s, cy + dy * s, m)


def info_star(ctx, cx, cy, s, c=WHITE):
    set_colour(ctx, c)
    star(ctx, cx, cy + 0.02 * s, 0.42 * s, 0.19 * s)
    ctx.fill()


def trophy(ctx, cx, cy, s, c=WHITE):
    set_colour(ctx, c)
    ctx.move_to(cx - 0.26 * s, cy - 0.34 * s)
    ctx.line_to(cx + 0.26 * s, cy - 0.34 * s)
    ctx.curve_to(cx + 0.26 * s, cy + 0.02 * s, cx + 0.14 * s, cy + 0.1 * s, cx, cy + 0.1 * s)
    ctx.curve_to(cx - 0.14 * s, cy + 0.1 * s, cx - 0.26 * s, cy + 0.02 * s, cx - 0.26 * s, cy - 0.34 * s)
    ctx.fill()
    ctx.set_line_width(0.07 * s)
    for d in (-1, 1):
        ctx.new_path()
        ctx.arc(cx + d * 0.26 * s, cy - 0.2 * s, 0.11 * s, -math.pi / 2 if d > 0 else math.pi / 2,
                math.pi / 2 if d > 0 else 1.5 * math.pi)
        ctx.stroke()
    rounded_rect(ctx, cx - 0.06 * s, cy + 0.06 * s, 0.12 * s, 0.2 * s, 0.02 * s)
    ctx.fill()
    rounded_rect(ctx, cx - 0.2 * s, cy + 0.24 * s, 0.4 * s, 0.12 * s, 0.04 * s)
    ctx.fill()


def bell(ctx, cx, cy, s, c=WHITE):
    set_colour(ctx, c)
    ctx.move_to(cx - 0.3 * s, cy + 0.2 * s)
    ctx.curve_to(cx - 0.2 * s, cy + 0.05 * s, cx - 0.28 * s, cy - 0.32 * s, cx, cy - 0.32 * s)
    ctx.curve_to(cx + 0.28 * s, cy - 0.32 * s, cx + 0.2 * s, cy + 0.05 * s, cx + 0.3 * s, cy + 0.2 * s)
    ctx.close_path()
    ctx.fill()
    circle(ctx, cx, cy + 0.28 * s, 0.08 * s)
    ctx.fill()
    circle(ctx, cx, cy - 0.36 * s, 0.06 * s)
    ctx.fill()


def podium(ctx, cx, cy, s, c=WHITE):
    set_colour(ctx, c)
    for dx, h in ((-0.26, 0.36), (0.0, 0.6), (0.26, 0.26)):
        rounded_rect(ctx, cx + dx * s - 0.12 * s, cy + 0.36 * s - h * s, 0.24 * s, h * s, 0.03 * s)
        ctx.fill()
    set_colour(ctx, (0, 0, 0, 0.25))
    text(ctx, "1", cx, cy - 0.0 * s, 0.3 * s, (0, 0, 0, 0.3))


def share(ctx, cx, cy, s, c=WHITE):
    set_colour(ctx, c)
    pts = [(cx + 0.24 * s, cy - 0.26 * s), (cx - 0.22 * s, cy), (cx + 0.24 * s, cy + 0.26 * s)]
    ctx.set_line_width(0.08 * s)
    ctx.move_to(*pts[0])
    ctx.line_to(*pts[1])
    ctx.line_to(*pts[2])
    ctx.stroke()
    for p in pts:
        circle(ctx, p[0], p[1], 0.12 * s)
        ctx.fill()


def film(ctx, cx, cy, s, c=WHITE):
    set_colour(ctx, c)
    rounded_rect(ctx, cx - 0.38 * s, cy - 0.24 * s, 0.54 * s, 0.48 * s, 0.08 * s)
    ctx.fill()
    polygon(ctx, [(cx + 0.18 * s, cy - 0.04 * s), (cx + 0.4 * s, cy - 0.2 * s),
                  (cx + 0.4 * s, cy + 0.2 * s), (cx + 0.18 * s, cy + 0.04 * s)])
    ctx.fill()
    set_colour(ctx, (0, 0, 0, 0.3))
    polygon(ctx, [(cx - 0.18 * s, cy - 0.12 * s), (cx + 0.0 * s, cy), (cx - 0.18 * s, cy + 0.12 * s)])
    ctx.fill()


def gift(ctx, cx, cy, s, box=(0.98, 0.36, 0.36), ribbon=(1.0, 0.82, 0.25), line=None):
    lw = line if line is not None else 0.05 * s
    rounded_rect(ctx, cx - 0.34 * s, cy - 0.08 * s, 0.68 * s, 0.44 * s, 0.05 * s)
    fill_stroke(ctx, box, INK, lw)
    rounded_rect(ctx, cx - 0.4 * s, cy - 0.22 * s, 0.8 * s, 0.16 * s, 0.04 * s)
    fill_stroke(ctx, darker(box, 0.85), INK, lw)
    rounded_rect(ctx, cx - 0.07 * s, cy - 0.22 * s, 0.14 * s, 0.58 * s, 0.02 * s)
    fill_stroke(ctx, ribbon, INK, lw * 0.8)
    for d in (-1, 1):
        ctx.save()
        ctx.translate(cx + d * 0.14 * s, cy - 0.3 * s)
        ctx.rotate(d * 0.5)
        ctx.scale(1.0, 0.6)
        circle(ctx, 0, 0, 0.13 * s)
        ctx.restore()
        fill_stroke(ctx, ribbon, INK, lw * 0.8)


def coin(ctx, cx, cy, r, line):
    circle(ctx, cx, cy + r * 0.08, r)
    fill_stroke(ctx, GOLD_DARK)
    circle(ctx, cx, cy, r)
    fill_stroke(ctx, GOLD)
    circle(ctx, cx, cy, r * 0.7)
    fill_stroke(ctx, None, GOLD_DARK, r * 0.1)
    set_colour(ctx, (1, 1, 1, 0.6))
    star(ctx, cx, cy, r * 0.42, r * 0.18)
    ctx.fill()
    circle(ctx, cx, cy + r * 0.04, r * 1.04)
    fill_stroke(ctx, None, INK, line)


def dice(ctx, cx, cy, s, line):
    rounded_rect(ctx, cx - 0.4 * s, cy - 0.4 * s, 0.8 * s, 0.8 * s, 0.16 * s)
    fill_stroke(ctx, (1, 1, 1), INK, line)
    pips = [(-1, -1), (1, -1), (0, 0), (-1, 1), (1, 1)]
    cols = [(0.89, 0.2, 0.13), (0.98, 0.82, 0.14), (0.32, 0.75, 0.98), (0.47, 0.85, 0.12), (0.74, 0.22, 0.98)]
    for (px, py), c in zip(pips, cols):
        circle(ctx, cx + px * 0.2 * s, cy + py * 0.2 * s, 0.08 * s)
        fill_stroke(ctx, c, INK, line * 0.5)


def lock(ctx, cx, cy, s, c=WHITE):
    set_colour(ctx, c)
    ctx.set_line_width(0.1 * s)
    ctx.new_path()
    ctx.arc(cx, cy - 0.1 * s, 0.18 * s, math.pi, 2 * math.pi)
    ctx.line_to(cx + 0.18 * s, cy)
    ctx.move_to(cx - 0.18 * s, cy - 0.1 * s)
    ctx.line_to(cx - 0.18 * s, cy)
    ctx.stroke()
    rounded_rect(ctx, cx - 0.3 * s, cy - 0.04 * s, 0.6 * s, 0.44 * s, 0.07 * s)
    ctx.fill()
    set_colour(ctx, (0, 0, 0, 0.3))
    circle(ctx, cx, cy + 0.14 * s, 0.06 * s)
    ctx.fill()


def gamepad(ctx, cx, cy, s, c=WHITE):
    set_colour(ctx, c)
    rounded_rect(ctx, cx - 0.42 * s, cy - 0.2 * s, 0.84 * s, 0.42 * s, 0.2 * s)
    ctx.fill()
    set_colour(ctx, (0, 0, 0, 0.35))
    rounded_rect(ctx, cx - 0.3 * s, cy - 0.03 * s, 0.2 * s, 0.06 * s, 0.02 * s)
    ctx.fill()
    rounded_rect(ctx, cx - 0.23 * s, cy - 0.1 * s, 0.06 * s, 0.2 * s, 0.02 * s)
    ctx.fill()
    circle(ctx, cx + 0.18 * s, cy - 0.05 * s, 0.045 * s)
    ctx.fill()
    circle(ctx, cx + 0.28 * s, cy + 0.05 * s, 0.045 * s)
    ctx.fill()
