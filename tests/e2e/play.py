#!/usr/bin/python3
"""Plays the real game under Xvfb with xdotool: two whole games, quit through the closing message,
then a second run that closes the window mid-game. Checks the screen at key pixels, and the life
bars against the game's dialogue, throw by throw. Every wait lasts until the screen shows what the
click must bring, within a bound that ends in one failure naming what the screen showed."""
import argparse
import io
import os
import subprocess
import sys
import time

from PIL import Image

sys.dont_write_bytecode = True  # no cache files in the source tree
from dialogue import Game  # noqa: E402
from failures import Failure, check  # noqa: E402
from xserver import start_xvfb  # noqa: E402

GREEN = (0, 128, 0)
BLACK = (0, 0, 0)
BLUE = (0, 0, 255)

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
QUIT_AREA = (235, 392, 400, 462)
# The rows the opponent's and the player's life bars cross, and where a bar may reach: five lives
# fill 167 blue pixels (the bars' outline aside), one life a fifth of that.
OPPONENT_BAR_ROW = 34
PLAYER_BAR_ROW = 258
BAR_SPAN = (440, 630)
FULL_BAR_PIXELS = 167
# The screen without the buttons (their look follows the pointer): what a click must change.
GAME_STATE_AREAS = ((0, 0, 640, 275), (0, 402, 640, 479))

SCREEN_SIZE = (1024, 768)
WINDOW_SIZE = (640, 479)
# How long one click may take to show on the screen, on a machine busy with other work.
SHOW_SECONDS = 30
# A game by rock alone takes 20 to 40 message clicks, under one in 10^6 more than 65. One that
# changes at every click but never ends fails after GAME_CLICKS message clicks, or after
# GAME_SECONDS on a very slow machine.
GAME_CLICKS = 80
GAME_SECONDS = 180


class Screen:
    def __init__(self, shots):
        self.shots = shots
        os.makedirs(shots, exist_ok=True)
        for old in os.listdir(shots):  # a failed run's screens must not stand for this one's
            if old.endswith(".png"):
                os.remove(os.path.join(shots, old))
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

    def wait_windows(self, count, timeout=SHOW_SECONDS):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            found = self.windows()
            if len(found) >= count:
                return found
            time.sleep(0.05)
        raise Failure(f"expected {count} window(s) within {timeout} s, found {self.windows()}")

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

    def click(self, point):
        self.move(point)
        self.xdotool("click", 1)

    def shot(self, name=None):
        png = subprocess.run(["/usr/bin/import", "-window", "root", "png:-"], env=self.env,
                             check=True, capture_output=True, timeout=30).stdout
        image = Image.open(io.BytesIO(png)).convert("RGB")
        x, y = self.origin
        image = image.crop((x, y, x + 640, y + 479))
        if name:
            image.save(os.path.join(self.shots, name + ".png"))
        return image

    def wait_for(self, wanted, shows, name):
        """Takes screenshots until `shows(image)` holds and the screen has stopped changing (one
        click's changes may be painted in more than one go), and returns that image. Fails after
        SHOW_SECONDS naming `wanted` and what the screen showed, saved as NAME-timeout.png."""
        deadline = time.monotonic() + SHOW_SECONDS
        image = self.shot()
        while True:
            if shows(image):
                again = self.shot()
                if again.tobytes() == image.tobytes():
                    return image
                image = again
                continue
            if time.monotonic() > deadline:
                shot = name + "-timeout.png"
                image.save(os.path.join(self.shots, shot))
                raise Failure(f"{name}: {wanted} did not show within {SHOW_SECONDS} s; the screen"
                              f" showed {describe(image)} (in {shot})")
            time.sleep(0.05)
            image = self.shot()


def near(a, b, tolerance=10):
    return all(abs(p - q) <= tolerance for p, q in zip(a, b))


def on_game_screen(image):
    return image.getpixel(PANEL_BARE) == GREEN and image.getpixel(MESSAGE_BG) == BLACK


