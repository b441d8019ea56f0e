"""Plays the scenario table (tests/conformance/scenarios.json) through one edition's real window.

An edition's driver gives the steps it can take and a look at what its window shows; this module
walks every scenario meant for that edition, skips the steps and columns the table says the
edition cannot take or show, and waits, bounded, for each expectation. A failure names the
scenario, the step and every difference it saw."""
import json
import os
import time

TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "conformance",
                     "scenarios.json")
STEP_KINDS = ("move", "rest", "click", "tap", "key", "hold", "tab", "clickClosingText", "finish")
TITLE_IMAGES = ("Image1", "Image2", "Image3", "Image4")


class ConformanceFailure(Exception):
    pass


def load(path=TABLE):
    with open(path, encoding="utf-8") as table:
        return json.load(table)


class Driver:
    """What an edition's end-to-end test provides. Points are window points at 100 %.

    look() returns a dict with whichever columns the edition shows: "line" (str or None),
    "title" (list of shown title images, read for "coveredTitle" too), "shown" and "enabled"
    (sets of element names), "unreachable" and "offered" (sets), "focus" (a name or None),
    "closing" and "ended" (bool)."""

    def start(self):
        """A fresh game on its title screen, the pointer outside the window."""
        raise NotImplementedError

    def stop(self):
        """Ends the game if it still runs."""

    def move(self, point):
        raise NotImplementedError

    def rest(self):
        raise NotImplementedError

    def click(self):
        raise NotImplementedError

    def tap(self, point):
        raise NotImplementedError

    def key(self, name):
        raise NotImplementedError

    def hold(self, name):
        raise NotImplementedError

    def tab(self):
        raise NotImplementedError

    def click_closing_text(self):
        raise NotImplementedError

    def look(self):
        raise NotImplementedError


def differences(expected, seen, columns):
    """How the look differs from the expectation, over the columns this edition shows."""
    wrong = []
    for column, want in expected.items():
        if column not in columns:
            continue
        if column in ("line", "focus", "closing", "ended"):
            if seen.get(column) != want:
                wrong.append(f"{column} is {seen.get(column)!r}, not {want!r}")
        elif column in ("title", "coveredTitle"):
            # Both read the look's title: the table says which editions can see covered pictures.
            if sorted(seen.get("title", [])) != sorted(want):
                wrong.append(f"the title shows {sorted(seen.get('title', []))}, not {sorted(want)}")
        elif column in ("shown", "enabled", "unreachable", "offered"):
            missing = [name for name in want if name not in seen.get(column, set())]
            if missing:
                wrong.append(f"{column}: {missing} are not")
        elif column == "hidden":
            showing = [name for name in want if name in seen.get("shown", set())]
            if showing:
                wrong.append(f"hidden: {showing} show")
        elif column == "disabled":
            taking = [name for name in want if name in seen.get("enabled", set())]
            if taking:
                wrong.append(f"disabled: {taking} take clicks")
    return wrong


def wait_for(driver, expected, columns, what, seconds):
    """Waits until the window shows the expectation; fails naming each difference."""
    deadline = time.monotonic() + seconds
    while True:
        seen = driver.look()
        wrong = differences(expected, seen, columns)
        if not wrong:
            return seen
        if time.monotonic() > deadline:
            raise ConformanceFailure(f"{what}: after {seconds} s " + "; ".join(wrong))
        time.sleep(0.05)


def settle(seconds=0.3):
    """Lets a step that must change nothing have its chance to change something."""
    time.sleep(seconds)


def finish(driver, way, points, what, limit=200, seconds=10):
    """Plays the game to its end: rock when the hands are armed, else the message, until the
    message line hides. By pointer the last click leaves the pointer on the message button."""
    for _ in range(limit):
        seen = driver.look()
        if seen.get("line") is None:
            return
        if "gu_0" in seen.get("enabled", set()):
            target = "rock"
        elif "comMsg" in seen.get("enabled", set()):
            target = "message" if way == "pointer" else "messageOverQuit"
        else:
            raise ConformanceFailure(f"{what}: neither a hand nor the message button takes a click "
                                     f"(line {seen.get('line')!r})")
        before = (seen.get("line"), tuple(sorted(seen.get("enabled", set()))))
        if way == "pointer":
            driver.move(points[target])
            driver.click()
        else:
            driver.tap(points[target])
        deadline = time.monotonic() + seconds
        while True:
            now = driver.look()
            # Every click or tap that takes changes the line or which buttons take clicks.
            if (now.get("line"), tuple(sorted(now.get("enabled", set())))) != before:
                break
            if time.monotonic() > deadline:
                raise ConformanceFailure(f"{what}: the {target}"
                                         f" {'click' if way == 'pointer' else 'tap'} changed"
                                         f" nothing within {seconds} s (line {before[0]!r})")
            time.sleep(0.05)
    raise ConformanceFailure(f"{what}: the game did not end within {limit} steps")


def play(driver, edition, table=None, log=print, expect_seconds=10):
    """Plays every scenario of the table meant for the edition; returns how many ran. Raises
    ConformanceFailure at the first difference."""
    table = table or load()
    columns = {column for column, editions in table["columns"].items() if edition in editions}
    kinds = {kind for kind, editions in table["steps"].items() if edition in editions}
    points = table["points"]
    ran = 0
    for scenario in table["scenarios"]:
        if edition not in scenario["editions"]:
            continue
        name = scenario["name"]
        driver.start()
        try:
            for number, step in enumerate(scenario["steps"], 1):
                what = f"{edition}: '{name}', step {number} {json.dumps(step, ensure_ascii=False)}"
                if "expect" in step:
                    wait_for(driver, step["expect"], columns, what, expect_seconds)
                    continue
                kind = next(k for k in STEP_KINDS if k in step)
                if kind not in kinds:
                    continue
                value = step[kind]
                if kind == "move":
                    driver.move(points[value])
                elif kind == "rest":
                    driver.rest()
                    settle()
                elif kind == "click":
                    driver.click()
                elif kind == "tap":
                    driver.tap(points[value])
                elif kind == "key":
                    driver.key(value)
                elif kind == "hold":
                    driver.hold(value)
                elif kind == "tab":
                    driver.tab()
                elif kind == "clickClosingText":
                    driver.click_closing_text()
                elif kind == "finish":
                    finish(driver, value, points, what)
        finally:
            driver.stop()
        log(f"conformance: {edition}: passed '{name}'")
        ran += 1
    if ran == 0:
        raise ConformanceFailure(f"no scenario of the table is meant for '{edition}'")
    return ran
