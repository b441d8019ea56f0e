#!/usr/bin/python3
"""Plays the Windows edition's real program under Wine on Xvfb with real X pointer and key events:
the window's title, class, style and client area; a whole game by pointer and one by keys alone,
every line and every control's state checked against the game's dialogue as a screen reader reads
them (the probe), plus the pixels only a picture shows; a held key as one step; and the closing
message exactly once on each way out (おわる, a held Escape, Q, the close button, Alt+F4, the system
menu), each ending with status 0. Every wait is bounded."""
import os
import sys
import time

sys.dont_write_bytecode = True  # no cache files in the source tree
import dialogue  # noqa: E402
from failures import Failure, check  # noqa: E402
from winesession import TITLE, Session, run_checks, session_arguments  # noqa: E402

HANDS = {"gu_0": ("picGu", "グー"), "ty_2": ("picTyo", "チョキ"), "pa_1": ("picPa", "パー")}
THEIR_PICTURE = {"picGuteki": "グー", "picTyoteki": "チョキ", "picPateki": "パー"}
KEYS_FOR_HAND = {"gu_0": ["g", "1"], "ty_2": ["c", "2"], "pa_1": ["p", "3"]}
MESSAGE_KEYS = ["space", "Return", "Down", "KP_Enter"]

# Points of the window in 100 % pixels.
BACKGROUND = (20, 20)
START = (320, 298)
QUIT = (315, 428)
PANEL_BARE = (405, 206)
GREEN = (0, 128, 0)
# A game takes 20 to 40 message clicks, under one in 10^6 more than 65.
GAME_STEPS = 160


class Game(dialogue.Game):
    """The game as the dialogue says it goes (tests/support/dialogue.py), to check every line the
    window shows."""

    def differences(self, look):
        """How the window differs from what the game should show now (empty when it agrees)."""
        e = look["elements"]
        wrong = []

        def want(what, seen, expected):
            if seen != expected:
                wrong.append(f"{what} is {seen!r}, not {expected!r}")
        if self.title:
            for name in ("Frame1", "lblMsg", "comMsg"):
                want(f"{name} shown", e[name]["visible"], False)
            return wrong
        want("the line", e["lblMsg"]["text"], self.line)
        want("the line shown", e["lblMsg"]["visible"], True)
        want("opponents shown", [p for p in dialogue.OPPONENTS if e[p]["visible"]], [self.opponent])
        want("メッセージ送りボタン enabled", e["comMsg"]["enabled"], not self.armed)
        for hand in HANDS:
            want(f"{hand} enabled", e[hand]["enabled"], self.armed)
        want("the opponent's bar", e["tLife_1"]["text"], f"相手のライフ {self.bars[0]}／5")
        want("the player's bar", e["pLife_0"]["text"], f"プレイヤーライフ {self.bars[1]}／5")
        return wrong


def agrees(game):
    return lambda look: look.get("found") and not game.differences(look)


def expect(session, game, what):
    """Waits until the window shows what the game should show; fails naming every difference."""
    last = {}

    def attempt(look):
        nonlocal last
        last = look
        return agrees(game)(look)
    try:
        return session.wait_look(attempt, what, 10)
    except Failure:
        raise Failure(f"after {what}: " + "; ".join(game.differences(last) if last.get("found")
                                                    else ["no window"]))


def throw(session, game, look, hand, by_keys, turn):
    if by_keys:
        session.key(KEYS_FOR_HAND[hand][turn % 2])
    else:
        session.click(session.point(look, hand))
    mine, my_name = HANDS[hand]

    def thrown(look):
        e = look["elements"]
        return (e["lblMsg"]["text"] == dialogue.THROW_LINE
                and any(e[p]["visible"] for p in THEIR_PICTURE))
    look = session.wait_look(thrown, f"the throw of {my_name}", 10)
    e = look["elements"]
    shown_mine = [p for p, _ in HANDS.values() if e[p]["visible"]]
    check(shown_mine == [mine],
          f"after throwing {my_name} the player's pictures shown are {shown_mine}")
    theirs = [name for p, name in THEIR_PICTURE.items() if e[p]["visible"]]
    check(len(theirs) == 1, f"the opponent shows {len(theirs)} hands")
    outcome = game.throw(my_name, theirs[0])
    expect(session, game, f"throwing {my_name}")
    return outcome


