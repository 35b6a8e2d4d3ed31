"""Pixel designs of the Varnholt text faces.

Every glyph is drawn on a grid whose row 0 is the top of the capitals and
whose row 6 sits on the baseline; rows 7 and 8 are the descender.  Rows that
are left out at the bottom are blank.  '#' is ink, '.' is paper; the width of
the rows is the ink width of the glyph (the advance adds one column of space).
"""

CAP_ROWS = 7       # rows 0..6 stand on the baseline
DESC_ROWS = 2      # rows 7..8 hang below it

_BASE = r"""
== space
...
== !
#
#
#
#
#
.
#
== "
#.#
#.#
== #
.#.#.
.#.#.
#####
.#.#.
#####
.#.#.
.#.#.
== $
..#..
.####
#.#..
.###.
..#.#
####.
..#..
== %
##...
##..#
...#.
..#..
.#...
#..##
...##
== &
.##..
#..#.
#.#..
.#...
#.#.#
#..#.
.##.#
== '
#
#
== (
..#
.#.
#..
#..
#..
.#.
..#
== )
#..
.#.
..#
..#
..#
.#.
#..
== *
.....
..#..
#.#.#
.###.
#.#.#
..#..
== +
.....
..#..
..#..
#####
..#..
..#..
== ,
..
..
..
..
..
.#
.#
#.
== -
....
....
....
####
== .
.
.
.
.
.
.
#
== /
....#
...#.
...#.
..#..
.#...
.#...
#....
== 0
.###.
#...#
#..##
#.#.#
##..#
#...#
.###.
== 1
..#..
.##..
..#..
..#..
..#..
..#..
.###.
== 2
.###.
#...#
....#
...#.
..#..
.#...
#####
== 3
#####
...#.
..#..
...#.
....#
#...#
.###.
== 4
...#.
..##.
.#.#.
#..#.
#####
...#.
...#.
== 5
#####
#....
####.
....#
....#
#...#
.###.
== 6
..##.
.#...
#....
####.
#...#
#...#
.###.
== 7
#####
....#
...#.
..#..
.#...
.#...
.#...
== 8
.###.
#...#
#...#
.###.
#...#
#...#
.###.
== 9
.###.
#...#
#...#
.####
....#
...#.
.##..
== :
.
.
#
.
.
.
#
== ;
..
..
.#
..
..
..
.#
#.
== <
...#
..#.
.#..
#...
.#..
..#.
...#
== =
....
....
####
....
####
== >
#...
.#..
..#.
...#
..#.
.#..
#...
== ?
.###.
#...#
....#
...#.
..#..
.....
..#..
== @
.###.
#...#
#.###
#.#.#
#.###
#....
.####
== A
.###.
#...#
#...#
#####
#...#
#...#
#...#
== B
####.
#...#
#...#
####.
#...#
#...#
####.
== C
.###.
#...#
#....
#....
#....
#...#
.###.
== D
####.
#...#
#...#
#...#
#...#
#...#
####.
== E
#####
#....
#....
####.
#....
#....
#####
== F
#####
#....
#....
####.
#....
#....
#....
== G
.###.
#...#
#....
#.###
#...#
#...#
.####
== H
#...#
#...#
#...#
#####
#...#
#...#
#...#
== I
###
.#.
.#.
.#.
.#.
.#.
###
== J
..###
...#.
...#.
...#.
...#.
#..#.
.##..
== K
#...#
#..#.
#.#..
##...
#.#..
#..#.
#...#
== L
#...
#...
#...
#...
#...
#...
####
== M
#...#
##.##
#.#.#
#.#.#
#...#
#...#
#...#
== N
#...#
#...#
##..#
#.#.#
#..##
#...#
#...#
== O
.###.
#...#
#...#
#...#
#...#
#...#
.###.
== P
####.
#...#
#...#
####.
#....
#....
#....
== Q
.###.
#...#
#...#
#...#
#.#.#
#..#.
.##.#
== R
####.
#...#
#...#
####.
#.#..
#..#.
#...#
== S
.####
#....
#....
.###.
....#
....#
####.
== T
#####
..#..
..#..
..#..
..#..
..#..
..#..
== U
#...#
#...#
#...#
#...#
#...#
#...#
.###.
== V
#...#
#...#
#...#
#...#
#...#
.#.#.
..#..
== W
#...#
#...#
#...#
#.#.#
#.#.#
#.#.#
.#.#.
== X
#...#
#...#
.#.#.
..#..
.#.#.
#...#
#...#
== Y
#...#
#...#
.#.#.
..#..
..#..
..#..
..#..
== Z
#####
....#
...#.
..#..
.#...
#....
#####
== [
###
#..
#..
#..
#..
#..
###
== \
#....
.#...
.#...
..#..
...#.
...#.
....#
== ]
###
..#
..#
..#
..#
..#
###
== ^
.#.
#.#
== _
.....
.....
.....
.....
.....
.....
.....
#####
== `
#.
.#
== a
....
....
.###
...#
.###
#..#
.###
== b
#...
#...
###.
#..#
#..#
#..#
###.
== c
....
....
.###
#...
#...
#...
.###
== d
...#
...#
.###
#..#
#..#
#..#
.###
== e
....
....
.##.
#..#
####
#...
.###
== f
.##
#..
###
#..
#..
#..
#..
== g
....
....
.###
#..#
#..#
#..#
.###
...#
.##.
== h
#...
#...
###.
#..#
#..#
#..#
#..#
== i
#
.
#
#
#
#
#
== j
.#
..
.#
.#
.#
.#
.#
.#
#.
== k
#...
#...
#..#
#.#.
##..
#.#.
#..#
== l
#
#
#
#
#
#
#
== m
.....
.....
####.
#.#.#
#.#.#
#.#.#
#.#.#
== n
....
....
###.
#..#
#..#
#..#
#..#
== o
....
....
.##.
#..#
#..#
#..#
.##.
== p
....
....
###.
#..#
#..#
#..#
###.
#...
#...
== q
....
....
.###
#..#
#..#
#..#
.###
...#
...#
== r
...
...
#.#
##.
#..
#..
#..
== s
....
....
.###
#...
.##.
...#
###.
== t
...
.#.
###
.#.
.#.
.#.
..#
== u
....
....
#..#
#..#
#..#
#..#
.###
== v
.....
.....
#...#
#...#
#...#
.#.#.
..#..
== w
.....
.....
#...#
#...#
#.#.#
#.#.#
.#.#.
== x
.....
.....
#...#
.#.#.
..#..
.#.#.
#...#
== y
....
....
#..#
#..#
#..#
#..#
.###
...#
.##.
== z
....
....
####
..#.
.#..
#...
####
== {
..#
.#.
.#.
#..
.#.
.#.
..#
== |
#
#
#
#
#
#
#
#
== }
#..
.#.
.#.
..#
.#.
.#.
#..
== ~
.....
.....
.#...
#.#.#
...#.
== §
.###
#...
.##.
#..#
.##.
...#
###.
== ³
###
..#
.##
..#
###
== ß
.##.
#..#
#..#
#.#.
#..#
#..#
#.#.
== ™
###.#...#
.#..##.##
.#..#.#.#
.#..#...#
== ‘
.#
#.
##
== ’
##
.#
#.
== “
.#..#
#..#.
##.##
== ”
##.##
.#..#
#..#.
== ¡
.
.
#
.
#
#
#
#
#
== ¿
.....
.....
..#..
.....
..#..
.#...
#....
#...#
.###.
== «
.....
.....
..#.#
.#.#.
#.#..
.#.#.
..#.#
== »
.....
.....
#.#..
.#.#.
..#.#
.#.#.
#.#..
== °
.#.
#.#
.#.
== £
..##.
.#..#
.#...
####.
.#...
.#...
#####
== ©
.#####.
#.....#
#..##.#
#.#...#
#..##.#
#.....#
.#####.
== ®
.#####.
#.....#
#.##..#
#.#.#.#
#.##..#
#.#.#.#
.#####.
== €
..###
.#...
####.
.#...
####.
.#...
..###
== Æ
.####
#.#..
#.#..
#####
#.#..
#.#..
#.###
== æ
.....
.....
##.#.
..#.#
.####
#.#..
.#.##
== Ð
.####.
.#...#
.#...#
####.#
.#...#
.#...#
.####.
== ð
#.#.
.#..
#.#.
.###
#..#
#..#
.##.
== Ø
.####
#..##
#.#.#
#.#.#
#.#.#
##..#
####.
== ø
....
....
.###
#.##
##.#
#..#
###.
== Þ
#...
###.
#..#
#..#
###.
#...
#...
== þ
#...
#...
###.
#..#
#..#
#..#
###.
#...
#...
== Œ
.#####
#..#..
#..#..
#..###
#..#..
#..#..
.#####
== œ
.....
.....
.#.#.
#.#.#
#.###
#.#..
.#.##
"""

