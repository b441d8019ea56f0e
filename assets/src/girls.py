"""The five opponents: one cartoon-girl template and the table of what makes each girl her own."""

from svgkit import (INK, SKIN, SKIN_SHADE, path, ellipse, circle, group, limb, hand_at, emoji,
                    placed)

# One row per opponent, in the order the player meets them: each a little more confident.
# Colours are plain hex so anyone can restyle a girl and rerun tools/make-assets.
CAST = [
    dict(key="yui", droop=5, name="ユイ", ordinal="1人目",
         hair="#8a5438", hair_shade="#6b3d27", hair_light="#c48a63", hair_style="bob",
         bangs="straight", side_locks=70,
         eye="#3f8a5a", eye_light="#9ed9a8",
         brows="worried", eyes="aside", mouth="shy", blush=1.0, sweat=True, tilt=-4,
         outfit="sailor", main="#ffffff", accent="#2b3f73", trim="#e0455a", sleeve="#ffffff",
         accessory="hairpin", acc="#ffcf4d",
         pose="down",
         bg=("#e6f7ee", "#b8e8cf"), pattern="dots", pattern_colour="#ffffff"),
    dict(key="mina", droop=3, name="ミナ", ordinal="2人目",
         hair="#33406e", hair_shade="#232c52", hair_light="#6a7bb8", hair_style="long",
         bangs="parted", side_locks=130,
         eye="#3a62b5", eye_light="#9cc3ff",
         brows="soft", eyes="open", mouth="smile", blush=0.6, sweat=False, tilt=3,
         outfit="cardigan", main="#f3e2c4", accent="#ffffff", trim="#4b8fe0", sleeve="#f3e2c4",
         accessory="headband", acc="#ffffff",
         pose="wave",
         bg=("#e3f1ff", "#b3d6fb"), pattern="stripes", pattern_colour="#ffffff"),
    dict(key="hinata", droop=0, name="ヒナタ", ordinal="3人目",
         hair="#ef8a3a", hair_shade="#c76424", hair_light="#ffc07a", hair_style="twintails",
         bangs="swept", side_locks=60,
         eye="#b85a1c", eye_light="#ffc46b",
         brows="happy", eyes="open", mouth="open", blush=0.5, sweat=False, tilt=-6,
         outfit="hoodie", main="#ffd84d", accent="#ffffff", trim="#ff7a59", sleeve="#ffd84d",
         accessory="scrunchies", acc="#ff5f7e",
         pose="peace", companion="cat",
         bg=("#fff6d6", "#ffe08a"), pattern="stars", pattern_colour="#ffffff"),
    dict(key="reika", droop=-2, name="レイカ", ordinal="4人目",
         hair="#f2cd66", hair_shade="#d3a63c", hair_light="#fff0b0", hair_style="wavy",
         bangs="parted", side_locks=150,
         eye="#7d3fb0", eye_light="#d2a6ff",
         brows="smug", eyes="half", mouth="smirk", blush=0.35, sweat=False, tilt=5,
         outfit="dress", main="#7a3f9e", accent="#ffffff", trim="#f2cd66", sleeve="#7a3f9e",
         accessory="bigbow", acc="#2d2340",
         pose="ohoho",
         bg=("#f1e6ff", "#d3bdf5"), pattern="diamonds", pattern_colour="#ffffff"),
    dict(key="myrte", droop=-5, name="ミルテ", ordinal="5人目",
         hair="#e9699b", hair_shade="#c2466f", hair_light="#ffb3cf", hair_style="sidetail",
         bangs="swept", side_locks=90,
         eye="#d6303f", eye_light="#ff9aa0",
         brows="bold", eyes="open", mouth="grin", blush=0.3, sweat=False, tilt=-3,
         outfit="jacket", main="#e23b4e", accent="#ffffff", trim="#ffd84d", sleeve="#e23b4e",
         accessory="star", acc="#ffd84d",
         pose="fist",
         bg=("#ffe3e6", "#ff9fae"), pattern="burst", pattern_colour="#ffffff"),
]

