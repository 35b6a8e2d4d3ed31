"""Contact sheet of all media: every picture at twice its size on a dark and
on a light ground, and every face's repertoire at size 8, shown twice as big."""
import os
import re
import sys

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
DARK, LIGHT = (32, 32, 36), (214, 214, 206)
LABEL = (140, 140, 150)


def manifest():
    out = []
    for line in open(os.path.join(ROOT, "content.manifest")):
        line = line.split("#", 1)[0].strip()
        if line and not line.startswith("document"):
            out.append(line.split())
    return out


def main(dest):
    entries = manifest()
    images = [(c, f) for c, k, f in entries if k == "image"]
    images += [("icon %d" % s, "icons/varnholt-%d.png" % s) for s in (16, 32, 48)]
    fonts = [(c, f) for c, k, f in entries if k == "font"]
    label_font = ImageFont.truetype(os.path.join(ROOT, "fonts", "system.ttf"), 8)

    # lay pictures out in rows, 2x, each on a dark and a light tile
    width = 1860
    tiles = []
    for cls, path in images:
        im = Image.open(os.path.join(ROOT, path)).convert("RGBA")
        im = im.resize((im.width * 2, im.height * 2), Image.NEAREST)
        tiles.append((cls, im))
    pad = 6
    x = y = pad
    row_h = 0
    places = []
    for cls, im in tiles:
        stack = im.width * 2 + pad * 3 > width      # too wide: light under dark
        if stack:
            w, h = im.width + pad * 2, im.height * 2 + 12 + pad * 3
        else:
            w = max(im.width * 2 + pad * 3, int(label_font.getlength(cls)) + pad)
            h = im.height + 12 + pad * 2
        if x + w > width:
            x, y = pad, y + row_h + pad
            row_h = 0
        places.append((x, y, cls, im, stack))
        x += w + pad
        row_h = max(row_h, h)
    y += row_h + pad

    samples = {
        "HEAD": ["ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789 abcxyz",
                 "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~ \u2018\u2019\u201c\u201d \u2010",
                 "MISSION ACCOMPLISHED! 12 HRS AGO - HEADING TO WORK"],
        "MAIN": ["ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz",
                 "0123456789 !\"#$%&'()+,-./:;<=>?@[\\]_{|} \u00a7\u00b3 \u00c4\u00d6\u00dc\u00e4\u00f6\u00fc\u00df \u2010 \u2122",
                 "The Clockmaker's secret note has reached the Wrangler."],
        "system": ["ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz",
                   "0123456789 !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~",
                   "".join(chr(c) for c in range(0xC0, 0x100) if c not in (0xD7, 0xF7)),
                   "\u00a1\u00bf\u00ab\u00bb\u00b0\u00a3\u00a9\u00ae\u20ac\u0152\u0153  30/30fps, 12.5MB, U:160 2ms"],
    }
    text_rows = sum(len(v) + 1 for v in samples.values())
    font_h = text_rows * 13 * 2 + pad * 2
    sheet = Image.new("RGB", (width, y + font_h), (60, 60, 66))
    d = ImageDraw.Draw(sheet)
    for x, y0, cls, im, stack in places:
        d.text((x, y0), cls, font=label_font, fill=(230, 230, 230))
        for k, ground in enumerate((DARK, LIGHT)):
            bx = x + (0 if stack else k * (im.width + pad))
            by = y0 + 12 + (k * (im.height + pad) if stack else 0)
            bg = Image.new("RGBA", (im.width + 2, im.height + 2), ground + (255,))
            bg.alpha_composite(im, (1, 1))
            sheet.paste(bg.convert("RGB"), (bx, by))

    # fonts: draw at size 8 on a small canvas, then double it
    small = Image.new("RGB", (width // 2, font_h // 2), DARK)
    sd = ImageDraw.Draw(small)
    ty = 2
    for cls, path in fonts:
        f = ImageFont.truetype(os.path.join(ROOT, path), 8)
        family = f.getname()[0]
        sd.text((2, ty), "%s (%s)" % (family, cls), font=label_font, fill=LABEL)
        ty += 13
        for line in samples[family]:
            sd.text((2, ty), line, font=f, fill=(255, 255, 255))
            ty += 13
    small = small.resize((small.width * 2, small.height * 2), Image.NEAREST)
    sheet.paste(small, (0, y))
    os.makedirs(os.path.dirname(dest), exist_ok=True)
    sheet.save(dest, optimize=True)


if __name__ == "__main__":
    main(sys.argv[1])
