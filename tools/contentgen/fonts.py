"""Bitmap fonts (BMFont text format) and the TTF/OTF files the labels load.

text.fnt/score.fnt are rendered from Comfortaa Bold: white glyphs, so the
game's label colour (black on the bars) comes through multiplied.

cjk.otf, the outline font of every TTF language but Japanese, is one rounded
face put together from Debian's font packages so that Russian, Korean and
Chinese text looks like the rest of the game: Latin and Cyrillic from
Comfortaa Bold (the face of the bitmap fonts), kana and kanji from Motoya L
Maruberi, Hangul from NanumSquareRound Bold, and the simplified hanzi of
GB 2312 that Maruberi lacks from Noto Sans CJK SC (the one square face
among them, used only where no rounded one exists).

rounded.ttf, the outline font of Russian, is NanumSquareRound Bold's Latin and
Cyrillic: a rounded face whose т, д and п are the upright forms a Russian reader
expects (Comfortaa's Cyrillic uses the italic ones, which read as m, g and n),
with Latin and Cyrillic drawn in one style. It has no accented Latin letters,
which Russian texts do not use.

cjk.otf and rounded.ttf carry the OFL's text and their sources' copyrights in
their name tables (cjk.otf also the Apache notice of Maruberi's kana and
kanji), under family names of their own: a modified OFL font keeps no
Reserved Font Name.

MTLmr3m.ttf is Motoya L Maruberi and arial.ttf is Liberation Sans (metric
compatible), copied from Debian's font packages.
"""
import io
import os

from PIL import Image, ImageDraw, ImageFont

TEXT_FONT = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"
CJK_TTC = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"
CJK_FACE = 2  # Noto Sans CJK SC
JP_TTF = "/usr/share/fonts/truetype/motoya-l-maruberi/MTLmr3m.ttf"
HANGUL_TTF = "/usr/share/fonts/truetype/nanum/NanumSquareRoundB.ttf"
ARIAL_TTF = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"
ROUNDED_TTF = HANGUL_TTF  # its Latin and Cyrillic are the Russian face
# Latin with its supplements and Extended-A, Cyrillic, and the punctuation and signs a
# localised text uses (dashes, quotes, ellipsis, numero, rouble).
ROUNDED_CHARS = (list(range(32, 127)) + list(range(160, 384)) + list(range(0x400, 0x530))
                 + list(range(0x2010, 0x2070)) + [0x20AC, 0x20BD, 0x2116, 0x2122])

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


def _gb2312_hanzi():
    out = []
    for hi in range(0xB0, 0xF8):
        for lo in range(0xA1, 0xFF):
            try:
                out.append(ord(bytes([hi, lo]).decode("gb2312")))
            except UnicodeDecodeError:
                pass
    return out


def _is_rounded_cjk(c):
    return (0x3000 <= c <= 0x30FF or 0x3400 <= c <= 0x4DBF or 0x4E00 <= c <= 0x9FFF
            or 0xF900 <= c <= 0xFAFF or 0xFF00 <= c <= 0xFFEF)


def _is_hangul(c):
    return 0x1100 <= c <= 0x11FF or 0x3130 <= c <= 0x318F or 0xAC00 <= c <= 0xD7A3


def _add_glyphs(base, source, codes, quadratic):
    """Copies the outlines of `codes` from `source` into the glyf font `base`,
    scaled to its units per em, under new names; the base's own mapping of
    a code is replaced."""
    from fontTools.pens.recordingPen import DecomposingRecordingPen
    from fontTools.pens.transformPen import TransformPen
    from fontTools.pens.ttGlyphPen import TTGlyphPen
    from fontTools.pens.cu2quPen import Cu2QuPen
    scale = base["head"].unitsPerEm / source["head"].unitsPerEm
    src_cmap = source.getBestCmap()
    src_glyphs = source.getGlyphSet()
    src_hmtx = source["hmtx"].metrics
    glyf, hmtx = base["glyf"], base["hmtx"].metrics
    order = base.getGlyphOrder()
    cmaps = [t for t in base["cmap"].tables if t.isUnicode()]
    for c in codes:
        name = src_cmap.get(c)
        if name is None:
            continue
        rec = DecomposingRecordingPen(src_glyphs)
        src_glyphs[name].draw(rec)
        tt = TTGlyphPen(None)
        pen = TransformPen(tt, (scale, 0, 0, scale, 0, 0))
        rec.replay(Cu2QuPen(pen, 1.0, reverse_direction=True) if not quadratic else pen)
        new = "u%04X" % c
        glyph = tt.glyph()
        order.append(new)
        glyf.glyphOrder = order
        glyf[new] = glyph
        glyph.recalcBounds(glyf)
        hmtx[new] = (int(round(src_hmtx[name][0] * scale)), getattr(glyph, "xMin", 0))
        for t in cmaps:
            t.cmap[c] = new
    base.setGlyphOrder(order)