def start_game(session, game, by_keys, shots, name):
    look = session.look()
    if by_keys:
        session.key("Return")
    else:
        # The title's スタート is unlit while the pointer is away from it, lit once over it.
        session.move(session.point(look, at=BACKGROUND))
        unlit = session.settled_shot(None, look["client"])
        scale = look["dpi"] / 96
        box = tuple(round(v * scale) for v in (150, 262, 490, 335))

        def lit():
            shot = session.shot(None, look["client"])
            changed = sum(1 for x in range(box[0], box[2], 4) for y in range(box[1], box[3], 4)
                          if shot.getpixel((x, y)) != unlit.getpixel((x, y)))
            return shot if changed > 100 else None
        session.move(session.point(look, at=START))
        session.wait(lit, "スタート to light up under the pointer", 30).save(
            os.path.join(shots, f"{name}-start-lit.png"))
        session.click(session.point(look, at=START))
    game.title, game.opponent = False, "pic1"
    look = expect(session, game, "starting a game")
    image = session.shot(os.path.join(shots, f"{name}-game.png"), look["client"])
    scale = look["dpi"] / 96
    check(image.getpixel((round(PANEL_BARE[0] * scale), round(PANEL_BARE[1] * scale))) == GREEN,
          "the game panel is not drawn green")


def hold_space(session, game):
    """A held key is one step: Space held for 1.5 s (the X server repeats it meanwhile) moves on
    once."""
    session.xdotool("keydown", "space")
    time.sleep(1.5)
    session.xdotool("keyup", "space")
    game.message()
    expect(session, game, "holding Space for 1.5 s")
    time.sleep(0.3)
    check(agrees(game)(session.look()), "a held Space moved on more than one step")
    print("a held Space: one step")


def play(session, game, by_keys, shots, name):
    """One whole game from the title to the title, every step checked. Returns (message steps,
    throws)."""
    start_game(session, game, by_keys, shots, name)
    steps = throws = 0
    if by_keys:
        hold_space(session, game)
        steps += 1
    while not game.title:
        check(steps < GAME_STEPS, f"{name}: the game did not end within {GAME_STEPS} steps")
        look = session.look()
        if game.armed:
            hand = ["gu_0", "ty_2", "pa_1"][throws % 3] if by_keys else "gu_0"
            outcome = throw(session, game, look, hand, by_keys, throws)
            if throws == 0:
                scale = look["dpi"] / 96
                box = [round(v * scale) for v in (362, 56, 473, 168)]

                def hand_drawn():
                    image = session.shot(None, look["client"])
                    return image if any(p != GREEN for p in image.crop(box).getdata()) else None
                session.wait(hand_drawn, f"the opponent's hand drawn after a throw ({outcome})",
                             30).save(os.path.join(shots, f"{name}-first-throw.png"))
            throws += 1
        else:
            if by_keys:
                session.key(MESSAGE_KEYS[steps % len(MESSAGE_KEYS)])
            else:
                session.click(session.point(look, "comMsg"))
            game.message()
            look = expect(session, game, f"message step {steps + 1}")
            if not by_keys and not game.title:
                check(look["focus"] == "window",
                      f"the focus stayed on {look['focus']!r} after a click on メッセージ送りボタン")
            steps += 1
    check(throws > 0, f"{name} ended without a throw")
    return steps, throws


def check_window(session):
    look = session.wait_look(lambda l: l.get("found") and l["visible"], "the game window", 30)
    check(look["title"] == TITLE, f"the window's title is {look['title']!r}")
    check(look["class"] == "RapikoMilteWindow", f"the window's class is {look['class']!r}")
    width, height = look["client"][2:]
    check((width, height) == (640, 479), f"the client area is {width}x{height}, not 640x479")
    style = look["style"]
    WS_THICKFRAME, WS_MINIMIZEBOX, WS_MAXIMIZEBOX, WS_SYSMENU = 0x40000, 0x20000, 0x10000, 0x80000
    check(style & WS_SYSMENU and not style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX),
          f"the window's style {style:#x} is not a fixed single border with close button only")
    x, y = look["client"][:2]
    check(abs(x + width / 2 - 512) <= 4 and abs(y + height / 2 - 384) <= 24,
          f"the window is not centred on the 1024x768 work area (client at {x},{y})")
    check(look["elements"]["Frame1"]["text"] == "ゲームインターフェイス部分", "the panel's text")
    check(look["elements"]["gu_0"]["text"] == "グー", "the rock button's text")
    check(look["elements"]["pic1"]["text"] == "対戦相手", "the opponent picture's text")
    return look


