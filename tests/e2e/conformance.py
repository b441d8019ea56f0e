#!/usr/bin/python3
"""Plays the scenario table (tests/conformance) through the Linux edition's real window under Xvfb:
real X pointer and key events from xdotool, and what the window shows read over AT-SPI as a screen
reader reads it. A fresh program for each scenario. Run it inside its own session bus
(dbus-run-session); it starts the accessibility bus itself."""
import argparse
import os
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # no cache files in the source tree
import scenario_table as table  # noqa: E402
from failures import Failure  # noqa: E402
from gi.repository import GLib  # noqa: E402
from keys_atspi import WAIT, Ear, Game, Screen, actions, states, tree  # noqa: E402

# The element names of the table, by the names a screen reader hears.
BUTTONS = {"メッセージ送りボタン": "comMsg", "グー": "gu_0", "チョキ": "ty_2", "パー": "pa_1"}
PANEL = "ゲームインターフェイス部分"
TITLE_IMAGES = {("スタート", False): "Image1", ("スタート", True): "Image2",
                ("おわる", False): "Image3", ("おわる", True): "Image4"}
KEYS = {"Return": "Return", "space": "space", "Escape": "Escape", "q": "q", "s": "s"}


class LinuxDriver(table.Driver):
    def __init__(self, game_path, screen, ear):
        self.game_path, self.screen, self.ear = game_path, screen, ear
        self.process = self.game = self.window = None
        self.origin = (0, 0)

    def start(self):
        # The pointer rests outside the window before it opens (the window opens centred).
        self.screen.xdotool("mousemove", 0, 0)
        env = dict(self.screen.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        self.process = subprocess.Popen([self.game_path], env=env)
        self.game = Game(self.ear, self.process.pid)
        self.window = self.ear.wait("the game window on the X display", self.screen.windows)[0]
        geometry = self.screen.xdotool("getwindowgeometry", "--shell", self.window)
        values = dict(line.split("=") for line in geometry.split())
        self.origin = (int(values["X"]), int(values["Y"]))
        self.screen.xdotool("windowfocus", "--sync", self.window)
        # The tree fills in after the window maps: every look needs the message line in it.
        self.ear.wait("the message line in the accessible tree", self.message_line)

    def message_line(self):
        window = self.game.window
        labels = [window.get_child_at_index(i) for i in range(window.get_child_count())]
        return [a for a in labels if a is not None and a.get_role_name() == "label"]

    def stop(self):
        if self.process is not None and self.process.poll() is None:
            self.process.kill()
            self.process.wait(WAIT)
        self.process = None

    def move(self, point):
        self.screen.xdotool("mousemove", self.origin[0] + point[0], self.origin[1] + point[1])

    def click(self):
        self.screen.xdotool("click", 1)

    def key(self, name):
        self.focus_message_or_window()
        self.screen.xdotool("key", KEYS[name])

    def hold(self, name):
        # Held long enough for the X server's repeats to come.
        self.focus_message_or_window()
        self.screen.xdotool("keydown", KEYS[name])
        time.sleep(1.0)
        self.screen.xdotool("keyup", KEYS[name])

    def focus_message_or_window(self):
        """Keys go where the player's keyboard is: the closing message while it is up."""
        windows = [w for w in self.screen.windows() if w != self.window]
        self.screen.xdotool("windowfocus", "--sync", windows[0] if windows else self.window)

    def look(self):
        self.ear.pump()
        if self.process.poll() is not None:
            return {"ended": self.process.returncode == 0, "closing": False, "line": None,
                    "title": [], "shown": set(), "enabled": set()}
        try:
            labels = self.message_line()
            if len(labels) == 1:
                return self.read_window(labels[0])
        except GLib.Error:
            pass
        # The program is closing: its window has left the tree before the process ends. A look
        # that matches nothing the table expects, so the wait goes on until it has exited.
        return {"line": "(the window has left the accessible tree)", "title": ["(none)"],
                "shown": set(), "enabled": set(), "closing": None, "ended": False}

    def read_window(self, message):
        shown, enabled, offered, unreachable, title = set(), set(), set(), set(), []
        line = None
        if "showing" in states(message):
            line = message.get_name()
            shown.add("lblMsg")
        for accessible in tree(self.game.window):
            name, found = accessible.get_name(), states(accessible)
            showing = "showing" in found
            if name in ("スタート", "おわる"):
                # The lit picture is the one that takes a click. Covered or hidden, a picture is
                # not offered: not showing, as a screen reader sees it.
                image = TITLE_IMAGES[(name, actions(accessible) > 0)]
                if showing:
                    title.append(image)
                else:
                    unreachable.add(image)
            elif name in BUTTONS and showing:
                shown.add(BUTTONS[name])
                offered.add(BUTTONS[name])
                if "sensitive" in found:
                    enabled.add(BUTTONS[name])
            elif name == PANEL and showing:
                shown.add("Frame1")
            elif name == "対戦相手" and showing:
                shown.add("pic1")  # an opponent's picture; the table names the first
        closing = any(w != self.window for w in self.screen.windows())
        return {"line": line, "title": title, "shown": shown, "enabled": enabled,
                "offered": offered, "unreachable": unreachable, "closing": closing,
                "ended": False}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    args = parser.parse_args()
    if "DBUS_SESSION_BUS_ADDRESS" not in os.environ:
        print("FAILED: run this inside dbus-run-session", file=sys.stderr)
        return 1
    screen = Screen()
    bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                           env=screen.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    driver = None
    try:
        driver = LinuxDriver(args.game, screen, Ear())
        ran = table.play(driver, "linux")
        print(f"conformance: linux: {ran} scenarios passed")
        return 0
    except (Failure, table.ConformanceFailure) as failure:
        print("FAILED:", failure, file=sys.stderr)
        return 1
    finally:
        if driver is not None:
            driver.stop()
        bus.terminate()
        bus.wait(10)
        screen.close()


if __name__ == "__main__":
    sys.exit(main())
