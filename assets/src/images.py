"""Paints every picture of the game and of the engine into assets/images/
and the program icons into assets/icons/.

Apart from the gun sight and the cartridges, every picture uses only fully
opaque and fully transparent pixels.
"""
import math
import os
import sys

import numpy as np
from PIL import Image, ImageDraw

import glyphs
import people

# Shared palette
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
BROWN_DARK = (43, 33, 28)      # also the shadow colour of button labels
BROWN_LIP = (70, 50, 36)
BROWN = (122, 86, 54)
BROWN_LIGHT = (166, 122, 78)
BROWN_PALE = (205, 176, 119)   # also the colour of button labels
BAR = (150, 108, 66)
RED = (200, 24, 24)
RED_DARK = (110, 8, 8)


def canvas(w, h, fill=None):
    a = np.zeros((h, w, 4), np.uint8)
    if fill is not None:
        a[:, :] = (*fill, 255)
    return a


def rect(a, x0, y0, x1, y1, c):
    """Inclusive rectangle, clipped."""
    h, w = a.shape[:2]
    x0, y0 = max(0, x0), max(0, y0)
    x1, y1 = min(w - 1, x1), min(h - 1, y1)
    if x1 >= x0 and y1 >= y0:
        a[y0:y1 + 1, x0:x1 + 1] = (*c, 255)


def art(a, x0, y0, rows, pal):
    for j, row in enumerate(rows):
        for i, ch in enumerate(row):
            if ch in pal:
                c = pal[ch]
                a[y0 + j, x0 + i] = (0, 0, 0, 0) if c is None else (*c, 255)


def text(a, x, y, s, c, sx=1, sy=1, face=None):
    """Draw text from the pixel designs of the fonts, each pixel sx by sy."""
    face = face or glyphs.face(2)
    for ch in s:
        above, rows = face[ch]
        for j, row in enumerate(rows):
            for i, p in enumerate(row):
                if p == "#":
                    rect(a, x + i * sx, y + (j - above) * sy,
                         x + i * sx + sx - 1, y + (j - above) * sy + sy - 1, c)
        x += (len(rows[0]) + 1) * sx
    return x


def text_width(s, sx=1):
    face = glyphs.face(2)
    return sum((len(face[ch][1][0]) + 1) * sx for ch in s) - sx


def polygon(a, pts, c):
    """Fill a polygon without smoothing."""
    h, w = a.shape[:2]
    m = Image.new("L", (w, h), 0)
    ImageDraw.Draw(m).polygon(pts, fill=255)
    a[np.asarray(m) > 0] = (*c, 255)


def soft(w, h, fn, ss=8):
    """Coverage of a shape given as fn(x, y) -> bool on a supersampled grid,
    for the two pictures that may have soft edges."""
    ys, xs = np.mgrid[0:h * ss, 0:w * ss]
    inside = fn((xs + 0.5) / ss, (ys + 0.5) / ss)
    return inside.reshape(h, ss, w, ss).mean(axis=(1, 3))


