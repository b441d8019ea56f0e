// Breadth-first exploration of every state a player can reach, checking the game's invariants in
// each.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/form1.h"
#include "core/script.h"
#include "tests/core/fakes.h"

namespace janken {
namespace {

using E = ElementId;
using testing::ForcedRandom;
using testing::RecordingHost;

// Compact key of a whole form state: variables, every element's flags, caption and width.
class StateKeys {
public:
    // The key is the four variables as two raw bytes each, then one block per element. Each block
    // is a flag byte (bit 0 Visible, bit 1 Enabled), a two-byte caption index and the raw bytes of
    // Width. Raw bytes and interned captions make keys comparable only within one StateKeys, which
    // is all the exploration needs.
    std::string key(const Form1& form) {
        std::string k;
        const auto& v = form.vars();
        for (std::int16_t x : {v.msgStep, v.pLifeCount, v.tLifeCount, v.handRoll})
            k.append(reinterpret_cast<const char*>(&x), 2);
        for (const Element& e : form.elements()) {
            k.push_back(static_cast<char>((e.Visible ? 1 : 0) | (e.Enabled ? 2 : 0)));
            // Two bytes: a fault that keeps making new captions must not fold distinct states
            // together.
            const auto caption = static_cast<std::uint16_t>(captionIndex(e.Caption));
            k.append(reinterpret_cast<const char*>(&caption), sizeof caption);
            k.append(reinterpret_cast<const char*>(&e.Width), sizeof e.Width);
        }
        return k;
    }

private:
    // Interns captions. The first time a text is seen it gets the next free index, so equal
    // captions give equal numbers for as long as this object lives.
    int captionIndex(const std::string& caption) {
        auto it = std::find(captions_.begin(), captions_.end(), caption);
        if (it != captions_.end()) return static_cast<int>(it - captions_.begin());
        captions_.push_back(caption);
        return static_cast<int>(captions_.size() - 1);
    }
    std::vector<std::string> captions_;
};

// Frame1's visibility tells the game screen from the title. The invariants below require lblMsg,
// comMsg and exactly one opponent picture to follow it.
bool gameScreenShown(const Form1& f) { return f.element(E::Frame1).Visible; }

// Checks every invariant of a state; returns a description of the first one broken.
std::string brokenInvariant(const Form1& f, const Form1& start) {
    const auto& v = f.vars();
    const auto on = [&](E id) { return f.element(id).Visible; };
    const auto enabled = [&](E id) { return f.element(id).Enabled; };

    // A bool adds as 0 or 1, so this counts the visible pictures among pic1 to pic6.
    int opponents = 0;
    for (E pic : {E::pic1, E::pic2, E::pic3, E::pic4, E::pic5, E::pic6}) opponents += on(pic);
    if (opponents > 1) return "more than one opponent picture shown";
    // Equal Enabled flags mean both or neither, so exactly one of the message button and the hand
    // buttons may be armed in any state.
    if (enabled(E::comMsg) == enabled(E::gu))
        return "comMsg and the hand buttons both enabled or both disabled";
    if (enabled(E::gu) != enabled(E::ty) || enabled(E::gu) != enabled(E::pa))
        return "hand buttons disagree";
    if (enabled(E::gu))
        for (E pic : {E::picGu, E::picTyo, E::picPa, E::picGuteki, E::picTyoteki, E::picPateki})
            if (on(pic)) return "a hand picture is shown while the hands are armed";
    if (v.pLifeCount < 0 || v.pLifeCount > 5 || v.tLifeCount < 0 || v.tLifeCount > 5)
        return "life count out of 0..5";
    if (v.handRoll < 0 || v.handRoll > 100) return "handRoll out of range";
    // msgStep must either name a scripted step or be one of these five values. Those five are
    // exactly the states in which the hands are enabled, as the check two lines down requires.
    const bool scripted = findStep(v.msgStep) != nullptr;
    const bool afterArming = v.msgStep == 103 || v.msgStep == 46 || v.msgStep == 35 ||
                             v.msgStep == 25 || v.msgStep == 15;
    if (!scripted && !afterArming) return "msgStep " + std::to_string(v.msgStep) + " is no step";
    if (afterArming != enabled(E::gu)) return "hands armed exactly on the steps after arming";
    for (E bar : {E::tLife, E::pLife}) {
        const float w = f.element(bar).Width;
        bool whole = false;
        // Each bar must be 507 times a whole number of lives from 0 to 5. Full lives give 5 * 507
        // = 2535, the start width. The exact float comparison holds because 507 * k is exactly
        // representable for these k.
        for (int k = 0; k <= 5; ++k) whole = whole || w == 507.0f * static_cast<float>(k);
        if (!whole) return "bar width " + std::to_string(w) + " is not a whole number of lives";
    }
    if (on(E::Frame1) != on(E::lblMsg) || on(E::Frame1) != on(E::comMsg))
        return "game screen half shown";
    if (on(E::Frame1) != (opponents == 1)) return "game screen without exactly one opponent";
    // The title screen is allowed only at msgStep 100, which Form_Load sets, or 101.
    if (!on(E::Frame1) && v.msgStep != 100 && v.msgStep != 101) return "title screen in mid-script";
    // Nothing outside the properties the logic changes ever moves.
    for (const auto& info : elementTable()) {
        const Element& e = f.element(info.id);
        const Element& s = start.element(info.id);
        const bool buttons =
            info.id == E::gu || info.id == E::ty || info.id == E::pa || info.id == E::comMsg;
        const bool bars = info.id == E::tLife || info.id == E::pLife;
        if (!buttons && e.Enabled != s.Enabled) return std::string(info.name) + " Enabled changed";
        if (info.id != E::lblMsg && e.Caption != s.Caption)
            return std::string(info.name) + " Caption changed";
        if (!bars && e.Width != s.Width) return std::string(info.name) + " Width changed";
        const bool fixedVisibility = info.kind == ElementKind::PictureButton ||
                                     info.kind == ElementKind::Rect ||
                                     info.kind == ElementKind::FilledRect ||
                                     info.id == E::Label3_0 || info.id == E::Label3_2;
        if (fixedVisibility && e.Visible != s.Visible)
            return std::string(info.name) + " Visible changed";
    }
    return {};
}

// Breadth-first search from the loaded form. Each distinct state key gets the next index.
// predecessors[i] lists the states with an event leading to i, possibly more than once. isTitle
// marks states with Frame1 hidden.
TEST(Exploration, EveryReachableStateKeepsTheInvariantsAndCanReachTheTitle) {
    ForcedRandom random;
    RecordingHost host;
    Form1 start(random, host);
    Form1 first = start;
    first.Form_Load();

    StateKeys keys;
    std::unordered_map<std::string, int> index;
    std::vector<std::vector<int>> predecessors;
    std::vector<bool> isTitle;
    std::deque<std::pair<int, Form1>> frontier;

    // try_emplace offers the next index, predecessors.size(), which is kept only if the key is
    // new. Only new states are queued, each as a copy. A from of -1 marks the root and records no
    // edge.
    const auto visit = [&](const Form1& state, int from) {
        auto [it, fresh] =
            index.try_emplace(keys.key(state), static_cast<int>(predecessors.size()));
        if (fresh) {
            predecessors.emplace_back();
            isTitle.push_back(!gameScreenShown(state));
            frontier.emplace_back(it->second, state);
        }
        if (from >= 0) predecessors[static_cast<std::size_t>(it->second)].push_back(from);
    };
    visit(first, -1);

    long events = 0;
    // The game has under 50 000 states; a fault that keeps making new ones stops here, not at the
    // memory's end.
    constexpr std::size_t kMaxStates = 300000;
    while (!frontier.empty()) {
        // The check runs before each pop, so a fault that keeps making new states fails here with
        // the step of the most recently queued one.
        ASSERT_LT(predecessors.size(), kMaxStates)
            << "the game keeps reaching new states (msgStep "
            << frontier.back().second.vars().msgStep << " among the last)";
        // Taking from the front and adding at the back keeps the order breadth-first.
        auto [id, state] = std::move(frontier.front());
        frontier.pop_front();
        const std::string broken = brokenInvariant(state, start);
        ASSERT_TRUE(broken.empty())
            << broken << " (state " << id << ", msgStep " << state.vars().msgStep << ")";

        // Each event runs on its own copy of the current state, so every event is tried from the
        // same starting point.
        const auto step = [&](const std::function<void(Form1&)>& event) {
            Form1 next = state;
            event(next);
            ++events;
            visit(next, id);
        };
        const bool covered = gameScreenShown(state);
        const auto clickable = [&](E id2) {
            return state.element(id2).Visible && state.element(id2).Enabled;
        };

        if (clickable(E::comMsg)) step([](Form1& f) { f.comMsg_Click(); });
        if (state.element(E::Frame1).Visible) {
            // Each of the 100 rolls is forced just before its click, so the click's draw yields
            // that roll. A roll forced but never drawn would stay queued for a later click.
            // random.drained() at the end catches that.
            for (int roll = 1; roll <= 100; ++roll) {
                if (clickable(E::gu))
                    step([&](Form1& f) {
                        random.force(roll);
                        // The indices passed to gu, ty and pa are those the element table gives
                        // them: 0, 2 and 1.
                        f.gu_Click(0);
                    });
                if (clickable(E::ty))
                    step([&](Form1& f) {
                        random.force(roll);
                        f.ty_Click(2);
                    });
                if (clickable(E::pa))
                    step([&](Form1& f) {
                        random.force(roll);
                        f.pa_Click(1);
                    });
            }
        }
        // The window's margins are bare background on both screens.
        step([](Form1& f) { f.Form_MouseMove(0, 0, 0, 0); });
        // The title images are tried only while Frame1 is hidden, that is, on the title screen.
        if (!covered && state.element(E::Image1).Visible)
            step([](Form1& f) { f.Image1_MouseMove(0, 0, 0, 0); });
        if (!covered && state.element(E::Image3).Visible)
            step([](Form1& f) { f.Image3_MouseMove(0, 0, 0, 0); });
        if (!covered && state.element(E::Image2).Visible) step([](Form1& f) { f.Image2_Click(); });
        // Quit (Image4) and closing the window end the program: leaves, not explored further.
    }
    // Nothing may be left over at the end: no forced roll unused, and no host call, since quit and
    // close are never explored.
    EXPECT_TRUE(random.drained());
    EXPECT_TRUE(host.calls.empty());

    // Backwards from every title state: every state must be able to get back to the title.
    std::vector<bool> reaches(isTitle);
    std::vector<int> work;
    for (std::size_t i = 0; i < isTitle.size(); ++i)
        if (isTitle[i]) work.push_back(static_cast<int>(i));
    while (!work.empty()) {
        const int s = work.back();
        work.pop_back();
        for (int p : predecessors[static_cast<std::size_t>(s)])
            if (!reaches[static_cast<std::size_t>(p)]) {
                reaches[static_cast<std::size_t>(p)] = true;
                work.push_back(p);
            }
    }
    const auto stuck = std::count(reaches.begin(), reaches.end(), false);
    EXPECT_EQ(stuck, 0) << "states that can never return to the title";

    std::printf("[ exploration ] %zu reachable states, %ld events tried\n", predecessors.size(),
                events);
    // The lower bound fails an exploration that stops early without any invariant breaking.
    EXPECT_GT(predecessors.size(), 1000u);
}

}  // namespace
}  // namespace janken
