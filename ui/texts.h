// What a screen reader hears of the game, in every edition: element names, both hands, both lives.
#pragma once

#include <string>
#include <string_view>

#include "core/form1.h"

namespace janken {

// The fixed name a screen reader gives an element that shows no text of its own (empty for
// the others, which are read by their text): "グー", "相手の手：チョキ", "スタート" ...
std::string_view spokenName(ElementId id);

// Both hands of the throw whose pictures show ("あなた：グー、相手：チョキ"), or nothing while
// either is hidden: a throw is only ever spoken whole.
std::string handsSentence(const Form1& form);

// The lives a bar shows by its width (not the counts, which the bars follow only at the
// next message click).
int livesShown(const Form1& form, ElementId bar);

// A bar's name with the lives it shows: "相手のライフ 3／5", "プレイヤーライフ 4／5".
std::string lifeText(const Form1& form, ElementId bar);

}  // namespace janken
