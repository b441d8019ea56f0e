// What a screen reader hears: the fixed names, both hands of a throw, both lives as the bars show
// them.
#include <gtest/gtest.h>

#include "tests/ui/playing.h"
#include "ui/texts.h"

namespace janken {
namespace {

using E = ElementId;
using testing::Playing;

// Pairs each element with the name a screen reader should hear; the message line and button expect
// an empty name, since they are read by their text.
TEST(SpokenTexts, EveryNamedElementHasItsOwnName) {
    const std::pair<E, const char*> names[] = {
        {E::gu, "グー"},
        {E::ty, "チョキ"},
        {E::pa, "パー"},
        {E::picGu, "あなたの手：グー"},
        {E::picTyo, "あなたの手：チョキ"},
        {E::picPa, "あなたの手：パー"},
        {E::picGuteki, "相手の手：グー"},
        {E::picTyoteki, "相手の手：チョキ"},
        {E::picPateki, "相手の手：パー"},
        {E::Image1, "スタート"},
        {E::Image2, "スタート"},
        {E::Image3, "おわる"},
        {E::Image4, "おわる"},
        {E::pic1, "対戦相手"},
        {E::pic5, "対戦相手"},
        {E::pic6, "みんなで記念撮影"},
        {E::tLife, "相手のライフ"},
        {E::pLife, "プレイヤーライフ"},
        {E::lblMsg, ""},  // read by its text
        {E::comMsg, ""},
    };
    for (const auto& [id, name] : names) EXPECT_EQ(spokenName(id), name) << elementInfo(id).name;
}

// One throw: the player's hand, the value forced on the random source, and the sentence expected
// after it.
struct HandsCase {
    Hand hand;
    int roll;
    const char* sentence;
};

// The roll sets the outcome and the opponent's hand follows from it: with Gu, 20 still wins
// (opponent チョキ), 21 draws, 45 loses.
TEST(SpokenTexts, AThrowIsSpokenWholeWithBothHands) {
    const HandsCase cases[] = {
        {Hand::Gu, 20, "あなた：グー、相手：チョキ"},
        {Hand::Gu, 21, "あなた：グー、相手：グー"},
        {Hand::Gu, 45, "あなた：グー、相手：パー"},
        {Hand::Tyo, 25, "あなた：チョキ、相手：パー"},
        {Hand::Tyo, 26, "あなた：チョキ、相手：チョキ"},
        {Hand::Tyo, 100, "あなた：チョキ、相手：グー"},
        {Hand::Pa, 1, "あなた：パー、相手：グー"},
        {Hand::Pa, 44, "あなた：パー、相手：パー"},
        {Hand::Pa, 45, "あなた：パー、相手：チョキ"},
    };
    for (const HandsCase& c : cases) {
        // A fresh game each case, so no lives or hands carry over from the previous throw.
        Playing game;
        game.startAndArm();
        EXPECT_EQ(handsSentence(game.form), "") << "before the throw";
        game.random.force(c.roll);
        // Calls the throw directly, bypassing the button handler.
        game.form.resolveThrow(c.hand);
        EXPECT_EQ(handsSentence(game.form), c.sentence) << "roll " << c.roll;
    }
}

TEST(SpokenTexts, LivesAreTheOnesTheBarsShow) {
    Playing game;
    game.startAndArm();
    EXPECT_EQ(lifeText(game.form, E::tLife), "相手のライフ 5／5");
    EXPECT_EQ(lifeText(game.form, E::pLife), "プレイヤーライフ 5／5");
    // gu_Click already lowered the player's count, but the text follows the bars, which change
    // only at the next comMsg_Click.
    game.random.force(100);  // lost: the counts change, the bars wait for the next click
    game.form.gu_Click(0);
    EXPECT_EQ(lifeText(game.form, E::pLife), "プレイヤーライフ 5／5");
    game.form.comMsg_Click();
    EXPECT_EQ(lifeText(game.form, E::pLife), "プレイヤーライフ 4／5");
    game.form.comMsg_Click();
    game.random.force(1);  // won
    game.form.gu_Click(0);
    game.form.comMsg_Click();
    EXPECT_EQ(lifeText(game.form, E::tLife), "相手のライフ 4／5");
    // The same count as a number: one loss leaves 4.
    EXPECT_EQ(livesShown(game.form, E::pLife), 4);
}

}  // namespace
}  // namespace janken
