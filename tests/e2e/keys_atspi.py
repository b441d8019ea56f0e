#!/usr/bin/python3
"""Plays one whole game of the real program with keys only (real X key events from xdotool) and
listens the way a screen reader does, over AT-SPI: every line, both hands and both lives are heard,
and they follow the game's dialogue (tests/support/dialogue.py). Then quits with the keyboard. Run it inside its own session
bus (dbus-run-session); it starts the accessibility bus itself."""
import argparse
import os
import re
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

sys.dont_write_bytecode = True  # no cache files in the source tree
import dialogue  # noqa: E402
from failures import Failure, check  # noqa: E402
from xserver import start_xvfb  # noqa: E402

# What each hand key throws.
KEY_HANDS = {"g": "グー", "1": "グー", "c": "チョキ", "2": "チョキ", "p": "パー", "3": "パー"}
HAND_KEYS = ["g", "c", "p", "1", "2", "3"]
READ_KEYS = ["Return", "space", "KP_Enter", "Down"]
WAIT = 15  # seconds any one thing may take before the run fails naming it


class Ear:
    """The AT-SPI side: events as they come, and the accessible tree of the game."""

    def __init__(self):
        self.names, self.descriptions, self.announcements = [], [], []
        self.listener = Atspi.EventListener.new(self.heard)
        for kind in ("object:property-change:accessible-name",
                     "object:property-change:accessible-description",
                     "object:announcement"):
            self.listener.register(kind)
        self.context = GLib.MainContext.default()

    def heard(self, event):
        try:
            role = event.source.get_role_name()
        except GLib.Error:
            role = "?"
        value = event.any_data if isinstance(event.any_data, str) else ""
        if event.type.startswith("object:property-change:accessible-name"):
            self.names.append((role, value or event.source.get_name()))
        elif event.type.startswith("object:property-change:accessible-description"):
            self.descriptions.append(value or event.source.get_description())
        elif event.type.startswith("object:announcement"):
            self.announcements.append(value)

    def pump(self, seconds=0.0):
        end = time.time() + seconds
        while True:
            while self.context.iteration(False):
                pass
            if time.time() >= end:
                return
            time.sleep(0.01)

    def wait(self, what, test, timeout=WAIT):
        deadline = time.time() + timeout
        while time.time() < deadline:
            self.pump()
            result = test()
            if result:
                return result
            time.sleep(0.02)
        raise Failure(f"stalled {timeout} s waiting for {what};"
                      f" last names heard: {self.names[-4:]}")


def tree(accessible, found=None):
    found = [] if found is None else found
    found.append(accessible)
    for i in range(accessible.get_child_count()):
        child = accessible.get_child_at_index(i)
        if child is not None:
            tree(child, found)
    return found


def actions(accessible):
    try:
        return Atspi.Action.get_n_actions(accessible)
    except GLib.Error:
        return 0


def states(accessible):
    return {s.value_nick for s in accessible.get_state_set().get_states()}


class Game:
    """The running program as AT-SPI shows it."""

    def __init__(self, ear, pid=None):
        """The game's application on the bus; with `pid`, that very process's (an earlier
        program's may still be listed for a moment after it ended)."""
        desktop = Atspi.get_desktop(0)

        def find_app():
            for i in range(desktop.get_child_count()):
                app = desktop.get_child_at_index(i)
                if app is not None and app.get_name() == "rapiko-milte" and \
                        (pid is None or app.get_process_id() == pid):
                    return app
            return None

        self.app = ear.wait("the game on the accessibility bus", find_app)
        self.window = ear.wait("the game window in the accessible tree",
                               lambda: self.app.get_child_count() > 0
                               and self.app.get_child_at_index(0))

    def objects(self):
        return tree(self.window)

    def named(self, name):
        for accessible in self.objects():
            if accessible.get_name() == name:
                return accessible
        raise Failure(f"no accessible object named {name!r}")

    def message(self):
        """The message line: the one label straight on the window."""
        labels = [self.window.get_child_at_index(i) for i in range(self.window.get_child_count())]
        labels = [a for a in labels if a is not None and a.get_role_name() == "label"]
        check(len(labels) == 1, f"expected one message label on the window, found {len(labels)}")
        return labels[0]

    def lives(self):
        bars = {}
        for accessible in self.objects():
            match = re.fullmatch(r"(相手のライフ|プレイヤーライフ) (\d)／5", accessible.get_name())
            if match:
                bars[match.group(1)] = int(match.group(2))
        return bars.get("プレイヤーライフ"), bars.get("相手のライフ")

    def on_game_screen(self):
        return "showing" in states(self.named("ゲームインターフェイス部分"))

    def sensitive(self, name):
        return "sensitive" in states(self.named(name))


