"""Small SVG-writing helpers shared by every game picture (shapes, outlines, Twemoji hands)."""

import os
import re
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
TWEMOJI_DIR = os.path.join(HERE, "twemoji")

# Line colour of every outline in the game's art: a warm dark brown, softer than black.
INK = "#4a2c2a"
SKIN = "#F7DECE"
SKIN_SHADE = "#EBC1AC"

# Fonts (all shipped by Debian under free licences, see assets/CREDITS).
FONT_POP = "RocknRoll One"          # fonts-rocknroll, title and buttons
FONT_ROUND = "M PLUS 1"             # fonts-mplus (weight 900 = Black), subtitle, names, tags


def doc(width, height, body, defs=""):
    """A whole SVG document of the given pixel size."""
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}">\n<defs>{defs}</defs>\n{body}\n</svg>\n'
    )


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append(f'{k}="{v}"')
    return " ".join(out)


def path(d, **kw):
    return f'<path d="{d}" {attrs(**kw)}/>'


def ellipse(cx, cy, rx, ry, **kw):
    return f'<ellipse cx="{cx:.2f}" cy="{cy:.2f}" rx="{rx:.2f}" ry="{ry:.2f}" {attrs(**kw)}/>'


def circle(cx, cy, r, **kw):
    return f'<circle cx="{cx:.2f}" cy="{cy:.2f}" r="{r:.2f}" {attrs(**kw)}/>'


def rect(x, y, w, h, **kw):
    return f'<rect x="{x:.2f}" y="{y:.2f}" width="{w:.2f}" height="{h:.2f}" {attrs(**kw)}/>'


def group(content, **kw):
    return f'<g {attrs(**kw)}>{content}</g>'


def text(x, y, s, size, family=FONT_POP, **kw):
    kw.setdefault("text_anchor", "middle")
    return (f'<text x="{x:.2f}" y="{y:.2f}" font-family="{family}" font-size="{size}" '
            f'{attrs(**kw)}>{escape(s)}</text>')


def outlined_text(x, y, s, size, fill, layers, family=FONT_POP, **kw):
    """Text drawn as stacked strokes (widest first), then the fill on top.

    layers: list of (colour, stroke width) from the outermost outline inwards."""
    out = []
    for colour, width in layers:
        out.append(text(x, y, s, size, family, fill=colour, stroke=colour, stroke_width=width,
                        stroke_linejoin="round", **kw))
    out.append(text(x, y, s, size, family, fill=fill, **kw))
    return "".join(out)


def limb(points, width, fill, ink=INK, outline=2.5):
    """A rounded tube along points (arm, sleeve, ribbon tail), outlined in ink."""
    d = "M " + " L ".join(f"{x:.1f},{y:.1f}" for x, y in points)
    return (path(d, fill="none", stroke=ink, stroke_width=width + 2 * outline,
                 stroke_linecap="round", stroke_linejoin="round")
            + path(d, fill="none", stroke=fill, stroke_width=width,
                   stroke_linecap="round", stroke_linejoin="round"))


_emoji_cache = {}


def emoji_inner(name):
    """The drawing inside a vendored Twemoji SVG (36 x 36 units)."""
    if name not in _emoji_cache:
        with open(os.path.join(TWEMOJI_DIR, name + ".svg"), encoding="utf-8") as f:
            src = f.read()
        m = re.search(r"<svg[^>]*>(.*)</svg>", src, re.S)
        _emoji_cache[name] = m.group(1)
    return _emoji_cache[name]


def emoji(name, size, ink=INK, outline=2.0, recolour=None):
    """A Twemoji drawing scaled to size x size px at the origin, with an ink outline around
    its silhouette (drawn as a fat stroke behind it) so it matches the outlined cartoon style.

    outline is in output pixels; recolour maps original fill colours to new ones."""
    inner = emoji_inner(name)
    if recolour:
        for a, b in recolour.items():
            inner = inner.replace(f'fill="{a}"', f'fill="{b}"')
    scale = size / 36.0
    parts = []
    if outline:
        sil = re.sub(r'fill="#[0-9A-Fa-f]{3,6}"', f'fill="{ink}"', inner)
        sw = 2 * outline / scale
        parts.append(f'<g fill="{ink}" stroke="{ink}" stroke-width="{sw:.3f}" '
                     f'stroke-linejoin="round">{sil}</g>')
    parts.append(inner)
    return f'<g transform="scale({scale:.5f})">{"".join(parts)}</g>'


def placed(content, x=0, y=0, scale=1.0, rotate=0.0, flip_x=False, flip_y=False):
    sx = -scale if flip_x else scale
    sy = -scale if flip_y else scale
    return (f'<g transform="translate({x:.2f},{y:.2f}) rotate({rotate:.2f}) '
            f'scale({sx:.4f},{sy:.4f})">{content}</g>')


def hand_at(name, wrist_x, wrist_y, size, rotate=0.0, flip_x=False, outline=2.0):
    """A Twemoji hand placed so that its wrist (bottom middle of the emoji) is at the point."""
    inner = emoji(name, size, outline=outline)
    # The wrist of the Twemoji hands sits near (18, 34) of the 36-unit box.
    w = size / 36.0
    return placed(placed(inner, -18 * w, -34 * w), wrist_x, wrist_y, 1.0, rotate, flip_x)