FACE = ("M -72,-40 C -74,5 -66,40 -44,66 C -28,82 -12,92 0,93 C 12,92 28,82 44,66 "
        "C 66,40 74,5 72,-40 C 70,-95 -70,-95 -72,-40 Z")


def _fmt(points):
    return " ".join(f"{x:.1f},{y:.1f}" for x, y in points)


# --- hair -----------------------------------------------------------------------------------

def back_hair(g, uid):
    """Hair behind the head; the part seen between the face and the side locks is darker."""
    return (_back_hair_shapes(g)
            + f'<clipPath id="bh-{uid}">{_back_hair_shapes(g)}</clipPath>'
            + group(ellipse(0, 60, 84, 150, fill=g["hair_shade"], opacity=0.75),
                    clip_path=f"url(#bh-{uid})"))


def _back_hair_shapes(g):
    c, sh = g["hair"], g["hair_shade"]
    style = g["hair_style"]
    out = []
    if style == "bob":
        out.append(path("M -92,-40 C -112,20 -108,80 -86,104 Q -60,112 -44,100 L 44,100 "
                        "Q 60,112 86,104 C 108,80 112,20 92,-40 Z", fill=c, stroke=INK,
                        stroke_width=3))
    elif style == "long":
        out.append(path("M -92,-40 C -120,40 -126,180 -138,330 Q -70,350 0,336 Q 70,350 138,330 "
                        "C 126,180 120,40 92,-40 Z", fill=c, stroke=INK, stroke_width=3))
        out.append(path("M -112,120 C -118,200 -120,260 -124,320 "
                        "M 112,120 C 118,200 120,260 124,320",
                        fill="none", stroke=sh, stroke_width=3))
    elif style == "wavy":
        out.append(path("M -92,-40 C -128,30 -112,90 -136,150 C -156,200 -120,240 -146,290 "
                        "C -160,330 -120,350 -96,346 Q -50,330 0,340 Q 50,330 96,346 "
                        "C 120,350 160,330 146,290 C 120,240 156,200 136,150 "
                        "C 112,90 128,30 92,-40 Z",
                        fill=c, stroke=INK, stroke_width=3))
        out.append(path("M -124,150 C -136,200 -112,240 -128,290 "
                        "M 124,150 C 136,200 112,240 128,290",
                        fill="none", stroke=sh, stroke_width=3))
    elif style == "twintails":
        out.append(path("M -92,-40 C -108,20 -104,60 -88,80 L 88,80 C 104,60 108,20 92,-40 Z",
                        fill=c, stroke=INK, stroke_width=3))
        for s in (-1, 1):
            out.append(path(f"M {s*88},-66 C {s*150},-60 {s*176},30 {s*160},130 "
                            f"C {s*150},200 {s*126},240 {s*142},300 "
                            f"C {s*104},270 {s*100},210 {s*112},140 "
                            f"C {s*124},70 {s*110},0 {s*86},-30 Z",
                            fill=c, stroke=INK, stroke_width=3))
            out.append(path(f"M {s*128},-20 C {s*150},40 {s*146},120 {s*128},200",
                            fill="none", stroke=sh, stroke_width=3))
    elif style == "sidetail":
        out.append(path("M -92,-40 C -110,20 -106,70 -90,96 L 90,96 C 106,70 110,20 92,-40 Z",
                        fill=c, stroke=INK, stroke_width=3))
        out.append(path("M 80,-86 C 150,-96 186,-20 172,80 C 164,150 136,200 156,262 "
                        "C 112,236 108,170 120,110 C 132,40 120,-20 86,-50 Z",
                        fill=c, stroke=INK, stroke_width=3))
        out.append(path("M 146,-30 C 162,30 156,100 136,170", fill="none", stroke=sh,
                        stroke_width=3))
    return "".join(out)