class Screen:
    def __init__(self):
        self.xvfb, display = start_xvfb(Failure, seconds=WAIT)
        self.env = dict(os.environ, DISPLAY=display)
        for name in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_SCALE_FACTOR"):
            self.env.pop(name, None)

    def xdotool(self, *args):
        return subprocess.run(["xdotool", *map(str, args)], env=self.env, check=True,
                              capture_output=True, text=True, timeout=30).stdout

    def windows(self):
        out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "ラピコ"], env=self.env,
                             capture_output=True, text=True, timeout=30).stdout
        return out.split()

    def close(self):
        self.xvfb.terminate()
        self.xvfb.wait(10)


def play(screen, ear, game, model, qt_68):
    """Keys only, until the title screen is back; every step heard and checked."""
    lines_heard, hands_heard, lives_heard = [], [], []
    presses = 0
    label = game.message()
    check(label.get_name() == "ラピコへようこそ。▼", f"the first game opens on {label.get_name()!r}")
    while True:
        check(presses < 200, f"no return to the title after 200 keys, at script step {model.step}")
        if model.armed:
            check(all(game.sensitive(n) for n in ("グー", "チョキ", "パー"))
                  and not game.sensitive("メッセージ送りボタン"),
                  "armed, but the hand buttons are not reported enabled"
                  " and the message button disabled")
            key = HAND_KEYS[len(hands_heard) % len(HAND_KEYS)]
            names, descriptions = len(ear.names), len(ear.descriptions)
            screen.xdotool("key", key)
            ear.wait(f"the throw line after key {key}",
                     lambda: any(n == dialogue.THROW_LINE for _, n in ear.names[names:]))
            # The description change is the event; the tree holds the same text for a later look.
            hands = ear.wait(f"both hands after key {key}",
                             lambda: next((d for d in ear.descriptions[descriptions:] if d), None)
                             or game.message().get_description())
            match = re.fullmatch(r"あなた：(グー|チョキ|パー)、相手：(グー|チョキ|パー)", hands)
            check(match, f"the hands read {hands!r}")
            check(match.group(1) == KEY_HANDS[key], f"key {key} threw {match.group(1)}")
            check(game.message().get_description() == hands,
                  "the hands are not on the message line")
            outcome = model.throw(match.group(1), match.group(2))
            hands_heard.append((hands, outcome))
            check(game.sensitive("メッセージ送りボタン") and not game.sensitive("グー"),
                  "after the throw the message button is not reported enabled again")
        else:
            expected = model.message()
            back_to_title = expected is None
            key = READ_KEYS[presses % len(READ_KEYS)]
            names = len(ear.names)
            announced = len(ear.announcements)
            if presses == 0:
                # Held for a second: the X server repeats it, and it must still read one line.
                screen.xdotool("keydown", key)
                time.sleep(1.0)
                screen.xdotool("keyup", key)
            else:
                screen.xdotool("key", key)
            if back_to_title:
                ear.wait("the title screen", lambda: not game.on_game_screen())
                return lines_heard, hands_heard, lives_heard, presses + 1
            ear.wait(f"the line {expected!r} after key {key} (script step {model.step - 1})",
                     lambda: any(role == "label" and n == expected
                                 for role, n in ear.names[names:]))
            if qt_68:
                ear.wait(f"the announcement of {expected!r}",
                         lambda: expected in ear.announcements[announced:])
            want = (model.mine, model.theirs)
            lives = ear.wait(f"the lives {want} named on the bars",
                             lambda: game.lives() == want and want)
            if not lives_heard or lives_heard[-1] != lives:
                lives_heard.append(lives)
            lines_heard.append(expected)
            ear.pump(0.15)
            check(game.message().get_name() == expected,
                  "the message line's name is not the line shown")
            check(sum(1 for role, n in ear.names[names:] if role == "label") == 1,
                  f"one key press read {[n for r, n in ear.names[names:] if r == 'label']}")
        presses += 1


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--qt-version", required=True)
    args = parser.parse_args()
    qt_68 = tuple(int(p) for p in args.qt_version.split(".")[:2]) >= (6, 8)
    check("DBUS_SESSION_BUS_ADDRESS" in os.environ, "run this inside dbus-run-session")
    started = time.time()
    screen = Screen()
    bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                           env=screen.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    game_process = None
    try:
        ear = Ear()
        env = dict(screen.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        game_process = subprocess.Popen([args.game], env=env)
        game = Game(ear)
        windows = ear.wait("the game window on the X display", screen.windows)
        window = windows[0]
        screen.xdotool("windowfocus", "--sync", window)

        # The title buttons as a screen reader finds them.
        for name in ("スタート", "おわる"):
            buttons = [a for a in game.objects() if a.get_name() == name]
            check(len(buttons) == 2
                  and all(b.get_role_name() in ("push button", "button") for b in buttons),
                  f"the title's {name} is not seen as buttons:"
                  f" {[b.get_role_name() for b in buttons]}")
            pressable = [b for b in buttons if actions(b) > 0]
            check(len(pressable) == 1,
                  f"{name}: {len(pressable)} pressable images, expected the lit one alone")
        check(game.lives() == (5, 5), f"the bars are named {game.lives()} at the start")

        screen.xdotool("key", "Return")
        ear.wait("the game screen after Return on the title", game.on_game_screen)
        model = dialogue.Game()
        lines, hands, lives, presses = play(screen, ear, game, model, qt_68)
        last = lines[-1]
        check(last in ("また遊んでね！！", "残念、ゲームオーバーです"), f"the game ended on {last!r}")
        check(lines[0] == "私たちとじゃんけんで勝負しよ！！▼" and dialogue.ARM_LINE in lines
              and dialogue.THROW_LINE in [n for _, n in ear.names],
              "the opening, the arming and the throw lines were not all heard")
        print(f"heard {len(lines)} lines, {len(hands)} throws, {len(lives)} different lives"
              f" in {presses} keys; ended on {last}")
        for hand, outcome in hands:
            print(f"  {hand} ({outcome})")
        print(f"  lives heard (player, opponent): {lives}")
        print(f"  events: {sum(1 for r, _ in ear.names if r == 'label')} line name changes,"
              f" {sum(1 for r, _ in ear.names if r != 'label')} bar name changes,"
              f" {len([d for d in ear.descriptions if d])} hands description changes,"
              f" {len(ear.announcements)} announcements" + ("" if qt_68 else " (this Qt has none)"))

        # Quit from the title by key: the closing message, read out, dismissed by key, and the end.
        screen.xdotool("key", "Escape")
        boxes = ear.wait("the closing message window",
                         lambda: [w for w in screen.windows() if w != window])
        ear.wait("the closing message read out",
                 lambda: any(a.get_name() == "終了します" for a in tree(game.app)))
        screen.xdotool("windowfocus", "--sync", boxes[0])
        screen.xdotool("key", "Return")
        try:
            status = game_process.wait(WAIT)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end after the closing message")
        check(status == 0, f"the program ended with status {status}")
        print(f"quit by keys: one message, exit status 0; {time.time() - started:.1f} s in all")
        return 0
    except Failure as failure:
        print("FAILED:", failure, file=sys.stderr)
        return 1
    finally:
        if game_process is not None and game_process.poll() is None:
            game_process.kill()
        bus.terminate()
        bus.wait(10)
        screen.close()


if __name__ == "__main__":
    sys.exit(main())
