"""The person sheet: a bystander silhouette and the fourteen tradespeople.

Every figure stands on a 25 x 40 frame facing the viewer, feet on the bottom
row, body centred on column 12.  Figures are painted from a few body parts and
then outlined in near-black so they separate in a crowd.
"""
import numpy as np

W, H = 25, 40
OUTLINE = (22, 17, 15)


def rgb(h):
    return ((h >> 16) & 255, (h >> 8) & 255, h & 255)


class Figure:
    def __init__(self):
        self.a = np.zeros((H, W, 4), np.uint8)

    def px(self, x, y, c):
        if 0 <= x < W and 0 <= y < H:
            self.a[y, x] = (*c, 255)

    def rect(self, x0, y0, x1, y1, c):
        """Inclusive rectangle."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.px(x, y, c)

    def mrect(self, x0, y0, x1, y1, c):
        """Rectangle and its mirror image about column 12."""
        self.rect(x0, y0, x1, y1, c)
        self.rect(24 - x1, y0, 24 - x0, y1, c)

    def art(self, x0, y0, rows, pal):
        for j, row in enumerate(rows):
            for i, ch in enumerate(row):
                if ch in pal:
                    self.px(x0 + i, y0 + j, pal[ch])

    def clear(self, x, y):
        self.a[y, x] = 0

    def outline(self, colour=OUTLINE):
        solid = self.a[:, :, 3] > 0
        ring = np.zeros_like(solid)
        ring[1:, :] |= solid[:-1, :]
        ring[:-1, :] |= solid[1:, :]
        ring[:, 1:] |= solid[:, :-1]
        ring[:, :-1] |= solid[:, 1:]
        ring &= ~solid
        self.a[ring] = (*colour, 255)
        return self


# Body parts -----------------------------------------------------------------

def head(f, skin, eyes=(30, 22, 20)):
    f.rect(10, 5, 14, 11, skin)
    f.clear(10, 5); f.clear(14, 5); f.clear(10, 11); f.clear(14, 11)
    f.px(11, 8, eyes); f.px(13, 8, eyes)
    shade = tuple(max(0, v - 40) for v in skin)
    f.px(12, 10, shade)
    f.rect(11, 12, 13, 12, shade)            # neck


def man(f, skin, top, legs, shoes, sleeves=None, hands=None):
    head(f, skin)
    f.rect(8, 13, 16, 23, top)               # torso
    f.mrect(6, 13, 7, 24, sleeves or top)    # arms
    f.mrect(6, 25, 7, 26, hands or skin)
    f.rect(9, 24, 15, 25, legs)              # hips
    f.mrect(9, 26, 11, 37, legs)             # legs
    f.mrect(8, 38, 11, 39, shoes)


def woman(f, skin, top, skirt, shoes, hem=33, legs=None, sleeves=None):
    head(f, skin)
    f.rect(9, 13, 15, 20, top)               # bodice
    f.mrect(7, 13, 8, 23, sleeves or top)
    f.mrect(7, 24, 8, 25, skin)
    for y in range(21, hem + 1):             # flared skirt
        half = 3 + (y - 21) * 4 // max(1, hem - 21)
        f.rect(12 - half, y, 12 + half, y, skirt)
    if hem < 37:
        f.mrect(10, hem + 1, 11, 37, legs or skin)
    f.mrect(9, 38, 11, 39, shoes)


def hair_short(f, c):
    f.rect(10, 4, 14, 5, c)
    f.clear(10, 4); f.clear(14, 4)
    f.px(10, 6, c); f.px(14, 6, c)


def hair_long(f, c, to=14):
    f.rect(10, 4, 14, 5, c)
    f.clear(10, 4); f.clear(14, 4)
    f.mrect(9, 5, 9, to, c)
    f.px(10, 6, c); f.px(14, 6, c)


# The people -----------------------------------------------------------------

SKIN = [rgb(0xF0C8A0), rgb(0xD8A070), rgb(0xB07850), rgb(0x8A5A3A),
        rgb(0xF4D2B4), rgb(0x6E4630)]


# The bystander's greys.  A crowd is mostly bystanders drawn over each other,
# so the figure carries its own contour: a near-black rim, a lit crown and
# shoulders, a shaded side and darker legs.  A head in front then shows against
# the dark hips of the figure behind it, and the lighting wash only tints them.
GREY_RIM = (26, 26, 29)
GREY_SHADE = (50, 50, 54)
GREY_BODY = (68, 68, 72)
GREY_LIGHT = (92, 92, 97)


def bystander(f):
    man(f, GREY_BODY, GREY_BODY, GREY_SHADE, GREY_SHADE)
    solid = f.a[:, :, 3] > 0
    f.a[solid] = (*GREY_BODY, 255)            # no face, no clothes
    f.mrect(9, 26, 11, 39, GREY_SHADE)        # legs and feet in shadow
    f.mrect(8, 38, 8, 39, GREY_SHADE)
    f.rect(15, 13, 16, 23, GREY_SHADE)        # the side away from the light
    f.rect(17, 13, 18, 26, GREY_SHADE)
    f.rect(14, 6, 14, 10, GREY_SHADE)
    f.rect(11, 5, 13, 5, GREY_LIGHT)          # lit crown and shoulders
    f.rect(10, 6, 10, 10, GREY_LIGHT)
    f.rect(7, 13, 14, 13, GREY_LIGHT)
    f.rect(6, 14, 6, 24, GREY_LIGHT)
    f.outline(GREY_RIM)


def butler(f):                                # A
    black, white, grey = rgb(0x1C1C24), rgb(0xF2F2F2), rgb(0x44444E)
    man(f, SKIN[0], black, grey, black, hands=white)
    f.rect(11, 13, 13, 22, white)             # shirt front
    f.rect(11, 13, 13, 13, rgb(0x101010))     # bow tie
    f.px(12, 14, rgb(0x101010))
    f.mrect(8, 24, 8, 29, black)              # coat tails
    hair_short(f, rgb(0x202020))


def landscaper(f):                            # B
    green, shirt, boot = rgb(0x3C7A2C), rgb(0xC8B890), rgb(0x5A3A1E)
    man(f, SKIN[2], shirt, green, boot)
    f.rect(9, 17, 15, 23, green)              # bib
    f.mrect(9, 13, 9, 16, green)              # straps
    straw = rgb(0xE2C25A)
    f.rect(7, 4, 17, 4, straw)                # wide straw hat
    f.rect(9, 2, 15, 3, straw)
    f.rect(9, 3, 15, 3, rgb(0xB0402A))        # hat band
    rake = rgb(0x8A6238)
    f.rect(20, 3, 20, 38, rake)               # rake handle
    f.rect(18, 3, 22, 3, rgb(0x9A9AA0))
    for x in (18, 20, 22):
        f.px(x, 2, rgb(0x9A9AA0))
    f.rect(18, 25, 19, 26, SKIN[2])


def butcher(f):                               # C
    white, stripe, red = rgb(0xF0F0EA), rgb(0x5A7AB8), rgb(0xB01818)
    man(f, SKIN[4], stripe, rgb(0x3A3A44), rgb(0x2A2A2A))
    f.rect(9, 14, 15, 32, white)              # long apron
    f.mrect(9, 26, 9, 32, white)
    for x, y in ((10, 18), (13, 21), (14, 27), (11, 29), (12, 24)):
        f.px(x, y, red)
    f.rect(10, 3, 14, 5, white)               # paper cap
    f.rect(2, 22, 5, 25, rgb(0xC8CCD4))       # cleaver blade
    f.rect(5, 26, 5, 27, rgb(0x5A3A1E))
    hair = rgb(0x8A4A24)
    f.px(10, 6, hair); f.px(14, 6, hair)


def socialite(f):                             # D, she
    gown, pearl = rgb(0xC880D8), rgb(0xFFF6E8)
    woman(f, SKIN[4], gown, gown, rgb(0x6A3A7A), hem=37)
    f.mrect(7, 13, 8, 23, SKIN[4])            # bare arms, long gloves
    f.mrect(7, 18, 8, 25, rgb(0xF4F0F8))
    f.rect(10, 13, 14, 13, pearl)             # pearls
    f.px(12, 14, pearl)
    hair_long(f, rgb(0xF0D060), to=10)
    hat = rgb(0x7A2A8A)
    f.rect(6, 4, 18, 4, hat)                  # wide hat with a plume
    f.rect(9, 2, 15, 3, hat)
    f.art(15, 0, ["..##", ".##.", "##.."], {"#": rgb(0xFFFFFF)})
    for y in range(26, 37, 3):                # ruffles on the gown
        f.rect(7 + (y - 26) // 4, y, 17 - (y - 26) // 4, y, rgb(0xB068C4))


def clockmaker(f):                            # E
    vest, shirt, trousers = rgb(0x7A4A22), rgb(0xE6DCC0), rgb(0x6A6A62)
    man(f, SKIN[0], shirt, trousers, rgb(0x3A2A1A))
    f.rect(9, 14, 15, 23, vest)               # waistcoat
    f.rect(12, 14, 12, 23, shirt)
    f.rect(13, 18, 15, 18, rgb(0xE0B030))     # watch chain
    grey = rgb(0xC8C8C8)
    f.px(10, 6, grey); f.px(14, 6, grey); f.px(10, 7, grey); f.px(14, 7, grey)
    f.rect(11, 10, 13, 11, grey)              # beard
    f.px(13, 8, rgb(0xE0B030)); f.px(14, 8, rgb(0x202020))  # loupe
    f.art(16, 22, [".###.", "#...#", "#.#.#", "#...#", ".###."],
          {"#": rgb(0xE0B030), ".": rgb(0xFFF8E0)})   # a clock in hand


def wrangler(f):                              # F
    shirt, jeans, boot = rgb(0xC02A2A), rgb(0x3A5A9A), rgb(0x6A3A1A)
    man(f, SKIN[1], shirt, jeans, boot)
    for y in range(14, 24, 3):
        f.rect(8, y, 16, y, rgb(0x8A1A1A))    # check pattern
    f.rect(11, 13, 13, 14, rgb(0xF0D040))     # neckerchief
    f.px(12, 15, rgb(0xF0D040))
    f.rect(9, 24, 15, 24, rgb(0x4A2A12))      # belt
    f.px(12, 24, rgb(0xE0C040))
    hat = rgb(0x8A5A2A)
    f.rect(6, 4, 18, 4, hat)                  # cowboy hat
    f.rect(9, 1, 15, 3, hat)
    f.px(6, 3, hat); f.px(18, 3, hat)
    f.clear(12, 1)
    f.rect(9, 3, 15, 3, rgb(0x4A2A12))
    rope = rgb(0xD8B878)
    f.art(17, 20, [".###.", "#...#", "#...#", "#...#", ".###."], {"#": rope})


def bartender(f):                             # G
    vest, white, black = rgb(0xA02030), rgb(0xF4F4F0), rgb(0x24242A)
    man(f, SKIN[3], white, black, black)
    f.rect(9, 14, 15, 22, vest)               # vest
    f.rect(12, 14, 12, 19, white)
    f.rect(11, 13, 13, 13, rgb(0x101010))     # bow tie
    f.mrect(6, 17, 7, 17, rgb(0x101010))      # sleeve garters
    f.rect(9, 23, 15, 33, white)              # long apron
    f.mrect(9, 26, 9, 33, white)
    hair_short(f, rgb(0x141414))
    f.rect(11, 10, 13, 10, rgb(0x141414))     # moustache
    f.art(18, 18, [".#.", ".#.", "###", "###", "###", "###", "###"],
          {"#": rgb(0x2A8A3A)})               # a bottle


def teacher(f):                               # H, she
    cardigan, blouse, skirt = rgb(0x2A8A8A), rgb(0xF4F0E8), rgb(0x4A4A6A)
    woman(f, SKIN[1], cardigan, skirt, rgb(0x3A2A20), hem=34,
          legs=rgb(0xB89078))
    f.rect(11, 13, 13, 20, blouse)
    hair = rgb(0x6A3A1A)
    hair_short(f, hair)
    f.rect(11, 2, 13, 3, hair)                # bun
    f.px(10, 7, hair); f.px(14, 7, hair)
    f.rect(10, 8, 14, 8, rgb(0x202020))       # glasses
    f.px(11, 8, rgb(0xE8F0F8)); f.px(13, 8, rgb(0xE8F0F8))
    f.art(3, 19, ["####", "#..#", "####", "$$$$", "$..$", "$$$$"],
          {"#": rgb(0xC02A2A), ".": rgb(0xF4F0E8), "$": rgb(0x2A4AA0)})  # books


def baker(f):                                 # I
    white, check, dark = rgb(0xF8F8F4), rgb(0x3A4A8A), rgb(0xD8D8D0)
    man(f, SKIN[4], white, white, rgb(0x3A3A3A))
    for y in range(24, 38):
        for x in range(9, 16):
            if (x // 2 + y // 2) % 2 == 0:
                f.px(x, y, check)
    for y in (15, 18, 21):
        f.px(11, y, dark); f.px(13, y, dark)  # buttons of the jacket
    f.rect(10, 0, 14, 4, white)               # tall toque
    f.rect(9, 0, 15, 2, white)
    f.rect(10, 4, 14, 4, dark)
    f.clear(9, 0); f.clear(15, 0)
    loaf = rgb(0xC88A3A)
    f.rect(16, 21, 21, 23, loaf)
    f.rect(17, 20, 20, 20, loaf)
    f.px(18, 21, rgb(0xE8B060)); f.px(20, 22, rgb(0xE8B060))


def sailor(f):                                # J
    navy, white = rgb(0x1E2E6A), rgb(0xF4F4F8)
    man(f, SKIN[2], navy, white, rgb(0x1A1A1A))
    f.mrect(8, 13, 10, 15, white)             # sailor collar
    f.mrect(8, 14, 10, 14, navy)
    f.px(12, 15, rgb(0xD02020)); f.px(12, 16, rgb(0xD02020))
    f.mrect(8, 36, 11, 37, white)             # bell bottoms
    f.mrect(8, 34, 8, 37, white)
    f.rect(10, 3, 14, 4, white)               # round cap
    f.rect(9, 4, 15, 4, white)
    f.rect(10, 4, 14, 4, navy)
    f.px(10, 6, rgb(0x2A1A10)); f.px(14, 6, rgb(0x2A1A10))


def colonel(f):                               # K
    khaki, gold, red = rgb(0xA89A5A), rgb(0xF0C830), rgb(0xC02020)
    man(f, SKIN[0], khaki, khaki, rgb(0x3A2414))
    f.mrect(7, 13, 8, 13, gold)               # epaulettes
    f.mrect(6, 13, 6, 14, gold)
    for y in range(14, 24):                   # sash
        f.px(9 + (y - 14) * 6 // 9, y, red)
    f.px(14, 16, gold); f.px(15, 16, rgb(0x2A6AC0)); f.px(14, 17, red)
    f.rect(9, 24, 15, 24, rgb(0x5A3A1A))
    f.mrect(9, 30, 11, 37, rgb(0x3A2414))     # riding boots
    f.rect(10, 3, 14, 4, khaki)               # peaked cap
    f.rect(9, 2, 15, 2, khaki)
    f.rect(10, 4, 14, 4, rgb(0x3A2414))
    f.px(12, 2, gold)
    white = rgb(0xF0F0F0)
    f.rect(10, 10, 14, 10, white)             # moustache
    f.px(12, 10, rgb(0xB88A6A))


def soldier(f):                               # L
    olive, dark = rgb(0x5A6A30), rgb(0x3A4420)
    man(f, SKIN[5], olive, olive, rgb(0x2A2A1A))
    for x, y in ((9, 16), (14, 19), (11, 28), (14, 33), (10, 21), (15, 14)):
        f.rect(x, y, x + 1, y, dark)          # camouflage blots
    f.rect(9, 24, 15, 24, dark)
    f.rect(9, 3, 15, 5, dark)                 # helmet
    f.rect(10, 2, 14, 2, dark)
    f.rect(8, 5, 16, 5, dark)
    metal, wood = rgb(0x303030), rgb(0x7A4A22)
    f.rect(19, 6, 19, 20, metal)              # rifle over the shoulder
    f.rect(19, 21, 20, 27, wood)
    f.rect(18, 14, 18, 18, rgb(0x6A4A2A))     # sling


def madame(f):                                # M, she
    red, black, lace = rgb(0xD01838), rgb(0x181018), rgb(0x2A0A14)
    woman(f, SKIN[0], red, red, black, hem=30, legs=black)
    f.rect(10, 13, 14, 13, SKIN[0])           # low neckline
    f.rect(9, 16, 15, 20, lace)               # black laced corset
    for y in (17, 19):
        f.px(11, y, red); f.px(13, y, red)
    f.px(12, 18, red); f.px(12, 20, red)
    for x in range(7, 18, 2):                 # black lace hem
        f.px(x, 30, black)
    f.rect(7, 29, 17, 29, lace)
    hair_long(f, rgb(0x1A0A0A), to=12)
    f.rect(10, 1, 14, 4, rgb(0x1A0A0A))       # piled-up hair
    f.art(14, 0, ["#.", "##", ".#"], {"#": rgb(0xF04080)})   # a feather
    boa = rgb(0xF080B0)
    f.mrect(7, 14, 8, 14, boa)                # feather boa
    f.mrect(6, 15, 6, 22, boa)
    f.px(12, 7, SKIN[0])
    f.px(12, 10, rgb(0xD01838))               # red lips


def gambler(f):                               # N
    coat, vest, black = rgb(0x6A1A2A), rgb(0xD8A830), rgb(0x141414)
    man(f, SKIN[1], coat, rgb(0x2A2A30), black)
    f.rect(10, 14, 14, 22, vest)              # brocade waistcoat
    f.rect(12, 14, 12, 22, coat)
    for y in (15, 17, 19, 21):
        f.px(10, y, rgb(0xA07820)); f.px(14, y, rgb(0xA07820))
    f.rect(11, 13, 13, 13, rgb(0xF4F4F4))
    f.px(12, 14, black)                       # string tie
    f.mrect(8, 24, 8, 31, coat)               # long frock coat
    f.rect(8, 4, 16, 4, black)                # flat-brimmed hat
    f.rect(10, 1, 14, 3, black)
    f.rect(10, 3, 14, 3, rgb(0xA02020))
    f.rect(11, 10, 13, 10, rgb(0x3A2414))     # thin moustache
    f.art(16, 22, ["#$#", "#$#", "###"],
          {"#": rgb(0xFFFFFF), "$": rgb(0xD02020)})   # a hand of cards
    f.art(18, 21, ["#", "#", "#"], {"#": rgb(0xFFFFFF)})


PEOPLE = [bystander, butler, landscaper, butcher, socialite, clockmaker,
          wrangler, bartender, teacher, baker, sailor, colonel, soldier,
          madame, gambler]


def sheet():
    out = np.zeros((H, W * 24, 4), np.uint8)
    for i, paint in enumerate(PEOPLE):
        f = Figure()
        paint(f)
        if i:
            f.outline()
        out[:, i * W:(i + 1) * W] = f.a
    return out
