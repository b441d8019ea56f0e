// The spoken names and the texts built from them.
#include "ui/texts.h"

#include <cmath>

namespace janken {
namespace {

using E = ElementId;

// A hand's name is its button's: what the player hears on the button is what the throw reads.
std::string_view handName(Hand hand) { return spokenName(handInfo(hand).button); }

}  // namespace

std::string_view spokenName(ElementId id) {
    // Elements read by their own text fall to the default and get an empty name.
    switch (id) {
        case E::gu: return "グー";
        case E::ty: return "チョキ";
        case E::pa: return "パー";
        // Both images of each title pair carry one name, whichever of the two is shown.
        case E::Image1:
        case E::Image2: return "スタート";
        case E::Image3:
        case E::Image4: return "おわる";
        case E::picGu: return "あなたの手：グー";
        case E::picTyo: return "あなたの手：チョキ";
        case E::picPa: return "あなたの手：パー";
        case E::picGuteki: return "相手の手：グー";
        case E::picTyoteki: return "相手の手：チョキ";
        case E::picPateki: return "相手の手：パー";
        // All five opponent pictures share one name.
        case E::pic1:
        case E::pic2:
        case E::pic3:
        case E::pic4:
        case E::pic5: return "対戦相手";
        case E::pic6: return "みんなで記念撮影";
        case E::tLife: return "相手のライフ";
        case E::pLife: return "プレイヤーライフ";
        default: return {};
    }
}

std::string handsSentence(const Form1& form) {
    std::string_view mine, theirs;
    // Should more than one picture of a side show, the last of Gu, Tyo, Pa in this order is
    // spoken.
    for (Hand hand : {Hand::Gu, Hand::Tyo, Hand::Pa}) {
        const HandInfo& info = handInfo(hand);
        if (form.element(info.playerPicture).Visible) mine = handName(hand);
        if (form.element(info.opponentPicture).Visible) theirs = handName(hand);
    }
    // Empty while either side shows no picture, so half a throw is never spoken.
    if (mine.empty() || theirs.empty()) return {};
    return std::string("あなた：").append(mine).append("、相手：").append(theirs);
}

int livesShown(const Form1& form, ElementId bar) {
    // One life is a fifth of Shape1's Width; the ratio rounds to the nearest: a Shape1 of 1500
    // twips makes 300 a life, and a bar of 890 reads as 3.
    const float oneLife = form.element(E::Shape1).Width / 5.0f;
    return static_cast<int>(std::lround(form.element(bar).Width / oneLife));
}

std::string lifeText(const Form1& form, ElementId bar) {
    // The total is always five, as in livesShown.
    return std::string(spokenName(bar))
        .append(" ")
        .append(std::to_string(livesShown(form, bar)))
        .append("／5");
}

}  // namespace janken