def bangs_path(g):
    style = g["bangs"]
    if style == "straight":
        tips = [(80, -16), (66, -40), (52, -22), (36, -42), (20, -24), (2, -44), (-16, -25),
                (-34, -43), (-50, -23), (-66, -40), (-80, -16)]
    elif style == "parted":
        tips = [(80, -6), (64, -34), (46, -18), (28, -50), (12, -30), (0, -84), (-12, -30),
                (-28, -50), (-46, -18), (-64, -34), (-80, -6)]
    else:  # swept to one side
        tips = [(80, -10), (70, -44), (50, -16), (36, -52), (14, -24), (-2, -58), (-24, -30),
                (-40, -62), (-58, -34), (-72, -66), (-84, -30)]
    d = "M -92,0 C -98,-80 -56,-126 0,-126 C 56,-126 98,-80 92,0 "
    prev = (92, 0)
    for x, y in tips:
        # Each strand bows a little to the left for a soft, brushed look.
        cx = (prev[0] + x) / 2 + 4
        cy = (prev[1] + y) / 2 + 6
        d += f"Q {cx:.1f},{cy:.1f} {x},{y} "
        prev = (x, y)
    d += "Q -90,-10 -92,0 Z"
    return d


def front_hair(g, uid):
    c, sh, li = g["hair"], g["hair_shade"], g["hair_light"]
    out = []
    # Shadow of the fringe on the forehead, clipped to the face.
    out.append(group(path(bangs_path(g), fill=SKIN_SHADE, transform="translate(2,7)"),
                     clip_path=f"url(#face-{uid})"))
    out.append(path(bangs_path(g), fill=c, stroke=INK, stroke_width=3, stroke_linejoin="round"))
    # A shine band across the crown.
    out.append(path("M -62,-92 Q 0,-118 62,-92", fill="none", stroke=li, stroke_width=7,
                    stroke_dasharray="16 7", stroke_linecap="round", opacity=0.85))
    # Strand lines inside the fringe.
    out.append(path("M -30,-100 Q -40,-70 -36,-48 M 30,-100 Q 36,-74 30,-50 M 0,-108 Q 4,-86 2,-64",
                    fill="none", stroke=sh, stroke_width=2.2, stroke_linecap="round"))
    # Side locks in front of the cheeks.
    n = g["side_locks"]
    for s in (-1, 1):
        out.append(path(f"M {s*92},-40 C {s*100},0 {s*96},{n*0.6:.0f} {s*86},{n} "
                        f"Q {s*80},{n+14} {s*74},{n+4} C {s*80},{n*0.6:.0f} {s*78},0 {s*68},-30 Z",
                        fill=c, stroke=INK, stroke_width=3, stroke_linejoin="round"))
    return "".join(out)


