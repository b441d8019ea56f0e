"""Renders each picture and its @2x twin from the SVG sources, then the mocks and contact sheet."""

import argparse
import os
import struct
import subprocess
import sys
import tempfile

from PIL import Image, ImageDraw, ImageFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import pictures as P  # noqa: E402

JPEG_QUALITY = 88
GREEN = P.PANEL_GREEN
BUTTON_FACE = (239, 239, 239)

OPPONENT_SIZES = {1: (379, 557), 2: (371, 545), 3: (391, 504), 4: (402, 504), 5: (374, 502)}
ENDING_SIZE = (389, 502)
BACKGROUND_SIZE = (838, 680)


class Renderer:
    def __init__(self, tmp):
        self.tmp = tmp
        self.n = 0

    def __call__(self, svg, scale):
        """SVG text -> RGBA image at the given zoom, via rsvg-convert."""
        self.n += 1
        src = os.path.join(self.tmp, f"p{self.n}.svg")
        dst = os.path.join(self.tmp, f"p{self.n}.png")
        with open(src, "w", encoding="utf-8") as f:
            f.write(svg)
        subprocess.run(["rsvg-convert", "-z", str(scale), "-f", "png", "-o", dst, src], check=True)
        img = Image.open(dst).convert("RGBA")
        img.load()
        return img


def flatten(img, matte):
    """RGBA over a matte (a colour or an RGBA picture of the same size) -> RGB."""
    if isinstance(matte, tuple):
        base = Image.new("RGBA", img.size, matte + (255,))
    else:
        base = matte.convert("RGBA")
    return Image.alpha_composite(base, img).convert("RGB")


def save_jpeg(img, path):
    flatten(img, (255, 255, 255)).save(path, "JPEG", quality=JPEG_QUALITY, optimize=True,
                                      subsampling=0)


def save_gif(img, path, matte, transparent, threshold=110):
    """A GIF of the picture. Edges are blended into the matte (the colour, or the piece of the
    window background, that the picture sits on); with transparent=True every pixel whose
    coverage is below the threshold becomes the transparent colour."""
    rgb = flatten(img, matte)
    colours = 255 if transparent else 256
    pal = rgb.quantize(colors=colours, method=Image.Quantize.MEDIANCUT,
                       dither=Image.Dither.FLOYDSTEINBERG)
    if transparent:
        alpha = img.getchannel("A")
        keep = alpha.point(lambda a: 255 if a >= threshold else 0)
        palette = pal.getpalette()[: colours * 3]
        palette += [0] * (colours * 3 - len(palette))
        key = matte if isinstance(matte, tuple) else (255, 255, 255)
        palette += list(key)
        pal.putpalette(palette)
        holes = Image.new("P", img.size, colours)
        pal = Image.composite(pal, holes, keep)
        pal.putpalette(palette)
        pal.save(path, "GIF", transparency=colours, optimize=False)
    else:
        pal.save(path, "GIF", optimize=False)


