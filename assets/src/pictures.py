"""Every game picture as SVG: title background, opponents, ending, hands, buttons, icon."""

import math
import random

from girls import CAST, girl
from svgkit import (INK, FONT_POP, FONT_ROUND, doc, path, rect, circle, group, text, outlined_text,
                    emoji, placed, hand_at)

TITLE = "ラピコ"
SUBTITLE = "～ミルテ編～"

# Window geometry the pictures are made for (pixels in the 640 x 479 window).
WINDOW = (640, 479)
START = dict(normal=(142, 256, 355, 84), lit=(144, 248, 355, 92))
QUIT = dict(normal=(224, 384, 182, 88), lit=(228, 376, 182, 96))
# Only this top-left part of an opponent picture shows in its box.
VISIBLE = (333, 461)

PANEL_GREEN = (0, 128, 0)
PLAYER_SLEEVE = ("#3d7be0", "#ffffff")    # sleeve, cuff
OPPONENT_SLEEVE = ("#e8457a", "#ffe36e")


def star_path(cx, cy, r_out, r_in, points=5, rot=0.0):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot) - math.pi / 2 + i * math.pi / points
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return "M " + " L ".join(pts) + " Z"


def heart_path(cx, cy, s):
    return (f"M {cx},{cy + s*0.9} C {cx - s*1.4},{cy - s*0.1} {cx - s*0.7},{cy - s*1.1} "
            f"{cx},{cy - s*0.35} "
            f"C {cx + s*0.7},{cy - s*1.1} {cx + s*1.4},{cy - s*0.1} {cx},{cy + s*0.9} Z")


def pattern(kind, w, h, colour, seed, centre=(166, 178)):
    rnd = random.Random(seed)
    out = []
    if kind == "dots":
        for j, y in enumerate(range(0, h + 40, 36)):
            for x in range(-18 if j % 2 else 0, w + 40, 36):
                out.append(circle(x, y, 7, fill=colour, opacity=0.55))
    elif kind == "stripes":
        for x in range(-h, w + h, 36):
            out.append(path(f"M {x},0 L {x+16},0 L {x+16+h},{h} L {x+h},{h} Z", fill=colour,
                            opacity=0.35))
    elif kind == "stars":
        for _ in range(38):
            x, y = rnd.uniform(0, w), rnd.uniform(0, h)
            r = rnd.uniform(6, 15)
            out.append(path(star_path(x, y, r, r * 0.45, rot=rnd.uniform(0, 70)), fill=colour,
                            opacity=0.7))
    elif kind == "diamonds":
        for j, y in enumerate(range(0, h + 40, 30)):
            for x in range(-15 if j % 2 else 0, w + 40, 30):
                out.append(path(f"M {x},{y-9} L {x+6},{y} L {x},{y+9} L {x-6},{y} Z", fill=colour,
                                opacity=0.5))
    elif kind == "burst":
        cx, cy = centre
        n = 28
        for i in range(n):
            a0 = 2 * math.pi * i / n
            a1 = a0 + math.pi / n
            R = 900
            out.append(path(f"M {cx},{cy} L {cx + R*math.cos(a0):.1f},{cy + R*math.sin(a0):.1f} "
                            f"L {cx + R*math.cos(a1):.1f},{cy + R*math.sin(a1):.1f} Z",
                            fill=colour, opacity=0.35))
    elif kind == "hearts":
        for _ in range(30):
            x, y = rnd.uniform(0, w), rnd.uniform(0, h)
            out.append(path(heart_path(x, y, rnd.uniform(6, 12)), fill=colour, opacity=0.6))
    return "".join(out)


def backdrop(g, w, h, centre=(166, 178), gid="bg"):
    top, bottom = g["bg"]
    defs = (f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/>'
            f'</linearGradient>'
            f'<radialGradient id="{gid}-glow">'
            f'<stop offset="0" stop-color="#ffffff" stop-opacity="0.9"/>'
            f'<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>')
    body = (rect(0, 0, w, h, fill=f"url(#{gid})")
            + pattern(g["pattern"], w, h, g["pattern_colour"], g["key"], centre)
            + circle(centre[0], centre[1], 170, fill=f"url(#{gid}-glow)"))
    return defs, body


def name_plate(g, x=10, y=402):
    return (rect(x, y, 168, 50, rx=14, fill="#ffffff", stroke=INK, stroke_width=3)
            + rect(x - 4, y - 14, 70, 26, rx=13, fill=g["trim"], stroke=INK, stroke_width=2.5)
            + text(x + 31, y + 6, g["ordinal"], 17, FONT_ROUND, font_weight="bold", fill="#ffffff")
            + outlined_text(x + 96, y + 40, g["name"], 31, g["hair_shade"], [], FONT_ROUND,
                            font_weight=900, letter_spacing=2))


