"""Sprite frames of the menus, popups, HUD and tutorial.

Sizes are master units; the game scales every frame by its measured size,
so only proportions matter, and the master size is the texel size on a
2048-wide tablet. Pads and the equip tick are drawn light so that the run-time
tint gives them their colour.
"""
import math

import icons
import symbols
from art import (Art, INK, WHITE, PANEL_EDGE, UI, GOLD, GOLD_DARK, circle, polygon,
                 rounded_rect, fill_stroke, set_colour, text, lip_button, round_button, darker,
                 rgb255, star, fit_text_size, text_width)
from names import RGB, COLOURS

LINE = 10.0  # outline width of buttons at master size
# Background tiles are shown at opacity 80..100 of 255 on white: keep them pale.
FAINT_FILL = (0.89, 0.91, 0.95)
FAINT_LINE = (0.72, 0.76, 0.84)
FAINT_SPOT = (0.8, 0.83, 0.89)


def _round(name, size, colour, icon, icon_scale=0.5, **kw):
    def draw(ctx):
        r = size / 2 - LINE
        round_button(ctx, size / 2, size / 2 - 4, r, colour, LINE)
        icon(ctx, size / 2, size / 2 - 8, size * icon_scale, **kw)
    return Art(name, size, size, draw)


def _panel(ctx, w, h, accent, line=LINE):
    rounded_rect(ctx, line, line + 8, w - 2 * line, h - 2 * line - 8, 60)
    fill_stroke(ctx, PANEL_EDGE)
    rounded_rect(ctx, line, line, w - 2 * line, h - 2 * line - 8, 60)
    fill_stroke(ctx, WHITE)
    ctx.save()
    rounded_rect(ctx, line, line, w - 2 * line, h - 2 * line - 8, 60)
    ctx.clip()
    set_colour(ctx, accent)
    ctx.rectangle(0, 0, w, 0.085 * h)
    ctx.fill()
    seg = w / 6.0
    for i, c in enumerate(COLOURS):
        set_colour(ctx, rgb255(RGB[c]))
        ctx.rectangle(i * seg, h - 0.05 * h - 8, seg + 1, 0.05 * h)
        ctx.fill()
    ctx.restore()
    rounded_rect(ctx, line, line, w - 2 * line, h - 2 * line, 60)
    fill_stroke(ctx, None, INK, line)


def _rank_bar(ctx):
    w, h = 2040.0, 150.0
    set_colour(ctx, (0.95, 0.96, 0.99))
    ctx.rectangle(0, 0, w, h)
    ctx.fill()
    set_colour(ctx, (0.9, 0.92, 0.97))
    ctx.rectangle(0, h * 0.62, w, h * 0.38)
    ctx.fill()
    seg = w / 6.0
    for i, c in enumerate(COLOURS):
        set_colour(ctx, rgb255(RGB[c]))
        ctx.rectangle(i * seg, 0, seg + 1, 12)
        ctx.fill()
        ctx.rectangle(i * seg, h - 12, seg + 1, 12)
        ctx.fill()
    set_colour(ctx, PANEL_EDGE)
    ctx.rectangle(0, 12, w, 4)
    ctx.rectangle(0, h - 16, w, 4)
    ctx.fill()


def _tab(name, colour, icon, off=False, badge=False):
    w, h = 340.0, 420.0

    def draw(ctx):
        c = UI["grey"] if off else colour
        ctx.move_to(LINE, 0)
        ctx.line_to(w - LINE, 0)
        ctx.line_to(w - LINE, h - 150)
        ctx.curve_to(w - LINE, h - LINE, LINE, h - LINE, LINE, h - 150)
        ctx.close_path()
        fill_stroke(ctx, darker(c, 0.75))
        ctx.move_to(LINE, 0)
        ctx.line_to(w - LINE, 0)
        ctx.line_to(w - LINE, h - 170)
        ctx.curve_to(w - LINE, h - 30, LINE, h - 30, LINE, h - 170)
        ctx.close_path()
        fill_stroke(ctx, c)
        set_colour(ctx, (1, 1, 1, 0.2))
        ctx.rectangle(LINE + 24, 0, 36, h - 190)
        ctx.fill()
        ctx.move_to(LINE, -20)
        ctx.line_to(LINE, h - 150)
        ctx.curve_to(LINE, h - LINE, w - LINE, h - LINE, w - LINE, h - 150)
        ctx.line_to(w - LINE, -20)
        fill_stroke(ctx, None, INK, LINE)
        icon(ctx, w / 2, h - 170, 190)
        if off:
            icons.slash(ctx, w / 2, h - 170, 190)
        if badge:
            circle(ctx, w - 80, h - 95, 46)
            fill_stroke(ctx, UI["teal"], INK, 7)
            icons.gamepad(ctx, w - 80, h - 95, 64)
    return Art(name, w, h, draw)


