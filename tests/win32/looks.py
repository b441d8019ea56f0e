#!/usr/bin/python3
"""How the Windows edition looks under Wine, as a player would judge it: at 100, 125, 150, 175 and
200 % (the prefix's LogPixels 96 to 192) the window and its elements scale together and the
pictures are the @2x ones above 100 % (compared with the picture files themselves); the message
line is drawn in a Japanese family, never as empty boxes, in a Japanese and in an English locale;
and with no Japanese font at all the program says so once, in both languages, before the game.
Screenshots of every case are kept in the work folder."""
import os
import sys
import time

from PIL import Image, ImageChops, ImageStat

sys.dont_write_bytecode = True  # no cache files in the source tree
from failures import check  # noqa: E402
from winesession import Session, run_checks, session_arguments  # noqa: E402

SCALES = [96, 120, 144, 168, 192]
# メッセージ送りボタン at 100 %: left, top, right, bottom in pixels (6585, 5520, 2910 x 495 twips).
MESSAGE_BUTTON = (439, 368, 633, 401)
# The first opponent's picture, 379 x 557 at 100 %; its box shows the top-left 333 x 461 of it
# inside a 2-pixel edge.
PICTURE = "pic1"


def scaled(value, dpi):
    return (value * dpi + 48) // 96  # MulDiv rounds half away from zero


def glyph_shapes(image):
    """The distinct shapes of the white glyphs on the black message line, split at empty columns."""
    grey = image.convert("L").point(lambda v: 255 if v > 128 else 0)
    width, height = grey.size
    columns = [any(grey.getpixel((x, y)) for y in range(height)) for x in range(width)]
    shapes, start = [], None
    for x, inked in enumerate(columns + [False]):
        if inked and start is None:
            start = x
        elif not inked and start is not None:
            shapes.append(grey.crop((start, 0, x, height)).tobytes())
            start = None
    return len(shapes), len(set(shapes))


def difference(a, b):
    return sum(ImageStat.Stat(ImageChops.difference(a, b)).mean) / 3


def check_scale(session, program, pictures, dpi, shots, tag):
    game = session.start(program)
    look = session.wait_look(lambda l: l.get("found") and l["visible"], f"the window at {dpi} dpi",
                             30)
    time.sleep(0.5)  # the window manager has framed it by now
    look = session.look()
    check(look["dpi"] == dpi, f"the window runs at {look['dpi']} dpi, not {dpi}")
    width, height = look["client"][2:]
    check((width, height) == (scaled(640, dpi), scaled(479, dpi)),
          f"at {dpi} dpi the client area is {width}x{height},"
          f" not {scaled(640, dpi)}x{scaled(479, dpi)}")
    session.settled_shot(os.path.join(shots, f"{tag}-title.png"), look["client"])
    session.focus_game()
    session.key("Return")
    look = session.wait_look(lambda l: l["elements"]["lblMsg"]["visible"],
                             f"the game screen at {dpi} dpi", 15)
    x0, y0 = look["client"][:2]
    left, top, right, bottom = (scaled(v, dpi) for v in MESSAGE_BUTTON)
    seen = look["elements"]["comMsg"]["rect"]
    check(seen == [x0 + left, y0 + top, right - left, bottom - top],
          f"at {dpi} dpi メッセージ送りボタン is at {seen},"
          f" not {[x0 + left, y0 + top, right - left, bottom - top]}")
    shot = session.settled_shot(os.path.join(shots, f"{tag}-game.png"), look["client"])

    # The picture inside its box, against the picture files: the @2x one above 100 %, one to one at
    # 200 %.
    px, py, pw, ph = look["elements"][PICTURE]["rect"]
    seen_picture = shot.crop((px - x0, py - y0, px - x0 + pw, py - y0 + ph))
    full = (scaled(379, dpi), scaled(557, dpi))
    dense = pictures[PICTURE + "@2x"].resize(full, Image.BOX).crop((0, 0, pw, ph))
    plain = pictures[PICTURE].resize(full, Image.BICUBIC).crop((0, 0, pw, ph))
    to_dense, to_plain = difference(seen_picture, dense), difference(seen_picture, plain)
    if dpi == 96:
        check(to_plain < 3,
              f"at 96 dpi the picture differs from {PICTURE}.jpg by {to_plain:.1f} on average")
    else:
        check(to_dense < 3 and to_dense < to_plain * 0.75,
              f"at {dpi} dpi the picture is not drawn from {PICTURE}@2x.jpg:"
              f" it differs from it by {to_dense:.1f}, "
              f"from {PICTURE}.jpg enlarged by {to_plain:.1f}")

    # The message line: many different glyphs, not empty boxes.
    lx, ly, lw, lh = look["elements"]["lblMsg"]["rect"]
    glyphs, distinct = glyph_shapes(shot.crop((lx - x0, ly - y0,
                                               lx - x0 + lw, ly - y0 + scaled(24, dpi))))
    check(glyphs >= 5 and distinct >= 5,
          f"at {dpi} dpi the message line shows {glyphs} glyphs of {distinct} shapes:"
          " empty boxes or no text")
    session.request("close")
    session.wait_box("the closing message", 15)
    session.key("Return")
    session.wait_exit(game, f"closing at {dpi} dpi")
    print(f"{tag}: client {width}x{height}, pictures off by {to_dense:.1f} from @2x"
          f" and {to_plain:.1f} from 1x, "
          f"message line {glyphs} glyphs of {distinct} shapes")


def check_no_font(session, program, shots):
    """With no Japanese family the program says so once before the game, in Japanese and English."""
    game = session.start(program)
    look = session.wait_box("the missing-font message", 30)
    check(not look["found"], "the game window came before the missing-font message")
    text = " ".join(look["boxes"][0]["texts"])
    check("日本語のフォントが見つかりません" in text and "Japanese Supplemental Fonts" in text,
          f"the missing-font message says {text!r}")
    session.shot(os.path.join(shots, "no-font-message.png"))
    session.key("Return")
    look = session.wait_look(lambda l: l.get("found") and l["visible"] and not l["boxes"],
                             "the game after it", 30)
    session.request("close")
    session.wait_box("the closing message", 15)
    session.key("Return")
    session.wait_exit(game, "closing without a Japanese font")
    print("no Japanese font: one message in Japanese and English before the game, then the game")


def main():
    args = session_arguments("--game", "--pictures")
    shots = os.path.join(args.work, "shots")
    os.makedirs(shots, exist_ok=True)
    pictures = {name: Image.open(os.path.join(args.pictures, name + ".jpg")).convert("RGB")
                for name in (PICTURE, PICTURE + "@2x")}
    cases = [("ja_JP.UTF-8", SCALES), ("en_US.UTF-8", [96, 192])]
    for lang, scales in cases:
        for dpi in scales:
            # A prefix of its own for each: Wine takes the dpi when the prefix's first program
            # starts.
            session = Session(args.wine_run, args.prefix, os.path.join(args.work, "session"),
                              args.probe, lang=lang, log_pixels=dpi, screen="1600x1200")
            tag = f"{lang.split('.')[0]}-{dpi}"
            if run_checks(tag, session,
                          lambda s: check_scale(s, args.game, pictures, dpi, shots, tag)):
                return 1
    session = Session(args.wine_run, args.prefix, os.path.join(args.work, "session"), args.probe,
                      lang="en_US.UTF-8", no_fonts=True)
    return run_checks("no Japanese font", session, lambda s: check_no_font(s, args.game, shots))


if __name__ == "__main__":
    sys.exit(main())
