"""Checks the generated media against what the game expects of them.

Run as assets/check.  Prints every problem found and exits non-zero if there
is any.
"""
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np
from fontTools.ttLib import TTFont
from PIL import Image, ImageFont

ROOT = os.path.dirname(os.path.abspath(__file__))
problems = []


def fail(msg):
    problems.append(msg)


# class: (width, height, soft edges allowed)
IMAGES = {
    "Assets_personImage": (600, 40, False),
    "Assets_siteImage": (50, 50, True),
    "Assets_bloodSplatterImage": (200, 50, False),
    "Assets_backdropImage": (450, 380, False),
    "Assets_nextButtonImage": (70, 25, False),
    "Assets_prevButtonImage": (70, 25, False),
    "Assets_bulletImage": (16, 40, True),
    "Assets_cycleImage": (210, 100, False),
    "Assets_lightsImage": (100, 16, False),
    "Assets_mute": (24, 12, False),
    "OrbSprite_ImgDefault": (16, 16, False),
    "OrbButton_ImgDefaultButton": (80, 60, False),
    "OrbGame_ImgLogo": (6, 6, False),
    "Mouse_ImgDefaultCursor": (24, 32, False),
    "OrbDebugger_IconOpen": (11, 11, False),
    "OrbDebugger_IconRecordOff": (11, 11, False),
    "OrbDebugger_IconRecordOn": (11, 11, False),
    "OrbDebugger_IconStop": (11, 11, False),
    "OrbDebugger_IconRestart": (11, 11, False),
    "OrbDebugger_IconPause": (11, 11, False),
    "OrbDebugger_IconPlay": (11, 11, False),
    "OrbDebugger_IconStep": (11, 11, False),
    "OrbDebugger_IconBounds": (11, 11, False),
    "OrbDebugger_ImgLogo": (6, 12, False),
    "OrbWindow_ImgHandle": (10, 10, False),
}

# class: (samples at 44100 Hz, channels)
SOUNDS = {
    "Assets_buttonDownSound": (4608, 2),
    "Assets_buttonUpSound": (4608, 2),
    "Assets_clickSound": (6912, 1),
    "Assets_gunshotSound": (56448, 1),
    "Assets_introSound": (167040, 2),
    "Assets_victorySound": (91008, 2),
    "Assets_failureSound": (246528, 2),
    "Assets_walkingMusic": (433152, 1),
    "Assets_movieMusic": (444672, 1),
    "Assets_busMusic": (444672, 1),
    "Assets_speechMusic": (444672, 1),
    "Assets_runningMusic": (444672, 1),
    "OrbGame_SndBeep": (4608, 2),
}

ASCII = "".join(chr(c) for c in range(0x20, 0x7F))
LATIN1_LETTERS = "".join(chr(c) for c in range(0xC0, 0x100) if c not in (0xD7, 0xF7))
# class: (family, characters that must be present, glyph count, ascent, descent)
FONTS = {
    "Assets_headFont": ("HEAD", ASCII + "\u00a0\u2010\u2018\u2019\u201c\u201d", 101, 6, 2),
    "Assets_mainFont": ("MAIN", "".join(c for c in ASCII if c not in "*^`~")
                        + "\u00a7\u00b3\u00c4\u00d6\u00dc\u00e4\u00f6\u00fc\u00df\u2010\u2122",
                        102, 9, 2),
    "OrbGame_junk": ("system", ASCII + LATIN1_LETTERS, 169, 8, 2),
}


def read_manifest():
    path = os.path.join(ROOT, "content.manifest")
    entries = {}
    first = None
    for n, raw in enumerate(open(path, encoding="utf-8"), 1):
        line = raw.split("#", 1)[0].strip()
        if not line:
            continue
        if first is None:
            first = line
            if line.split() != ["document", "Game"]:
                fail("manifest: first entry is %r, not 'document Game'" % line)
            continue
        parts = line.split()
        if len(parts) != 3 or parts[1] not in ("image", "sound", "font"):
            fail("manifest line %d malformed: %r" % (n, line))
            continue
        cls, kind, rel = parts
        if cls in entries:
            fail("manifest: %s listed twice" % cls)
        entries[cls] = (kind, rel)
        if not os.path.isfile(os.path.join(ROOT, rel)):
            fail("manifest: %s -> %s does not exist" % (cls, rel))
    expected = {**{c: "image" for c in IMAGES}, **{c: "sound" for c in SOUNDS},
                **{c: "font" for c in FONTS}}
    for cls, kind in expected.items():
        if cls not in entries:
            fail("manifest: %s missing" % cls)
        elif entries[cls][0] != kind:
            fail("manifest: %s should be a %s" % (cls, kind))
    for cls in entries:
        if cls not in expected:
            fail("manifest: unexpected class %s" % cls)
    return {c: os.path.join(ROOT, r) for c, (k, r) in entries.items()}