def accessory(g):
    a, col = g["accessory"], g["acc"]
    if a == "hairpin":
        return (path("M 40,-78 L 74,-66", stroke=INK, stroke_width=8, stroke_linecap="round")
                + path("M 40,-78 L 74,-66", stroke=col, stroke_width=4, stroke_linecap="round")
                + path("M 44,-90 L 70,-56", stroke=INK, stroke_width=8, stroke_linecap="round")
                + path("M 44,-90 L 70,-56", stroke="#ff8fb1", stroke_width=4,
                       stroke_linecap="round"))
    if a == "headband":
        return (path("M -86,-56 C -70,-126 70,-126 86,-56", fill="none", stroke=INK,
                     stroke_width=13, stroke_linecap="round")
                + path("M -86,-56 C -70,-126 70,-126 86,-56", fill="none", stroke=col,
                       stroke_width=8, stroke_linecap="round"))
    if a == "scrunchies":
        return "".join(
            circle(s * 90, -64, 15, fill=col, stroke=INK, stroke_width=3)
            + path(f"M {s*80},-72 Q {s*90},-60 {s*100},-72 M {s*80},-58 Q {s*90},-68 {s*100},-56",
                   fill="none", stroke="#c23c5a", stroke_width=2)
            for s in (-1, 1))
    if a == "bigbow":
        bow = (path("M 0,0 C -30,-34 -62,-18 -56,6 C -52,26 -24,20 0,0 Z", fill=col, stroke=INK,
                    stroke_width=3)
               + path("M 0,0 C 30,-34 62,-18 56,6 C 52,26 24,20 0,0 Z", fill=col, stroke=INK,
                      stroke_width=3)
               + path("M -40,-4 Q -30,0 -22,4 M 40,-4 Q 30,0 22,4", stroke="#5b4a80",
                      stroke_width=2.5, fill="none")
               + circle(0, 1, 10, fill=col, stroke=INK, stroke_width=3))
        return placed(bow, 58, -104, 0.95, 18)
    if a == "star":
        pts = []
        import math
        for i in range(10):
            r = 17 if i % 2 == 0 else 7.5
            ang = -math.pi / 2 + i * math.pi / 5
            pts.append((r * math.cos(ang), r * math.sin(ang)))
        star = path("M " + " L ".join(f"{x:.1f},{y:.1f}" for x, y in pts) + " Z",
                    fill=col, stroke=INK, stroke_width=3, stroke_linejoin="round")
        return placed(star, -62, -88, 1.0, -12)
    return ""


# --- face -------------------------------------------------------------------------------------

def eye(g, s, uid):
    """One eye; s = -1 for the one on the picture's left, +1 on its right."""
    ex, ey = s * 34, 16
    mode = g["eyes"]
    droop = g.get("droop", 0)          # + for soft, drooping outer corners; - for sharp ones
    out = []
    if mode == "closed":
        return path(f"M {ex-19},{ey+4} Q {ex},{ey-17} {ex+19},{ey+4}", fill="none", stroke=INK,
                    stroke_width=5.5, stroke_linecap="round")
    look = -5 if mode == "aside" else 0
    cid = f"eye-{uid}-{'l' if s < 0 else 'r'}"
    # The eye opening: its top edge is the lash line, its bottom a soft round curve.
    half = mode == "half"
    ix, iy = ex - s * 20, ey - (2 if half else 8)
    ox, oy = ex + s * 21, ey - (5 if half else 12) + droop
    cx, cy = ex - s * 2, ey - (14 if half else 31)
    opening = (f"M {ix},{iy} Q {cx},{cy} {ox},{oy} C {ex + s*23},{ey+16} {ex + s*10},{ey+27} "
               f"{ex},{ey+27} C {ex - s*13},{ey+27} {ex - s*21},{ey+12} {ix},{iy} Z")
    iris = (ellipse(ex + look, ey + 3, 15.5, 21.5, fill=f"url(#iris-{uid})")
            + ellipse(ex + look, ey + 5, 7.5, 11, fill="#2a1d2e", opacity=0.75)
            + ellipse(ex + look, ey + 15, 10, 6, fill=g["eye_light"], opacity=0.75)
            + circle(ex + look - 5, ey - (1 if half else 7), 6, fill="#ffffff")
            + circle(ex + look + 6, ey + 11, 2.8, fill="#ffffff")
            # shadow of the lid on the top of the eye
            + path(f"M {ix},{iy} Q {cx},{cy} {ox},{oy} "
                   f"L {ox},{oy + 8} Q {cx},{cy + 9} {ix},{iy + 8} Z",
                   fill="#2a1d2e", opacity=0.18))
    out.append(f'<clipPath id="{cid}"><path d="{opening}"/></clipPath>')
    out.append(path(opening, fill="#ffffff"))
    out.append(group(iris, clip_path=f"url(#{cid})"))
    out.append(path(f"M {ix},{iy} Q {cx},{cy} {ox},{oy}", fill="none", stroke=INK, stroke_width=6,
                    stroke_linecap="round"))
    out.append(path(f"M {ex + s*6},{(cy + oy) / 2 + 2:.1f} "
                    f"Q {ex + s*16},{oy - 6} {ox + s*8},{oy - 7 + droop*0.6:.1f}",
                    fill="none", stroke=INK, stroke_width=4.5, stroke_linecap="round"))
    out.append(path(f"M {ex + s*4},{ey+27} Q {ex + s*14},{ey+25} {ox - s*1},{ey+14}",
                    fill="none", stroke=INK, stroke_width=2, stroke_linecap="round"))
    return "".join(out)