def icon_bitmap(img):
    """RGBA -> (16-colour palette, pixel indices, mask bits) for a 4-bit icon image."""
    w, h = img.size
    alpha = img.getchannel("A")
    opaque = alpha.point(lambda a: 255 if a >= 128 else 0)
    rgb = flatten(img, (0, 0, 0))
    # Transparent pixels take the colour of the darkest ink so they add no palette entry.
    rgb.paste((74, 44, 42), mask=opaque.point(lambda a: 255 - a))
    q = rgb.quantize(colors=16, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    pal = q.getpalette()[:48]
    pal += [0] * (48 - len(pal))
    return pal, q, opaque


def write_ico(path, images):
    """A classic icon file holding 4-bit (16-colour) images with a 1-bit transparency mask."""
    entries, blobs = [], []
    for img in images:
        w, h = img.size
        pal, q, opaque = icon_bitmap(img)
        px, op = q.load(), opaque.load()
        xor_row = ((w * 4 + 31) // 32) * 4
        and_row = ((w + 31) // 32) * 4
        xor = bytearray()
        mask = bytearray()
        for y in range(h - 1, -1, -1):
            row = bytearray(xor_row)
            mrow = bytearray(and_row)
            for x in range(w):
                idx = px[x, y] if op[x, y] else 0
                row[x // 2] |= idx << (4 if x % 2 == 0 else 0)
                if not op[x, y]:
                    mrow[x // 8] |= 0x80 >> (x % 8)
            xor += row
            mask += mrow
        header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 4, 0, len(xor) + len(mask), 0, 0,
                             16, 0)
        palette = b"".join(bytes((pal[i * 3 + 2], pal[i * 3 + 1], pal[i * 3], 0))
                           for i in range(16))
        blob = header + palette + bytes(xor) + bytes(mask)
        blobs.append(blob)
        entries.append((w, h, blob))
    offset = 6 + 16 * len(images)
    out = bytearray(struct.pack("<HHH", 0, 1, len(images)))
    for w, h, blob in entries:
        out += struct.pack("<BBBBHHII", w % 256, h % 256, 16, 0, 1, 4, len(blob), offset)
        offset += len(blob)
    for blob in blobs:
        out += blob
    with open(path, "wb") as f:
        f.write(out)


def with_2x(name):
    stem, ext = os.path.splitext(name)
    return f"{stem}@2x{ext}"


def build(out, render):
    os.makedirs(out, exist_ok=True)
    made = []

    def each_scale(svg_for_scale, name, save):
        for scale in (1, 2):
            img = render(svg_for_scale, scale)
            fname = name if scale == 1 else with_2x(name)
            save(img, os.path.join(out, fname), scale)
            made.append(fname)

    # Background first: the title buttons are blended into it.
    bg_svg = P.background(BACKGROUND_SIZE)
    backgrounds = {}

    def save_bg(img, path, scale):
        save_jpeg(img, path)
        backgrounds[scale] = Image.open(path).convert("RGBA")

    each_scale(bg_svg, "background.jpg", save_bg)

    for i, size in OPPONENT_SIZES.items():
        each_scale(P.opponent(i, size), f"pic{i}.jpg", lambda im, p, s: save_jpeg(im, p))

    each_scale(P.ending(ENDING_SIZE), "pic6.gif",
               lambda im, p, s: save_gif(im, p, (255, 255, 255), transparent=False))

    for kind, fname in (("gu", "gu"), ("tyo", "tyo"), ("pa", "pa")):
        for teki in (False, True):
            name = f"hand-{fname}{'-teki' if teki else ''}.gif"
            each_scale(P.hand(kind, teki), name,
                       lambda im, p, s: save_gif(im, p, GREEN, transparent=True))

    for kind in ("gu", "ty", "pa"):
        each_scale(P.button(kind), f"button-{kind}.gif",
                   lambda im, p, s: save_gif(im, p, BUTTON_FACE, transparent=True))

    for name, rects in (("start", P.START), ("quit", P.QUIT)):
        for lit in (False, True):
            x, y, w, h = rects["lit" if lit else "normal"]
            fname = f"{name}{'-lit' if lit else ''}.gif"
            svg = P.title_button_plane(name, lit)
            for scale in (1, 2):
                plane = render(svg, scale)
                box = (x * scale, y * scale, (x + w) * scale, (y + h) * scale)
                piece = plane.crop(box)
                under = backgrounds[scale].crop(box)
                save_gif(piece, os.path.join(out, fname if scale == 1 else with_2x(fname)),
                         under, transparent=True, threshold=60 if lit else 110)
                made.append(fname if scale == 1 else with_2x(fname))

    small = {n: render(P.icon_small(n), 1) for n in (16, 32)}
    big = {n: render(P.icon(n), 1) for n in (48, 256)}
    for n, img in list(small.items()) + list(big.items()):
        img.save(os.path.join(out, f"icon-{n}.png"), optimize=True)
        made.append(f"icon-{n}.png")
    write_ico(os.path.join(out, "icon.ico"), [small[32], small[16]])
    made.append("icon.ico")
    return made


# The web page's pictures as WebP, which every browser of today reads: the GIFs without loss
# (the same pixels, transparency and all, in two thirds of the bytes or less), the photographs
# at a quality whose difference from the JPEG no eye finds (a mean of about 2 in 255) in a third
# to a half of the bytes.
WEBP_PHOTO_QUALITY = 85


def web_pictures(pictures, out):
    """Every JPEG and GIF of the pictures folder once more as WebP, in out (the web's folder)."""
    os.makedirs(out, exist_ok=True)
    made = []
    for name in sorted(os.listdir(pictures)):
        stem, ext = os.path.splitext(name)
        if ext not in (".jpg", ".gif"):
            continue
        img = Image.open(os.path.join(pictures, name))
        target = os.path.join(out, stem + ".webp")
        if ext == ".gif":
            img.convert("RGBA").save(target, "WEBP", lossless=True, quality=100, method=6)
        else:
            img.convert("RGB").save(target, "WEBP", quality=WEBP_PHOTO_QUALITY, method=6)
        made.append(stem + ".webp")
    return made


def web_icons(out, render):
    """The web page's home-screen icons, in out (the web's folder, so the programs do not carry
    them): the big icon at 192 and 512 pixels, and one to be masked."""
    made = []
    for n in (192, 512):
        render(P.icon(n), 1).save(os.path.join(out, f"icon-{n}.png"), optimize=True)
        made.append(f"icon-{n}.png")
    render(P.icon_maskable(512), 1).save(os.path.join(out, "icon-maskable-512.png"), optimize=True)
    made.append("icon-maskable-512.png")
    return made


# --- mocks and contact sheet ----------------------------------------------------------------

def font(size, bold=False):
    name = "NotoSansCJK-Bold.ttc" if bold else "NotoSansCJK-Regular.ttc"
    return ImageFont.truetype(os.path.join("/usr/share/fonts/opentype/noto", name), size, index=0)


def sunken(draw, x, y, w, h):
    draw.line([(x, y + h - 1), (x, y), (x + w - 1, y)], fill=(128, 128, 128))
    draw.line([(x + 1, y + h - 2), (x + 1, y + 1), (x + w - 2, y + 1)], fill=(64, 64, 64))
    draw.line([(x, y + h - 1), (x + w - 1, y + h - 1), (x + w - 1, y)], fill=(255, 255, 255))
    draw.line([(x + 1, y + h - 2), (x + w - 2, y + h - 2), (x + w - 2, y + 1)],
              fill=(212, 208, 200))


def push_button(draw, x, y, w, h, label=None):
    draw.rectangle([x, y, x + w - 1, y + h - 1], fill=BUTTON_FACE, outline=(120, 120, 120))
    draw.line([(x + 1, y + 1), (x + w - 2, y + 1)], fill=(255, 255, 255))
    if label:
        f = font(12)
        tw = draw.textlength(label, font=f)
        draw.text((x + (w - tw) / 2, y + h / 2 - 9), label, font=f, fill=(0, 0, 0))


def wrap(draw, s, f, width):
    lines, cur = [], ""
    for ch in s:
        if draw.textlength(cur + ch, font=f) > width:
            lines.append(cur)
            cur = ch
        else:
            cur += ch
    return lines + [cur]


def paste(canvas, path, x, y, clip=None):
    img = Image.open(path).convert("RGBA")
    if clip:
        img = img.crop((0, 0, min(clip[0], img.width), min(clip[1], img.height)))
    canvas.alpha_composite(img, (x, y))


def mocks(pics, docs, lit=False):
    os.makedirs(docs, exist_ok=True)
    J = lambda n: os.path.join(pics, n)  # noqa: E731
    bg = Image.open(J("background.jpg")).convert("RGBA").crop((0, 0, 640, 479))

    title = bg.copy()
    if lit:
        paste(title, J("start-lit.gif"), 144, 248)
    else:
        paste(title, J("start.gif"), 142, 256)
    paste(title, J("quit.gif"), 224, 384)
    title.convert("RGB").save(os.path.join(docs, "mock-title-lit.png" if lit else "mock-title.png"))
    if lit:
        return

    def game(pic, mine, theirs, line, t_lives, p_lives, name):
        g = bg.copy()
        d = ImageDraw.Draw(g)
        d.rectangle([8, 8, 8 + 336, 8 + 464], fill=(224, 224, 224))
        paste(g, J(pic), 10, 10, clip=(333, 461))
        sunken(d, 8, 8, 337, 465)
        px, py = 345, 6
        d.rectangle([px, py, px + 288, py + 393], fill=GREEN)
        d.rectangle([px + 1, py + 8, px + 287, py + 392], outline=(200, 220, 200))
        cap = "ゲームインターフェイス部分"
        f12 = font(12)
        tw = d.textlength(cap, font=f12)
        d.rectangle([px + 8, py, px + 12 + tw, py + 15], fill=GREEN)
        d.text((px + 10, py - 2), cap, font=f12, fill=(0, 0, 0))
        for bx, by, lives in ((104, 16, t_lives), (104, 240, p_lives)):
            d.rectangle([px + bx, py + by, px + bx + 168, py + by + 24],
                        fill=(0, 0, 0) if by == 16 else BUTTON_FACE, outline=(0, 0, 0))
            if lives:
                d.rectangle([px + bx, py + by, px + bx + round(169 / 5 * lives) - 1, py + by + 24],
                            fill=(0, 0, 255), outline=(0, 0, 0))
        d.text((px + 8, py + 246), "プレイヤーライフ", font=f12, fill=(0, 0, 0))
        if theirs:
            paste(g, J(theirs), px + 17, py + 50, clip=(111, 112))
        if mine:
            paste(g, J(mine), px + 157, py + 128, clip=(111, 108))
        for bx, b in ((16, "button-gu.gif"), (104, "button-ty.gif"), (192, "button-pa.gif")):
            push_button(d, px + bx, py + 272, 81, 81)
            im = Image.open(J(b)).convert("RGBA")
            g.alpha_composite(im, (px + bx + (81 - im.width) // 2,
                                   py + 272 + (81 - im.height) // 2))
        push_button(d, 439, 368, 194, 33, "メッセージ送りボタン")
        d.rectangle([344, 400, 344 + 288, 400 + 72], fill=(0, 0, 0))
        fb = font(19, bold=True)
        for i, ln in enumerate(wrap(d, line, fb, 285)):
            d.text((346, 400 + i * 24), ln, font=fb, fill=(255, 255, 255))
        g.convert("RGB").save(os.path.join(docs, name))

    game("pic1.jpg", "hand-pa.gif", "hand-gu-teki.gif",
         "あなたが勝ったら次の娘に交代するよ。いっくよ～▼", 5, 5, "mock-game.png")
    return game


def more_mocks(pics, folder):
    """Extra mocks for a closer look (not committed): every opponent, the ending, the lit title."""
    mocks(pics, folder, lit=True)
    game = mocks(pics, folder)
    scenes = [
        ("pic1.jpg", "hand-gu.gif", "hand-tyo-teki.gif", "あなたの勝ち。▼", 4, 5),
        ("pic2.jpg", "hand-tyo.gif", "hand-pa-teki.gif", "あなたに勝てるかしらぁ？▼", 4, 5),
        ("pic3.jpg", "hand-pa.gif", "hand-pa-teki.gif", "次は私たちが相手するわよ！▼", 3, 4),
        ("pic4.jpg", "hand-tyo.gif", "hand-gu-teki.gif", "うふふ、私に勝てると思ってるの？？▼", 2, 3),
        ("pic5.jpg", "hand-gu.gif", "hand-pa-teki.gif", "ゼッタイに負けないんだから。▼", 1, 2),
        ("pic6.gif", None, None, "えいっ！▼", 0, 2),
    ]
    for i, (pic, mine, theirs, line, t, p) in enumerate(scenes, 1):
        game(pic, mine, theirs, line, t, p, f"mock-game-{i}.png")


def contact_sheet(pics, docs, names):
    """Every 1x picture on a checkerboard (which shows transparency), big ones first."""
    f = font(13)
    tiles = []
    for n in names:
        if "@2x" in n or n.endswith(".ico"):
            continue
        tiles.append((n, Image.open(os.path.join(pics, n)).convert("RGBA")))
    tiles.sort(key=lambda t: (-t[1].height, t[0]))
    width, gap = 1400, 18
    x = y = gap
    row_h = 0
    spots = []
    for n, img in tiles:
        cell_w = max(img.width, 150)
        if x + cell_w > width - gap:
            x, y, row_h = gap, y + row_h + 34, 0
        spots.append((n, img, x, y))
        x += cell_w + gap
        row_h = max(row_h, img.height)
    sheet = Image.new("RGBA", (width, y + row_h + 40), (255, 255, 255, 255))
    d = ImageDraw.Draw(sheet)
    for n, img, x, y in spots:
        for cy in range(0, img.height, 8):
            for cx in range(0, img.width, 8):
                c = (205, 205, 205) if (cx // 8 + cy // 8) % 2 else (245, 245, 245)
                d.rectangle([x + cx, y + cy, x + min(cx + 7, img.width - 1),
                             y + min(cy + 7, img.height - 1)], fill=c)
        sheet.alpha_composite(img, (x, y))
        d.text((x, y + img.height + 3), n, font=f, fill=(0, 0, 0))
        d.text((x, y + img.height + 17), f"{img.width}×{img.height}", font=f, fill=(90, 90, 90))
    sheet.convert("RGB").save(os.path.join(docs, "contact-sheet.png"), optimize=True)


def require_fonts():
    """Without its fonts, rsvg would quietly letter the pictures in some other face."""
    for family in (P.FONT_POP, P.FONT_ROUND):
        found = subprocess.run(["fc-list", family], capture_output=True, text=True).stdout
        if not found.strip():
            sys.exit(f"font '{family}' is not installed (tools/make-assets installs it)")


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--out", required=True, help="folder for the game's pictures")
    ap.add_argument("--docs", required=True, help="folder for the mocks and the contact sheet")
    ap.add_argument("--web", metavar="FOLDER", required=True,
                    help="folder for the web page's WebP pictures")
    ap.add_argument("--web-only", action="store_true",
                    help="write only the web page's icons and WebP pictures (from the committed ones)")
    ap.add_argument("--more-mocks", metavar="FOLDER",
                    help="also write a mock of every game scene there (for a closer look)")
    args = ap.parse_args()
    if args.web_only:
        with tempfile.TemporaryDirectory() as tmp:
            web_icons(args.web, Renderer(tmp))
        print(len(web_pictures(args.out, args.web)), "web pictures written to", args.web)
        return
    require_fonts()
    with tempfile.TemporaryDirectory() as tmp:
        names = build(args.out, Renderer(tmp))
        web_icons(args.web, Renderer(tmp))
    mocks(args.out, args.docs)
    contact_sheet(args.out, args.docs, sorted(names))
    web_pictures(args.out, args.web)
    if args.more_mocks:
        more_mocks(args.out, args.more_mocks)
    print(f"{len(names)} pictures written to {args.out}")


if __name__ == "__main__":
    main()
