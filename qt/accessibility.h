// What a screen reader hears of the game: element names, each new line, both hands and both lives.
#pragma once

#include <QString>

#include "core/elements.h"

namespace janken {

class Form1;
class GameWindow;

// Gives every element its name, lets assistive technology see the four title images as
// buttons (the lit ones can be pressed, under the pointer's rule), and from then on follows
// the form: each new message line is announced as it appears; while a throw's two hand
// pictures show, the message line's description reads both hands ("あなた：グー、相手：チョキ")
// and is announced; the two bars are named with the lives they show ("相手のライフ 3／5").
// Nothing on the screen changes. Call once, after the window has built its elements.
void followForAssistiveTechnology(GameWindow& window, Form1& form);

}  // namespace janken
