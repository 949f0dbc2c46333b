"""Bitmap fonts (BMFont text format) and the TTF/OTF files the labels load.

text.fnt/score.fnt are rendered from Comfortaa Bold: white glyphs, so the
game's label colour (black on the bars) comes through multiplied. cjk.otf is
the Simplified Chinese face of Noto Sans CJK (it covers Cyrillic, Hangul and
kana too), MTLmr3m.ttf is Motoya L Maruberi and arial.ttf is Liberation Sans
(metric compatible), all copied from Debian's font packages.
"""
import io

from PIL import Image, ImageDraw, ImageFont

TEXT_FONT = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"
CJK_TTC = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
CJK_FACE = 2  # Noto Sans CJK SC
JP_TTF = "/usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf"
ARIAL_TTF = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"

TEXT_CHARS = (list(range(32, 127)) + list(range(160, 384)) + list(range(0x400, 0x460))
              + [0x2018, 0x2019, 0x201C, 0x201D, 0x2013, 0x2014, 0x2026, 0x2022, 0x20AC, 0x2122])
SCORE_CHARS = [ord(c) for c in " 0123456789+-,.:x/%"]


def _cmap(path):
    from fontTools.ttLib import TTFont
    return set(TTFont(path, lazy=True).getBestCmap())


def bmfont(face_name, path, size, chars, page_name, page_w=2048):
    font = ImageFont.truetype(path, size)
    have = _cmap(path)
    chars = [c for c in chars if c in have or c == 32]
    ascent, descent = font.getmetrics()
    line_h = ascent + descent
    pad = 2
    glyphs = []
    for c in chars:
        ch = chr(c)
        x0, y0, x1, y1 = font.getbbox(ch)
        adv = int(round(font.getlength(ch)))
        w, h = max(0, x1 - x0), max(0, y1 - y0)
        glyphs.append((c, ch, x0, y0, w, h, adv))
    # shelf layout, tallest first
    order = sorted(glyphs, key=lambda g: (-g[5], g[0]))
    x = y = shelf = 0
    places = {}
    for g in order:
        w, h = g[4], g[5]
        if x + w + 2 * pad > page_w:
            x, y, shelf = 0, y + shelf, 0
        places[g[0]] = (x + pad, y + pad)
        x += w + 2 * pad
        shelf = max(shelf, h + 2 * pad)
    page_h = 64
    while page_h < y + shelf:
        page_h *= 2
    img = Image.new("RGBA", (page_w, page_h), (255, 255, 255, 0))
    draw = ImageDraw.Draw(img)
    for c, ch, x0, y0, w, h, adv in glyphs:
        if w and h:
            px, py = places[c]
            draw.text((px - x0, py - y0), ch, font=font, fill=(255, 255, 255, 255))
    lines = [
        'info face="%s" size=%d bold=1 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 '
        'padding=0,0,0,0 spacing=%d,%d outline=0' % (face_name, size, pad, pad),
        "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0 alphaChnl=0 "
        "redChnl=4 greenChnl=4 blueChnl=4" % (line_h, ascent, page_w, page_h),
        'page id=0 file="%s"' % page_name,
        "chars count=%d" % len(glyphs),
    ]
    for c, ch, x0, y0, w, h, adv in sorted(glyphs):
        px, py = places[c] if (w and h) else (0, 0)
        lines.append("char id=%-5d x=%-5d y=%-5d width=%-4d height=%-4d xoffset=%-4d yoffset=%-4d "
                     "xadvance=%-4d page=0  chnl=15" % (c, px, py, w, h, x0, y0, adv))
    lines.append("kernings count=0")
    buf = io.BytesIO()
    img.save(buf, format="PNG", optimize=False, compress_level=9)
    return ("\n".join(lines) + "\n").encode(), buf.getvalue()


def text_font():
    return bmfont("Comfortaa", TEXT_FONT, 72, TEXT_CHARS, "text.png")


def score_font():
    return bmfont("Comfortaa", TEXT_FONT, 128, SCORE_CHARS, "score.png", page_w=1024)


def cjk_otf():
    from fontTools.ttLib import TTCollection
    coll = TTCollection(CJK_TTC, lazy=True, recalcTimestamp=False, recalcBBoxes=False)
    buf = io.BytesIO()
    coll.fonts[CJK_FACE].save(buf, reorderTables=False)
    return buf.getvalue()


def copied(path):
    with open(path, "rb") as f:
        return f.read()
