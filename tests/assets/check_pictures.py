"""Checks the committed pictures: format, pixel size, @2x twins, icons, transparency, WebP
copies."""

import os
import struct
import sys

from PIL import Image, ImageChops, ImageStat

# name: (format, width, height, kind)
#   kind "opaque": no transparent pixels at all
#   kind "cutout": GIF whose four corners are transparent and whose middle is not
PICTURES = {
    "background.jpg": ("JPEG", 838, 680, "opaque"),
    "pic1.jpg": ("JPEG", 379, 557, "opaque"),
    "pic2.jpg": ("JPEG", 371, 545, "opaque"),
    "pic3.jpg": ("JPEG", 391, 504, "opaque"),
    "pic4.jpg": ("JPEG", 402, 504, "opaque"),
    "pic5.jpg": ("JPEG", 374, 502, "opaque"),
    "pic6.gif": ("GIF", 389, 502, "opaque"),
    "hand-gu.gif": ("GIF", 85, 94, "cutout"),
    "hand-tyo.gif": ("GIF", 81, 111, "cutout"),
    "hand-pa.gif": ("GIF", 110, 112, "cutout"),
    "hand-gu-teki.gif": ("GIF", 85, 94, "cutout"),
    "hand-tyo-teki.gif": ("GIF", 81, 111, "cutout"),
    "hand-pa-teki.gif": ("GIF", 110, 112, "cutout"),
    "button-gu.gif": ("GIF", 75, 75, "cutout"),
    "button-ty.gif": ("GIF", 68, 68, "cutout"),
    "button-pa.gif": ("GIF", 68, 68, "cutout"),
    "start.gif": ("GIF", 355, 84, "cutout"),
    "start-lit.gif": ("GIF", 355, 92, "cutout"),
    "quit.gif": ("GIF", 182, 88, "cutout"),
    "quit-lit.gif": ("GIF", 182, 96, "cutout"),
}
ICON_PNGS = {"icon-16.png": 16, "icon-32.png": 32, "icon-48.png": 48, "icon-256.png": 256}
WEB_ICON_PNGS = {"icon-192.png": 192, "icon-512.png": 512}
# A home screen may cut this one to any shape that keeps the middle circle of 80 % of its side.
MASKABLE = ("icon-maskable-512.png", 512)
# The web page's WebP copies: a GIF's the same pixels, a photograph's this close on average
# (of 255).
WEBP_PHOTO_MEAN_DIFFERENCE = 3.0
ICON = "icon.ico"
ICON_SIZES = [32, 16]

# Pairs that must not look alike: (normal, other, what the difference means).
MUST_DIFFER = [
    ("hand-gu.gif", "hand-gu-teki.gif", "opponent's rock looks like the player's"),
    ("hand-tyo.gif", "hand-tyo-teki.gif", "opponent's scissors look like the player's"),
    ("hand-pa.gif", "hand-pa-teki.gif", "opponent's paper looks like the player's"),
]
# Highlighted title buttons must be brighter than the normal ones.
LIT = [("start.gif", "start-lit.gif"), ("quit.gif", "quit-lit.gif")]


def twin(name):
    stem, ext = os.path.splitext(name)
    return f"{stem}@2x{ext}"


def load(folder, name):
    img = Image.open(os.path.join(folder, name))
    img.load()
    return img


def alpha_of(img):
    return img.convert("RGBA").getchannel("A")


