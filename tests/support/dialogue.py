"""The game's dialogue as the player reads it, written from the game's rules, and the step model the
end-to-end drivers check every window against: which line a click on the message button shows,
which throw moves the script where, and when the game returns to its title."""

# Step number -> line, as the message line shows it.
LINES = {
    100: "私たちとじゃんけんで勝負しよ！！▼",
    101: "あなたが勝ったら次の娘に交代するよ。いっくよ～▼",
    70: "あいこです。もう一回!!▼",
    80: "あなたの負け。次っ!▼",
    40: "あなたの勝ち。▼", 41: "負けちゃった、じゃ、交代するね。▼", 42: "次の娘は強いよ～？",
    43: "次は私が相手よ。▼", 44: "あなたに勝てるかしらぁ？▼",
    30: "あらら、負けちゃった。▼", 31: "選手交代！", 32: "次は私たちが相手するわよ！▼", 33: "いくよ！▼",
    20: "えーっ、負けちゃったの！？▼", 21: "交代するね。▼",
    22: "うふふ、私に勝てると思ってるの？？▼", 23: "本気でいくよ！",
    10: "そんなぁ～。▼", 11: "私が負けるなんて・・・", 12: "最後は私が相手するよ。▼",
    13: "ゼッタイに負けないんだから。▼",
    0: "あらら・・・▼", 1: "最後にみんなで記念撮影だよ！▼", 2: "えいっ！▼", 3: "また遊んでね！！",
    1000: "残念、ゲームオーバーです",
}
WELCOME_LINE = "ラピコへようこそ。▼"
ARM_LINE = "じゃんけん....▼"
THROW_LINE = "ぽんっ!!"
# Steps that arm the hands, and steps that return to the title.
ARMING_STEPS = {102, 45, 34, 24, 14}
TITLE_STEPS = {4, 1001}
# The step whose line brings the next opponent's picture.
NEXT_OPPONENT = {43: "pic2", 32: "pic3", 22: "pic4", 12: "pic5", 2: "pic6"}
OPPONENTS = ["pic1", "pic2", "pic3", "pic4", "pic5", "pic6"]
# Which hand each hand beats.
BEATS = {"グー": "チョキ", "チョキ": "パー", "パー": "グー"}


class Game:
    """The game as its dialogue goes, step by step: the line shown, the opponent, the lives, and
    whether the hands are armed or the title is back. A first game starts at step 100."""

    def __init__(self):
        self.step, self.mine, self.theirs = 100, 5, 5
        self.line, self.opponent, self.armed, self.title = WELCOME_LINE, "pic1", False, False
        self.bars = (5, 5)  # the opponent's and the player's lives as the bars show them

    def message(self):
        """A click on the message button: returns the line it shows, or None where it returns to
        the title (the line then keeps its last text)."""
        if self.mine == 0:
            self.step, self.mine, self.theirs = 1000, 5, 5
        shown = None
        if self.step in LINES:
            self.line = shown = LINES[self.step]
        self.opponent = NEXT_OPPONENT.get(self.step, self.opponent)
        if self.step in ARMING_STEPS:
            self.line = shown = ARM_LINE
            self.armed = True
        elif self.step in TITLE_STEPS:
            self.title, self.step, self.mine, self.theirs = True, 100, 5, 5
        elif self.step in (70, 80):
            self.step = 101
        self.step += 1
        self.bars = (self.theirs, self.mine)
        return shown

    def throw(self, mine, theirs):
        """A throw of the player's hand `mine` against `theirs` (グー, チョキ or パー); returns
        "win", "draw" or "lose"."""
        self.line, self.armed = THROW_LINE, False
        if BEATS[mine] == theirs:
            self.theirs -= 1
            self.step = self.theirs * 10
            return "win"
        if mine == theirs:
            self.step = 70
            return "draw"
        self.step, self.mine = 80, self.mine - 1
        return "lose"
