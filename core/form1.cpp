// The game object's handlers: throws, the message script, the title screen and the ways out.
#include "core/form1.h"

#include "core/checked.h"
#include "core/script.h"

namespace janken {
namespace {

using E = ElementId;

// All six opponent pictures; resetToTitle hides every one of them.
constexpr std::array<E, 6> kOpponentPictures{E::pic1, E::pic2, E::pic3, E::pic4, E::pic5, E::pic6};

}  // namespace

// Random source and host are kept as pointers, so copies of the form share them. Each element
// starts as its table row says; the variables stay 0 until Form_Load.
Form1::Form1(RandomSource& random, Host& host) : random_(&random), host_(&host) {
    for (const auto& info : elementTable()) {
        Element& e = elements_[slot(info.id)];
        e.Visible = info.visible;
        e.Enabled = info.enabled;
        e.Caption = std::string(info.caption);
        e.Width = info.width;
    }
}

void Form1::Form_Load() {
    vars_.msgStep = 100;
    vars_.pLifeCount = 5;
    vars_.tLifeCount = 5;
}

void Form1::gu_Click(int /*index*/) { resolveThrow(Hand::Gu); }
void Form1::ty_Click(int /*index*/) { resolveThrow(Hand::Tyo); }
void Form1::pa_Click(int /*index*/) { resolveThrow(Hand::Pa); }

std::int16_t Form1::rollHand() {
    vars_.handRoll = rollFromDraw(random_->draw());
    return vars_.handRoll;
}

// The caption is set and the roll drawn before any picture changes. The opponent's hand is derived
// from the player's hand and the outcome, so the opponent picture shown always agrees with the
// result.
void Form1::resolveThrow(Hand hand) {
    setCaption(E::lblMsg, kThrowLine);
    rollHand();

    // The player's hand: the other two pictures go, this one shows.
    const HandInfo& mine = handInfo(hand);
    for (Hand other : {Hand::Gu, Hand::Tyo, Hand::Pa})
        if (other != hand) setVisible(handInfo(other).playerPicture, false);
    setVisible(mine.playerPicture, true);

    const ThrowOutcome outcome = outcomeFor(hand, vars_.handRoll);
    setVisible(handInfo(opponentHand(hand, outcome)).opponentPicture, true);

    // Hand buttons lock and the message button unlocks, so the player must step the script before
    // throwing again; armHands undoes this.
    setEnabled(E::gu, false);
    setEnabled(E::ty, false);
    setEnabled(E::pa, false);
    setEnabled(E::comMsg, true);

    switch (outcome) {
        case ThrowOutcome::Win:
            vars_.tLifeCount = checked(vars_.tLifeCount, Op::Sub, 1);
            // A win sets msgStep to ten times the opponent's remaining lives: from 5 lives, 4
            // remain and the next click runs step 40. A draw runs step 70 and a loss step 80.
            vars_.msgStep = checked(vars_.tLifeCount, Op::Mul, 10);
            break;
        case ThrowOutcome::Draw: vars_.msgStep = 70; break;
        case ThrowOutcome::Lose:
            vars_.msgStep = 80;
            // A player's life reaching 0 here is acted on by the next advanceMessage, not now.
            vars_.pLifeCount = checked(vars_.pLifeCount, Op::Sub, 1);
            break;
    }
}

void Form1::comMsg_Click() { advanceMessage(); }

void Form1::advanceMessage() {
    // The player's last life went on the previous throw: game over replaces its line.
    if (vars_.pLifeCount == 0) {
        // Lives are reset before step 1000 runs, so the bars refill on this same click.
        vars_.msgStep = 1000;
        vars_.pLifeCount = 5;
        vars_.tLifeCount = 5;
    }

    // A msgStep with no script step changes no caption or visibility; msgStep still moves on by
    // one.
    if (const ScriptStep* step = findStep(vars_.msgStep)) {
        if (!step->line.empty()) setCaption(E::lblMsg, step->line);
        if (step->hide) setVisible(*step->hide, false);
        if (step->show) setVisible(*step->show, true);
        switch (step->action) {
            case StepAction::None: break;
            case StepAction::ArmHands: armHands(); break;
            case StepAction::ResetToTitle: resetToTitle(); break;
            // The tail adds one, landing on the arming step 102.
            case StepAction::BackToArming: vars_.msgStep = 101; break;
        }
    }

    // The increment comes after the action, so resetToTitle's 100 becomes 101. Overflow past 32767
    // aborts through checked.
    vars_.msgStep = checked(vars_.msgStep, Op::Add, 1);
    // The bars are recomputed on every click, including after a reset or a game over.
    updateLifeBars();
}

void Form1::armHands() {
    setCaption(E::lblMsg, kArmLine);
    for (E picture : {E::picGuteki, E::picPateki, E::picTyoteki, E::picGu, E::picTyo, E::picPa})
        setVisible(picture, false);
    setEnabled(E::comMsg, false);
    setEnabled(E::gu, true);
    setEnabled(E::ty, true);
    setEnabled(E::pa, true);
}

void Form1::resetToTitle() {
    vars_.msgStep = 100;
    vars_.pLifeCount = 5;
    vars_.tLifeCount = 5;
    for (E picture : kOpponentPictures) setVisible(picture, false);
    setVisible(E::Frame1, false);
    setVisible(E::lblMsg, false);
    setVisible(E::comMsg, false);
}

void Form1::updateLifeBars() {
    // Single precision, as the bars always were: one life is Shape1's width / 5.
    const float full = element(E::Shape1).Width;
    // With Shape1 at 2535 twips, one life is 507, so 4 lives give 2028.
    setWidth(E::tLife, full / 5.0f * static_cast<float>(vars_.tLifeCount));
    setWidth(E::pLife, full / 5.0f * static_cast<float>(vars_.pLifeCount));
}

// Background movement restores the normal title images (Image1, Image3) and hides both highlighted
// ones (Image2, Image4).
void Form1::Form_MouseMove(int, int, float, float) {
    setVisible(E::Image2, false);
    setVisible(E::Image4, false);
    setVisible(E::Image1, true);
    setVisible(E::Image3, true);
}

void Form1::Image1_MouseMove(int, int, float, float) {
    setVisible(E::Image1, false);
    setVisible(E::Image2, true);
    setVisible(E::Image4, false);
    setVisible(E::Image3, true);
}

void Form1::Image3_MouseMove(int, int, float, float) {
    setVisible(E::Image3, false);
    setVisible(E::Image4, true);
    setVisible(E::Image2, false);
    setVisible(E::Image1, true);
}

// Start: the title images go, the game panel, message line and button appear, and pic1 alone among
// the opponent pictures shows.
void Form1::Image2_Click() {
    setVisible(E::Image2, false);
    setVisible(E::Image3, false);
    setVisible(E::Frame1, true);
    setVisible(E::lblMsg, true);
    setVisible(E::comMsg, true);
    for (E picture : {E::pic2, E::pic3, E::pic4, E::pic5, E::pic6}) setVisible(picture, false);
    setVisible(E::pic1, true);
}

// The closing message appears once here; endProgram ends at once, so Form_Unload does not show it
// again.
void Form1::Image4_Click() {
    host_->showMessage(kAppTitle, kClosingMessage);
    host_->endProgram();
}

void Form1::Form_Unload(int& /*cancel*/) { host_->showMessage(kAppTitle, kClosingMessage); }

// Listeners are called in subscription order and are never removed.
void Form1::onChange(ChangeListener listener) { listeners_.push_back(std::move(listener)); }

void Form1::setVisible(ElementId id, bool visible) {
    Element& e = elements_[slot(id)];
    // Each setter returns early on an equal value, so setting the same value twice notifies only
    // once.
    if (e.Visible == visible) return;
    e.Visible = visible;
    notify(id, Property::Visible);
}

void Form1::setEnabled(ElementId id, bool enabled) {
    Element& e = elements_[slot(id)];
    if (e.Enabled == enabled) return;
    e.Enabled = enabled;
    notify(id, Property::Enabled);
}

void Form1::setCaption(ElementId id, std::string_view caption) {
    Element& e = elements_[slot(id)];
    if (e.Caption == caption) return;
    e.Caption = std::string(caption);
    notify(id, Property::Caption);
}

void Form1::setWidth(ElementId id, float width) {
    Element& e = elements_[slot(id)];
    // Exact float comparison: updateLifeBars recomputes the same product for unchanged lives, so
    // the bars notify only when a life count changed.
    if (e.Width == width) return;
    e.Width = width;
    notify(id, Property::Width);
}

// Listeners run synchronously inside the handler, seeing the state already updated.
void Form1::notify(ElementId id, Property property) {
    for (const auto& listener : listeners_) listener(id, property);
}

}  // namespace janken