def check_picture(folder, name, wanted, scale):
    fmt, w, h, kind = wanted
    img = load(folder, name)
    if img.format != fmt:
        return f"format {img.format}, want {fmt}"
    want = (w * scale, h * scale)
    if img.size != want:
        return f"size {img.size[0]}x{img.size[1]}, want {want[0]}x{want[1]}"
    a = alpha_of(img)
    W, H = img.size
    if kind == "opaque":
        if a.getextrema()[0] < 255:
            return "has transparent pixels"
    elif kind == "cutout":
        if "transparency" not in img.info:
            return "GIF has no transparent colour"
        for x, y in ((0, 0), (W - 1, 0), (0, H - 1), (W - 1, H - 1)):
            if a.getpixel((x, y)) != 0:
                return f"corner ({x},{y}) is not transparent"
        if a.getpixel((W // 2, H // 2)) != 255:
            return "middle is transparent: the picture is empty"
        covered = sum(1 for v in a.getdata() if v) / (W * H)
        if covered < 0.2:
            return f"only {covered:.0%} of the picture is drawn"
    return None


def check_same_picture(folder, name):
    """The @2x twin shows the same picture: shrunk to 1x it matches closely."""
    one = load(folder, name).convert("RGBA")
    two = load(folder, twin(name)).convert("RGBA").resize(one.size, Image.LANCZOS)
    bg = Image.new("RGBA", one.size, (0, 128, 0, 255))
    diff = ImageChops.difference(Image.alpha_composite(bg, one).convert("RGB"),
                                 Image.alpha_composite(bg, two).convert("RGB"))
    mean = sum(ImageStat.Stat(diff).mean) / 3
    if mean > 12:
        return f"@2x differs from 1x by {mean:.1f} on average"
    return None


def check_icon_png(folder, name, size):
    img = load(folder, name)
    if img.format != "PNG":
        return f"format {img.format}, want PNG"
    if img.size != (size, size):
        return f"size {img.size}, want {size}x{size}"
    a = alpha_of(img)
    if a.getpixel((0, 0)) != 0:
        return "corner is not transparent"
    return None


def check_maskable(folder, name, size):
    img = load(folder, name).convert("RGBA")
    if img.size != (size, size):
        return f"size {img.size}, want {size}x{size}"
    corner = img.getpixel((0, 0))
    if corner[3] != 255:
        return "corner is transparent: a mask would show the home screen through"
    # Everything outside the kept circle is the plain background, so no mask cuts the drawing.
    centre, keep = (size - 1) / 2, 0.4 * size
    for y in range(0, size, 4):
        for x in range(0, size, 4):
            if (x - centre) ** 2 + (y - centre) ** 2 > keep ** 2 and img.getpixel((x, y)) != corner:
                return f"drawn at ({x},{y}), outside the middle 80 %"
    return None


def check_webp(folder, web, name):
    """The web's copy of a picture: WebP, the same size, the same look."""
    stem, ext = os.path.splitext(name)
    original = load(folder, name)
    copy = load(web, stem + ".webp")
    if copy.format != "WEBP":
        return f"format {copy.format}, want WEBP"
    if copy.size != original.size:
        return f"size {copy.size}, want {original.size}"
    if ext == ".gif":
        if ImageChops.difference(copy.convert("RGBA"), original.convert("RGBA")).getbbox():
            return "differs from the GIF"
        return None
    diff = ImageChops.difference(copy.convert("RGB"), original.convert("RGB"))
    mean = sum(ImageStat.Stat(diff).mean) / 3
    if mean > WEBP_PHOTO_MEAN_DIFFERENCE:
        return f"differs from the JPEG by {mean:.1f} on average"
    return None


def check_web_strays(folder, web):
    names = set(PICTURES) | {twin(n) for n in PICTURES}
    known = {os.path.splitext(n)[0] + ".webp" for n in names} | set(WEB_ICON_PNGS) | {MASKABLE[0]}
    strays = sorted(set(os.listdir(web)) - known)
    return f"unexpected files: {', '.join(strays)}" if strays else None


def check_icon(folder):
    with open(os.path.join(folder, ICON), "rb") as f:
        data = f.read()
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if reserved != 0 or kind != 1:
        return "not an icon file"
    sizes = []
    for i in range(count):
        w, h, colours, _, planes, bits, length, offset = struct.unpack_from("<BBBBHHII", data,
                                                                           6 + 16 * i)
        w, h = w or 256, h or 256
        hdr = struct.unpack_from("<IiiHH", data, offset)
        if hdr[0] != 40:
            return f"{w}x{h} image is not a bitmap"
        if hdr[4] != 4:
            return f"{w}x{h} image has {hdr[4]} bits per pixel, want 4 (16 colours)"
        if (hdr[1], hdr[2]) != (w, 2 * h):
            return f"{w}x{h} image header says {hdr[1]}x{hdr[2] // 2}"
        sizes.append(w)
    if sorted(sizes) != sorted(ICON_SIZES):
        return f"icon sizes {sizes}, want {ICON_SIZES}"
    ico = Image.open(os.path.join(folder, ICON))
    for s in ICON_SIZES:
        img = ico.ico.getimage((s, s)).convert("RGBA")
        opaque = [p[:3] for p in img.getdata() if p[3]]
        if len(set(opaque)) > 16:
            return f"{s}x{s} image uses {len(set(opaque))} colours"
        if len(opaque) < s * s // 4:
            return f"{s}x{s} image is mostly empty"
    return None


def check_differ(folder, a, b, why):
    x = load(folder, a).convert("RGB")
    y = load(folder, b).convert("RGB")
    mean = sum(ImageStat.Stat(ImageChops.difference(x, y)).mean) / 3
    return why if mean < 10 else None


def brightness(img):
    rgba = img.convert("RGBA")
    vals = [0.299 * r + 0.587 * g + 0.114 * b for r, g, b, a in rgba.getdata() if a]
    return sum(vals) / len(vals)


def check_lit(folder, normal, lit):
    n, l = brightness(load(folder, normal)), brightness(load(folder, lit))
    if l < n + 10:
        return f"{lit} (brightness {l:.0f}) is not clearly brighter than {normal} ({n:.0f})"
    return None


def check_no_strays(folder):
    known = set(PICTURES) | {twin(n) for n in PICTURES} | set(ICON_PNGS) | {ICON}
    strays = sorted(set(os.listdir(folder)) - known)
    return f"unexpected files: {', '.join(strays)}" if strays else None


def cases(folder, web):
    for name, wanted in PICTURES.items():
        yield name, lambda n=name, s=wanted: check_picture(folder, n, s, 1)
        yield twin(name), lambda n=name, s=wanted: check_picture(folder, twin(n), s, 2)
        yield f"{twin(name)} matches", lambda n=name: check_same_picture(folder, n)
    for name, size in ICON_PNGS.items():
        yield name, lambda n=name, s=size: check_icon_png(folder, n, s)
    yield ICON, lambda: check_icon(folder)
    for name, size in WEB_ICON_PNGS.items():
        yield name, lambda n=name, s=size: check_icon_png(web, n, s)
    yield MASKABLE[0], lambda: check_maskable(web, *MASKABLE)
    for name in list(PICTURES) + [twin(n) for n in PICTURES]:
        yield f"{name} for the web", lambda n=name: check_webp(folder, web, n)
    yield "no stray web pictures", lambda: check_web_strays(folder, web)
    for a, b, why in MUST_DIFFER:
        yield f"{b} differs", lambda a=a, b=b, w=why: check_differ(folder, a, b, w)
    for normal, lit in LIT:
        yield f"{lit} is lit", lambda n=normal, l=lit: check_lit(folder, n, l)
    yield "no stray files", lambda: check_no_strays(folder)


def main(argv):
    if len(argv) != 3:
        print(f"usage: {argv[0]} PICTURE-FOLDER WEB-PICTURE-FOLDER", file=sys.stderr)
        return 2
    folder, web = argv[1], argv[2]
    passed = failed = 0
    for name, check in cases(folder, web):
        try:
            problem = check()
        except Exception as e:  # a missing or undecodable file is a failure, not a crash
            problem = f"{type(e).__name__}: {e}"
        if problem:
            failed += 1
            print(f"FAIL {name}: {problem}")
        else:
            passed += 1
            print(f"ok   {name}")
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