def brow(g, s):
    ex = s * 34
    kind = g["brows"]
    inner, outer = ex - s * 15, ex + s * 17
    if kind == "worried":
        yi, ym, yo = -30, -33, -22
    elif kind == "soft":
        yi, ym, yo = -26, -32, -26
    elif kind == "happy":
        yi, ym, yo = -30, -38, -30
    elif kind == "smug":
        yi, ym, yo = -22, -30, -30
    else:  # bold
        yi, ym, yo = -16, -28, -32
    w = 5 if kind == "bold" else 4
    return path(f"M {inner},{yi} Q {ex},{ym} {outer},{yo}", fill="none", stroke=INK,
                stroke_width=w, stroke_linecap="round", opacity=0.85)


def mouth(g):
    kind = g["mouth"]
    if kind == "shy":
        return path("M -9,60 Q -4,56 0,60 Q 4,64 9,60", fill="none", stroke=INK, stroke_width=2.6,
                    stroke_linecap="round")
    if kind == "smile":
        return path("M -14,56 Q 0,68 14,56", fill="none", stroke=INK, stroke_width=3,
                    stroke_linecap="round")
    if kind == "smirk":
        return path("M -15,57 Q -8,64 0,58 Q 8,64 15,57", fill="none", stroke=INK, stroke_width=3,
                    stroke_linecap="round", stroke_linejoin="round")
    if kind == "open":
        return (path("M -17,53 Q 0,56 17,53 Q 13,78 0,79 Q -13,78 -17,53 Z", fill="#b8394a",
                     stroke=INK, stroke_width=3, stroke_linejoin="round")
                + path("M -9,73 Q 0,64 9,73 Q 0,79 -9,73 Z", fill="#ff8a9a"))
    # grin: wide, teeth and a little fang
    return (path("M -22,52 Q 0,58 22,50 Q 16,76 0,77 Q -16,76 -22,52 Z", fill="#b8394a",
                 stroke=INK, stroke_width=3, stroke_linejoin="round")
            + path("M -19,54 Q 0,59 19,52 L 17,58 Q 0,63 -17,59 Z", fill="#ffffff")
            + path("M 8,57 L 11,66 L 14,56 Z", fill="#ffffff", stroke=INK, stroke_width=1.2)
            + path("M -8,71 Q 0,66 8,71 Q 0,76 -8,71 Z", fill="#ff8a9a"))


def face(g, uid):
    out = []
    for s in (-1, 1):
        out.append(ellipse(s * 72, 14, 10, 16, fill=SKIN, stroke=INK, stroke_width=3))
    out.append(path(FACE, fill=SKIN, stroke=INK, stroke_width=3))
    b = g["blush"]
    for s in (-1, 1):
        out.append(ellipse(s * 46, 42, 15, 7.5, fill="#ff7f98", opacity=0.25 + 0.3 * b))
        if b >= 0.8:
            for k in range(3):
                x = s * 46 - 8 + k * 7
                out.append(path(f"M {x},{47} L {x+5},{37}", stroke="#e0557a", stroke_width=1.6,
                                stroke_linecap="round"))
    for s in (-1, 1):
        out.append(eye(g, s, uid))
    out.append(path("M -2,40 Q 1,44 3,41", fill="none", stroke="#c98c78", stroke_width=2.2,
                    stroke_linecap="round"))
    out.append(mouth(g))
    return "".join(out)