def opponent(index, size):
    """Opponent picture index 1..5 at its natural size (w, h)."""
    g = CAST[index - 1]
    w, h = size
    bdefs, bg = backdrop(g, w, h)
    gdefs, drawing = girl(g, g["key"], 166, 180, 1.0)
    # Faint frame so the box edge looks intended.
    frame = rect(3, 3, VISIBLE[0] - 6, VISIBLE[1] - 6, rx=18, fill="none", stroke="#ffffff",
                 stroke_width=4, opacity=0.7)
    return doc(w, h, bg + drawing + frame + name_plate(g), bdefs + gdefs)


# Group photo: back row then front row, with the pose and smile each girl shows in it.
GROUP = [
    ("yui", 68, 158, 0.47,
     dict(pose="peace", mouth="smile", brows="soft", eyes="open", sweat=False)),
    ("mina", 166, 148, 0.47, dict(pose="wave", mouth="open")),
    ("reika", 264, 158, 0.47, dict(pose="ohoho", mouth="smile", eyes="open")),
    ("hinata", 112, 268, 0.53, dict(pose="peace", eyes="closed")),
    ("myrte", 224, 268, 0.53, dict(pose="peace", brows="happy")),
]


def ending(size):
    w, h = size
    defs = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#ffe9f2"/><stop offset="1" stop-color="#ffc3d9"/>'
            '</linearGradient>')
    body = [rect(0, 0, w, h, fill="url(#sky)")]
    rnd = random.Random("ending")
    for _ in range(26):
        x, y = rnd.uniform(0, w), rnd.uniform(0, h)
        body.append(path(heart_path(x, y, rnd.uniform(6, 11)), fill="#ffffff", opacity=0.6))
    for i in range(14):
        a = 2 * math.pi * i / 14
        body.append(path(f"M 166,220 L {166 + 500*math.cos(a):.1f},{220 + 500*math.sin(a):.1f} "
                         f"L {166 + 500*math.cos(a + 0.12):.1f},"
                         f"{220 + 500*math.sin(a + 0.12):.1f} Z",
                         fill="#ffffff", opacity=0.3))
    by_key = {g["key"]: g for g in CAST}
    for key, x, y, s, changes in GROUP:
        gdefs, drawing = girl(by_key[key], "end-" + key, x, y, s, **changes)
        defs += gdefs
        body.append(drawing)
    # Photo-style white border around the visible part, with the caption strip.
    vw, vh = VISIBLE
    body.append(path(f"M 0,0 H {w} V {h} H 0 Z M 12,40 V {vh-70} H {vw-12} V 40 Z",
                     fill="#ffffff", fill_rule="evenodd"))
    body.append(rect(12, 40, vw - 24, vh - 110, fill="none", stroke=INK, stroke_width=2.5))
    body.append(outlined_text(vw / 2, 30, "★ みんなで記念撮影 ★", 21, "#e8457a", [("#ffffff", 1)],
                              FONT_POP))
    body.append(outlined_text(vw / 2, vh - 40, "あそんでくれて", 25, "#e8457a", [], FONT_POP))
    body.append(outlined_text(vw / 2, vh - 10, "ありがとう！", 25, "#e8457a", [], FONT_POP))
    body.append(placed(emoji("2728", 30, outline=1.5), 20, vh - 62))
    body.append(placed(emoji("2728", 30, outline=1.5), vw - 50, vh - 62))
    return doc(w, h, "".join(body), defs)


# --- hands in the panel ---------------------------------------------------------------------

HANDS = {
    # name: (emoji, picture size, emoji size, emoji top, sleeve width)
    "gu": ("270a-1f3fb", (85, 94), 74, 2, 46),
    "tyo": ("270c-1f3fb", (81, 111), 96, -6, 40),
    "pa": ("270b-1f3fb", (110, 112), 92, 2, 46),
}


def hand(kind, teki):
    """A throw as seen in the panel: the player's hand rises from below in a blue sleeve; the
    opponent's hand comes down from above in a pink sleeve (the same drawing turned around)."""
    name, (w, h), s, top, sw = HANDS[kind]
    sleeve, cuff = OPPONENT_SLEEVE if teki else PLAYER_SLEEVE
    cx = w / 2
    wrist_y = top + s * 0.86
    parts = [
        rect(cx - sw / 2, wrist_y, sw, h - wrist_y + 10, rx=6, fill=sleeve, stroke=INK,
             stroke_width=2.5),
        rect(cx - sw / 2 - 2, wrist_y - 2, sw + 4, 10, rx=4, fill=cuff, stroke=INK,
             stroke_width=2.5),
        placed(emoji(name, s, outline=2.0), cx - s / 2, top),
    ]
    body = "".join(parts)
    if teki:
        body = f'<g transform="rotate(180 {w/2} {h/2})">{body}</g>'
    return doc(w, h, body)


