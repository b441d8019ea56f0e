// The window's and the phones' arrangements: each keeps the game's covering, hover and bar rules.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/ui/playing.h"
#include "ui/activation.h"
#include "ui/layout.h"
#include "ui/reach.h"

namespace janken {
namespace {

using E = ElementId;
using testing::Playing;

// Each arrangement, the stage it was drawn for and its bars' full width, in pixels.
struct Arrangement {
    const Layout& layout;
    Rect stage;
    int fullBar;
};
const Arrangement kArrangements[] = {
    {windowLayout(), {0, 0, 640, 479}, 169},
    {uprightLayout(), {0, 0, 372, 660}, 230},
    {sidewaysLayout(), {0, 0, 640, 360}, 256},
};

bool inside(const Rect& inner, const Rect& outer) {
    return inner.left >= outer.left && inner.top >= outer.top &&
           inner.left + inner.width <= outer.left + outer.width &&
           inner.top + inner.height <= outer.top + outer.height;
}

TEST(Layouts, EveryArrangementIsListedTheWindowsFirst) {
    ASSERT_EQ(layouts().size(), std::size(kArrangements));
    for (std::size_t i = 0; i < layouts().size(); ++i)
        EXPECT_EQ(layouts()[i], &kArrangements[i].layout);
    EXPECT_EQ(layouts()[0]->rows.data(), layoutTable().data());
}

TEST(Layouts, EveryElementLiesWithinItsStageAndChildrenWithinThePanel) {
    for (const Arrangement& a : kArrangements) {
        Playing game;
        EXPECT_EQ(clientRect(a.layout), a.stage) << a.layout.name;
        const Rect panel = windowRect(game.form, E::Frame1, a.layout);
        for (const Placement& row : a.layout.rows) {
            const Rect area = windowRect(game.form, row.id, a.layout);
            const Rect& parent =
                elementInfo(row.id).parent == ElementParent::Frame1 ? panel : a.stage;
            EXPECT_TRUE(inside(area, parent)) << a.layout.name << ": " << elementInfo(row.id).name;
            EXPECT_EQ(row.picture, placement(row.id).picture)
                << a.layout.name << ": the window's picture";
        }
        // The opponents take turns in one frame.
        for (E pic : {E::pic2, E::pic3, E::pic4, E::pic5, E::pic6})
            EXPECT_EQ(elementRect(game.form, pic, a.layout),
                      elementRect(game.form, E::pic1, a.layout))
                << a.layout.name;
    }
}

// However the title's pictures are lit, the game screen leaves no point of any of them on top.
TEST(Layouts, TheGameScreenCoversEveryTitlePicture) {
    for (const Arrangement& a : kArrangements) {
        for (int hover = 0; hover < 3; ++hover) {
            Playing game;
            game.start();
            if (hover == 0) game.form.Form_MouseMove(0, 0, 0, 0);    // start and quit
            if (hover == 1) game.form.Image1_MouseMove(0, 0, 0, 0);  // lit start and quit
            if (hover == 2) game.form.Image3_MouseMove(0, 0, 0, 0);  // start and lit quit
            int shown = 0;
            for (E title : {E::Image1, E::Image2, E::Image3, E::Image4}) {
                if (!game.form.element(title).Visible) continue;
                ++shown;
                EXPECT_FALSE(hasPointOnTop(game.form, title, a.layout))
                    << a.layout.name << ": " << elementInfo(title).name
                    << " shows through the game, hover " << hover;
            }
            EXPECT_EQ(shown, 2) << a.layout.name;
        }
    }
}

// The pointer arriving on a title picture swaps in the lit one, which lies where it was: at its
// middle and nearly all its points (the window's own lit pictures sit 2 and 4 pixels right).
TEST(Layouts, ALitPictureCoversItsNormalOne) {
    for (const Arrangement& a : kArrangements) {
        for (auto [normal, lit] :
             {std::pair{E::Image1, E::Image2}, std::pair{E::Image3, E::Image4}}) {
            Playing game;
            const Rect area = windowRect(game.form, normal, a.layout);
            const Point middle{area.left + area.width / 2, area.top + area.height / 2};
            pointerMovedTo(game.form, middle, a.layout);
            ASSERT_TRUE(game.form.element(lit).Visible)
                << a.layout.name << ": " << elementInfo(lit).name;
            ASSERT_FALSE(game.form.element(normal).Visible) << a.layout.name;
            EXPECT_EQ(elementAt(game.form, middle, a.layout), lit) << a.layout.name;
            int onLit = 0;
            for (int y = area.top; y < area.top + area.height; ++y)
                for (int x = area.left; x < area.left + area.width; ++x)
                    onLit += elementAt(game.form, {x, y}, a.layout) == lit;
            EXPECT_GE(onLit, 0.97 * area.width * area.height)
                << a.layout.name << ": " << elementInfo(lit).name;
        }
    }
}

// Both bars narrow from their full width by a fifth for each life lost, left edge fixed.
TEST(Layouts, BarsNarrowInProportionToTheLives) {
    for (const Arrangement& a : kArrangements) {
        Playing game;
        game.startAndArm();
        const Rect full = elementRect(game.form, E::pLife, a.layout);
        EXPECT_EQ(full.width, a.fullBar) << a.layout.name;
        EXPECT_EQ(elementRect(game.form, E::tLife, a.layout).width, a.fullBar) << a.layout.name;
        for (int lives = 4; lives >= 1; --lives) {
            game.random.force(100);  // rock on 100 loses
            game.form.gu_Click(0);
            game.form.comMsg_Click();
            const Rect bar = elementRect(game.form, E::pLife, a.layout);
            EXPECT_NEAR(bar.width, a.fullBar * lives / 5.0, 1.0)
                << a.layout.name << " at " << lives << " lives";
            EXPECT_EQ(bar.left, full.left) << a.layout.name;
            game.form.comMsg_Click();
        }
    }
}

// Taps at the middle of what shows play in every arrangement: the start picture, the message
// line and a hand button.
TEST(Layouts, TapsOnWhatShowsPlayInEveryArrangement) {
    for (const Arrangement& a : kArrangements) {
        Playing game;
        auto tapOn = [&](E id) {
            const Rect area = windowRect(game.form, id, a.layout);
            return tapAt(game.form, {area.left + area.width / 2, area.top + area.height / 2},
                         a.layout);
        };
        EXPECT_TRUE(tapOn(E::Image1)) << a.layout.name;
        EXPECT_TRUE(game.form.element(E::Frame1).Visible) << a.layout.name;
        for (int line = 0; line < 3; ++line) EXPECT_TRUE(tapOn(E::lblMsg)) << a.layout.name;
        EXPECT_EQ(game.form.element(E::lblMsg).Caption, "じゃんけん....▼") << a.layout.name;
        game.random.force(1);
        EXPECT_TRUE(tapOn(E::pa)) << a.layout.name;
        EXPECT_TRUE(game.form.element(E::picPa).Visible) << a.layout.name;
        EXPECT_EQ(game.form.element(E::lblMsg).Caption, "ぽんっ!!") << a.layout.name;
    }
}

}  // namespace
}  // namespace janken
