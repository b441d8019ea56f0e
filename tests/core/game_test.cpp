// Whole games played through the handlers only, checked line by line like a transcript.
#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <vector>

#include "core/form1.h"
#include "tests/core/fakes.h"

namespace janken {
namespace {

using E = ElementId;
using testing::ForcedRandom;
using testing::RecordingHost;

// The four events a beat can make: a click of the message button, or a throw with the gu, ty or pa
// button.
enum class Do { Click, Gu, Ty, Pa };

// One event and what the screen shows after it.
struct Beat {
    Do what;
    // Forced into the random source just before a throw, so the handler's draw yields exactly this
    // number; the click beats pass 0 and it is never used for them.
    int roll;               // for a throw
    std::string_view line;  // lblMsg
    // The form's script position after the event; for example, a throw leaves it at 40 on a win,
    // 70 on a draw and 80 on a loss, and arming leaves it at 103 for the first opponent.
    int msgStep;
    // Compared as 507 × lives, so 5 lives is 2535 twips and 0 lives is width 0. Integer multiples
    // of 507 this small are exact in float, so the equality checks hold.
    int tBar, pBar;             // lives the bars show (507 twips each)
    // Exactly this one of pic1 to pic6 must be visible. nullopt means all six are hidden and
    // Frame1, lblMsg and comMsg are hidden too.
    std::optional<E> opponent;  // the one opponent picture shown, or none (title screen)
};

constexpr std::optional<E> kTitle = std::nullopt;

constexpr E kOpponentPictures[] = {E::pic1, E::pic2, E::pic3, E::pic4, E::pic5, E::pic6};

// Each test gets a fresh source, host and form. The form is built from the two members declared
// above it, so they must stay declared first.
class GameTest : public ::testing::Test {
protected:
    ForcedRandom random;
    RecordingHost host;
    Form1 form{random, host};

    // Every test starts from the screen Form_Load leaves, before any pointer movement.
    void SetUp() override { form.Form_Load(); }

    // Crossing the background and then Image1 lights Image2; the helper asserts that Image2 is lit
    // before it clicks.
    void startFromTitle() {
        form.Form_MouseMove(0, 0, 0, 0);
        form.Image1_MouseMove(0, 0, 0, 0);
        ASSERT_TRUE(form.element(E::Image2).Visible);
        form.Image2_Click();
    }

    // Drives each beat through the handlers and then compares the whole visible state. The
    // SCOPED_TRACE makes any failure name the beat's number and its expected line.
    void play(const std::vector<Beat>& beats) {
        int n = 0;
        for (const Beat& b : beats) {
            SCOPED_TRACE(::testing::Message()
                         << "beat " << ++n << " expecting \"" << b.line << "\"");
            switch (b.what) {
                case Do::Click:
                    // A click is made only while the message button is shown and enabled, so a
                    // transcript that clicks a locked button fails here rather than calling the
                    // handler anyway.
                    ASSERT_TRUE(form.element(E::comMsg).Visible && form.element(E::comMsg).Enabled);
                    form.comMsg_Click();
                    break;
                // Each hand handler is called with the index argument it gets everywhere in these
                // tests: gu 0, ty 2, pa 1.
                case Do::Gu: throwWith(E::gu, b.roll, [&] { form.gu_Click(0); }); break;
                case Do::Ty: throwWith(E::ty, b.roll, [&] { form.ty_Click(2); }); break;
                case Do::Pa: throwWith(E::pa, b.roll, [&] { form.pa_Click(1); }); break;
            }
            EXPECT_EQ(form.element(E::lblMsg).Caption, b.line);
            EXPECT_EQ(form.vars().msgStep, b.msgStep);
            EXPECT_EQ(form.element(E::tLife).Width, 507.0f * static_cast<float>(b.tBar));
            EXPECT_EQ(form.element(E::pLife).Width, 507.0f * static_cast<float>(b.pBar));
            for (E pic : kOpponentPictures)
                EXPECT_EQ(form.element(pic).Visible, b.opponent == pic) << elementInfo(pic).name;
            const bool onGameScreen = b.opponent.has_value();
            EXPECT_EQ(form.element(E::Frame1).Visible, onGameScreen);
            EXPECT_EQ(form.element(E::lblMsg).Visible, onGameScreen);
            EXPECT_EQ(form.element(E::comMsg).Visible, onGameScreen);
        }
        // Every forced roll must have been taken by a throw by the end of the transcript.
        EXPECT_TRUE(random.drained());
    }