def _mode_button(name, colour, lines, deco):
    # As wide as the title's play button at the same scale: the mode menu puts them side by
    # side with the small buttons.
    w, h = 540.0, 290.0

    def draw(ctx):
        lip_button(ctx, LINE, LINE, w - 2 * LINE, h - 2 * LINE, 70, colour, LINE,
                   gloss=bool(lines))
        deco(ctx, w, h)
        if lines:
            top, bottom = lines
            size = fit_text_size(ctx, top, 92, w * 0.72)
            text(ctx, top, w / 2, h * 0.34, size, WHITE, outline=14)
            text(ctx, bottom, w / 2, h * 0.66, 64, WHITE, outline=12)
    return Art(name, w, h, draw)


def _deco_asteroids(ctx, w, h):
    for (x, y, r) in ((0.09, 0.26, 26), (0.92, 0.72, 32), (0.88, 0.2, 16), (0.12, 0.74, 18)):
        circle(ctx, x * w, y * h, r)
        set_colour(ctx, (1, 1, 1, 0.28))
        ctx.fill()


def _deco_meteors(ctx, w, h):
    for (x, y, r) in ((0.1, 0.3, 22), (0.9, 0.68, 26), (0.86, 0.22, 14)):
        set_colour(ctx, (1, 1, 1, 0.28))
        ctx.move_to(x * w - r * 0.9, y * h - r * 0.5)
        ctx.line_to(x * w - r * 3.4, y * h - r * 2.2)
        ctx.line_to(x * w + r * 0.2, y * h - r)
        ctx.close_path()
        ctx.fill()
        circle(ctx, x * w, y * h, r)
        ctx.fill()


def _deco_lanterns(ctx, w, h):
    for x in (0.1, 0.9):
        cx, cy = x * w, h * 0.5
        set_colour(ctx, (1.0, 0.85, 0.2))
        ctx.save()
        ctx.translate(cx, cy)
        ctx.scale(1.0, 1.25)
        circle(ctx, 0, 0, 30)
        ctx.restore()
        ctx.fill()
        ctx.rectangle(cx - 14, cy - 46, 28, 10)
        ctx.rectangle(cx - 14, cy + 36, 28, 10)
        ctx.fill()


def _locked_round(name, colour, caption=None):
    size = 300.0

    def draw(ctx):
        round_button(ctx, size / 2, size / 2 - 4, size / 2 - LINE, colour, LINE)
        if caption:
            icons.lock(ctx, size / 2, size * 0.4, 130)
            text(ctx, caption, size / 2, size * 0.72, 46, WHITE, outline=9)
        else:
            # Small enough to leave the lines a screen writes above and below it clear.
            icons.lock(ctx, size / 2, size / 2 - 6, 96)
    return Art(name, size, size, draw)


def _pay_button(ctx):
    w, h = 520.0, 300.0
    lip_button(ctx, LINE, LINE, w - 2 * LINE, h - 2 * LINE, 80, UI["purple"], LINE)
    # The coin and the price as one group in the middle of the face, with the button's colour
    # between the coin's rim and the first digit's outline.
    r, rim, size, outline, gap = 60, 8, 116, 16, 22
    coin_w = 2 * (r * 1.04 + rim / 2)
    price_w = text_width(ctx, "4000", size) + outline
    left = (w - coin_w - gap - price_w) / 2
    icons.coin(ctx, left + coin_w / 2, h / 2 - 12, r, rim)
    text(ctx, "4000", left + coin_w + gap + outline / 2, h / 2 - 12, size, WHITE, align="left",
         outline=outline)


