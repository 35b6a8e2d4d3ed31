"""Builds the three TrueType faces from the pixel designs in glyphs.py.

One design pixel is PX font units and the em is 8 pixels, so at size 8 every
pixel edge falls on a device pixel and the text renders crisp.
"""
import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import newTable
from fontTools.ttLib.tables.ttProgram import Program

import glyphs

PX = 128
EM = 8 * PX
STAMP = 3786912000      # 2024-01-01, seconds since 1904; fixed for repeatable builds
LICENCE = "CC0-1.0 / public domain dedication by the Varnholt team"

ASCII = [chr(c) for c in range(0x20, 0x7F)]
LATIN1_LETTERS = [chr(c) for c in range(0xC0, 0x100) if chr(c) not in "×÷"]


def main_charset():
    chars = [c for c in ASCII if c not in "*^`~"]
    return chars + list("§³ÄÖÜäöüß") + ["\u2010", "™"]


def head_charset():
    return ASCII + ["\u00A0", "\u2010", "‘", "’", "“", "”"]


def system_charset():
    return ASCII + ["\u00A0"] + LATIN1_LETTERS + list("¡¿«»°£©®€Œœ")


ALIASES = {"\u00A0": " ", "\u2010": "-"}


def _rects(rows, cap_rows, above):
    """Merge the ink of a glyph into rectangles (x0, y0, x1, y1) in pixels,
    y counted upwards from the baseline."""
    runs = {}
    order = []
    for i, row in enumerate(rows):
        r = i - above
        x = 0
        while x < len(row):
            if row[x] == "#":
                x1 = x
                while x1 < len(row) and row[x1] == "#":
                    x1 += 1
                key = (x, x1)
                top = cap_rows - r
                if key in runs and runs[key][-1][1] == top:
                    runs[key][-1][1] = top - 1
                else:
                    runs.setdefault(key, []).append([top, top - 1])
                    order.append(key)
                x = x1
            else:
                x += 1
    out = []
    for (x0, x1), spans in runs.items():
        for top, bottom in spans:
            out.append((x0, bottom, x1, top))
    return sorted(out)


def _glyph(rects, advance_px, shift_px):
    pen = TTGlyphPen(None)
    for x0, y0, x1, y1 in rects:
        x0, x1 = (x0 + shift_px) * PX, (x1 + shift_px) * PX
        y0, y1 = y0 * PX, y1 * PX
        pen.moveTo((x0, y0))
        pen.lineTo((x0, y1))
        pen.lineTo((x1, y1))
        pen.lineTo((x1, y0))
        pen.closePath()
    return pen.glyph()


def build(family, charset, designs, cap_rows, ascent, descent, gap,
          space_px, mono=None, fold_case=False):
    glyph_order = [".notdef"]
    cmap = {}
    outlines = {}
    metrics = {}

    pen = TTGlyphPen(None)
    pen.moveTo((PX, 0)); pen.lineTo((PX, 5 * PX)); pen.lineTo((4 * PX, 5 * PX))
    pen.lineTo((4 * PX, 0)); pen.closePath()
    pen.moveTo((2 * PX, PX)); pen.lineTo((3 * PX, PX)); pen.lineTo((3 * PX, 4 * PX))
    pen.lineTo((2 * PX, 4 * PX)); pen.closePath()
    outlines[".notdef"] = pen.glyph()
    metrics[".notdef"] = (5 * PX, 0)

    def name_of(ch):
        return "uni%04X" % ord(ch)

    for ch in charset:
        src = ALIASES.get(ch, ch)
        if fold_case and src.islower() and src.upper() in designs:
            src = src.upper()
        gname = name_of(src)
        cmap[ord(ch)] = gname
        if gname in outlines:
            continue
        above, rows = designs[src]
        width = len(rows[0])
        if src == " ":
            advance, shift, rects = space_px, 0, []
        else:
            advance = width + 1
            shift = 0
            if mono and width + 1 <= mono:
                shift = (mono - width - 1 + 1) // 2
                advance = mono
            rects = _rects(rows, cap_rows, above)
        glyph_order.append(gname)
        outlines[gname] = _glyph(rects, advance, shift)
        xmin = min((r[0] for r in rects), default=0) + shift
        metrics[gname] = (advance * PX, xmin * PX)

    fb = FontBuilder(EM, isTTF=True)
    fb.setupGlyphOrder(glyph_order)
    fb.setupCharacterMap(cmap)
    fb.setupGlyf(outlines)
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=ascent * PX, descent=-descent * PX,
                             lineGap=gap * PX)
    fb.setupNameTable({
        "familyName": family,
        "styleName": "Regular",
        "uniqueFontIdentifier": "Varnholt %s Regular 1.0" % family,
        "fullName": family,
        "psName": family + "-Regular",
        "version": "Version 1.000",
        "copyright": "Varnholt team; " + LICENCE,
        "licenseDescription": LICENCE,
    })
    fb.setupOS2(sTypoAscender=ascent * PX, sTypoDescender=-descent * PX,
                sTypoLineGap=gap * PX, usWinAscent=ascent * PX,
                usWinDescent=descent * PX, fsSelection=0x40 | 0x80,
                sxHeight=5 * PX, sCapHeight=cap_rows * PX,
                achVendID="VRNH", usWeightClass=400, version=4)
    fb.setupPost()
    fb.setupHead(unitsPerEm=EM, created=STAMP, modified=STAMP)
    # A one-instruction control program marks the font as hinted, so that
    # rasterizers do not run an auto-hinter over outlines that already sit
    # on the pixel grid (it would stretch some glyphs onto blue zones).
    prep = newTable("prep")
    prep.program = Program()
    prep.program.fromAssembly(["SVTCA[0]"])
    fb.font["prep"] = prep
    fb.font["maxp"].maxSizeOfInstructions = 1
    return fb.font


def make_all(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    main = glyphs.face(room_above_caps=2)
    system = glyphs.face(room_above_caps=1)
    head = {ch: (0, glyphs.squash(rows)) for ch, (above, rows) in glyphs.face(2).items()
            if above == 0}

    fonts = {
        "main.ttf": build("MAIN", main_charset(), main, cap_rows=7,
                          ascent=9, descent=2, gap=0, space_px=3),
        "system.ttf": build("system", system_charset(), system, cap_rows=7,
                            ascent=8, descent=2, gap=1, space_px=6, mono=6),
        "head.ttf": build("HEAD", head_charset(), head, cap_rows=6,
                          ascent=6, descent=2, gap=2, space_px=4,
                          fold_case=True),
    }
    for name, font in fonts.items():
        font.save(os.path.join(out_dir, name))


if __name__ == "__main__":
    make_all(sys.argv[1])
