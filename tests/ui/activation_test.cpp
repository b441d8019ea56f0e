// Taps and button presses without a hovering pointer, on the form alone.
#include <gtest/gtest.h>

#include "tests/ui/playing.h"
#include "ui/activation.h"

namespace janken {
namespace {

using E = ElementId;
using testing::Playing;

// Window points, in pixels at 100 %, of the places a finger taps.
constexpr Point kStartPicture{300, 300};
constexpr Point kQuitPicture{315, 430};
constexpr Point kMessageLine{480, 440};
constexpr Point kRockButton{401, 318};

TEST(Activation, OneTapOnTheStartPictureStartsAGameAlsoAfterAGame) {
    Playing game;
    EXPECT_TRUE(tapAt(game.form, kStartPicture));  // unlit: the tap takes the pointer's whole way
    EXPECT_TRUE(game.form.element(E::Frame1).Visible);
    EXPECT_TRUE(game.form.element(E::pic1).Visible);
    EXPECT_FALSE(tapAt(game.form, kRockButton));  // locked until the hands are armed
    for (int tap = 0; tap < 3; ++tap) EXPECT_TRUE(tapAt(game.form, kMessageLine));
    EXPECT_EQ(game.form.element(E::lblMsg).Caption, "じゃんけん....▼");
    EXPECT_FALSE(tapAt(game.form,
                       kMessageLine));  // the line reads on only where the button could be clicked

    // Five losses end the game; the tap that reads the last line leaves the title bare, as a
    // click leaves a resting pointer: nothing it uncovers is arrived on.
    for (int loss = 1; loss <= 5; ++loss) {
        game.random.force(100);
        EXPECT_TRUE(tapAt(game.form, kRockButton)) << "loss " << loss;
        EXPECT_TRUE(game.form.element(E::picGu).Visible) << "loss " << loss;
        EXPECT_TRUE(game.form.element(E::picPateki).Visible) << "loss " << loss;
        EXPECT_TRUE(tapAt(game.form, kMessageLine)) << "loss " << loss;
        if (loss < 5) {
            EXPECT_EQ(game.form.element(E::lblMsg).Caption, "あなたの負け。次っ!▼")
                << "loss " << loss;
            EXPECT_TRUE(tapAt(game.form, kMessageLine)) << "loss " << loss;
        }
    }
    EXPECT_EQ(game.form.element(E::lblMsg).Caption, "残念、ゲームオーバーです");
    EXPECT_TRUE(tapAt(game.form, kMessageLine));
    EXPECT_FALSE(game.form.element(E::Frame1).Visible);
    for (E image : {E::Image1, E::Image2, E::Image3, E::Image4})
        EXPECT_FALSE(game.form.element(image).Visible) << elementInfo(image).name;
    // The first tap on the bare title is the finger's arrival: both pictures, nothing started.
    EXPECT_FALSE(tapAt(game.form, kStartPicture));
    EXPECT_TRUE(game.form.element(E::Image1).Visible);
    EXPECT_TRUE(game.form.element(E::Image3).Visible);
    EXPECT_FALSE(game.form.element(E::Frame1).Visible);
    EXPECT_TRUE(tapAt(game.form, kStartPicture));
    EXPECT_TRUE(game.form.element(E::Frame1).Visible);
    EXPECT_TRUE(game.random.drained());
    EXPECT_TRUE(game.host.calls.empty());
}

// The left end of the message line lies over おわる's place on the title.
constexpr Point kMessageOverQuit{380, 440};
constexpr Point kBareBackground{637, 200};

TEST(Activation, TheTapThatEndsAGameLightsNothingItUncovers) {
    Playing game;
    EXPECT_TRUE(tapAt(game.form, kStartPicture));
    // A tap on the background during the game shows both title pictures under the game screen.
    EXPECT_FALSE(tapAt(game.form, kBareBackground));
    EXPECT_TRUE(game.form.element(E::Image1).Visible);
    EXPECT_TRUE(game.form.element(E::Image3).Visible);
    for (int tap = 0; tap < 3; ++tap) EXPECT_TRUE(tapAt(game.form, kMessageOverQuit));
    for (int loss = 1; loss <= 5; ++loss) {
        game.random.force(100);
        EXPECT_TRUE(tapAt(game.form, kRockButton)) << "loss " << loss;
        EXPECT_TRUE(tapAt(game.form, kMessageOverQuit)) << "loss " << loss;
        if (loss < 5) {
            EXPECT_TRUE(tapAt(game.form, kMessageOverQuit)) << "loss " << loss;
        }
    }
    EXPECT_EQ(game.form.element(E::lblMsg).Caption, "残念、ゲームオーバーです");
    EXPECT_TRUE(tapAt(game.form, kMessageOverQuit));
    EXPECT_FALSE(game.form.element(E::Frame1).Visible);
    EXPECT_TRUE(game.form.element(E::Image1).Visible);
    EXPECT_TRUE(game.form.element(E::Image3).Visible);
    EXPECT_FALSE(game.form.element(E::Image4).Visible)
        << "おわる lit under the finger that ended the game";
    EXPECT_FALSE(game.form.element(E::Image2).Visible);
    EXPECT_TRUE(game.host.calls.empty());
}

TEST(Activation, OneTapOnTheQuitPictureShowsTheClosingMessageAndEnds) {
    Playing game;
    EXPECT_TRUE(tapAt(game.form, kQuitPicture));
    EXPECT_EQ(game.host.calls,
              (std::vector<std::string>{"message:ラピコ～ミルテ編～:終了します", "end"}));
}

TEST(Activation, APressDoesWhatItsButtonsClickDoesOnlyWhereAClickCouldLand) {
    struct PressCase {
        const char* phase;
        ElementId element;
        bool runs;
    };
    const PressCase cases[] = {
        {"title", E::comMsg, false}, {"title", E::gu, false},       {"title", E::lblMsg, false},
        {"title", E::Image1, true},  {"title", E::Image2, true},    {"message", E::comMsg, true},
        {"message", E::pa, false},   {"message", E::Image1, false}, {"armed", E::comMsg, false},
        {"armed", E::ty, true},      {"armed", E::pic1, false},
    };
    for (const PressCase& c : cases) {
        Playing game;
        if (std::string(c.phase) != "title") game.start();
        if (std::string(c.phase) == "armed") {
            for (int click = 0; click < 3; ++click) game.form.comMsg_Click();
            game.random.force(30);
        }
        EXPECT_EQ(pressElement(game.form, c.element), c.runs)
            << elementInfo(c.element).name << " in phase " << c.phase;
    }
    Playing started;
    EXPECT_TRUE(pressElement(started.form, E::Image1));
    EXPECT_TRUE(started.form.element(E::Frame1).Visible);
    Playing quitting;
    EXPECT_TRUE(pressElement(quitting.form, E::Image3));
    EXPECT_EQ(quitting.host.calls.size(), 2u);
}

}  // namespace
}  // namespace janken