def _credits(ctx):
    # The lines are the game's own localised labels laid on the picture; it keeps the name
    # and a rule between the name and the lines; it is tall enough for the lines, which the
    # game keeps readable, on the narrowest screens.
    w, h = 1100.0, 1300.0
    _panel(ctx, w, h, UI["yellow"])
    text(ctx, "HUESHOT", w / 2, 150, 120, UI["blue"], outline=16)
    ctx.set_line_width(6)
    set_colour(ctx, darker(UI["yellow"], 0.85))
    ctx.move_to(w * 0.2, 232)
    ctx.line_to(w * 0.8, 232)
    ctx.stroke()


def _share_panel(meteor):
    w, h = 800.0, 1000.0

    def draw(ctx):
        accent = UI["orange"] if meteor else UI["blue"]
        # The top is left clear for the game's logo, in the player's language.
        _panel(ctx, w, h, accent)
        if meteor:
            for (x0, y0) in ((110, 300), (690, 260), (640, 420)):
                set_colour(ctx, (1.0, 0.58, 0.22, 0.35))
                ctx.move_to(x0 - 20, y0 - 10)
                ctx.line_to(x0 - 110, y0 - 80)
                ctx.line_to(x0 + 10, y0 - 24)
                ctx.close_path()
                ctx.fill()
                circle(ctx, x0, y0, 22)
                ctx.fill()
        else:
            for (x0, y0, r) in ((110, 300, 26), (690, 260, 34), (640, 420, 18)):
                circle(ctx, x0, y0, r)
                fill_stroke(ctx, (0.85, 0.89, 0.95))
    return Art("sharePanelMeteor.png" if meteor else "sharePanel.png", w, h, draw)


def _bubble(name, w, extra=None):
    h = 260.0

    def draw(ctx):
        body_h = h - 60
        rounded_rect(ctx, LINE, LINE + 6, w - 2 * LINE, body_h - 2 * LINE, 50)
        fill_stroke(ctx, PANEL_EDGE)
        polygon(ctx, [(w / 2 - 40, body_h - LINE - 4), (w / 2, h - LINE), (w / 2 + 40, body_h - LINE - 4)])
        fill_stroke(ctx, WHITE, INK, LINE)
        rounded_rect(ctx, LINE, LINE, w - 2 * LINE, body_h - 2 * LINE, 50)
        fill_stroke(ctx, WHITE, INK, LINE)
        polygon(ctx, [(w / 2 - 34, body_h - LINE - 14), (w / 2, h - LINE - 14), (w / 2 + 34, body_h - LINE - 14)])
        fill_stroke(ctx, WHITE)
        if extra:
            extra(ctx, w, body_h)
    return Art(name, w, h, draw)


def _times_two(ctx, w, h):
    text(ctx, "x2", w * 0.76, h * 0.5, 90, UI["orange"], outline=12)


def _plus_equals(ctx, w, h):
    text(ctx, "+", w * 0.325, h * 0.5, 90, INK)
    text(ctx, "=", w * 0.675, h * 0.5, 90, INK)


def _tute_rocket(colour):
    w, h = 150.0, 240.0
    c = rgb255(RGB[colour])

    def draw(ctx):
        from ships import draw_icon_rocket
        draw_icon_rocket(ctx, w / 2, h, c, 7)
    return Art("TUTErocket" + colour.capitalize() + "1.png", w, h, draw)


def _mini_rainbow(ctx):
    w, h = 220.0, 130.0
    order = ["red", "orange", "yellow", "green", "blue", "purple"]
    r0 = 100
    for i, c in enumerate(order):
        ctx.new_path()
        ctx.arc(w / 2, h - 10, r0 - i * 11, math.pi, 2 * math.pi)
        ctx.set_line_width(12)
        set_colour(ctx, rgb255(RGB[c]))
        ctx.stroke()
    ctx.new_path()
    ctx.arc(w / 2, h - 10, r0 + 6, math.pi, 2 * math.pi)
    ctx.arc_negative(w / 2, h - 10, r0 - 5 * 11 - 6, 2 * math.pi, math.pi)
    ctx.close_path()
    fill_stroke(ctx, None, INK, 5)