def brows(g):
    return "".join(brow(g, s) for s in (-1, 1))


def sweat(g):
    if not g["sweat"]:
        return ""
    return path("M 84,-28 Q 76,-12 80,-4 Q 86,4 92,-4 Q 95,-12 84,-28 Z", fill="#bfe6ff",
                stroke="#5a93c8", stroke_width=2.2)


# --- body -------------------------------------------------------------------------------------

TORSO = ("M -22,112 C -55,122 -100,128 -122,150 C -142,172 -148,240 -152,470 L 152,470 "
         "C 148,240 142,172 122,150 C 100,128 55,122 22,112 Z")


def body(g, uid):
    m, a, t = g["main"], g["accent"], g["trim"]
    kind = g["outfit"]
    out = []
    # Neck and its shadow under the chin.
    out.append(path("M -18,70 L -18,126 L 18,126 L 18,70 Z", fill=SKIN, stroke=INK, stroke_width=3))
    out.append(path("M -18,84 Q 0,100 18,84 L 18,96 Q 0,112 -18,96 Z", fill=SKIN_SHADE))
    out.append(path(TORSO, fill=m, stroke=INK, stroke_width=3, stroke_linejoin="round"))
    if kind == "sailor":
        out.append(path("M -26,112 C -70,118 -112,132 -124,152 L -96,186 C -60,176 -24,186 0,214 "
                        "C 24,186 60,176 96,186 L 124,152 C 112,132 70,118 26,112 L 0,160 Z",
                        fill=a, stroke=INK, stroke_width=3, stroke_linejoin="round"))
        out.append(path("M -104,164 C -64,156 -28,168 -2,196 M 104,164 C 64,156 28,168 2,196",
                        fill="none", stroke="#ffffff", stroke_width=3))
        out.append(path("M 0,204 L -34,246 L -16,252 L 0,222 L 16,252 L 34,246 Z", fill=t,
                        stroke=INK, stroke_width=3, stroke_linejoin="round"))
        out.append(path("M -16,194 L 16,194 L 10,214 L -10,214 Z", fill=t, stroke=INK,
                        stroke_width=3, stroke_linejoin="round"))
    elif kind == "cardigan":
        out.append(path("M -22,112 L 0,150 L 22,112", fill="none", stroke=INK, stroke_width=3))
        out.append(path("M -26,114 L -46,150 L -6,146 Z M 26,114 L 46,150 L 6,146 Z", fill=a,
                        stroke=INK, stroke_width=3, stroke_linejoin="round"))
        out.append(path("M -40,124 C -60,170 -54,260 -40,470 L -152,470 "
                        "C -148,240 -142,172 -122,150 "
                        "C -100,128 -60,120 -40,124 Z", fill=m, stroke=INK, stroke_width=3))
        out.append(path("M 40,124 C 60,170 54,260 40,470 L 152,470 C 148,240 142,172 122,150 "
                        "C 100,128 60,120 40,124 Z", fill=m, stroke=INK, stroke_width=3))
        out.append(path("M -40,124 C -24,170 -20,240 -22,470 L 22,470 C 20,240 24,170 40,124 Z",
                        fill=a, stroke=INK, stroke_width=3))
        for y in (250, 310, 370):
            out.append(circle(48, y, 5, fill=t, stroke=INK, stroke_width=2))
        out.append(path("M 0,152 L -26,138 L -24,166 Z M 0,152 L 26,138 L 24,166 Z", fill=t,
                        stroke=INK, stroke_width=2.5, stroke_linejoin="round"))
        out.append(circle(0, 152, 6, fill=t, stroke=INK, stroke_width=2.5))
    elif kind == "hoodie":
        out.append(path("M -60,118 C -80,140 -60,170 0,172 C 60,170 80,140 60,118 "
                        "C 40,132 -40,132 -60,118 Z",
                        fill=a, stroke=INK, stroke_width=3, stroke_linejoin="round"))
        out.append(path("M -18,168 L -22,230 M 18,168 L 22,230", stroke=INK, stroke_width=6,
                        stroke_linecap="round"))
        out.append(path("M -18,168 L -22,230 M 18,168 L 22,230", stroke=t, stroke_width=3,
                        stroke_linecap="round"))
        out.append(circle(0, 300, 34, fill=t, stroke=INK, stroke_width=3))
        out.append(path("M -12,292 Q 0,280 12,292 M -14,306 Q 0,318 14,306", fill="none",
                        stroke="#ffffff", stroke_width=4, stroke_linecap="round"))
    elif kind == "dress":
        scallop = "M -70,124 "
        for i in range(7):
            x0 = -70 + i * 20
            scallop += f"Q {x0+10},{156 + (6 if i % 2 else 0)} {x0+20},124 "
        out.append(path(scallop + "Z", fill=a, stroke=INK, stroke_width=3, stroke_linejoin="round"))
        out.append(path("M 0,150 L -9,166 L 0,182 L 9,166 Z", fill=t, stroke=INK, stroke_width=2.5))
        out.append(path("M -90,250 Q 0,236 90,250", fill="none", stroke=t, stroke_width=5))
        out.append(path("M -100,290 Q 0,276 100,290", fill="none", stroke=a, stroke_width=3,
                        stroke_dasharray="4 5"))
    elif kind == "jacket":
        out.append(path("M -22,112 C -20,170 -10,260 0,470 L 0,470 C 10,260 20,170 22,112 Z",
                        fill=a, stroke=INK, stroke_width=3))
        out.append(path("M -22,112 L -58,136 L -30,176 L -44,196 L -6,300 Z", fill=m, stroke=INK,
                        stroke_width=3, stroke_linejoin="round"))
        out.append(path("M 22,112 L 58,136 L 30,176 L 44,196 L 6,300 Z", fill=m, stroke=INK,
                        stroke_width=3, stroke_linejoin="round"))
        out.append(path("M -4,200 L 4,200 L 2,210 Z", fill=t))
        out.append(path("M -12,226 L 12,226 M -8,246 L 8,246", stroke=t, stroke_width=3))
        out.append(path("M -112,180 L -118,470 M 112,180 L 118,470", stroke=t, stroke_width=5))
    return "".join(out)


