#!/usr/bin/python3
"""Plays the scenario table (tests/conformance) through the Windows edition's real window under
Wine on Xvfb: X pointer and key events for the player's hand, the probe for what a screen reader
reads, and the screen's pixels for the title pictures, which the window draws rather than holding
as windows of their own."""
import os
import shutil
import sys
import time

from PIL import Image, ImageChops, ImageDraw

sys.dont_write_bytecode = True  # no cache files in the source tree
import scenario_table as table  # noqa: E402
from failures import Failure, check  # noqa: E402
from winesession import Session, session_arguments  # noqa: E402

CLOSING_TEXT = "終了します"
# Where the pointer waits before each scenario: off the window, centred on the 1024 x 768 screen.
OFF_THE_WINDOW = (1015, 760)
# How long a held key stays down: long enough for the X server's repeats to come.
HOLD_SECONDS = 0.6

# The title pictures at 100 %: name -> (left, top, picture file), drawn on the window's background.
TITLE_PICTURES = {
    "Image1": (142, 256, "start.gif"),
    "Image2": (144, 248, "start-lit.gif"),
    "Image3": (224, 384, "quit.gif"),
    "Image4": (228, 376, "quit-lit.gif"),
}
# Each pair lies apart from the other and is told alone; of a pair, the first lies on top.
TITLE_PAIRS = (("Image1", "Image2"), ("Image3", "Image4"))
# A pixel tells two states apart when a channel differs by more than this: JPEG decoders differ
# by a few.
TELLING = 48
# A pair is seen when this share of its telling pixels is not under a window, and told when at
# most this share of what is seen disagrees with the best state.
SEEN_SHARE = 0.25
WRONG_SHARE = 0.05


def over(threshold):
    """The pixels where two RGB pictures differ by more than `threshold` in any channel, as a
    0/255 mask."""
    def mask(a, b):
        channels = ImageChops.difference(a, b).split()
        widest = ImageChops.lighter(ImageChops.lighter(channels[0], channels[1]), channels[2])
        return widest.point(lambda v: 255 if v > threshold else 0)
    return mask


differs = over(TELLING)


def count(mask):
    return mask.histogram()[255]


class TitleReader:
    """Which title pictures show, told from the client area's pixels: each pair's area against
    every way the rules let it look (neither, either, both), composed from the picture files on
    the background, over the pixels no window covers."""

    def __init__(self, pictures):
        background = Image.open(os.path.join(pictures, "background.jpg")).convert("RGB")
        self.pairs = []
        for pair in TITLE_PAIRS:
            sprites = {}
            for name in pair:
                left, top, file = TITLE_PICTURES[name]
                sprite = Image.open(os.path.join(pictures, file)).convert("RGBA")
                sprites[name] = (left, top, sprite)
            places = sprites.values()
            area = (min(s[0] for s in places), min(s[1] for s in places),
                    max(s[0] + s[2].width for s in places), max(s[1] + s[2].height for s in places))
            states = {}
            for shown in ((), (pair[0],), (pair[1],), pair):
                composed = background.copy()
                for name in reversed(pair):  # bottom first
                    if name in shown:
                        left, top, sprite = sprites[name]
                        composed.paste(sprite, (left, top), sprite)
                states[shown] = composed.crop(area)
            telling = Image.new("L", states[()].size, 0)
            looks = list(states.values())
            for i, a in enumerate(looks):
                for b in looks[i + 1:]:
                    telling = ImageChops.lighter(telling, differs(a, b))
            self.pairs.append((pair, area, states, telling))

    def read(self, shot, covers):
        """The title pictures shown in `shot` (the client area at 100 %), `covers` the client
        rectangles (left, top, right, bottom) of windows over it. A pair hidden under windows reads
        as 'covered: ...', one that looks like no state of the rules as 'unrecognised: ...' with
        its closest state."""
        shown = []
        for pair, area, states, telling in self.pairs:
            open_area = Image.new("L", telling.size, 255)
            draw = ImageDraw.Draw(open_area)
            for left, top, right, bottom in covers:
                draw.rectangle((left - area[0], top - area[1],
                                right - area[0] - 1, bottom - area[1] - 1), fill=0)
            seen = ImageChops.multiply(telling, open_area)
            if count(seen) < SEEN_SHARE * count(telling):
                shown.append(f"covered: {'/'.join(pair)}")
                continue
            region = shot.crop(area)
            wrong = {state: count(ImageChops.multiply(differs(region, look), seen))
                     for state, look in states.items()}
            best = min(wrong, key=wrong.get)
            if wrong[best] > WRONG_SHARE * count(seen):
                shown.append(f"unrecognised: {'/'.join(pair)} (closest {list(best)}, "
                             f"{wrong[best]} of {count(seen)} pixels differ)")
                continue
            shown.extend(best)
        return shown