def closing_message(session, process, how, release=None):
    """The closing message is up once, stays while a held key repeats, closes with Return; the
    program ends 0."""
    look = session.wait_look(lambda l: len(l.get("boxes", [])) >= 1,
                             f"the closing message after {how}", 15)
    time.sleep(1.0)  # a held key repeats meanwhile; a second message or a dismissal would show now
    look = session.look()
    boxes = look.get("boxes", [])
    check(len(boxes) == 1, f"after {how} {len(boxes)} messages are up: {boxes}")
    box = boxes[0]
    check(box["title"] == TITLE, f"the closing message's caption is {box['title']!r}")
    texts = sorted(t for t in box["texts"] if t)
    check(texts == ["OK", "終了します"], f"the closing message shows {texts}, not OK and 終了します alone")
    if release:
        session.xdotool("keyup", release)
    session.wait_box(f"the closing message after {how} to hold the keyboard", 10)
    session.key("Return")
    session.wait_exit(process, how)
    print(f"{how}: one closing message, status 0")


def way_out(session, game_exe, how, action, mid_game=False):
    process = session.start(game_exe)
    check_window(session)
    session.focus_game()
    if mid_game:
        session.key("Return")
        look = session.wait_look(lambda l: l["elements"]["Frame1"]["visible"], "the game screen",
                                 10)
        line = look["elements"]["lblMsg"]["text"]
        session.key("space")
        # The step is taken before the way out: a Space still queued would reach the closing
        # message instead (Windows hands a window its posted messages before its input).
        session.wait_look(lambda l: l["elements"]["lblMsg"]["text"] != line,
                          f"the message after {line!r} once Space was pressed", 10)
    release = action(session, session.look())
    closing_message(session, process, how, release)


def hold_escape(session, look):
    session.xdotool("keydown", "Escape")
    return "Escape"  # released once the message has been up a second


def play_everything(session, program, shots):
    """The window, a game by pointer, a game by keys, then every way out, each in a program of its
    own."""
    started = time.monotonic()
    process = session.start(program)
    look = check_window(session)
    print(f"window {look['title']} ({look['class']}), client {look['client']}, "
          f"up {time.monotonic() - started:.1f} s after start")
    session.focus_game()
    session.shot(os.path.join(shots, "title.png"), look["client"])
    game = Game()
    steps, throws = play(session, game, False, shots, "pointer")
    print(f"a whole game by pointer: {steps} message clicks, {throws} throws,"
          " every line as the dialogue has it")
    steps, throws = play(session, game, True, shots, "keys")
    print(f"a whole game by keys alone: {steps} message keys, {throws} throws,"
          " every line as the dialogue has it")

    look = session.look()
    session.move(session.point(look, at=BACKGROUND))
    session.move(session.point(look, at=QUIT))
    session.click(session.point(look, at=QUIT))
    closing_message(session, process, "おわる clicked")

    way_out(session, program, "Escape held on the title", hold_escape)
    way_out(session, program, "Q on the title", lambda s, l: s.key("q"))
    close_button = lambda s, l: s.click((l["client"][0] + l["client"][2] - 11, l["client"][1] - 10))
    way_out(session, program, "the close button mid-game", close_button, mid_game=True)
    way_out(session, program, "Alt+F4 mid-game", lambda s, l: s.key("alt+F4"), mid_game=True)
    way_out(session, program, "the system menu's Close", lambda s, l: s.key("alt+space", "c"))


def main():
    args = session_arguments("--game")
    shots = os.path.join(args.work, "shots")
    os.makedirs(shots, exist_ok=True)
    session = Session(args.wine_run, args.prefix, os.path.join(args.work, "session"), args.probe)
    return run_checks("playing", session, lambda s: play_everything(s, args.game, shots))


if __name__ == "__main__":
    sys.exit(main())
