"""The colour marks: one bold stroke per primary, a mix drawn as both strokes.

Red is an upright bar, yellow a level bar, blue a ring; orange (red + yellow)
is their cross, green (yellow + blue) the ring with the level bar through it,
purple (red + blue) the ring with the upright bar. A player who knows three
strokes reads all six colours and can see what a mix gives. The marks stay
upright on their carrier, so bars never turn into one another.

Every stroke of a mark gets its dark outline before any light fill is laid,
so two strokes merge into one shape instead of one cutting the other.
"""
from art import Art, INK, WHITE, set_colour
from names import COLOURS

PRIMARIES = ["red", "yellow", "blue"]
# The primaries each colour shows, in the order red, yellow, blue.
PARTS = {
    "red": ["red"],
    "yellow": ["yellow"],
    "blue": ["blue"],
    "purple": ["red", "blue"],
    "green": ["yellow", "blue"],
    "orange": ["red", "yellow"],
}

SIZE = 200.0     # canvas in master units
STROKE = 36.0    # light stroke width
OUTLINE = 13.0   # dark edge on each side of a stroke
BAR = 0.5 * SIZE - OUTLINE - STROKE / 2  # half length of a bar, caps inside the canvas
# Ring radius: wide enough that a bar through it leaves its hole open at the smallest size,
# small enough that the bar still stands out of it.
RING = 0.3 * SIZE


def symbol_name(colour):
    """The mark's name as the game reports it: primaries joined by "+"."""
    return "+".join(PARTS[colour])


BADGE_BAR = 0.5 * SIZE - 0.16 * SIZE - STROKE / 2  # a bar's half length inside a badge


def _stroke_path(ctx, primary, c, bar):
    ctx.new_path()
    if primary == "red":
        ctx.move_to(c, c - bar)
        ctx.line_to(c, c + bar)
    elif primary == "yellow":
        ctx.move_to(c - bar, c)
        ctx.line_to(c + bar, c)
    else:
        ctx.arc(c, c, RING, 0, 6.283185307179586)
        ctx.close_path()


def _draw(parts, badge):
    def draw(ctx):
        c = SIZE / 2
        bar = BADGE_BAR if badge else BAR
        if badge:
            ctx.arc(c, c, c - 2, 0, 6.283185307179586)
            set_colour(ctx, INK)
            ctx.fill()
        strokes = [(STROKE, WHITE)] if badge else [(STROKE + 2 * OUTLINE, INK), (STROKE, WHITE)]
        for width, colour in strokes:
            for p in parts:
                _stroke_path(ctx, p, c, bar)
                ctx.set_line_width(width)
                set_colour(ctx, colour)
                ctx.stroke()
    return draw


def draw_mark(ctx, colour, cx, cy, size):
    """The mark of a colour drawn straight onto a picture, `size` across, centred on (cx, cy):
    for art that shows the code itself rather than carrying a colour."""
    ctx.save()
    ctx.translate(cx - 0.5 * size, cy - 0.5 * size)
    ctx.scale(size / SIZE, size / SIZE)
    _draw(PARTS[colour], False)(ctx)
    ctx.restore()


def symbol_art(colour, badge=False):
    """The mark of a colour, centred on its origin; carriers size it with their "symbol" bone.
    A badge sets the strokes on a dark disc, for carriers whose own line work (a hull's
    stripes and windows) would otherwise run into the strokes."""
    name = ("badge/" if badge else "symbol/") + symbol_name(colour)
    return Art(name, SIZE, SIZE, _draw(PARTS[colour], badge), shared=True)


def mark_frame_name(colour):
    """The sheet frame of a colour's mark, for sprites that carry a colour: "colourMarkRed.png"."""
    return "colourMark" + colour.capitalize() + ".png"


def mark_frame(colour):
    """The mark of a colour as a sheet frame, drawn like the skeletons' marks."""
    return Art(mark_frame_name(colour), SIZE, SIZE, _draw(PARTS[colour], False))


def add_symbol_slot(sk, bone, x, y, size, badge=False):
    """A "symbol" slot on an upright bone, empty in the setup pose: the game attaches
    "symbol" when the player wants marks, and each colour skin resolves it to its own mark,
    so a skin change changes the mark. The mark is `size` master units across, centred at
    (x, y) in the bone's frame; sizing the attachment, not a bone, keeps the pose's work the
    same."""
    sk.slot("symbol", bone)
    stem = sk.name[:-len(".json")]
    for c in COLOURS:
        # One path per skeleton, so each can find the mark on its own atlas page.
        sk.region("symbol", "symbol", symbol_art(c, badge), c,
                  path=stem + "/symbol/" + symbol_name(c), scale=size / SIZE, at=(x, y))
