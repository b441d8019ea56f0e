// The dialogue script: step, line, effect — read it beside the game's dialogue.
#include "core/script.h"

#include <array>

namespace janken {
namespace {

using A = StepAction;
using E = ElementId;
constexpr std::nullopt_t no = std::nullopt;

// A table: one row a line, its columns aligned.
// clang-format off
constexpr std::array<ScriptStep, 33> kScript{{
    // Opening
    {100, "私たちとじゃんけんで勝負しよ！！▼", A::None, no, no},
    {101, "あなたが勝ったら次の娘に交代するよ。いっくよ～▼", A::None, no, no},
    {102, "", A::ArmHands, no, no},
    // Draw and loss: both go back to the arming step
    {70, "あいこです。もう一回!!▼", A::BackToArming, no, no},
    {80, "あなたの負け。次っ!▼", A::BackToArming, no, no},
    // The first opponent loses
    {40, "あなたの勝ち。▼", A::None, no, no},
    {41, "負けちゃった、じゃ、交代するね。▼", A::None, no, no},
    {42, "次の娘は強いよ～？", A::None, no, no},
    {43, "次は私が相手よ。▼", A::None, E::pic1, E::pic2},
    {44, "あなたに勝てるかしらぁ？▼", A::None, no, no},
    {45, "", A::ArmHands, no, no},
    // The second
    {30, "あらら、負けちゃった。▼", A::None, no, no},
    {31, "選手交代！", A::None, no, no},
    {32, "次は私たちが相手するわよ！▼", A::None, E::pic2, E::pic3},
    {33, "いくよ！▼", A::None, no, no},
    {34, "", A::ArmHands, no, no},
    // The third
    {20, "えーっ、負けちゃったの！？▼", A::None, no, no},
    {21, "交代するね。▼", A::None, no, no},
    {22, "うふふ、私に勝てると思ってるの？？▼", A::None, E::pic3, E::pic4},
    {23, "本気でいくよ！", A::None, no, no},
    {24, "", A::ArmHands, no, no},
    // The fourth
    {10, "そんなぁ～。▼", A::None, no, no},
    {11, "私が負けるなんて・・・", A::None, no, no},
    {12, "最後は私が相手するよ。▼", A::None, E::pic4, E::pic5},
    {13, "ゼッタイに負けないんだから。▼", A::None, no, no},
    {14, "", A::ArmHands, no, no},
    // The fifth, and the ending
    {0, "あらら・・・▼", A::None, no, no},
    {1, "最後にみんなで記念撮影だよ！▼", A::None, no, no},
    {2, "えいっ！▼", A::None, E::pic5, E::pic6},
    {3, "また遊んでね！！", A::None, no, no},
    {4, "", A::ResetToTitle, no, no},
    // Game over
    {1000, "残念、ゲームオーバーです", A::None, no, no},
    {1001, "", A::ResetToTitle, no, no},
}};
// clang-format on

}  // namespace

std::span<const ScriptStep> scriptSteps() { return kScript; }

const ScriptStep* findStep(std::int16_t step) {
    for (const auto& s : kScript)
        if (s.step == step) return &s;
    return nullptr;
}

}  // namespace janken