BUTTONS = {
    # name: (emoji, size, badge colour)
    "gu": ("270a-1f3fb", 75, "#ff8a8a"),
    "ty": ("270c-1f3fb", 68, "#7cc4ff"),
    "pa": ("270b-1f3fb", 68, "#8ee08a"),
}


def button(kind):
    name, size, colour = BUTTONS[kind]
    c = size / 2
    e = size * 0.74
    body = (circle(c, c, c - 2, fill=colour, stroke=INK, stroke_width=2.5)
            + circle(c, c, c - 7, fill="none", stroke="#ffffff", stroke_width=2.5, opacity=0.85)
            + placed(emoji(name, e, outline=1.6), c - e / 2, c - e / 2 + 1))
    return doc(size, size, body)


# --- title screen --------------------------------------------------------------------------

def background(size):
    w, h = size
    cx, cy = 320, 150
    defs = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#ffd6e8"/><stop offset="0.55" stop-color="#ffe9d6"/>'
            '<stop offset="1" stop-color="#e6d9ff"/></linearGradient>'
            '<linearGradient id="titlefill" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#ff5f9e"/><stop offset="1" stop-color="#ff9a3c"/>'
            '</linearGradient>'
            '<radialGradient id="halo"><stop offset="0" stop-color="#ffffff" stop-opacity="0.95"/>'
            '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>')
    body = [rect(0, 0, w, h, fill="url(#sky)")]
    n = 32
    for i in range(n):
        a0 = 2 * math.pi * i / n
        a1 = a0 + math.pi / n
        R = 1200
        body.append(path(f"M {cx},{cy} L {cx + R*math.cos(a0):.1f},{cy + R*math.sin(a0):.1f} "
                         f"L {cx + R*math.cos(a1):.1f},{cy + R*math.sin(a1):.1f} Z",
                         fill="#ffffff", opacity=0.28))
    rnd = random.Random("title")
    for _ in range(60):
        x, y = rnd.uniform(0, w), rnd.uniform(0, h)
        r = rnd.uniform(5, 12)
        if rnd.random() < 0.5:
            body.append(path(star_path(x, y, r, r * 0.45, rot=rnd.uniform(0, 70)), fill="#ffffff",
                             opacity=0.75))
        else:
            body.append(path(heart_path(x, y, r * 0.8), fill="#ffffff", opacity=0.7))
    body.append(circle(cx, cy + 10, 260, fill="url(#halo)"))
    # Two girls peek in from the lower corners, beside the buttons.
    by_key = {g["key"]: g for g in CAST}
    for key, x, y, s, changes in (("myrte", 70, 372, 0.56, dict(pose="down", mouth="grin")),
                                  ("yui", 572, 372, 0.56, dict(pose="down"))):
        gdefs, drawing = girl(by_key[key], "title-" + key, x, y, s, **changes)
        defs += gdefs
        body.append(drawing)
    # Title lettering.
    body.append(outlined_text(cx + 5, 179, TITLE, 128, "#b8305e", [], FONT_POP, opacity=0.35))
    body.append(outlined_text(cx, 172, TITLE, 128, "url(#titlefill)",
                              [("#7a1f45", 26), ("#ffffff", 16)], FONT_POP))
    body.append(outlined_text(cx, 232, SUBTITLE, 54, "#ffffff",
                              [("#7a1f45", 13), ("#ff5f9e", 7)], FONT_ROUND, font_weight=900,
                              letter_spacing=1))
    for x, y, s in ((104, 52, 44), (520, 66, 36), (548, 178, 28), (86, 176, 30)):
        body.append(placed(emoji("2728", s, outline=1.5), x, y))
    for name, x, y, rot in (("270a-1f3fb", 30, 24, -14), ("270c-1f3fb", 572, 8, 12),
                            ("270b-1f3fb", 588, 210, 16)):
        body.append(placed(emoji(name, 48, outline=2), x, y, 1.0, rot))
    return doc(w, h, "".join(body), defs)


TITLE_BUTTONS = {
    # name: (rect key, lettering, size, normal colours, lit colours)
    "start": (START, "スタート", 46, ("#ff7aa8", "#e8457a"), ("#fff27a", "#ff9a3c")),
    "quit": (QUIT, "おわる", 36, ("#9fb4ff", "#5d78e0"), ("#c8f4ff", "#46b8ff")),
}