def _pad(ctx):
    w, h = 384.0, 110.0
    rounded_rect(ctx, 8, 22, w - 16, h - 30, 30)
    fill_stroke(ctx, (0.74, 0.76, 0.8))
    rounded_rect(ctx, 8, 8, w - 16, h - 40, 30)
    fill_stroke(ctx, (0.97, 0.97, 0.98))
    set_colour(ctx, (1, 1, 1))
    rounded_rect(ctx, 40, 18, w - 80, 14, 7)
    ctx.fill()
    for x in (70, w / 2, w - 70):
        circle(ctx, x, h - 32, 7)
        set_colour(ctx, (0.6, 0.63, 0.68))
        ctx.fill()
    rounded_rect(ctx, 8, 8, w - 16, h - 16, 30)
    fill_stroke(ctx, None, (0.35, 0.38, 0.45), 6)


def _shockwave(ctx):
    s = 512.0
    import cairo
    g = cairo.RadialGradient(s / 2, s / 2, 0, s / 2, s / 2, s / 2)
    g.add_color_stop_rgba(0.0, 1.0, 0.95, 0.7, 0.0)
    g.add_color_stop_rgba(0.6, 1.0, 0.85, 0.4, 0.18)
    g.add_color_stop_rgba(0.86, 1.0, 0.6, 0.25, 0.6)
    g.add_color_stop_rgba(0.95, 0.98, 0.38, 0.2, 0.75)
    g.add_color_stop_rgba(1.0, 0.98, 0.38, 0.2, 0.0)
    ctx.set_source(g)
    circle(ctx, s / 2, s / 2, s / 2)
    ctx.fill()


def _faint_asteroid(ctx):
    from asteroids import rock_outline
    s = 300.0
    rock_outline(ctx, s / 2, s / 2, s * 0.44, seed=3)
    fill_stroke(ctx, FAINT_FILL, FAINT_LINE, 9)
    for (dx, dy, r) in ((-0.14, -0.1, 0.1), (0.15, 0.08, 0.07), (-0.02, 0.2, 0.06)):
        circle(ctx, s / 2 + dx * s, s / 2 + dy * s, r * s)
        fill_stroke(ctx, FAINT_SPOT)


def _faint_meteor(ctx):
    set_colour(ctx, FAINT_FILL)
    ctx.move_to(170, 150)
    ctx.line_to(40, 20)
    ctx.line_to(120, 200)
    ctx.close_path()
    ctx.fill()
    circle(ctx, 190, 190, 80)
    fill_stroke(ctx, FAINT_FILL, FAINT_LINE, 9)
    circle(ctx, 170, 175, 18)
    fill_stroke(ctx, FAINT_SPOT)


def _faint_lantern(ctx):
    from asteroids import lantern_shape
    lantern_shape(ctx, 120, 190, 100, (0.97, 0.88, 0.88), (0.88, 0.7, 0.7), 8, faint=True)


def _faint_rocket(ctx):
    from ships import draw_icon_rocket
    draw_icon_rocket(ctx, 150, 410, FAINT_FILL, 9, ink=FAINT_LINE, width=240)


def _iap(ctx):
    for (x, y, r) in ((130, 270, 80), (270, 270, 80), (200, 200, 86), (120, 160, 60), (285, 150, 60)):
        icons.coin(ctx, x, y, r, 8)
    star(ctx, 330, 70, 34, 14)
    fill_stroke(ctx, WHITE, INK, 6)
    star(ctx, 70, 90, 24, 10)
    fill_stroke(ctx, WHITE, INK, 5)


def _earn_coins(ctx):
    s = 200.0
    round_button(ctx, s / 2, s / 2 - 2, s / 2 - 8, UI["green"], 8)
    icons.film(ctx, s / 2 - 10, s / 2 - 20, 100)
    icons.coin(ctx, s * 0.7, s * 0.66, 30, 5)


def _free_gift_icon(ctx):
    s = 200.0
    round_button(ctx, s / 2, s / 2 - 2, s / 2 - 8, UI["yellow"], 8)
    icons.gift(ctx, s / 2, s / 2 - 4, 120, line=5)


def _rv_button(ctx):
    w, h = 420.0, 300.0
    lip_button(ctx, LINE, LINE, w - 2 * LINE, h - 2 * LINE, 80, UI["green"], LINE)
    icons.film(ctx, w / 2, h / 2 - 12, 170)