def cjk_otf():
    """The rounded composite face described above, as TrueType outlines."""
    from fontTools.ttLib import TTCollection, TTFont
    base = TTFont(TEXT_FONT, recalcTimestamp=False)
    base.getGlyphOrder()
    base["glyf"]  # loaded before glyphs are added to it
    # Hinting written for Comfortaa's own glyphs would not fit the added ones.
    for tag in ("fpgm", "prep", "cvt ", "hdmx", "LTSH", "VDMX", "gasp"):
        if tag in base:
            del base[tag]
    for g in base["glyf"].glyphs.values():
        if hasattr(g, "program"):
            g.program.fromBytecode(b"")
    jp = TTFont(JP_TTF)
    have = set()
    jp_codes = sorted(c for c in jp.getBestCmap() if _is_rounded_cjk(c))
    _add_glyphs(base, jp, jp_codes, quadratic=True)
    have.update(jp_codes)
    hangul = TTFont(HANGUL_TTF)
    ko_codes = sorted(c for c in hangul.getBestCmap() if _is_hangul(c))
    _add_glyphs(base, hangul, ko_codes, quadratic=True)
    coll = TTCollection(CJK_TTC, lazy=True)
    sc = coll.fonts[CJK_FACE]
    missing = [c for c in _gb2312_hanzi() if c not in have]
    _add_glyphs(base, sc, missing, quadratic=False)
    _carry_ofl(base, "Hueshot Rounded",
               "Copyright 2011 The Comfortaa Project Authors (aajohan@gmail.com), with Reserved "
               "Font Name \"Comfortaa\". Copyright (c) 2010, 2017 NAVER Corporation "
               "(http://www.navercorp.com), with Reserved Font Name Nanum; font designed by "
               "Sandoll Communications Inc. Copyright 2014-2021 Adobe (http://www.adobe.com/), "
               "with Reserved Font Name \"Source\". Kana and kanji Copyright (C) 2010 MOTOYA "
               "CO.,LTD. Put together from these faces for Hueshot.",
               notice="The kana and kanji come from Motoya L Maruberi, licensed under the Apache "
                      "License, Version 2.0 (https://www.apache.org/licenses/LICENSE-2.0).\n\n")
    buf = io.BytesIO()
    base.save(buf)
    return buf.getvalue()


OFL_TEXT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "OFL-1.1.txt")


def _carry_ofl(font, family, copyright_line, notice=""):
    """A cut of an OFL font ships its copyright and the licence itself (in the name table's
    licence fields) and, being a modified version, no longer uses the original's Reserved Font
    Name: it takes a family name of its own. `notice` goes before the licence, for outlines
    taken from a face under another licence."""
    with open(OFL_TEXT, encoding="utf-8") as f:
        licence = f.read()
    name = font["name"]
    name.setName(copyright_line, 0, 3, 1, 0x409)
    name.setName(family, 1, 3, 1, 0x409)
    name.setName("Bold", 2, 3, 1, 0x409)
    name.setName(family + " Bold", 4, 3, 1, 0x409)
    name.setName(family.replace(" ", "") + "-Bold", 6, 3, 1, 0x409)
    name.setName("This Font Software is licensed under the SIL Open Font License, Version 1.1.\n\n"
                 + notice + licence, 13, 3, 1, 0x409)
    name.setName("https://openfontlicense.org", 14, 3, 1, 0x409)
    # Only the Windows English records are kept, so no other record still names the source.
    name.names = [r for r in name.names
                  if (r.platformID, r.platEncID, r.langID) == (3, 1, 0x409)
                  and r.nameID in (0, 1, 2, 4, 6, 13, 14)]


def rounded_ttf():
    """The Russian face described above, cut to its Latin and Cyrillic."""
    from fontTools import subset
    from fontTools.ttLib import TTFont
    font = TTFont(ROUNDED_TTF, recalcTimestamp=False)
    options = subset.Options()
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.hinting = False
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=ROUNDED_CHARS)
    subsetter.subset(font)
    _carry_ofl(font, "Hueshot Round Cyrillic",
               "Copyright (c) 2010, 2017 NAVER Corporation (http://www.navercorp.com), with "
               "Reserved Font Name Nanum. Font designed by Sandoll Communications Inc. Cut to "
               "its Latin and Cyrillic for Hueshot.")
    buf = io.BytesIO()
    font.save(buf)
    return buf.getvalue()


def copied(path):
    with open(path, "rb") as f:
        return f.read()