def bar_lives(image, row):
    """The lives a life bar shows: its blue length in fifths of a full bar."""
    blue = sum(1 for x in range(*BAR_SPAN) if image.getpixel((x, row)) == BLUE)
    return round(blue * 5 / FULL_BAR_PIXELS)


def bars(image):
    """The opponent's and the player's lives as the bars show them."""
    return bar_lives(image, OPPONENT_BAR_ROW), bar_lives(image, PLAYER_BAR_ROW)


def opponent_hand_shown(image):
    return any(pixel != GREEN for pixel in image.crop(OPPONENT_HAND_BOX).getdata())


def describe(image):
    if not on_game_screen(image):
        return "no game screen (the title, or nothing yet)"
    theirs, mine = bars(image)
    hand = "shown" if opponent_hand_shown(image) else "not shown"
    return (f"the game screen, lives {theirs} (opponent) and {mine} (player),"
            f" opponent's hand {hand}")


def area_changes(image, reference, area):
    """How many of every fourth pixel across `area` differ between the two images."""
    return sum(1 for x in range(area[0], area[2], 4) for y in range(area[1], area[3], 4)
               if image.getpixel((x, y)) != reference.getpixel((x, y)))


def title_shown(background):
    def shows(image):
        return (not on_game_screen(image)
                and near(image.getpixel(PANEL_BARE), background.getpixel(PANEL_BARE)))
    return shows


def start_game(screen, background, unlit, name):
    """From the title, pointer anywhere: lights スタート under the pointer and clicks it. `unlit` is
    the title as it first showed, with nothing under the pointer."""
    screen.move(BACKGROUND)
    screen.wait_for("the title with nothing lit", lambda image: title_shown(background)(image)
                    and area_changes(image, unlit, START_AREA) == 0, name + "-title")
    screen.move(START)
    lit = screen.wait_for("スタート lit under the pointer",
                          lambda image: area_changes(image, unlit, START_AREA) > 100,
                          name + "-hover")
    lit.save(os.path.join(screen.shots, name + "-hover.png"))
    screen.click(START)
    game = screen.wait_for("the game screen after a click on スタート", on_game_screen,
                           name + "-start")
    game.save(os.path.join(screen.shots, name + "-start.png"))
    check(bars(game) == (5, 5), f"{name}: a game starts with the lives {bars(game)}, not (5, 5)")
    return game


def game_state(image):
    return b"".join(image.crop(area).tobytes() for area in GAME_STATE_AREAS)


def outcome_shown(before, seen):
    """The throw's outcome, from the lives before it and the bars the next message shows: a win
    takes one of the opponent's, a loss one of the player's, and the last loss gives game over,
    which fills both bars again. None where the bars fit no outcome."""
    theirs, mine = before
    if seen == (theirs - 1, mine):
        return "win"
    if seen == (theirs, mine):
        return "draw"
    if seen == (theirs, mine - 1) or (mine == 1 and seen == (5, 5)):
        return "lose"
    return None


# A throw of グー the model can take for each outcome: the opponent's hand that gives it.
OPPONENT_HAND_FOR = {"win": "チョキ", "draw": "グー", "lose": "パー"}