    template <typename Click>
    void throwWith(E button, int roll, Click click) {
        // A throw is made only while the game frame shows and its button is enabled; then the roll
        // is forced, so the click draws it.
        ASSERT_TRUE(form.element(E::Frame1).Visible && form.element(button).Enabled);
        random.force(roll);
        click();
    }
};

// The arming line: after it the hand buttons unlock. kPon is the line every throw shows.
const std::string_view kArm = "じゃんけん....▼";
const std::string_view kPon = "ぽんっ!!";

// With rock, roll 30 falls in the draw band; with paper, 10 wins. Each win takes one opponent life
// at the next click and moves to the next picture and the next block of steps (40s, 30s, 20s, 10s,
// then 0s). After five wins the last click returns to the title at step 101.
TEST_F(GameTest, WholeGameWonThenASecondGameFromTheTitle) {
    startFromTitle();
    EXPECT_EQ(form.element(E::lblMsg).Caption, "ラピコへようこそ。▼");
    EXPECT_EQ(form.vars().msgStep, 100);
    play({
        {Do::Click, 0, "私たちとじゃんけんで勝負しよ！！▼", 101, 5, 5, E::pic1},
        {Do::Click, 0, "あなたが勝ったら次の娘に交代するよ。いっくよ～▼", 102, 5, 5, E::pic1},
        {Do::Click, 0, kArm, 103, 5, 5, E::pic1},
        {Do::Gu, 30, kPon, 70, 5, 5, E::pic1},
        {Do::Click, 0, "あいこです。もう一回!!▼", 102, 5, 5, E::pic1},
        {Do::Click, 0, kArm, 103, 5, 5, E::pic1},
        {Do::Pa, 10, kPon, 40, 5, 5, E::pic1},
        {Do::Click, 0, "あなたの勝ち。▼", 41, 4, 5, E::pic1},
        {Do::Click, 0, "負けちゃった、じゃ、交代するね。▼", 42, 4, 5, E::pic1},
        {Do::Click, 0, "次の娘は強いよ～？", 43, 4, 5, E::pic1},
        {Do::Click, 0, "次は私が相手よ。▼", 44, 4, 5, E::pic2},
        {Do::Click, 0, "あなたに勝てるかしらぁ？▼", 45, 4, 5, E::pic2},
        {Do::Click, 0, kArm, 46, 4, 5, E::pic2},
        {Do::Ty, 50, kPon, 80, 4, 5, E::pic2},
        {Do::Click, 0, "あなたの負け。次っ!▼", 102, 4, 4, E::pic2},
        {Do::Click, 0, kArm, 103, 4, 4, E::pic2},
        {Do::Ty, 25, kPon, 30, 4, 4, E::pic2},
        {Do::Click, 0, "あらら、負けちゃった。▼", 31, 3, 4, E::pic2},
        {Do::Click, 0, "選手交代！", 32, 3, 4, E::pic2},
        {Do::Click, 0, "次は私たちが相手するわよ！▼", 33, 3, 4, E::pic3},
        {Do::Click, 0, "いくよ！▼", 34, 3, 4, E::pic3},
        {Do::Click, 0, kArm, 35, 3, 4, E::pic3},
        {Do::Gu, 20, kPon, 20, 3, 4, E::pic3},
        {Do::Click, 0, "えーっ、負けちゃったの！？▼", 21, 2, 4, E::pic3},
        {Do::Click, 0, "交代するね。▼", 22, 2, 4, E::pic3},
        {Do::Click, 0, "うふふ、私に勝てると思ってるの？？▼", 23, 2, 4, E::pic4},
        {Do::Click, 0, "本気でいくよ！", 24, 2, 4, E::pic4},
        {Do::Click, 0, kArm, 25, 2, 4, E::pic4},
        {Do::Pa, 1, kPon, 10, 2, 4, E::pic4},
        {Do::Click, 0, "そんなぁ～。▼", 11, 1, 4, E::pic4},
        {Do::Click, 0, "私が負けるなんて・・・", 12, 1, 4, E::pic4},
        {Do::Click, 0, "最後は私が相手するよ。▼", 13, 1, 4, E::pic5},
        {Do::Click, 0, "ゼッタイに負けないんだから。▼", 14, 1, 4, E::pic5},
        {Do::Click, 0, kArm, 15, 1, 4, E::pic5},
        {Do::Gu, 5, kPon, 0, 1, 4, E::pic5},
        {Do::Click, 0, "あらら・・・▼", 1, 0, 4, E::pic5},
        {Do::Click, 0, "最後にみんなで記念撮影だよ！▼", 2, 0, 4, E::pic5},
        {Do::Click, 0, "えいっ！▼", 3, 0, 4, E::pic6},
        {Do::Click, 0, "また遊んでね！！", 4, 0, 4, E::pic6},
        {Do::Click, 0, "また遊んでね！！", 101, 5, 5, kTitle},
    });
    // Back on the title: lives refilled, buttons as the last throw left them, no title image
    // until the pointer crosses the background.
    EXPECT_EQ(form.vars().pLifeCount, 5);
    // The lives are refilled on the title even though the last game screen showed an empty
    // opponent bar.
    EXPECT_EQ(form.vars().tLifeCount, 5);
    EXPECT_TRUE(form.element(E::comMsg).Enabled);
    // The last throw (rock on roll 5, a win against scissors) still leaves the hand buttons locked
    // and both hand pictures showing.
    EXPECT_FALSE(form.element(E::gu).Enabled);
    EXPECT_TRUE(form.element(E::picGu).Visible);
    EXPECT_TRUE(form.element(E::picTyoteki).Visible);
    for (E image : {E::Image1, E::Image2, E::Image3, E::Image4})
        EXPECT_FALSE(form.element(image).Visible);

    // The second game skips the first greeting and keeps the old hands until it arms.
    startFromTitle();
    // lblMsg keeps the last game's closing line until the first click.
    EXPECT_EQ(form.element(E::lblMsg).Caption, "また遊んでね！！");
    EXPECT_TRUE(form.element(E::picGu).Visible);
    // The first click jumps straight to the line that was step 102's in the first game.
    play({
        {Do::Click, 0, "あなたが勝ったら次の娘に交代するよ。いっくよ～▼", 102, 5, 5, E::pic1},
        {Do::Click, 0, kArm, 103, 5, 5, E::pic1},
    });
    // Arming hides the old hand pictures, unlocks the hand buttons and locks the message button.
    EXPECT_FALSE(form.element(E::picGu).Visible);
    EXPECT_FALSE(form.element(E::picTyoteki).Visible);
    EXPECT_TRUE(form.element(E::gu).Enabled);
    EXPECT_FALSE(form.element(E::comMsg).Enabled);
}

// Every loss costs one player life at the next click: 5, 4, 3, 2, 1. The fifth loss goes to step
// 1001 with both bars refilled, and the next click returns to the title.
TEST_F(GameTest, WholeGameLostEndsInGameOver) {
    startFromTitle();
    play({
        {Do::Click, 0, "私たちとじゃんけんで勝負しよ！！▼", 101, 5, 5, E::pic1},
        {Do::Click, 0, "あなたが勝ったら次の娘に交代するよ。いっくよ～▼", 102, 5, 5, E::pic1},
        {Do::Click, 0, kArm, 103, 5, 5, E::pic1},
        {Do::Gu, 45, kPon, 80, 5, 5, E::pic1},
        {Do::Click, 0, "あなたの負け。次っ!▼", 102, 5, 4, E::pic1},
        {Do::Click, 0, kArm, 103, 5, 4, E::pic1},
        {Do::Pa, 100, kPon, 80, 5, 4, E::pic1},
        {Do::Click, 0, "あなたの負け。次っ!▼", 102, 5, 3, E::pic1},
        {Do::Click, 0, kArm, 103, 5, 3, E::pic1},
        {Do::Ty, 26, kPon, 70, 5, 3, E::pic1},
        {Do::Click, 0, "あいこです。もう一回!!▼", 102, 5, 3, E::pic1},
        {Do::Click, 0, kArm, 103, 5, 3, E::pic1},
        {Do::Gu, 1, kPon, 40, 5, 3, E::pic1},
        {Do::Click, 0, "あなたの勝ち。▼", 41, 4, 3, E::pic1},
        {Do::Click, 0, "負けちゃった、じゃ、交代するね。▼", 42, 4, 3, E::pic1},
        {Do::Click, 0, "次の娘は強いよ～？", 43, 4, 3, E::pic1},
        {Do::Click, 0, "次は私が相手よ。▼", 44, 4, 3, E::pic2},
        {Do::Click, 0, "あなたに勝てるかしらぁ？▼", 45, 4, 3, E::pic2},
        {Do::Click, 0, kArm, 46, 4, 3, E::pic2},
        {Do::Gu, 60, kPon, 80, 4, 3, E::pic2},
        {Do::Click, 0, "あなたの負け。次っ!▼", 102, 4, 2, E::pic2},
        {Do::Click, 0, kArm, 103, 4, 2, E::pic2},
        {Do::Pa, 70, kPon, 80, 4, 2, E::pic2},
        {Do::Click, 0, "あなたの負け。次っ!▼", 102, 4, 1, E::pic2},
        {Do::Click, 0, kArm, 103, 4, 1, E::pic2},
        // The fifth loss: its "next!" line never shows; the refill shows as two full bars.
        {Do::Ty, 99, kPon, 80, 4, 1, E::pic2},
        {Do::Click, 0, "残念、ゲームオーバーです", 1001, 5, 5, E::pic2},
        {Do::Click, 0, "残念、ゲームオーバーです", 101, 5, 5, kTitle},
    });
    // Roll 99 loses with scissors, so the title keeps the scissors and opponent rock pictures, and
    // the pa button stays locked.
    EXPECT_TRUE(form.element(E::comMsg).Enabled);
    EXPECT_FALSE(form.element(E::pa).Enabled);
    EXPECT_TRUE(form.element(E::picTyo).Visible);
    EXPECT_TRUE(form.element(E::picGuteki).Visible);

    startFromTitle();
    EXPECT_EQ(form.element(E::lblMsg).Caption, "残念、ゲームオーバーです");
    // A second game after a game over also skips the greeting.
    play({{Do::Click, 0, "あなたが勝ったら次の娘に交代するよ。いっくよ～▼", 102, 5, 5, E::pic1}});
}

TEST_F(GameTest, HandButtonsStayLockedBetweenAThrowAndTheNextArming) {
    startFromTitle();
    // Three clicks reach the arming line at step 103.
    for (int i = 0; i < 3; ++i) form.comMsg_Click();
    random.force(10);
    // Roll 10 is in rock's win band (1–20). The step runs 41 to 45 over five clicks, and the sixth
    // click (step 46) arms.
    form.gu_Click(0);  // win: five lines, then the sixth click arms
    for (int i = 0; i < 6; ++i) {
        EXPECT_FALSE(form.element(E::gu).Enabled || form.element(E::ty).Enabled ||
                     form.element(E::pa).Enabled);
        EXPECT_TRUE(form.element(E::comMsg).Enabled);
        form.comMsg_Click();
    }
    EXPECT_TRUE(form.element(E::gu).Enabled && form.element(E::ty).Enabled &&
                form.element(E::pa).Enabled);
    EXPECT_FALSE(form.element(E::comMsg).Enabled);
}

}  // namespace
}  // namespace janken
