// The reach rule: what the pointer finds at a point, and where a click could land, from the layout
// and the states.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/playing.h"
#include "ui/pointer.h"
#include "ui/reach.h"

namespace janken {
namespace {

using E = ElementId;
using testing::Playing;

TEST(Reach, TitleScreenPointsFindTheStartImageTheBackgroundOrNothingOutside) {
    Playing game;
    EXPECT_EQ(elementAt(game.form, {300, 300}), E::Image1);  // start image: 142..496 x 256..339
    EXPECT_EQ(elementAt(game.form, {300, 420}), E::Image3);  // quit image: 224..405 x 384..471
    EXPECT_EQ(elementAt(game.form, {10, 10}), std::nullopt);
    EXPECT_EQ(elementAt(game.form, {640, 10}),
              std::nullopt);  // just outside the 640 x 479 client area
    EXPECT_EQ(elementAt(game.form, {10, 479}), std::nullopt);
    EXPECT_EQ(clientRect(), (Rect{0, 0, 640, 479}));
}

TEST(Reach, OverlapsKeepTheLayoutStacking) {
    Playing game;
    game.start();
    // The message button overlaps the message line by one row, the portrait by one column.
    EXPECT_EQ(elementAt(game.form, {500, 400}), E::comMsg);
    EXPECT_EQ(elementAt(game.form, {500, 401}), E::lblMsg);
    EXPECT_EQ(elementAt(game.form, {344, 450}), E::pic1);
    EXPECT_EQ(elementAt(game.form, {345, 450}), E::lblMsg);
    // Inside the panel (at 345, 6): its children on top of it, a bar on top of its black frame.
    EXPECT_EQ(elementAt(game.form, {400, 300}), E::gu);
    EXPECT_EQ(elementAt(game.form, {350, 106}), E::Frame1);
    EXPECT_EQ(elementAt(game.form, {345 + 110, 6 + 20}), E::tLife);
    // Bare background is left only along the right edge and the bottom rows.
    EXPECT_EQ(elementAt(game.form, {636, 200}), std::nullopt);
    EXPECT_EQ(elementAt(game.form, {200, 475}), std::nullopt);
}

TEST(Reach, LifeBarsNarrowWithTheirWidthAndLetTheFrameShowThrough) {
    Playing game;
    game.startAndArm();
    EXPECT_EQ(elementRect(game.form, E::tLife), (Rect{104, 16, 169, 25}));
    game.random.force(1);  // rock on 1 wins
    game.form.gu_Click(0);
    game.form.comMsg_Click();  // the bars follow the counts at the click: 4 lives, 2028 twips
    EXPECT_EQ(elementRect(game.form, E::tLife), (Rect{104, 16, 135, 25}));
    EXPECT_EQ(windowRect(game.form, E::tLife), (Rect{449, 22, 135, 25}));
    EXPECT_EQ(elementAt(game.form, {449 + 140, 30}), E::Shape1);
    EXPECT_EQ(elementAt(game.form, {449 + 130, 30}), E::tLife);
}

TEST(Reach, OneStackingOrderTopFirstWindowedAboveWindowless) {
    const std::vector<E> form{E::pic6,   E::pic5,   E::pic4,  E::pic3,   E::pic2,
                              E::comMsg, E::Frame1, E::pic1,  E::lblMsg, E::Image1,
                              E::Image2, E::Image3, E::Image4};
    const std::vector<E> panel{E::picTyo,    E::picPa, E::picGu,    E::picPateki, E::picTyoteki,
                               E::picGuteki, E::ty,    E::pa,       E::gu,        E::pLife,
                               E::Shape2,    E::tLife, E::Label3_2, E::Label3_0,  E::Shape1};
    const auto formStack = stackOrder(ElementParent::Form1);
    const auto panelStack = stackOrder(ElementParent::Frame1);
    EXPECT_EQ(std::vector<E>(formStack.begin(), formStack.end()), form);
    EXPECT_EQ(std::vector<E>(panelStack.begin(), panelStack.end()), panel);
    // Levels count up from the bottom of each parent's stack.
    EXPECT_EQ(stackLevel(E::Image4), 1);
    EXPECT_EQ(stackLevel(E::pic6), 13);
    EXPECT_EQ(stackLevel(E::Shape1), 1);
    EXPECT_EQ(stackLevel(E::picTyo), 15);
    EXPECT_GT(stackLevel(E::lblMsg), stackLevel(E::Image1));
    EXPECT_GT(stackLevel(E::pic1), stackLevel(E::lblMsg));  // windowed above windowless
}

TEST(Reach, AnElementWithNoPointOnTopIsOutOfReachOfFocusAndAssistiveTechnology) {
    struct OnTopCase {
        const char* phase;
        E element;
        bool onTop;
    };
    const OnTopCase cases[] = {
        {"title", E::Image1, true},  {"title", E::Image3, true}, {"title", E::Image2, false},
        {"title", E::comMsg, false}, {"game", E::Image1, false}, {"game", E::Image3, false},
        {"game", E::comMsg, true},   {"game", E::gu, true},  // disabled, yet on top
        {"game", E::lblMsg, true},   {"game", E::Frame1, true},  {"game", E::pic2, false},
    };
    for (const OnTopCase& c : cases) {
        Playing game;
        game.form.Form_MouseMove(0, 0, 0, 0);
        if (std::string(c.phase) == "game") {
            game.start();
            game.form.Form_MouseMove(0, 0, 0, 0);  // both title images shown again, under the game
        }
        EXPECT_EQ(hasPointOnTop(game.form, c.element), c.onTop)
            << elementInfo(c.element).name << " in " << c.phase;
    }
}

TEST(PointerTrack, OnlyAChangeOfPositionIsAMovement) {
    PointerTrack track;
    EXPECT_TRUE(track.moved(10, 20));   // the first position seen
    EXPECT_FALSE(track.moved(10, 20));  // an event sent to the resting pointer
    EXPECT_TRUE(track.moved(10.5, 20));
    EXPECT_TRUE(track.moved(10, 20));
    PointerTrack seeded;
    seeded.restAt(300, 400);  // where the cursor rests when the window is made
    EXPECT_FALSE(seeded.moved(300, 400));
    EXPECT_TRUE(seeded.moved(300, 401));
}

struct ReachCase {
    const char* phase;
    E element;
    bool reachable;
};

TEST(Reach, AClickLandsOnlyOnShownEnabledUncoveredElements) {
    Playing title;
    Playing message;
    message.start();
    Playing armed;
    armed.startAndArm();
    Playing covered;  // the pointer passed over the background mid-game: both title images shown,
                      // under the game
    covered.start();
    covered.form.Form_MouseMove(0, 0, 0, 0);

    const auto formFor = [&](const std::string& phase) -> const Form1& {
        if (phase == "title") return title.form;
        if (phase == "message") return message.form;
        if (phase == "armed") return armed.form;
        return covered.form;
    };
    const ReachCase cases[] = {
        {"title", E::Image1, true},    {"title", E::Image3, true},    {"title", E::Image2, false},
        {"title", E::comMsg, false},   {"title", E::gu, false},       {"message", E::comMsg, true},
        {"message", E::gu, false},     {"message", E::Image2, false}, {"armed", E::gu, true},
        {"armed", E::ty, true},        {"armed", E::pa, true},        {"armed", E::comMsg, false},
        {"covered", E::Image1, false}, {"covered", E::Image3, false}, {"covered", E::comMsg, true},
    };
    for (const ReachCase& c : cases)
        EXPECT_EQ(canReach(formFor(c.phase), c.element), c.reachable)
            << "element " << elementInfo(c.element).name << " in phase " << c.phase;
    EXPECT_TRUE(backgroundPoint(covered.form).has_value());
}

TEST(Reach, PointerMovementAndClicksCallTheHandlersOfWhatLiesOnTop) {
    Playing game;
    pointerMovedTo(game.form, {300, 300});  // onto the start image: it lights up
    EXPECT_TRUE(game.form.element(E::Image2).Visible);
    EXPECT_FALSE(game.form.element(E::Image1).Visible);
    pointerMovedTo(game.form, {300, 300});  // now on the lit image, which has no move handler
    EXPECT_TRUE(game.form.element(E::Image2).Visible);
    pointerMovedTo(game.form, {10, 10});  // the background restores both normal images
    EXPECT_TRUE(game.form.element(E::Image1).Visible);
    EXPECT_FALSE(game.form.element(E::Image2).Visible);

    EXPECT_FALSE(pointerClickedAt(game.form, {300, 300}));  // the normal image takes no click
    pointerMovedTo(game.form, {300, 300});
    EXPECT_TRUE(pointerClickedAt(game.form, {300, 300}));
    EXPECT_TRUE(game.form.element(E::Frame1).Visible);
    EXPECT_FALSE(pointerClickedAt(game.form, {400, 300}));  // the rock button, still locked
    EXPECT_EQ(game.form.vars().handRoll, 0);
    EXPECT_TRUE(pointerClickedAt(game.form, {500, 380}));  // the message button
    EXPECT_EQ(game.form.element(E::lblMsg).Caption, "私たちとじゃんけんで勝負しよ！！▼");
}

}  // namespace
}  // namespace janken