def body_shade(uid):
    """Flat shading: the side away from the light and the shadow the head casts."""
    shade = (path("M 70,110 C 112,200 96,320 104,480 L 220,480 L 220,100 Z", fill="#2a1d2e",
                  opacity=0.10)
             + ellipse(0, 122, 62, 18, fill="#2a1d2e", opacity=0.14))
    return (f'<clipPath id="torso-{uid}"><path d="{TORSO}"/></clipPath>'
            + group(shade, clip_path=f"url(#torso-{uid})"))


# Arms: shoulder, elbow and wrist points for the raised arm of each pose (on the right side).
POSES = {
    "wave": dict(arm=[(118, 160), (146, 300), (124, 124)], hand="1f44b-1f3fb", size=74, rot=8),
    "peace": dict(arm=[(-118, 160), (-152, 300), (-128, 104)], hand="270c-1f3fb", size=80, rot=-18),
    "ohoho": dict(arm=[(118, 160), (136, 290), (84, 112)], hand="1f91a-1f3fb", size=66, rot=-48),
    "fist": dict(arm=[(-118, 160), (-170, 280), (-126, 122)], hand="270a-1f3fb", size=74, rot=-6),
}


def arms(g, behind):
    pose = POSES.get(g["pose"])
    if pose is None:
        if behind:
            return ""
        return path("M -116,186 C -118,260 -122,360 -126,470 M 116,186 C 118,260 122,360 126,470",
                    fill="none", stroke=INK, stroke_width=2.5)
    if behind:
        return ""
    (sx, sy), (ex, ey), (wx, wy) = pose["arm"]
    other = -1 if sx > 0 else 1
    out = [path(f"M {other*116},186 C {other*118},260 {other*122},360 {other*126},470", fill="none",
                stroke=INK, stroke_width=2.5)]
    out.append(limb([(sx, sy), (ex, ey), (wx, wy)], 40, g["sleeve"]))
    # Cuff at the wrist, then the hand.
    out.append(limb([(wx + (ex - wx) * 0.12, wy + (ey - wy) * 0.12), (wx, wy + 2)], 38, g["accent"]
                    if g["accent"] != g["sleeve"] else g["trim"]))
    out.append(hand_at(pose["hand"], wx, wy + 16, pose["size"], rotate=pose["rot"],
                       flip_x=sx < 0, outline=2.2))
    return "".join(out)