def load_rgba(path):
    im = Image.open(path)
    if im.mode != "RGBA":
        fail("%s: mode %s, not RGBA" % (os.path.relpath(path, ROOT), im.mode))
    return np.asarray(im.convert("RGBA"))


def frames(a, fw):
    return [a[:, i * fw:(i + 1) * fw] for i in range(a.shape[1] // fw)]


def check_images(files):
    arrays = {}
    for cls, (w, h, soft) in IMAGES.items():
        if cls not in files or not os.path.isfile(files[cls]):
            continue
        a = load_rgba(files[cls])
        arrays[cls] = a
        if a.shape[:2] != (h, w):
            fail("%s: %dx%d, expected %dx%d" % (cls, a.shape[1], a.shape[0], w, h))
            continue
        alpha = a[:, :, 3]
        if not soft and np.any((alpha != 0) & (alpha != 255)):
            fail("%s: partly transparent pixels" % cls)
        if soft and not np.any(alpha == 0):
            fail("%s: no transparent background" % cls)

    a = arrays.get("Assets_personImage")
    if a is not None and a.shape[:2] == (40, 600):
        figs = frames(a, 25)
        for i in range(15, 24):
            if figs[i][:, :, 3].any():
                fail("person frame %d is not empty" % i)
        for i in range(15):
            if not figs[i][:, :, 3].any():
                fail("person frame %d is empty" % i)
        for i in range(15):
            for j in range(i + 1, 15):
                if np.array_equal(figs[i], figs[j]):
                    fail("person frames %d and %d are identical" % (i, j))
        ink = figs[0][figs[0][:, :, 3] == 255][:, :3].astype(int)
        if len(ink) and (len(np.unique(ink, axis=0)) > 4 or ink.max() > 110 or
                         np.ptp(ink, axis=1).max() > 12):
            fail("person frame 0 is not a few plain dark greys")
        solid = figs[0][:, :, 3] == 255
        edge = solid & ~(np.roll(solid, 1, 0) & np.roll(solid, -1, 0) &
                         np.roll(solid, 1, 1) & np.roll(solid, -1, 1))
        edge[-1] = False                  # the soles stand on the frame's bottom row
        grey = figs[0][:, :, 0].astype(int)
        if solid.any() and (grey[edge].max() != grey[solid].min() or
                            grey[solid].max() - grey[solid].min() < 40):
            fail("person frame 0 has no dark rim to part it from the figures behind")
        for i in range(15):   # full-length: head near the top, feet on the bottom row
            rows = np.nonzero(figs[i][:, :, 3].any(axis=1))[0]
            if len(rows) and (rows[-1] != 39 or rows[0] > 6):
                fail("person frame %d does not stand full-length in its frame" % i)

    a = arrays.get("Assets_backdropImage")
    if a is not None and a.shape[:2] == (380, 450):
        inside = np.zeros((380, 450), bool)
        inside[10:350, 101:350] = True
        alpha = a[:, :, 3]
        if np.any(alpha[inside] != 0):
            fail("backdrop: window (x 101..349, y 10..349) not fully transparent")
        if np.any(alpha[~inside] != 255):
            fail("backdrop: opaque frame has transparent pixels")

    a = arrays.get("Assets_bloodSplatterImage")
    if a is not None and a.shape[:2] == (50, 200):
        f = frames(a, 50)
        sizes = [int((x[:, :, 3] > 0).sum()) for x in f]
        if sizes[3] != 0:
            fail("blood splatter: frame 3 not empty")
        if not 0 < sizes[0] < sizes[1] < sizes[2]:
            fail("blood splatter: frames 0..2 should grow: %s" % sizes[:3])

    a = arrays.get("Assets_cycleImage")
    if a is not None and np.any(a[:, :, 3] != 255):
        fail("cycle image: not fully opaque")

    a = arrays.get("Assets_lightsImage")
    if a is not None and a.shape[:2] == (16, 100):
        if np.any(a[:, :, 3] != 255):
            fail("lights: not fully opaque")
        for band in range(4):
            row = a[band * 4 + 1, :, :3].astype(int)
            step = np.abs(row - np.roll(row, 1, axis=0)).max()
            if step > 24:
                fail("lights: band %d jumps by %d between neighbouring columns "
                     "(wrap included)" % (band, step))

    a = arrays.get("Assets_mute")
    if a is not None and a.shape[:2] == (12, 24):
        for k, f in enumerate(frames(a, 12)):
            if any(f[y, x, 3] for y, x in ((0, 0), (0, 11), (11, 0), (11, 11))):
                fail("mute frame %d: corner pixels not transparent" % k)
            solid = f[f[:, :, 3] == 255][:, :3]
            colours = {tuple(c) for c in solid}
            if not colours <= {(0, 0, 0), (255, 255, 255)}:
                fail("mute frame %d: not white on black" % k)
        if np.array_equal(a[:, :12], a[:, 12:]):
            fail("mute: the two frames are the same")

    a = arrays.get("Assets_bulletImage")
    if a is not None and a.shape[:2] == (40, 16):
        live, spent = frames(a, 8)
        if not live[:, :, 3].any() or not spent[:, :, 3].any():
            fail("bullet: a frame is empty")
        elif spent[:, :, :3][spent[:, :, 3] > 128].mean() >= live[:, :, :3][live[:, :, 3] > 128].mean():
            fail("bullet: spent cartridge is not darker than the live one")

    a = arrays.get("OrbButton_ImgDefaultButton")
    if a is not None and a.shape[:2] == (60, 80):
        looks = frames(a.transpose(1, 0, 2), 20)
        if any(np.array_equal(looks[i], looks[j]) for i, j in ((0, 1), (0, 2), (1, 2))):
            fail("default button: the three looks are not all different")

    for size in (16, 32, 48, 256):
        path = os.path.join(ROOT, "icons", "varnholt-%d.png" % size)
        if not os.path.isfile(path):
            fail("program icon %s missing" % path)
            continue
        a = load_rgba(path)
        if a.shape[:2] != (size, size):
            fail("program icon %d: wrong size %s" % (size, a.shape[:2]))


def check_sounds(files):
    report = []
    with tempfile.TemporaryDirectory() as tmp:
        for cls, (samples, channels) in SOUNDS.items():
            path = files.get(cls)
            if not path or not os.path.isfile(path):
                continue
            head = open(path, "rb").read(4096)
            if (b"Info" not in head and b"Xing" not in head) or b"LAME" not in head:
                fail("%s: no LAME/Info tag" % cls)
            wav = os.path.join(tmp, "d.wav")
            subprocess.run(["lame", "--quiet", "--decode", path, wav], check=True)
            with wave.open(wav) as w:
                n, ch, rate, width = w.getnframes(), w.getnchannels(), w.getframerate(), w.getsampwidth()
                pcm = np.frombuffer(w.readframes(n), "<i2")
            if rate != 44100 or width != 2:
                fail("%s: %d Hz, %d bytes a sample" % (cls, rate, width * 8))
            if ch != channels:
                fail("%s: %d channels, expected %d" % (cls, ch, channels))
            if abs(n - samples) > 0.05 * samples:
                fail("%s: %d samples, expected %d (within 5%%)" % (cls, n, samples))
            peak = np.abs(pcm.astype(int)).max() / 32768.0 if len(pcm) else 0.0
            peak_db = 20 * np.log10(max(peak, 1e-9))
            if peak_db > -1.0:
                fail("%s: peak %.2f dBFS above -1 dBFS" % (cls, peak_db))
            if peak_db < -30:
                fail("%s: nearly silent (peak %.1f dBFS)" % (cls, peak_db))
            report.append("%-24s %7d samples %d ch  peak %6.2f dBFS" % (cls, n, ch, peak_db))
    return report


def check_fonts(files):
    report = []
    for cls, (family, chars, count, ascent, descent) in FONTS.items():
        path = files.get(cls)
        if not path or not os.path.isfile(path):
            continue
        font = TTFont(path)
        name = font["name"].getDebugName(1)
        if name != family:
            fail("%s: family name %r, expected %r" % (cls, name, family))
        cmap = font.getBestCmap()
        missing = [c for c in chars if ord(c) not in cmap]
        if missing:
            fail("%s: missing characters %r" % (cls, "".join(missing)))
        if len(cmap) != count:
            fail("%s: maps %d characters, expected %d" % (cls, len(cmap), count))
        upm = font["head"].unitsPerEm
        hhea = font["hhea"]
        asc, desc = hhea.ascent * 8 / upm, -hhea.descent * 8 / upm
        if abs(asc - ascent) > 0.1 or abs(desc - descent) > 0.1:
            fail("%s: ascent/descent at size 8 are %.2f/%.2f, expected %d/%d"
                 % (cls, asc, desc, ascent, descent))
        pil = ImageFont.truetype(path, 8)
        if pil.getmetrics() != (ascent, descent):
            fail("%s: rendered metrics at size 8 are %s" % (cls, pil.getmetrics()))
        # every character draws crisp: only fully on or off pixels at size 8
        probe = "".join(c for c in chars if not c.isspace())
        mask = np.asarray(pil.getmask(probe))
        if mask.size and np.any((mask != 0) & (mask != 255)):
            fail("%s: glyphs do not sit on the pixel grid at size 8" % cls)
        report.append("%-16s %-6s %3d glyphs  ascent %.2f  descent %.2f  line gap %.2f"
                      % (cls, family, len(cmap), asc, desc, hhea.lineGap * 8 / upm))
    return report


def main():
    files = read_manifest()
    check_images(files)
    report = check_sounds(files) + check_fonts(files)
    for line in report:
        print(line)
    if problems:
        for p in problems:
            print("FAIL:", p)
        print("%d problem(s)" % len(problems))
        return 1
    print("all media check out")
    return 0


if __name__ == "__main__":
    sys.exit(main())
