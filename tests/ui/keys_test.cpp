// The key table and keys acting through the pointer's rule, on the form alone.
#include <gtest/gtest.h>

#include "tests/ui/playing.h"
#include "ui/keys.h"

namespace janken {
namespace {

using E = ElementId;
using testing::Playing;

// One key table row: the key, whether Ctrl or Alt is held, and the action expected on the title
// and in a started game.
struct KeyCase {
    Key key;
    bool command;
    KeyAction onTitle;
    KeyAction inGame;
};

// keyAction only maps a key to an action and runs nothing. For example, Space means Start on the
// title but Message in the game, and S and Escape mean nothing once the game has begun.
TEST(Keys, EachKeyStandsForOneClickOnTheTitleAndInTheGame) {
    const KeyCase cases[] = {
        {Key::Space, false, KeyAction::Start, KeyAction::Message},
        {Key::Return, false, KeyAction::Start, KeyAction::Message},
        {Key::Enter, false, KeyAction::Start, KeyAction::Message},
        {Key::Down, false, KeyAction::Message, KeyAction::Message},
        {Key::S, false, KeyAction::Start, KeyAction::None},
        {Key::Escape, false, KeyAction::Quit, KeyAction::None},
        {Key::Q, false, KeyAction::Quit, KeyAction::None},
        {Key::G, false, KeyAction::Rock, KeyAction::Rock},
        {Key::One, false, KeyAction::Rock, KeyAction::Rock},
        {Key::C, false, KeyAction::Scissors, KeyAction::Scissors},
        {Key::Two, false, KeyAction::Scissors, KeyAction::Scissors},
        {Key::P, false, KeyAction::Paper, KeyAction::Paper},
        {Key::Three, false, KeyAction::Paper, KeyAction::Paper},
        {Key::Other, false, KeyAction::None, KeyAction::None},
        {Key::Q, true, KeyAction::None, KeyAction::None},  // Ctrl+Q, Alt+Q are the desktop's
        {Key::Return, true, KeyAction::None, KeyAction::None},
    };
    // Two separate games are needed because the mapping depends on which screen the form shows.
    Playing title;
    Playing inGame;
    inGame.start();
    for (const KeyCase& c : cases) {
        // The row number is taken from the element's offset in the array and is used only in
        // failure messages.
        const int row = static_cast<int>(&c - cases);
        EXPECT_EQ(keyAction(title.form, c.key, c.command), c.onTitle)
            << "row " << row << " on the title";
        EXPECT_EQ(keyAction(inGame.form, c.key, c.command), c.inGame)
            << "row " << row << " in the game";
    }
}

// perform returns whether the action ran. It refuses wherever the matching button or picture could
// not receive a click.
TEST(Keys, AKeyActsOnlyWhereItsClickCouldLand) {
    Playing game;
    EXPECT_FALSE(perform(game.form, KeyAction::Message));  // no message button on the title
    EXPECT_TRUE(perform(game.form, KeyAction::Start));
    EXPECT_TRUE(game.form.element(E::Frame1).Visible);
    EXPECT_FALSE(perform(game.form, KeyAction::Rock));  // locked until the hands are armed
    // handRoll is still zero, which shows the refused throw drew nothing.
    EXPECT_EQ(game.form.vars().handRoll, 0);
    for (int click = 0; click < 3; ++click) EXPECT_TRUE(perform(game.form, KeyAction::Message));
    EXPECT_EQ(game.form.element(E::lblMsg).Caption, "じゃんけん....▼");
    EXPECT_FALSE(
        perform(game.form, KeyAction::Message));        // the message button is locked while armed
    EXPECT_FALSE(perform(game.form, KeyAction::Quit));  // the quit image lies under the game
    game.random.force(30);                              // paper on 30 draws
    EXPECT_TRUE(perform(game.form, KeyAction::Paper));
    // The forced draw is stored as handRoll unchanged.
    EXPECT_EQ(game.form.vars().handRoll, 30);
    EXPECT_EQ(game.form.vars().msgStep, 70);
    EXPECT_TRUE(game.host.calls.empty());
}

TEST(Keys, StartAndQuitTakeThePointersWayAlsoAfterAGame) {
    Playing game;
    game.start();
    // Five lost throws and game over: back on the title, with no title image shown.
    for (int event = 0; game.form.element(E::Frame1).Visible; ++event) {
        // This bound stops the test instead of letting it loop forever if the game never ends.
        ASSERT_LT(event, 100) << "the lost game never returned to the title";
        if (game.form.element(E::gu).Enabled) {
            game.random.force(100);
            game.form.gu_Click(0);
        } else {
            game.form.comMsg_Click();
        }
    }
    for (E image : {E::Image1, E::Image2, E::Image3, E::Image4})
        ASSERT_FALSE(game.form.element(image).Visible);

    // Start still runs with no title picture visible, and the new game shows the previous
    // game-over caption.
    EXPECT_TRUE(perform(game.form, KeyAction::Start));
    EXPECT_TRUE(game.form.element(E::Frame1).Visible);
    EXPECT_EQ(game.form.element(E::lblMsg).Caption, "残念、ゲームオーバーです");
    EXPECT_TRUE(game.host.calls.empty());

    Playing quitting;
    // Quit on a fresh title reports the closing message to the host and then ends.
    EXPECT_TRUE(perform(quitting.form, KeyAction::Quit));
    EXPECT_EQ(quitting.host.calls,
              (std::vector<std::string>{"message:ラピコ～ミルテ編～:終了します", "end"}));
}

}  // namespace
}  // namespace janken
