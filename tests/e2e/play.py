#!/usr/bin/python3
"""Plays the real game under Xvfb with xdotool: two whole games, quit through the closing message,
then a second run that closes the window mid-game. Checks the screen at key pixels. Every wait is
bounded: a game that stalls fails within a minute, naming where it stood."""
import argparse
import io
import os
import subprocess
import sys
import time

from PIL import Image

sys.dont_write_bytecode = True  # no cache files in the source tree
from failures import Failure, check  # noqa: E402
from xserver import start_xvfb  # noqa: E402

GREEN = (0, 128, 0)
BLACK = (0, 0, 0)

# Points in window pixels.
PANEL_BARE = (405, 206)        # bare panel between the two bars
MESSAGE_BG = (620, 465)        # bottom-right of the message line
MESSAGE_BUTTON = (536, 384)
ROCK_BUTTON = (401, 318)
START = (320, 298)
QUIT = (315, 428)
BACKGROUND = (20, 20)
OPPONENT_HAND_BOX = (362, 56, 473, 168)
START_AREA = (150, 262, 490, 335)
# The screen without the buttons (their look follows the pointer): what a click must change.
GAME_STATE_AREAS = ((0, 0, 640, 275), (0, 402, 640, 479))

SCREEN_SIZE = (1024, 768)
WINDOW_SIZE = (640, 479)
# A game by rock alone takes 20 to 40 message clicks, under one in 10^6 more than 65; a click and a
# look take about half a second. A game screen that stops changing fails after STALL_CLICKS clicks,
# within seconds; one that changes but never ends, after GAME_CLICKS message clicks (well under a
# minute), or after GAME_SECONDS on a very slow machine.
STALL_CLICKS = 6
GAME_CLICKS = 80
GAME_SECONDS = 120


class Screen:
    def __init__(self, shots):
        self.shots = shots
        os.makedirs(shots, exist_ok=True)
        self.xvfb, display = start_xvfb(Failure)
        self.env = dict(os.environ, DISPLAY=display)
        for name in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR"):
            self.env.pop(name, None)
        self.origin = (0, 0)

    def close(self):
        self.xvfb.terminate()
        self.xvfb.wait(10)

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *map(str, args)], env=self.env, check=True,
                              capture_output=True, text=True, timeout=30).stdout

    def windows(self):
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "ラピコ"],
                             env=self.env, capture_output=True, text=True, timeout=30).stdout
        return [w for w in out.split() if w]

    def wait_windows(self, count, timeout=20):
        deadline = time.time() + timeout
        while time.time() < deadline:
            found = self.windows()
            if len(found) >= count:
                return found
            time.sleep(0.05)
        raise Failure(f"expected {count} window(s), found {self.windows()}")

    def track(self, window):
        geometry = self.xdotool("getwindowgeometry", "--shell", window)
        values = dict(line.split("=") for line in geometry.split())
        self.origin = (int(values["X"]), int(values["Y"]))
        check((int(values["WIDTH"]), int(values["HEIGHT"])) == WINDOW_SIZE,
              f"window is {values['WIDTH']}x{values['HEIGHT']}, not 640x479")

    def check_centred(self):
        """Without a window manager the frame is the window: it must start in the screen's
        middle."""
        x, y = self.origin
        want_x = (SCREEN_SIZE[0] - WINDOW_SIZE[0]) // 2
        want_y = (SCREEN_SIZE[1] - WINDOW_SIZE[1]) // 2
        check(x == want_x and y in (want_y, want_y + 1),
              f"the window starts at {x},{y}, not centred on the "
              f"{SCREEN_SIZE[0]}x{SCREEN_SIZE[1]} screen ({want_x},{want_y})")

    def move(self, point):
        self.xdotool("mousemove", self.origin[0] + point[0], self.origin[1] + point[1])
        time.sleep(0.05)

    def click(self, point):
        self.move(point)
        self.xdotool("click", 1)
        time.sleep(0.1)

    def shot(self, name=None):
        png = subprocess.run(["/usr/bin/import", "-window", "root", "png:-"], env=self.env,
                             check=True, capture_output=True, timeout=30).stdout
        image = Image.open(io.BytesIO(png)).convert("RGB")
        x, y = self.origin
        image = image.crop((x, y, x + 640, y + 479))
        if name:
            image.save(os.path.join(self.shots, name + ".png"))
        return image


def near(a, b, tolerance=10):
    return all(abs(p - q) <= tolerance for p, q in zip(a, b))


def on_game_screen(image):
    return image.getpixel(PANEL_BARE) == GREEN and image.getpixel(MESSAGE_BG) == BLACK


def start_game(screen, background, name):
    screen.move(BACKGROUND)
    before = screen.shot()
    check(not on_game_screen(before), "not on the title screen")
    check(near(before.getpixel(PANEL_BARE), background.getpixel(PANEL_BARE)),
          "title background not drawn")
    screen.move(START)
    lit = screen.shot(name + "-hover")
    changed = sum(1 for x in range(START_AREA[0], START_AREA[2], 4)
                  for y in range(START_AREA[1], START_AREA[3], 4)
                  if lit.getpixel((x, y)) != before.getpixel((x, y)))
    check(changed > 100,
          f"start button did not light up under the pointer ({changed} pixels changed)")
    screen.click(START)
    game = screen.shot(name + "-start")
    check(on_game_screen(game), "start did not show the game screen")