def companion(g):
    """A plush cat hugged in the free arm (the third girl fights as "私たち")."""
    if g.get("companion") != "cat":
        return ""
    fur, ink = "#ffffff", INK
    cat = (path("M -44,-26 L -40,-62 L -14,-40 Z M 44,-26 L 40,-62 L 14,-40 Z", fill=fur,
                  stroke=ink, stroke_width=3, stroke_linejoin="round")
           + path("M -38,-34 L -36,-52 L -22,-40 Z M 38,-34 L 36,-52 L 22,-40 Z", fill="#ffb3c4")
           + ellipse(0, 0, 50, 42, fill=fur, stroke=ink, stroke_width=3)
           + ellipse(-18, -4, 5, 7, fill=ink) + ellipse(18, -4, 5, 7, fill=ink)
           + circle(-16, -7, 1.8, fill="#ffffff") + circle(20, -7, 1.8, fill="#ffffff")
           + path("M -8,10 Q -4,15 0,10 Q 4,15 8,10", fill="none", stroke=ink, stroke_width=2.5,
                  stroke_linecap="round")
           + ellipse(-30, 10, 8, 4.5, fill="#ff9fb4", opacity=0.8)
           + ellipse(30, 10, 8, 4.5, fill="#ff9fb4", opacity=0.8)
           + path("M -62,2 L -42,6 M -62,14 L -42,12 M 62,2 L 42,6 M 62,14 L 42,12", stroke=ink,
                  stroke_width=2, stroke_linecap="round")
           + path("M -16,-36 Q -20,-26 -14,-22", fill="none", stroke="#ffb066", stroke_width=5,
                  stroke_linecap="round"))
    arm = limb([(118, 160), (140, 236), (104, 262)], 40, g["sleeve"])
    hug = limb([(140, 250), (70, 262)], 36, g["sleeve"]) + limb([(76, 262), (64, 264)], 36,
                                                               g["trim"])
    paw = placed(emoji("270b-1f3fb", 40, outline=2), 52, 254, 1.0, -100)
    return arm + placed(cat, 96, 214, 0.88, -8) + hug + paw


def defs(g, uid):
    return (f'<linearGradient id="iris-{uid}" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="#24162a"/><stop offset="0.45" stop-color="{g["eye"]}"/>'
            f'<stop offset="1" stop-color="{g["eye_light"]}"/></linearGradient>'
            f'<clipPath id="face-{uid}"><path d="{FACE}"/></clipPath>')


def girl(g, uid, x, y, scale=1.0, **changes):
    """The girl with her head centre at (x, y); changes override her table row (a pose or
    an expression for a group picture). Returns (defs, drawing)."""
    g = dict(g, **changes)
    tilt = g["tilt"]
    back = group(back_hair(g, uid), transform=f"rotate({tilt} 0 90)")
    front = group(face(g, uid) + front_hair(g, uid) + brows(g) + accessory(g) + sweat(g),
                  transform=f"rotate({tilt} 0 90)")
    drawing = (back + body(g, uid) + body_shade(uid) + arms(g, True) + front + arms(g, False)
               + companion(g))
    return defs(g, uid), f'<g transform="translate({x},{y}) scale({scale})">{drawing}</g>'