def save(a, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    Image.fromarray(a, "RGBA").save(path, optimize=True)


# Game pictures --------------------------------------------------------------

def site_image():
    def ring(x, y):
        d = np.hypot(x - 25, y - 25)
        r = (d >= 14) & (d <= 16.2)
        ticks = ((np.abs(x - 25) <= 1) & (((y >= 3) & (y <= 10)) | ((y >= 40) & (y <= 47)))) | \
                ((np.abs(y - 25) <= 1) & (((x >= 3) & (x <= 10)) | ((x >= 40) & (x <= 47))))
        dot = d <= 1.8
        return r | ticks | dot
    cover = soft(50, 50, ring)
    a = canvas(50, 50)
    a[:, :, :3] = 255
    a[:, :, 3] = np.round(cover * 255).astype(np.uint8)
    return a


def blood_image():
    rng = np.random.RandomState(7)
    a = canvas(200, 50)
    dark, mid = (96, 4, 10), (140, 10, 18)

    def blob(fx, cx, cy, r, c):
        for y in range(50):
            for x in range(50):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    a[y, fx * 50 + x] = (*c, 255)

    blob(0, 25, 25, 3.2, mid)
    blob(0, 24, 24, 1.2, dark)
    # small splash
    blob(1, 25, 25, 6.5, mid)
    for k in range(9):
        ang = k * 2 * math.pi / 9 + rng.uniform(-0.3, 0.3)
        d = rng.uniform(8, 13)
        blob(1, 25 + d * math.cos(ang), 25 + d * math.sin(ang), rng.uniform(1, 2.2), mid)
    blob(1, 24, 24, 3, dark)
    # wide splash with streaks
    blob(2, 25, 25, 10, mid)
    for k in range(14):
        ang = k * 2 * math.pi / 14 + rng.uniform(-0.2, 0.2)
        length = rng.uniform(13, 22)
        for t in np.linspace(8, length, 24):
            w = 2.6 * (1 - (t - 8) / max(1, length - 8)) + 0.7
            blob(2, 25 + t * math.cos(ang), 25 + t * math.sin(ang), w, mid)
        blob(2, 25 + (length + 2) * math.cos(ang), 25 + (length + 2) * math.sin(ang),
             rng.uniform(1, 1.8), mid)
    blob(2, 24, 24, 6, dark)
    for k in range(6):
        blob(2, rng.uniform(14, 36), rng.uniform(14, 36), rng.uniform(1.5, 3), dark)
    return a


TITLE = "VARNHOLT"
WINDOW = (101, 10, 349, 349)    # transparent, inclusive


def backdrop_image():
    a = canvas(450, 380, BLACK)
    # monitor frame around the window
    fx0, fy0, fx1, fy1 = 89, 0, 361, 353
    rect(a, fx0, fy0, fx1, fy1, BROWN_DARK)
    rect(a, fx0 + 1, fy0 + 1, fx1 - 1, fy1 - 1, BROWN)
    rect(a, fx0 + 1, fy0 + 1, fx1 - 2, fy0 + 1, BROWN_LIGHT)   # lit top edge
    rect(a, fx0 + 1, fy0 + 1, fx0 + 1, fy1 - 2, BROWN_LIGHT)   # lit left edge
    x0, y0, x1, y1 = WINDOW
    rect(a, x0 - 3, y0 - 3, x1 + 3, y1 + 3, BROWN_DARK)        # inner lip
    rect(a, x0 - 2, y0 - 2, x1 + 2, y1 + 2, BROWN_LIP)
    rect(a, x1 + 1, y0 - 2, x1 + 2, y1 + 2, BROWN_LIGHT)       # lit lower right
    rect(a, x0 - 2, y1 + 1, x1 + 2, y1 + 2, BROWN_LIGHT)
    for sx, sy in ((94, 4), (355, 4), (94, 345), (355, 345)):  # screws
        art(a, sx - 1, sy - 1, [".#.", "#$#", ".#."],
            {"#": BROWN_DARK, "$": BROWN_PALE})
    # bar along the bottom
    rect(a, 0, 354, 449, 379, BAR)
    rect(a, 0, 354, 449, 354, BROWN_PALE)
    rect(a, 0, 355, 449, 355, BROWN_LIGHT)
    rect(a, 0, 379, 449, 379, BROWN_DARK)
    rect(a, fx0, 353, fx1, 353, BROWN_DARK)
    # a power lamp under the window, clear of the caption
    rect(a, 340, 351, 343, 352, (90, 200, 90))
    # the window itself
    a[y0:y1 + 1, x0:x1 + 1] = 0
    # title column: tall letters, stacked
    sx, sy = 6, 5
    lh = 7 * sy
    gap = 4
    total = len(TITLE) * lh + (len(TITLE) - 1) * gap
    y = 14 + (312 - total) // 2
    for ch in TITLE:
        w = text_width(ch, sx)
        x = (88 - w) // 2
        text(a, x + 2, y + 2, ch, (70, 70, 78), sx, sy)   # drop shadow
        text(a, x, y, ch, WHITE, sx, sy)
        y += lh + gap
    for i, line in enumerate(("A VARNHOLT", "TEAM GAME")):
        w = text_width(line)
        text(a, (88 - w) // 2, 330 + i * 10, line, (150, 150, 150))
    return a


def arrow_plate(point_right=True):
    a = canvas(70, 25)

    def shape(dx, dy):
        return [(0 + dx, 2 + dy), (55 + dx, 2 + dy), (55 + dx, 0 + dy),
                (68 + dx, 11 + dy), (55 + dx, 22 + dy), (55 + dx, 20 + dy),
                (0 + dx, 20 + dy)]

    polygon(a, shape(0, 2), BROWN_DARK)                 # shadow below
    polygon(a, shape(0, 0), BROWN_LIP)
    polygon(a, [(1, 3), (55, 3), (55, 2), (66, 11), (55, 20), (55, 19), (1, 19)], BROWN)
    rect(a, 1, 3, 54, 3, BROWN_LIGHT)                   # lit top edge
    # keep the corners of the plate square-cut
    a[2, 0] = a[20, 0] = (0, 0, 0, 0)
    if not point_right:
        a = a[:, ::-1].copy()
    return a


def bullet_image():
    a = canvas(16, 40)

    def paint(frame, fn, color):
        cover = soft(8, 40, fn)
        sub = a[:, frame * 8:(frame + 1) * 8]
        alpha = cover[..., None]
        old = sub[:, :, 3:4] / 255.0
        out_a = alpha + old * (1 - alpha)
        rgb_ = (np.array(color) * alpha + sub[:, :, :3] * old * (1 - alpha)) / np.maximum(out_a, 1e-6)
        sub[:, :, :3] = np.round(rgb_).astype(np.uint8)
        sub[:, :, 3] = np.round(out_a[..., 0] * 255).astype(np.uint8)

    def case(x, y):
        return (np.abs(x - 4) <= 2.9) & (y >= 15) & (y <= 37.5)

    def rim(x, y):
        return (np.abs(x - 4) <= 3.4) & (y >= 36) & (y <= 39.2)

    def tip(x, y):
        t = np.clip((y - 3) / 12.0, 0, 1)
        halfw = 2.6 * np.sqrt(t)
        return (np.abs(x - 4) <= halfw) & (y >= 3) & (y <= 15.5)

    def shine(x, y):
        return (x >= 2.0) & (x <= 3.0) & (y >= 17) & (y <= 35)

    def groove(x, y):
        return (np.abs(x - 4) <= 2.9) & (y >= 34) & (y <= 35)

    # frame 0, a live round
    paint(0, tip, (190, 100, 60))
    paint(0, lambda x, y: tip(x, y) & (x < 3.6) & (y > 7), (236, 160, 110))
    paint(0, case, (214, 170, 70))
    paint(0, rim, (180, 138, 52))
    paint(0, groove, (120, 88, 30))
    paint(0, shine, (250, 226, 150))
    # frame 1, a spent case: no bullet, dark and dull
    paint(1, case, (70, 58, 40))
    paint(1, lambda x, y: (np.abs(x - 4) <= 2.0) & (y >= 15) & (y <= 16.5), (20, 16, 12))
    paint(1, rim, (58, 48, 34))
    paint(1, groove, (36, 30, 22))
    paint(1, shine, (104, 90, 64))
    return a


def thick_arrow(a, x0, y0, x1, y1, shaft=7, head=19, head_len=12):
    dx, dy = x1 - x0, y1 - y0
    n = math.hypot(dx, dy)
    ux, uy = dx / n, dy / n
    px_, py_ = -uy, ux
    bx, by = x1 - ux * head_len, y1 - uy * head_len
    s, hh = shaft / 2, head / 2
    pts = [(x0 + px_ * s, y0 + py_ * s), (bx + px_ * s, by + py_ * s),
           (bx + px_ * hh, by + py_ * hh), (x1, y1),
           (bx - px_ * hh, by - py_ * hh), (bx - px_ * s, by - py_ * s),
           (x0 - px_ * s, y0 - py_ * s)]
    shadow = [(x + 1, y + 2) for x, y in pts]
    polygon(a, shadow, RED_DARK)
    polygon(a, pts, RED)


def cycle_image():
    a = canvas(210, 100, BLACK)
    # the closed envelope, the secret note
    env = ["##################",
           "#$##$$$$$$$$$$##$#",
           "#$$$##$$$$$$##$$$#",
           "#$$$$$##$$##$$$$$#",
           "#$$$$$$$##$$$$$$$#",
           "#$$$$$$$$$$$$$$$$#",
           "#$$$$$$$$$$$$$$$$#",
           "#$$$$$$$$$%%$$$$$#",
           "#$$$$$$$$$%%$$$$$#",
           "#$$$$$$$$$$$$$$$$#",
           "#$$$$$$$$$$$$$$$$#",
           "##################"]
    big = [r.replace("#", "##").replace("$", "$$").replace("%", "%%") for r in env]
    big = [r for r in big for _ in range(2)]
    art(a, 3, 3, big, {"#": (140, 120, 90), "$": (236, 226, 200), "%": RED})
    # arrows round the five portrait places
    thick_arrow(a, 52, 28, 32, 50)        # down and left, from the top
    thick_arrow(a, 34, 84, 84, 84)        # right along the bottom
    thick_arrow(a, 126, 84, 176, 84)
    thick_arrow(a, 188, 50, 162, 24)      # up and left at the right side
    return a


def lights_image():
    a = canvas(100, 16)
    t = np.arange(100) / 100.0
    two_pi = 2 * math.pi

    def band(r, g, b):
        return np.stack([r, g, b], -1)

    def wave(*terms):
        return sum(amp * np.sin(two_pi * (k * t + ph)) for k, amp, ph in terms)

    # 0 daylight walk: warm sun with clouds drifting past
    walk = band(235 + wave((1, 14, 0.0), (3, 6, 0.2)),
                225 + wave((1, 16, 0.1), (2, 8, 0.5)),
                190 + wave((1, 30, 0.35), (2, 12, 0.1)))
    # 1 cinema: dim blue projector light that flickers
    movie = band(120 + wave((2, 35, 0.0), (7, 18, 0.3), (13, 10, 0.6)),
                 130 + wave((2, 30, 0.1), (7, 15, 0.5), (11, 10, 0.2)),
                 200 + wave((3, 30, 0.4), (9, 15, 0.1)))
    # 2 bus: street lamps passing the windows, sodium orange and grey
    lamp = (0.5 + 0.5 * wave((5, 1.0, 0.0))) ** 2
    bus = band(150 + 60 * lamp + wave((1, 10, 0.0)),
               150 + 36 * lamp + wave((1, 8, 0.3)),
               165 - 45 * lamp + wave((1, 10, 0.6)))
    # 3 rally: stage lights sweeping red, white and blue
    rally = band(215 + wave((2, 40, 0.0), (5, 8, 0.1)),
                 170 + wave((2, 25, 0.33), (4, 20, 0.2)),
                 175 + wave((2, 55, 0.66), (5, 10, 0.4)))
    for i, b in enumerate((walk, movie, bus, rally)):
        b = np.clip(np.round(b), 0, 255).astype(np.uint8)
        for r in range(4):
            a[i * 4 + r, :, :3] = b
            a[i * 4 + r, :, 3] = 255
    return a


def mute_image():
    a = canvas(24, 12, BLACK)
    on = ["............",
          ".....#......",
          "....##...#..",
          "...###.#..#.",
          ".#####..#.#.",
          ".#####..#.#.",
          ".#####..#.#.",
          ".#####..#.#.",
          "...###.#..#.",
          "....##...#..",
          ".....#......",
          "............"]
    off = [r[:6] + "......" for r in on]
    art(a, 0, 0, on, {"#": WHITE})
    art(a, 12, 0, off, {"#": WHITE})
    for fx in (0, 12):
        for x, y in ((0, 0), (11, 0), (0, 11), (11, 11)):
            a[y, fx + x] = 0
    return a


# Engine pictures ------------------------------------------------------------

ORB_BLUE = (70, 110, 200)


def sprite_default():
    a = canvas(16, 16)
    rows = ["....######....",
            "..##$$$$$$##..",
            ".#$$%%$$$$$$#.",
            ".#$%%%$$$$$$#.",
            "#$$%%$$$$$$$$#",
            "#$$$$$$$$$$$$#",
            "#$$$$$$$$$$$&#",
            "#$$$$$$$$$$$&#",
            "#$$$$$$$$$$&&#",
            "#$$$$$$$$$&&&#",
            ".#$$$$$$$&&&#.",
            ".#$$$$&&&&&&#.",
            "..##&&&&&&##..",
            "....######...."]
    art(a, 1, 1, rows, {"#": (20, 30, 60), "$": ORB_BLUE,
                        "%": (200, 220, 255), "&": (40, 70, 140)})
    return a


def default_button():
    a = canvas(80, 60)
    looks = [((90, 96, 110), (150, 156, 170), (40, 44, 52)),
             ((120, 130, 160), (190, 200, 230), (50, 56, 70)),
             ((60, 64, 76), (30, 32, 40), (110, 116, 130))]
    for i, (face, lit, shade) in enumerate(looks):
        y = i * 20
        rect(a, 0, y, 79, y + 19, (16, 16, 20))
        rect(a, 1, y + 1, 78, y + 18, face)
        rect(a, 1, y + 1, 77, y + 1, lit)
        rect(a, 1, y + 1, 1, y + 17, lit)
        rect(a, 2, y + 18, 78, y + 18, shade)
        rect(a, 78, y + 2, 78, y + 18, shade)
    return a


def logo_small():
    a = canvas(6, 6)
    art(a, 0, 0, [".####.",
                  "#....#",
                  "#.##.#",
                  "#.##.#",
                  "#....#",
                  ".####."], {"#": WHITE})
    return a


def cursor():
    a = canvas(24, 32)
    rows = ["#",
            "##",
            "#$#",
            "#$$#",
            "#$$$#",
            "#$$$$#",
            "#$$$$$#",
            "#$$$$$$#",
            "#$$$$$$$#",
            "#$$$$$$$$#",
            "#$$$$$$$$$#",
            "#$$$$$$######",
            "#$$$#$$#",
            "#$$##$$#",
            "#$#..#$$#",
            "##...#$$#",
            "#.....#$$#",
            "......#$$#",
            ".......##"]
    art(a, 1, 1, rows, {"#": BLACK, "$": WHITE})
    return a


ICON_FG = (230, 230, 236)
ICONS = {
    "open": ["...........",
             "####.......",
             "#..#####...",
             "#......#...",
             "#..########",
             "#.#.......#",
             "#.#......#.",
             "##.......#.",
             "#.......#..",
             "#########..",
             "..........."],
    "record_off": ["...........",
                   "...#####...",
                   "..#.....#..",
                   ".#.......#.",
                   ".#.......#.",
                   ".#.......#.",
                   ".#.......#.",
                   ".#.......#.",
                   "..#.....#..",
                   "...#####...",
                   "..........."],
    "record_on": ["...........",
                  "...%%%%%...",
                  "..%%%%%%%..",
                  ".%%%%%%%%%.",
                  ".%%%%%%%%%.",
                  ".%%%%%%%%%.",
                  ".%%%%%%%%%.",
                  ".%%%%%%%%%.",
                  "..%%%%%%%..",
                  "...%%%%%...",
                  "..........."],
    "stop": ["...........",
             "...........",
             "..#######..",
             "..#######..",
             "..#######..",
             "..#######..",
             "..#######..",
             "..#######..",
             "..#######..",
             "...........",
             "..........."],
    "restart": ["...........",
                "....####...",
                "..##....#..",
                ".#.......#.",
                ".#......###",
                "#........#.",
                "#..........",
                ".#.........",
                ".#.......#.",
                "..##...##..",
                "....###...."],
    "pause": ["...........",
              "..###.###..",
              "..###.###..",
              "..###.###..",
              "..###.###..",
              "..###.###..",
              "..###.###..",
              "..###.###..",
              "..###.###..",
              "..###.###..",
              "..........."],
    "play": ["...........",
             "..#........",
             "..##.......",
             "..###......",
             "..####.....",
             "..#####....",
             "..####.....",
             "..###......",
             "..##.......",
             "..#........",
             "..........."],
    "step": ["...........",
             ".#.#.......",
             ".#.##......",
             ".#.###.....",
             ".#.####....",
             ".#.#####...",
             ".#.####....",
             ".#.###.....",
             ".#.##......",
             ".#.#.......",
             "..........."],
    "bounds": ["##.#.#.#.##",
               "##.......##",
               "...........",
               "#.........#",
               "...........",
               "#.........#",
               "...........",
               "#.........#",
               "...........",
               "##.......##",
               "##.#.#.#.##"],
}


def icon(name):
    a = canvas(11, 11)
    art(a, 0, 0, ICONS[name], {"#": ICON_FG, "%": (230, 40, 40)})
    return a


def debugger_logo():
    a = canvas(6, 12)
    art(a, 0, 0, [".####.",
                  "#....#",
                  "#.##.#",
                  "#.##.#",
                  "#....#",
                  ".####.",
                  "......",
                  "#....#",
                  "#....#",
                  "#.##.#",
                  "##..##",
                  "#....#"], {"#": ICON_FG})
    return a


def window_handle():
    a = canvas(10, 10)
    for k in range(3):
        for i in range(10):
            x, y = i, 9 - i + 0 - 0
            off = 3 * k + 1
            xx, yy = x + off, y
            if xx <= 9 and 0 <= yy <= 9 and xx + yy >= 9:
                a[yy, xx] = (*ICON_FG, 255)
    return a


# Program icon ---------------------------------------------------------------

def program_icon_16():
    """A figure in the gun sight, on a brown monitor tile."""
    a = canvas(16, 16)
    rows = [".##############.",
            "#$$$$$$$$$$$$$$#",
            "#$............$#",
            "#$.....%%.....$#",
            "#$...%%@@%%...$#",
            "#$..%.@@@@.%..$#",
            "#$..%.@@@@.%..$#",
            "#$.%%..@@..%%.$#",
            "#$..%.@@@@.%..$#",
            "#$..%@@@@@@%..$#",
            "#$...%%@@%%...$#",
            "#$...@@%%@@@..$#",
            "#$...@@@@@@@..$#",
            "#$$$$$$$$$$$$$$#",
            "#&&&&&&&&&&&&&&#",
            ".##############."]
    art(a, 0, 0, rows, {"#": BROWN_DARK, "$": BROWN, "&": BROWN_LIGHT,
                        ".": (24, 24, 28), "%": (232, 36, 36),
                        "@": (200, 200, 196)})
    for x, y in ((0, 0), (15, 0), (0, 15), (15, 15)):
        a[y, x] = 0
    return a


def write_all(root):
    img = os.path.join(root, "images")
    out = {
        "person.png": people.sheet(),
        "site.png": site_image(),
        "blood_splatter.png": blood_image(),
        "backdrop.png": backdrop_image(),
        "next_button.png": arrow_plate(True),
        "prev_button.png": arrow_plate(False),
        "bullet.png": bullet_image(),
        "cycle.png": cycle_image(),
        "lights.png": lights_image(),
        "mute.png": mute_image(),
        "engine/sprite_default.png": sprite_default(),
        "engine/button_default.png": default_button(),
        "engine/logo.png": logo_small(),
        "engine/cursor.png": cursor(),
        "engine/debugger_logo.png": debugger_logo(),
        "engine/window_handle.png": window_handle(),
    }
    for name in ICONS:
        out["engine/icon_%s.png" % name] = icon(name)
    for name, a in out.items():
        save(a, os.path.join(img, name))
    small = program_icon_16()
    for size in (16, 32, 48, 256):
        k = size // 16
        big = np.repeat(np.repeat(small, k, 0), k, 1)
        save(big, os.path.join(root, "icons", "varnholt-%d.png" % size))


if __name__ == "__main__":
    write_all(sys.argv[1])
