// Throw resolution: bands, the shown hands, the locked buttons and what is handed to the script.
#include <gtest/gtest.h>

#include <cmath>

#include "core/form1.h"
#include "core/script.h"
#include "tests/core/fakes.h"

namespace janken {
namespace {

using E = ElementId;
using testing::ForcedRandom;
using testing::RecordingHost;

// Each band's first and last roll per hand. Rock wins on 1–20, draws on 21–44 and loses on 45–100;
// paper and scissors win on 1–25 and draw on 26–44.
TEST(ThrowResolution, BandEdges) {
    struct Case {
        Hand hand;
        int roll;
        ThrowOutcome expected;
    };
    const Case cases[] = {
        {Hand::Gu, 1, ThrowOutcome::Win},     {Hand::Gu, 20, ThrowOutcome::Win},
        {Hand::Gu, 21, ThrowOutcome::Draw},   {Hand::Gu, 44, ThrowOutcome::Draw},
        {Hand::Gu, 45, ThrowOutcome::Lose},   {Hand::Gu, 100, ThrowOutcome::Lose},
        {Hand::Pa, 25, ThrowOutcome::Win},    {Hand::Pa, 26, ThrowOutcome::Draw},
        {Hand::Pa, 44, ThrowOutcome::Draw},   {Hand::Pa, 45, ThrowOutcome::Lose},
        {Hand::Pa, 100, ThrowOutcome::Lose},  {Hand::Tyo, 1, ThrowOutcome::Win},
        {Hand::Tyo, 25, ThrowOutcome::Win},   {Hand::Tyo, 26, ThrowOutcome::Draw},
        {Hand::Tyo, 44, ThrowOutcome::Draw},  {Hand::Tyo, 45, ThrowOutcome::Lose},
        {Hand::Tyo, 100, ThrowOutcome::Lose},
    };
    for (const Case& c : cases)
        EXPECT_EQ(outcomeFor(c.hand, c.roll), c.expected)
            << "hand " << static_cast<int>(c.hand) << " roll " << c.roll;
}

TEST(ThrowResolution, BandWidthsOverAllRolls) {
    // Rock wins on 20 rolls and draws on 24; paper and scissors win on 25 and draw on 19; all lose
    // on 56.
    struct Case {
        Hand hand;
        int wins, draws, losses;
    };
    for (const Case& c :
         {Case{Hand::Gu, 20, 24, 56}, Case{Hand::Pa, 25, 19, 56}, Case{Hand::Tyo, 25, 19, 56}}) {
        // Counts are indexed by the outcome's integer value, so Win, Draw and Lose must keep the
        // values 0, 1 and 2.
        int counts[3] = {0, 0, 0};
        for (int roll = 1; roll <= 100; ++roll)
            ++counts[static_cast<int>(outcomeFor(c.hand, roll))];
        EXPECT_EQ(counts[0], c.wins);
        EXPECT_EQ(counts[1], c.draws);
        EXPECT_EQ(counts[2], c.losses);
    }
}

TEST(ThrowResolution, RollConversionStaysWithinOneToHundred) {
    EXPECT_EQ(rollFromDraw(0.0f), 1);
    // The largest float below 1 must still map to 100, not 101.
    EXPECT_EQ(rollFromDraw(std::nextafter(1.0f, 0.0f)), 100);
    EXPECT_EQ(rollFromDraw(0.01f), 2);
    EXPECT_EQ(rollFromDraw(0.5f), 51);
    // The largest draw the real source can make.
    EXPECT_EQ(rollFromDraw(unitFloat(~0ull)), 100);
    EXPECT_LT(unitFloat(~0ull), 1.0f);
    EXPECT_EQ(unitFloat(0), 0.0f);
}

struct ThrowCase {
    Hand hand;
    int roll;
    E shownPlayer;
    E shownOpponent;
    int msgStep, tLives, pLives;
};

// For each case a fresh form is built, Image2_Click is called directly, and three clicks arm it.
// Then one throw is checked: counts change at once, bars do not.
TEST(ThrowResolution, EachHandAndOutcomeShowsBothHandsAndHandsOnTheOutcome) {
    // For example, rock on 20 shows opponent scissors (win, step 40), 21 shows rock (draw, 70) and
    // 45 shows paper (loss, 80, player lives 4).
    const ThrowCase cases[] = {
        {Hand::Gu, 20, E::picGu, E::picTyoteki, 40, 4, 5},
        {Hand::Gu, 21, E::picGu, E::picGuteki, 70, 5, 5},
        {Hand::Gu, 45, E::picGu, E::picPateki, 80, 5, 4},
        {Hand::Pa, 25, E::picPa, E::picGuteki, 40, 4, 5},
        {Hand::Pa, 26, E::picPa, E::picPateki, 70, 5, 5},
        {Hand::Pa, 100, E::picPa, E::picTyoteki, 80, 5, 4},
        {Hand::Tyo, 1, E::picTyo, E::picPateki, 40, 4, 5},
        {Hand::Tyo, 44, E::picTyo, E::picTyoteki, 70, 5, 5},
        {Hand::Tyo, 45, E::picTyo, E::picGuteki, 80, 5, 4},
    };
    const E handPictures[] = {E::picGu,     E::picTyo,     E::picPa,
                              E::picGuteki, E::picTyoteki, E::picPateki};
    for (const ThrowCase& c : cases) {
        ForcedRandom random;
        RecordingHost host;
        Form1 form(random, host);
        form.Form_Load();
        form.Image2_Click();
        for (int i = 0; i < 3; ++i) form.comMsg_Click();  // 100, 101, arm
        ASSERT_TRUE(form.element(E::gu).Enabled);

        random.force(c.roll);
        switch (c.hand) {
            case Hand::Gu: form.gu_Click(0); break;
            case Hand::Pa: form.pa_Click(1); break;
            case Hand::Tyo: form.ty_Click(2); break;
        }
        SCOPED_TRACE(::testing::Message()
                     << "hand " << static_cast<int>(c.hand) << " roll " << c.roll);
        EXPECT_EQ(form.vars().handRoll, c.roll);
        EXPECT_EQ(form.element(E::lblMsg).Caption, "ぽんっ!!");
        for (E picture : handPictures)
            EXPECT_EQ(form.element(picture).Visible,
                      picture == c.shownPlayer || picture == c.shownOpponent)
                << elementInfo(picture).name;
        EXPECT_FALSE(form.element(E::gu).Enabled);
        EXPECT_FALSE(form.element(E::ty).Enabled);
        EXPECT_FALSE(form.element(E::pa).Enabled);
        EXPECT_TRUE(form.element(E::comMsg).Enabled);
        EXPECT_EQ(form.vars().msgStep, c.msgStep);
        EXPECT_EQ(form.vars().tLifeCount, c.tLives);
        EXPECT_EQ(form.vars().pLifeCount, c.pLives);
        // The bars wait for the next click of the message button.
        EXPECT_EQ(form.element(E::tLife).Width, 2535.0f);
        EXPECT_EQ(form.element(E::pLife).Width, 2535.0f);
    }
}

// handRoll starts at 0 and Form_Load leaves it at 0. rollHand both returns the drawn roll and
// stores it.
TEST(ThrowResolution, RollIsKeptInHandRollAndIsZeroBeforeTheFirstThrow) {
    ForcedRandom random;
    RecordingHost host;
    Form1 form(random, host);
    EXPECT_EQ(form.vars().handRoll, 0);
    form.Form_Load();
    EXPECT_EQ(form.vars().handRoll, 0);
    random.force(77);
    EXPECT_EQ(form.rollHand(), 77);
    EXPECT_EQ(form.vars().handRoll, 77);
}

// The clock-seeded source, through the form's own rollHand, over 20000 draws.
TEST(ThrowResolution, RealSourceRollsAlwaysLieInOneToHundred) {
    ClockRandomSource source;
    RecordingHost host;
    Form1 form(source, host);
    for (int i = 0; i < 20000; ++i) {
        const int roll = form.rollHand();
        ASSERT_GE(roll, 1);
        ASSERT_LE(roll, 100);
    }
}

}  // namespace
}  // namespace janken