def _exclamation(ctx):
    s = 160.0
    rounded_rect(ctx, 8, 14, s - 16, s - 22, 36)
    fill_stroke(ctx, GOLD_DARK)
    rounded_rect(ctx, 8, 8, s - 16, s - 24, 36)
    fill_stroke(ctx, GOLD)
    rounded_rect(ctx, 8, 8, s - 16, s - 16, 36)
    fill_stroke(ctx, None, INK, 8)


def _plain(ctx, w, h, border):
    set_colour(ctx, WHITE)
    ctx.rectangle(0, 0, w, h)
    ctx.fill()
    if border:
        ctx.rectangle(2, 2, w - 4, h - 4)
        fill_stroke(ctx, None, PANEL_EDGE, 4)


def _equip_tick(ctx):
    ctx.set_line_width(34)
    set_colour(ctx, INK)
    ctx.move_to(18, 64)
    ctx.line_to(48, 94)
    ctx.line_to(104, 26)
    ctx.stroke()
    ctx.set_line_width(18)
    set_colour(ctx, WHITE)
    ctx.move_to(18, 64)
    ctx.line_to(48, 94)
    ctx.line_to(104, 26)
    ctx.stroke()


def _tute_x(ctx):
    s = 160.0
    circle(ctx, s / 2, s / 2, s / 2 - 8)
    fill_stroke(ctx, UI["red"], INK, 8)
    icons.cross(ctx, s / 2, s / 2, 100)


def _splash(ctx):
    from asteroids import rock_outline
    w, h = 1536.0, 2048.0
    set_colour(ctx, WHITE)
    ctx.rectangle(0, 0, w, h)
    ctx.fill()
    for i in range(18):
        x = (i * 397) % 1400 + 70
        y = (i * 613) % 1300 + 80
        r = 30 + (i * 37) % 60
        rock_outline(ctx, x, y, r, seed=i)
        fill_stroke(ctx, (0.93, 0.95, 0.98), (0.85, 0.88, 0.93), 6)
    order = ["red", "orange", "yellow", "green", "blue", "purple"]
    for i, c in enumerate(order):
        ctx.new_path()
        ctx.arc(w / 2, h + 900, 1450 - i * 60, math.pi, 2 * math.pi)
        ctx.set_line_width(62)
        set_colour(ctx, rgb255(RGB[c]))
        ctx.stroke()
    letters = "HUESHOT"
    cols = [rgb255(RGB[c]) for c in ["red", "orange", "yellow", "green", "blue", "purple", "red"]]
    for i, ch in enumerate(letters):
        text(ctx, ch, w / 2 + (i - 3) * 190, h * 0.42, 250, cols[i], outline=30)
    from ships import draw_icon_rocket
    for k, c in enumerate(["red", "yellow", "blue"]):
        draw_icon_rocket(ctx, w * (0.25 + 0.25 * k), h - 300, rgb255(RGB[c]), 14, width=170)