def play_to_title(screen, background, game, start_image, name):
    """Plays one game by rock from its first screen to the title, following the dialogue's model
    `game` (one for every game of a run: a game starts where the last one left the dialogue):
    the message button while the hands are not armed, グー while they are. Every click must change
    the game screen (a throw shows both hands; every message brings a new line, the title or game
    over), and after each throw the bars must show a win, a draw or a loss. Fails on a click whose
    change does not show, or a game that outlasts GAME_CLICKS message clicks or GAME_SECONDS."""
    game.title = False
    throws_seen = 0
    clicks = 0
    thrown = False
    started = time.monotonic()
    image = start_image

    while True:
        where = f"{name}, message click {clicks}, throw {throws_seen}"
        if clicks >= GAME_CLICKS or time.monotonic() - started > GAME_SECONDS:
            image.save(os.path.join(screen.shots, name + "-endless.png"))
            raise Failure(f"{where}: the game did not come back to the title within"
                          f" {GAME_CLICKS} message clicks or {GAME_SECONDS} s; the screen shows"
                          f" {describe(image)} (in {name}-endless.png)")
        before = game_state(image)
        changed = lambda shot: on_game_screen(shot) and game_state(shot) != before  # noqa: E731

        if game.armed and not thrown:
            screen.click(ROCK_BUTTON)
            image = screen.wait_for(
                "both hands after a click on グー",
                lambda shot: changed(shot) and opponent_hand_shown(shot), name + "-throw")
            throws_seen += 1
            thrown = True
            if throws_seen == 1:
                image.save(os.path.join(screen.shots, name + "-first-throw.png"))
            continue  # the outcome shows on the bars with the next line

        screen.click(MESSAGE_BUTTON)
        clicks += 1
        if thrown:
            image = screen.wait_for(f"{where}: the line after the throw", changed,
                                    name + "-result")
            seen = bars(image)
            outcome = outcome_shown((game.theirs, game.mine), seen)
            check(outcome is not None,
                  f"{where}: after a throw from lives {game.theirs} (opponent) and {game.mine}"
                  f" (player) the bars show {seen[0]} and {seen[1]}")
            game.throw("グー", OPPONENT_HAND_FOR[outcome])
            thrown = False
            game.message()
            continue

        game.message()
        if game.title:
            image = screen.wait_for(f"{where}: the title after the game's last line",
                                    title_shown(background), name + "-back-on-title")
            image.save(os.path.join(screen.shots, name + "-back-on-title.png"))
            check(throws_seen > 0, "a game ended without a single throw shown")
            return clicks
        image = screen.wait_for(f"{where}: the next line", changed, name + "-message")
        check(bars(image) == game.bars,
              f"{where}: the bars show {bars(image)} where the dialogue has {game.bars}")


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
        status = process.wait(SHOW_SECONDS)
    except subprocess.TimeoutExpired:
        process.kill()
        raise Failure(f"the program did not end within {SHOW_SECONDS} s after {what}")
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

    def launch():
        """Starts the game with the pointer off its window, and returns the game, its window and
        its title as first shown, with nothing lit."""
        screen.xdotool("mousemove", 0, 0)
        game = subprocess.Popen([args.game], env=screen.env)
        window = screen.wait_windows(1)[0]
        screen.track(window)
        unlit = screen.wait_for("the title", title_shown(background), "launch")
        return game, window, unlit

    try:
        # Run 1: two whole games, then quit from the title screen.
        game, window, unlit = launch()
        try:
            screen.check_centred()
            print(f"window centred at {screen.origin[0]},{screen.origin[1]}")
            unlit.save(os.path.join(screen.shots, "title.png"))
            dialogue = Game()
            for name in ("game1", "game2"):
                first = start_game(screen, background, unlit, name)
                clicks = play_to_title(screen, background, dialogue, first, name)
                print(f"{name}: back on the title after {clicks} message clicks")
            screen.move(BACKGROUND)
            screen.move(QUIT)
            screen.wait_for("おわる lit under the pointer",
                            lambda image: area_changes(image, unlit, QUIT_AREA) > 50, "quit-hover")
            screen.click(QUIT)
            dismiss_message(screen, window)
            wait_exit(game, "quit")
            print("quit: one message, exit status 0")
        finally:
            if game.poll() is None:
                game.kill()

        # Run 2: close the window in the middle of a game.
        game, window, unlit = launch()
        try:
            first = start_game(screen, background, unlit, "run2")
            screen.click(MESSAGE_BUTTON)
            before = game_state(first)
            screen.wait_for("the second line after a click on the message button",
                            lambda image: on_game_screen(image) and game_state(image) != before,
                            "run2-message")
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