def game_state(image):
    return b"".join(image.crop(area).tobytes() for area in GAME_STATE_AREAS)


def opponent_hand_shown(image):
    return any(pixel != GREEN for pixel in image.crop(OPPONENT_HAND_BOX).getdata())


def play_to_title(screen, background, name):
    """Clicks the message button, and rock, in turn until the title returns. Fails once the game
    screen stops changing for STALL_CLICKS clicks, or the game outlasts GAME_CLICKS or
    GAME_SECONDS."""
    throws_seen = 0
    clicks = 0
    unchanged = 0
    started = time.monotonic()
    state = game_state(screen.shot())

    def stalled(image, why):
        shot = name + "-stalled.png"
        image.save(os.path.join(screen.shots, shot))
        return Failure(f"{name} stalled: {why}, after {clicks} message clicks"
                       f" (throws seen: {throws_seen}) in {time.monotonic() - started:.0f} s;"
                       f" on the game screen: {on_game_screen(image)},"
                       f" opponent's hand shown: {opponent_hand_shown(image)};"
                       f" last screen in {shot}")

    while True:
        for button in (MESSAGE_BUTTON, ROCK_BUTTON):
            screen.click(button)
            image = screen.shot()
            if button == MESSAGE_BUTTON:
                clicks += 1
                if not on_game_screen(image):
                    image.save(os.path.join(screen.shots, name + "-back-on-title.png"))
                    check(near(image.getpixel(PANEL_BARE), background.getpixel(PANEL_BARE)),
                          "the game screen went but the title background is not there")
                    check(throws_seen > 0, "a game ended without a single throw shown")
                    return clicks
            now = game_state(image)
            if button == ROCK_BUTTON and now != state and opponent_hand_shown(image):
                throws_seen += 1
                if throws_seen == 1:
                    image.save(os.path.join(screen.shots, name + "-first-throw.png"))
            unchanged = unchanged + 1 if now == state else 0
            state = now
            if unchanged >= STALL_CLICKS:
                raise stalled(image, f"nothing on the game screen changed for {unchanged} clicks")
            if clicks >= GAME_CLICKS:
                raise stalled(image, "the game did not come back to the title within"
                                     f" {GAME_CLICKS} message clicks")
            if time.monotonic() - started > GAME_SECONDS:
                raise stalled(image, "the game did not come back to the title within"
                                     f" {GAME_SECONDS} s")


def dismiss_message(screen, game_window):
    windows = screen.wait_windows(2)
    boxes = [w for w in windows if w != game_window]
    check(len(boxes) == 1, f"expected one message box, found {boxes}")
    screen.shot("message-box-" + boxes[0])
    screen.xdotool("windowfocus", "--sync", boxes[0])
    screen.xdotool("key", "Return")
    return boxes[0]


def wait_exit(process, what):
    try:
        status = process.wait(15)
    except subprocess.TimeoutExpired:
        process.kill()
        raise Failure(f"the program did not end after {what}")
    check(status == 0, f"the program ended with status {status} after {what}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--wmclose", required=True)
    parser.add_argument("--background", required=True)
    parser.add_argument("--shots", required=True)
    args = parser.parse_args()
    background = Image.open(args.background).convert("RGB")

    screen = Screen(args.shots)
    failures = 0
    try:
        # Run 1: two whole games, then quit from the title screen.
        game = subprocess.Popen([args.game], env=screen.env)
        try:
            window = screen.wait_windows(1)[0]
            screen.track(window)
            screen.check_centred()
            print(f"window centred at {screen.origin[0]},{screen.origin[1]}")
            screen.shot("title")
            start_game(screen, background, "game1")
            clicks = play_to_title(screen, background, "game1")
            print(f"first game back on the title after {clicks} message clicks")
            start_game(screen, background, "game2")
            clicks = play_to_title(screen, background, "game2")
            print(f"second game back on the title after {clicks} message clicks")
            screen.move(BACKGROUND)
            screen.move(QUIT)
            screen.click(QUIT)
            dismiss_message(screen, window)
            wait_exit(game, "quit")
            print("quit: one message, exit status 0")
        finally:
            if game.poll() is None:
                game.kill()

        # Run 2: close the window in the middle of a game.
        game = subprocess.Popen([args.game], env=screen.env)
        try:
            window = screen.wait_windows(1)[0]
            screen.track(window)
            start_game(screen, background, "run2")
            screen.click(MESSAGE_BUTTON)
            subprocess.run([args.wmclose, window], env=screen.env, check=True, timeout=30)
            dismiss_message(screen, window)
            wait_exit(game, "close")
            print("close mid-game: one message, exit status 0")
        finally:
            if game.poll() is None:
                game.kill()
    except Failure as failure:
        print("FAILED:", failure, file=sys.stderr)
        failures = 1
    finally:
        screen.close()
    return failures


if __name__ == "__main__":
    sys.exit(main())
