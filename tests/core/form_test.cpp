// The form's start state, element lookup, change notification and the title-screen handlers.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "core/form1.h"
#include "tests/core/fakes.h"

namespace janken {
namespace {

using E = ElementId;
using testing::ForcedRandom;
using testing::RecordingHost;

// Each test gets a fresh, unloaded Form1 over a ForcedRandom and a RecordingHost. No roll is
// forced, so any handler here that draws one adds a failure.
class FormTest : public ::testing::Test {
protected:
    ForcedRandom random;
    RecordingHost host;
    Form1 form{random, host};
};

// Load only sets the variables. The element table's start states already make up the title screen,
// so the elements compare equal before and after.
TEST_F(FormTest, CreatedWithZeroVariablesAndLoadSetsStepAndLives) {
    EXPECT_EQ(form.vars(), (GameVariables{0, 0, 0, 0}));
    const auto before = form.elements();
    form.Form_Load();
    EXPECT_EQ(form.vars(), (GameVariables{100, 5, 5, 0}));
    EXPECT_EQ(form.elements(), before) << "Form_Load changes no element";
}

// Widths are in twips. The bars' 2535 is 5 * 507, full lives, matching the exploration test's
// whole-lives rule.
TEST_F(FormTest, StartStatesFollowTheElementTable) {
    struct Case {
        E id;
        bool visible;
        bool enabled;
        const char* caption;
        float width;
    };
    const Case cases[] = {
        {E::pic1, false, true, "", 5055},
        {E::comMsg, false, true, "メッセージ送りボタン", 2910},
        {E::Frame1, false, true, "ゲームインターフェイス部分", 4335},
        {E::picGuteki, false, true, "", 1665},
        {E::gu, true, false, "", 1215},
        {E::ty, true, false, "", 1215},
        {E::pa, true, false, "", 1215},
        {E::tLife, true, true, "", 2535},
        {E::pLife, true, true, "", 2535},
        {E::Shape1, true, true, "", 2535},
        {E::Label3_0, true, true, "プレイヤーライフ", 1335},
        {E::Label3_2, true, true, "", 855},
        {E::lblMsg, false, true, "ラピコへようこそ。▼", 4335},
        {E::Image1, true, true, "", 5325},
        {E::Image2, false, true, "", 5325},
        {E::Image3, true, true, "", 2730},
        {E::Image4, false, true, "", 2730},
    };
    // SCOPED_TRACE adds the element's name to every failure inside the loop.
    for (const Case& c : cases) {
        const Element& e = form.element(c.id);
        SCOPED_TRACE(elementInfo(c.id).name);
        EXPECT_EQ(e.Visible, c.visible);
        EXPECT_EQ(e.Enabled, c.enabled);
        EXPECT_EQ(e.Caption, c.caption);
        EXPECT_EQ(e.Width, c.width);
    }
    for (E pic : {E::pic2, E::pic3, E::pic4, E::pic5, E::pic6, E::picGu, E::picTyo, E::picPa,
                  E::picTyoteki, E::picPateki})
        EXPECT_FALSE(form.element(pic).Visible) << elementInfo(pic).name;
}

// Elements are found by name plus index. gu, pa and ty carry indices 0 to 2, and Label3 has
// members 0 and 2 but no 1. Unindexed elements use kNoIndex, and an indexed member looked up
// without its index is not found.
TEST(ElementTable, ElementsAreFoundByNameAndIndexWithTheirParentsAndKinds) {
    struct Case {
        const char* name;
        int index;
        E id;
        ElementParent parent;
        ElementKind kind;
    };
    const Case cases[] = {
        {"gu", 0, E::gu, ElementParent::Frame1, ElementKind::PictureButton},
        {"pa", 1, E::pa, ElementParent::Frame1, ElementKind::PictureButton},
        {"ty", 2, E::ty, ElementParent::Frame1, ElementKind::PictureButton},
        {"pLife", 0, E::pLife, ElementParent::Frame1, ElementKind::FilledRect},
        {"tLife", 1, E::tLife, ElementParent::Frame1, ElementKind::FilledRect},
        {"Label3", 0, E::Label3_0, ElementParent::Frame1, ElementKind::Label},
        {"Label3", 2, E::Label3_2, ElementParent::Frame1, ElementKind::Label},
        {"lblMsg", kNoIndex, E::lblMsg, ElementParent::Form1, ElementKind::Label},
        {"comMsg", kNoIndex, E::comMsg, ElementParent::Form1, ElementKind::CommandButton},
        {"Frame1", kNoIndex, E::Frame1, ElementParent::Form1, ElementKind::Panel},
        {"Image4", kNoIndex, E::Image4, ElementParent::Form1, ElementKind::Image},
        {"picPateki", kNoIndex, E::picPateki, ElementParent::Frame1, ElementKind::PictureBox},
        {"pic6", kNoIndex, E::pic6, ElementParent::Form1, ElementKind::PictureBox},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(findElement(c.name, c.index), c.id) << c.name << "(" << c.index << ")";
        EXPECT_EQ(elementInfo(c.id).parent, c.parent) << c.name;
        EXPECT_EQ(elementInfo(c.id).kind, c.kind) << c.name;
    }
    EXPECT_FALSE(findElement("gu", 1).has_value());
    EXPECT_FALSE(findElement("Label3", 1).has_value());
    EXPECT_FALSE(findElement("gu").has_value()) << "array members need their index";
    EXPECT_FALSE(findElement("nothing").has_value());

    // Every (name, index) pair in the table must be unique, so a lookup can match at most one
    // element.
    std::set<std::pair<std::string_view, int>> seen;
    for (const auto& info : elementTable())
        EXPECT_TRUE(seen.insert({info.name, info.index}).second) << "duplicate " << info.name;
}

// onChange reports (element, property) pairs in the order they change. Load and a background move
// on a fresh title change nothing, so nothing is reported.
TEST_F(FormTest, EachChangedPropertyIsNotifiedOnceAndUnchangedOnesNotAtAll) {
    std::vector<std::pair<E, Property>> changes;
    form.onChange([&](E id, Property p) { changes.emplace_back(id, p); });
    form.Form_Load();
    EXPECT_TRUE(changes.empty());

    form.Form_MouseMove(0, 0, 0, 0);  // title images already in their normal state
    EXPECT_TRUE(changes.empty());

    // Hovering Image1 hides it and shows Image2, reported in that order.
    form.Image1_MouseMove(0, 0, 0, 0);
    EXPECT_EQ(changes, (std::vector<std::pair<E, Property>>{{E::Image1, Property::Visible},
                                                            {E::Image2, Property::Visible}}));

    changes.clear();
    // Starting hides Image2 and Image3. Image1 is already hidden by the hover, so it is not
    // reported. The first message press then shows the game screen and sets the message caption.
    form.Image2_Click();
    form.comMsg_Click();
    const std::vector<std::pair<E, Property>> expected{
        {E::Image2, Property::Visible}, {E::Image3, Property::Visible},
        {E::Frame1, Property::Visible}, {E::lblMsg, Property::Visible},
        {E::comMsg, Property::Visible}, {E::pic1, Property::Visible},
        {E::lblMsg, Property::Caption},  // the bars are already full: no width change
    };
    EXPECT_EQ(changes, expected);
}

// Hovering Image1 shows Image2 and Image3. Hovering Image3 shows Image1 and Image4. The background
// restores Image1 and Image3.
TEST_F(FormTest, HoverHandlersSwapTheTitleImages) {
    // Visible after the handler: Image1, Image2, Image3, Image4.
    struct Case {
        void (Form1::*handler)(int, int, float, float);
        bool i1, i2, i3, i4;
    };
    const Case cases[] = {
        {&Form1::Image1_MouseMove, false, true, true, false},
        {&Form1::Image3_MouseMove, true, false, false, true},
        {&Form1::Form_MouseMove, true, false, true, false},
    };
    // Every handler from every reachable title state: the result depends on the handler alone.
    for (const Case& before : cases) {
        // All nine ordered pairs are run. The preceding handler gets nonzero arguments and the
        // tested one zeros, showing the arguments change nothing.
        for (const Case& c : cases) {
            (form.*before.handler)(1, 0, 10.0f, 10.0f);
            (form.*c.handler)(0, 0, 0.0f, 0.0f);
            EXPECT_EQ(form.element(E::Image1).Visible, c.i1);
            EXPECT_EQ(form.element(E::Image2).Visible, c.i2);
            EXPECT_EQ(form.element(E::Image3).Visible, c.i3);
            EXPECT_EQ(form.element(E::Image4).Visible, c.i4);
        }
    }
}

TEST_F(FormTest, StartShowsTheGameScreenWithTheFirstOpponentAndTouchesNoVariable) {
    form.Form_Load();
    form.Image1_MouseMove(0, 0, 0, 0);
    // After the start, all four title images are hidden and only pic1 of the opponents shows.
    form.Image2_Click();
    for (E image : {E::Image1, E::Image2, E::Image3, E::Image4})
        EXPECT_FALSE(form.element(image).Visible);
    for (E shown : {E::Frame1, E::lblMsg, E::comMsg, E::pic1})
        EXPECT_TRUE(form.element(shown).Visible);
    for (E hidden : {E::pic2, E::pic3, E::pic4, E::pic5, E::pic6})
        EXPECT_FALSE(form.element(hidden).Visible);
    // The start touches no variable: they still hold Load's values.
    EXPECT_EQ(form.vars(), (GameVariables{100, 5, 5, 0}));
    EXPECT_TRUE(form.element(E::comMsg).Enabled);
}

// Quit shows the message exactly once and only then asks the host to end the program.
TEST_F(FormTest, QuitShowsTheClosingMessageOnceThenEndsTheProgram) {
    form.Form_Load();
    form.Image3_MouseMove(0, 0, 0, 0);
    form.Image4_Click();
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"message:ラピコ～ミルテ編～:終了します", "end"}));
}

TEST_F(FormTest, CloseShowsTheClosingMessageAndNeverCancels) {
    form.Form_Load();
    form.Image2_Click();
    // cancel is passed by reference, starting at both 0 and 1. Each time it comes back unchanged
    // and the message is shown once, with no end request.
    for (int cancelBefore : {0, 1}) {
        host.calls.clear();
        int cancel = cancelBefore;
        form.Form_Unload(cancel);
        EXPECT_EQ(cancel, cancelBefore);
        EXPECT_EQ(host.calls, (std::vector<std::string>{"message:ラピコ～ミルテ編～:終了します"}));
    }
}

}  // namespace
}  // namespace janken