# Accent marks, each in a two-row and a one-row form.  The one-row form is
# used where only a single row of room is left above a capital.
ACCENTS = {
    "grave":      (["#..", ".#."], ["##."]),
    "acute":      (["..#", ".#."], [".##"]),
    "circumflex": ([".#.", "#.#"], [".#."]),
    "tilde":      ([".#.#", "#.#."], ["####"]),
    "diaeresis":  (["#.#", "..."], ["#.#"]),
    "ring":       (["##", "##"], ["##"]),
}
CEDILLA = [".#", "#."]

# (letter, base, accent) for the composed Western European letters.
_COMPOSED = """
À A grave|Á A acute|Â A circumflex|Ã A tilde|Ä A diaeresis|Å A ring
È E grave|É E acute|Ê E circumflex|Ë E diaeresis
Ì I grave|Í I acute|Î I circumflex|Ï I diaeresis
Ñ N tilde|Ò O grave|Ó O acute|Ô O circumflex|Õ O tilde|Ö O diaeresis
Ù U grave|Ú U acute|Û U circumflex|Ü U diaeresis|Ý Y acute
à a grave|á a acute|â a circumflex|ã a tilde|ä a diaeresis|å a ring
è e grave|é e acute|ê e circumflex|ë e diaeresis
ì ı grave|í ı acute|î ı circumflex|ï ı diaeresis
ñ n tilde|ò o grave|ó o acute|ô o circumflex|õ o tilde|ö o diaeresis
ù u grave|ú u acute|û u circumflex|ü u diaeresis|ý y acute|ÿ y diaeresis
Ç C cedilla|ç c cedilla
"""