class WindowsDriver(table.Driver):
    """The table's steps as X events on the Wine session's screen; its looks from the probe and
    the screen."""

    def __init__(self, session, program, pictures, shots):
        self.session = session
        self.program = program
        self.titles = TitleReader(pictures)
        self.shots = shots
        self.process = None
        self.client = None
        self.last = {}
        self.scenarios = 0

    def start(self):
        self.session.move(OFF_THE_WINDOW)
        self.process = self.session.start(self.program)
        look = self.session.wait_look(lambda l: l.get("found") and l["visible"],
                                      "the game window", 30)
        self.client = look["client"]
        check(look["dpi"] == 96, f"the window runs at {look['dpi']} dpi, not 96")
        self.session.focus_game()

    def stop(self):
        """Keeps the screen as the scenario left it (NN-end.png in the shots folder), then ends the
        program if it still runs."""
        process, self.process = self.process, None
        if process is None:
            return
        self.scenarios += 1
        self.session.shot(os.path.join(self.shots, f"{self.scenarios:02d}-end.png"))
        if process.poll() is not None:
            return
        try:
            # As a player ends it: the window's close, its closing message, Return.
            if not self.session.look().get("boxes"):
                self.session.request("close")
            self.session.wait_box("the closing message to end the scenario", 10)
            self.session.key("Return")
            self.session.wait_exit(process, "the scenario's end", 20)
        except Failure:
            if process.poll() is None:
                process.kill()
                process.wait(10)

    def screen_point(self, point):
        return self.client[0] + point[0], self.client[1] + point[1]

    def move(self, point):
        self.session.move(self.screen_point(point))

    def rest(self):
        answer = self.probe("rest")
        check(answer.get("rested"),
              f"the probe could not send a move to the resting cursor: {answer}")
        print(f"rest: WM_MOUSEMOVE to {answer['window']} ({answer['class']}) at {answer['at']}")

    def click(self):
        self.session.xdotool("click", 1)

    def ready_for_keys(self):
        """A message that is up holds the keyboard before a key is pressed (X gives it the focus
        a moment after Windows makes it the foreground window)."""
        if self.session.look().get("boxes"):
            self.session.wait_box("the message to hold the keyboard", 10)

    def key(self, name):
        self.ready_for_keys()
        self.session.key(name)

    def hold(self, name):
        self.ready_for_keys()
        self.session.xdotool("keydown", name)
        time.sleep(HOLD_SECONDS)
        self.session.xdotool("keyup", name)

    def probe(self, request):
        """The probe's answer to one request, the probe started first if it is not running."""
        running = self.session.probe_process and self.session.probe_process.poll() is None
        if not running:
            self.session.look()
        return self.session.request(request)

    def look(self):
        self.probe("settle")  # a window halfway through one message is not looked at
        look = self.probe("look")
        if not look.get("found"):
            status = self.process.poll()
            if status is not None:
                check(status == 0, f"the program ended with status {status}")
            self.last = {"line": None, "shown": set(), "enabled": set(), "title": [],
                         "closing": self.closing(look), "ended": status is not None}
            return self.last
        elements = look["elements"]
        shown = {name for name, e in elements.items() if e["visible"]}
        self.last = {
            "line": elements["lblMsg"]["text"] if "lblMsg" in shown else None,
            "shown": shown,
            "enabled": {name for name in shown if elements[name]["enabled"]},
            "title": self.title(look, shown),
            "closing": self.closing(look),
            "ended": False,
        }
        return self.last

    @staticmethod
    def closing(look):
        return any(CLOSING_TEXT in box["texts"] for box in look.get("boxes", []))

    def title(self, look, shown):
        if not look["visible"]:
            return []  # a window on its way out: nothing of it shows
        x0, y0, width, height = look["client"]
        if (width, height) != (640, 479):
            return [f"unreadable: the client area is {width} x {height}"]
        covers = []
        for name in shown:
            left, top, width, height = look["elements"][name]["frame"]
            covers.append((left - x0, top - y0, left - x0 + width, top - y0 + height))
        for box in look.get("boxes", []):
            left, top, width, height = box["rect"]
            covers.append((left - x0, top - y0, left - x0 + width, top - y0 + height))
        return self.titles.read(self.session.shot(None, look["client"]), covers)


def main():
    args = session_arguments("--game", "--pictures")
    session = Session(args.wine_run, args.prefix, os.path.join(args.work, "session"), args.probe)
    shots = os.path.join(args.work, "shots")
    shutil.rmtree(shots, ignore_errors=True)
    os.makedirs(shots)
    driver = WindowsDriver(session, args.game, args.pictures, shots)
    try:
        ran = table.play(driver, "windows")
        print(f"conformance: windows: {ran} scenarios passed")
        return 0
    except (table.ConformanceFailure, Failure) as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        if driver.last:
            seen = ", ".join(f"{column} {sorted(value) if isinstance(value, set) else value!r}"
                             for column, value in driver.last.items())
            print(f"last seen: {seen}", file=sys.stderr)
        print(f"the screen as the scenario left it: {shots}/{driver.scenarios:02d}-end.png",
              file=sys.stderr)
        return 1
    finally:
        driver.stop()  # after a failure in a driver's own step, which the table did not end
        session.close()


if __name__ == "__main__":
    sys.exit(main())