def frames():
    """Every sheet frame and the loose images, by name."""
    a = {}

    def add(art):
        a[art.name] = art

    add(_round("TITLEplayButton.png", 560, UI["green"], icons.play, 0.55))
    add(_round("TITLEgachaButton.png", 300, UI["purple"], icons.capsule_machine, 0.62))
    add(_round("TITLEsettingsButton.png", 260, UI["grey"], icons.gear, 0.6))
    add(_round("TITLErocketsButton.png", 260, UI["orange"], icons.rocket, 0.62))
    add(Art("TITLEworldRankBar.png", 2040, 150, _rank_bar))
    tabs = [("music", UI["purple"], icons.music_note), ("sfx", UI["blue"], icons.speaker),
            ("notif", UI["green"], icons.bell), ("marks", UI["teal"], icons.colour_marks)]
    for key, c, ic in tabs:
        add(_tab("TITLE%sTab.png" % key, c, ic))
        add(_tab("TITLE%sTabOff.png" % key, c, ic, off=True))
    add(_tab("TITLEcreditsTab.png", UI["yellow"], icons.info_star))
    add(_tab("TITLEchievoTab.png", UI["orange"], icons.trophy))
    add(_tab("TITLEchievoTabAndroid.png", UI["orange"], icons.trophy, badge=True))
    add(_tab("TITLEleaderboardTab.png", UI["red"], icons.podium))
    add(_tab("TITLEleaderboardTabAndroid.png", UI["red"], icons.podium, badge=True))
    add(Art("credits.png", 1100, 1300, _credits))
    add(Art("dice.png", 300, 300, lambda ctx: icons.dice(ctx, 150, 150, 300, LINE)))
    add(Art("equipTick.png", 120, 120, _equip_tick))
    add(_round("modeBackButton.png", 300, UI["grey"], icons.back_arrow, 0.6))
    for suffix, english in ((".png", True), ("Blank.png", False)):
        add(_mode_button("classicModeButton" + suffix, UI["blue"],
                         ("CLASSIC", "MODE") if english else None, _deco_asteroids))
        add(_mode_button("meteorModeButton" + suffix, UI["orange"],
                         ("METEOR", "MODE") if english else None, _deco_meteors))
        add(_locked_round("meteorModeLocked" + suffix, UI["grey"], "METEOR" if english else None))
    add(_locked_round("CNYmodeLockedBlank.png", darker(UI["red"], 0.8)))
    add(_mode_button("CNYmodeButtonBlank.png", (0.86, 0.16, 0.16), None, _deco_lanterns))
    add(_round("playGamesButton.png", 300, UI["teal"], icons.gamepad, 0.62))
    add(_round("gameoverBackButton.png", 300, UI["blue"], icons.back_arrow, 0.6))
    add(_round("gameoverPlayButton.png", 300, UI["green"], icons.play, 0.55))
    add(Art("gachaPayButton.png", 520, 300, _pay_button))
    add(Art("freeGiftPanel.png", 900, 660, lambda ctx: _panel(ctx, 900, 660, UI["yellow"])))
    add(Art("extraLifePanel.png", 900, 660, lambda ctx: _panel(ctx, 900, 660, UI["blue"])))
    add(_round("tickButton.png", 300, UI["green"], icons.tick, 0.6))
    add(_round("Xbutton.png", 200, UI["red"], icons.cross, 0.55))
    add(_round("Xbutton2.png", 300, UI["red"], icons.cross, 0.55))
    add(Art("bgAsteroid.png", 300, 300, _faint_asteroid))
    add(Art("bgRocket.png", 300, 420, _faint_rocket))
    add(Art("bgMeteor.png", 300, 300, _faint_meteor))
    add(Art("bgLantern.png", 240, 380, _faint_lantern))
    add(Art("HelloWorld.png", 64, 64, lambda ctx: _plain(ctx, 64, 64, False)))
    add(Art("blank.png", 64, 64, lambda ctx: _plain(ctx, 64, 64, True)))
    add(Art("rocketPad.png", 384, 110, _pad))
    add(_round("pauseButton.png", 200, UI["grey"], icons.pause, 0.55))
    add(_round("PAUSErestart.png", 300, UI["orange"], icons.restart, 0.62))
    add(_round("PAUSEresume.png", 300, UI["green"], icons.play, 0.55))
    add(_round("PAUSEquit.png", 300, UI["red"], icons.home, 0.58))
    add(Art("circle.png", 512, 512, _shockwave))
    add(Art("coin.png", 128, 128, lambda ctx: icons.coin(ctx, 64, 60, 54, 6)))
    add(Art("coinUI.png", 128, 128, lambda ctx: icons.coin(ctx, 64, 60, 54, 7)))
    add(_round("gameoverShareButtonAndroid.png", 200, UI["teal"], icons.share, 0.55))
    add(Art("gameoverFreeGift.png", 200, 200, _free_gift_icon))
    add(Art("gameoverEarnCoins.png", 200, 200, _earn_coins))
    add(Art("exclamationPanel.png", 160, 160, _exclamation))
    add(Art("RVbutton.png", 420, 300, _rv_button))
    add(Art("IAP1.png", 400, 400, _iap))
    add(_share_panel(False))
    add(_share_panel(True))
    add(_bubble("tutePanel1.png", 300))
    add(_bubble("tutePanel2.png", 300, _times_two))
    add(_bubble("tutePanel3.png", 660, _plus_equals))
    add(Art("TUTEx.png", 160, 160, _tute_x))
    add(Art("TUTErainbow.png", 220, 130, _mini_rainbow))
    for c in COLOURS:
        add(_tute_rocket(c))
        add(symbols.mark_frame(c))
    add(Art("splash.png", 1536, 2048, _splash))
    return a