def title_button_plane(name, lit):
    """The start or quit button drawn at its place on the 640 x 479 window, on nothing.

    The picture file is the button's rectangle cut out of this plane, so the normal and the lit
    version line up exactly where they swap."""
    rects, label, fsize, normal, bright = TITLE_BUTTONS[name]
    x0, y0, w0, h0 = rects["normal"]
    x1, y1, w1, h1 = rects["lit"]
    # The pill sits inside the area both versions share.
    left, top = max(x0, x1) + 6, max(y0, y1) + 6
    right, bottom = min(x0 + w0, x1 + w1) - 6, min(y0 + h0, y1 + h1) - 6
    pw, ph = right - left, bottom - top
    top_c, bot_c = bright if lit else normal
    defs = (f'<linearGradient id="pill" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{top_c}"/><stop offset="1" stop-color="{bot_c}"/>'
            f'</linearGradient>'
            '<filter id="glow" x="-20%" y="-40%" width="140%" height="180%">'
            '<feGaussianBlur stdDeviation="4"/></filter>')
    parts = []
    if lit:
        glow = "#ffb300" if name == "start" else "#3ad0ff"
        parts.append(rect(left - 4, top - 4, pw + 8, ph + 8, rx=(ph + 8) / 2, fill=glow,
                          filter="url(#glow)"))
    parts.append(rect(left, top + 4, pw, ph, rx=ph / 2, fill="#7a1f45" if name == "start"
                      else "#2c3a7a", opacity=0.35))
    parts.append(rect(left, top, pw, ph - 2, rx=(ph - 2) / 2, fill="url(#pill)", stroke=INK,
                      stroke_width=3))
    parts.append(rect(left + 5, top + 5, pw - 10, ph - 12, rx=(ph - 12) / 2, fill="none",
                      stroke="#ffffff", stroke_width=3, opacity=0.9))
    parts.append(path(f"M {left + ph/2},{top + 12} H {right - ph/2}", stroke="#ffffff",
                      stroke_width=7, stroke_linecap="round", opacity=0.45))
    ink = "#7a1f45" if name == "start" else "#2c3a7a"
    if lit:
        ink = "#c2410c" if name == "start" else "#1d5fa8"
    parts.append(outlined_text((left + right) / 2, (top + bottom) / 2 + fsize * 0.36, label, fsize,
                               "#ffffff", [(ink, 10)], FONT_POP))
    if lit:
        for sx, sy, s in ((left + 8, top - 10, 24), (right - 26, bottom - 20, 22)):
            parts.append(placed(emoji("2728", s, outline=1.2), sx, sy))
    return doc(WINDOW[0], WINDOW[1], "".join(parts), defs)


def icon(size=256):
    s = size / 256.0
    body = (circle(128, 128, 120, fill="#ff6f9f", stroke=INK, stroke_width=12)
            + circle(128, 128, 100, fill="none", stroke="#ffffff", stroke_width=10, opacity=0.8)
            + rect(96, 178, 64, 70, rx=8, fill="#3d7be0", stroke=INK, stroke_width=8)
            + placed(emoji("270a-1f3fb", 150, outline=6), 53, 40))
    return doc(size, size, f'<g transform="scale({s})">{body}</g>')


def icon_maskable(size=512):
    """The icon for home screens that cut it to their own shape: the disc within the middle 80 %
    (the part every mask keeps) on a square of the disc's pink."""
    s = size / 256.0
    inner = 0.76
    shift = 128 * (1 - inner)
    body = (rect(0, 0, 256, 256, fill="#ff6f9f")
            + f'<g transform="translate({shift:.2f},{shift:.2f}) scale({inner})">'
            + circle(128, 128, 120, fill="#ff6f9f", stroke=INK, stroke_width=12)
            + circle(128, 128, 100, fill="none", stroke="#ffffff", stroke_width=10, opacity=0.8)
            + rect(96, 178, 64, 70, rx=8, fill="#3d7be0", stroke=INK, stroke_width=8)
            + placed(emoji("270a-1f3fb", 150, outline=6), 53, 40)
            + "</g>")
    return doc(size, size, f'<g transform="scale({s})">{body}</g>')


def icon_small(size):
    """The icon redrawn for 16 and 32 pixels on a 16-pixel grid (lines on pixel centres, so they
    stay sharp): a chunky fist in a blue sleeve on a pink disc."""
    s = size / 16.0
    skin, line = "#ffe3cf", INK
    body = (circle(8, 8, 7.5, fill="#ff4f8b", stroke=line, stroke_width=1)
            + rect(5.5, 11.5, 5, 4, fill="#3d7be0", stroke=line, stroke_width=1)
            + rect(2.5, 2.5, 11, 9, rx=2, fill=skin, stroke=line, stroke_width=1)
            + path("M 5.5,3 V 6 M 8.5,3 V 6 M 11.5,3 V 6", stroke=line, stroke_width=1)
            + path("M 3,7.5 H 9.5 V 9", fill="none", stroke=line, stroke_width=1))
    return doc(size, size, f'<g transform="scale({s})" shape-rendering="crispEdges">{body}</g>')