def _parse(text):
    glyphs = {}
    name, rows = None, []
    for line in text.splitlines():
        if line.startswith("== "):
            if name is not None:
                glyphs[name] = rows
            name, rows = line[3:], []
        elif line.strip():
            rows.append(line.strip())
    if name is not None:
        glyphs[name] = rows
    out = {}
    for key, rows in glyphs.items():
        ch = " " if key == "space" else key
        width = len(rows[0])
        assert all(len(r) == width for r in rows), key
        assert len(rows) <= CAP_ROWS + DESC_ROWS, key
        out[ch] = rows
    return out


def squash(rows):
    """Six-row capitals from the seven-row designs: drop one cap row,
    preferring a middle row that repeats its neighbour."""
    cap = rows[:CAP_ROWS] + ["." * len(rows[0])] * (CAP_ROWS - len(rows))
    rest = rows[CAP_ROWS:]
    for r in (3, 2, 4, 1, 5, 6, 0):
        if (r > 0 and cap[r] == cap[r - 1]) or (r < 6 and cap[r] == cap[r + 1]):
            break
    else:
        r = 3
    return cap[:r] + cap[r + 1:] + rest


def _dotless(base):
    rows = [r for r in base]
    rows[0] = "." * len(rows[0])
    return rows


def _compose(base, accent, room):
    """Put an accent over a glyph; room is the number of rows above row 0
    that the face has, or, for letters of x-height, rows 0..1 are used."""
    width = len(base[0])
    top = next(i for i, r in enumerate(base) if "#" in r)
    if accent == "cedilla":
        mark = CEDILLA
        rows = [list(r) for r in base] + [["."] * width for _ in range(9 - len(base))]
        left = (width - len(mark[0])) // 2
        for i, r in enumerate(mark):
            for j, c in enumerate(r):
                if c == "#" and 0 <= left + j < width:
                    rows[7 + i][left + j] = "#"
        return 0, ["".join(r) for r in rows]
    two, one = ACCENTS[accent]
    if top >= 2:                       # x-height letter: rows 0..1 are free
        mark, start, above = two, 0, 0
    elif room >= 2:
        mark, start, above = two, -2, 2
    else:
        # one row of room: shorten the capital by a row to keep a gap
        base = ["." * width] + squash(base)
        mark, start, above = one, -1, 1
    mw = len(mark[0])
    full = max(width, mw)
    pad_base = (full - width) // 2
    left = (full - mw + (1 if (full - mw) % 2 else 0)) // 2
    rows = [["."] * full for _ in range(above)] + [
        list("." * pad_base + r + "." * (full - width - pad_base)) for r in base]
    for i, r in enumerate(mark):
        for j, c in enumerate(r):
            if c == "#":
                rows[start + above + i][left + j] = "#"
    return above, ["".join(r) for r in rows]


def face(room_above_caps):
    """All designs as {char: (rows_above_cap_top, rows)}."""
    base = _parse(_BASE)
    out = {ch: (0, rows) for ch, rows in base.items()}
    base["ı"] = _dotless(base["i"])
    for item in _COMPOSED.replace("\n", "|").split("|"):
        if not item.strip():
            continue
        ch, b, acc = item.split()
        out[ch] = _compose(base[b], acc, room_above_caps)
    return out
