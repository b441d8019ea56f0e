// The Japanese family choice: the message line's own face when installed, then the game's
// preference, then anything Japanese.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/fontchoice.h"

namespace janken {
namespace {

// Each row holds the text printed on failure, the families reported as installed, and the family
// expected back; std::nullopt means no usable Japanese family was found.
struct FamilyCase {
    const char* what;
    std::vector<std::string> installed;
    std::optional<std::string> chosen;
};

class JapaneseFamilyChoice : public ::testing::TestWithParam<FamilyCase> {};

TEST_P(JapaneseFamilyChoice, PicksTheFamilyAPlayerWouldWant) {
    const FamilyCase& c = GetParam();
    // The message line's own face is always passed as the first argument. It wins whenever it is
    // installed: in the first row it is chosen even though Meiryo UI comes before it in the list.
    EXPECT_EQ(chooseJapaneseFamily("ＭＳ Ｐゴシック", c.installed), c.chosen) << c.what;
}

// No row expects a family whose name starts with "@". The vertical-only list gives std::nullopt,
// while adding "Some Mincho" to it gives that family.
INSTANTIATE_TEST_SUITE_P(
    Families, JapaneseFamilyChoice,
    ::testing::Values(
        FamilyCase{"a Japanese Windows",
                   {"@ＭＳ Ｐゴシック", "Meiryo UI", "ＭＳ Ｐゴシック", "MS UI Gothic"},
                   "ＭＳ Ｐゴシック"},
        FamilyCase{"an English Windows with Japanese fonts",
                   {"@Yu Gothic", "Yu Gothic", "MS PGothic"},
                   "MS PGothic"},
        FamilyCase{"a Windows with only Meiryo", {"@Meiryo", "Meiryo", "Meiryo UI"}, "Meiryo UI"},
        FamilyCase{"Wine on Debian in English",
                   {"IPAGothic", "IPAPGothic", "Noto Sans CJK JP"},
                   "IPAPGothic"},
        FamilyCase{"Wine on Debian in Japanese", {"IPAゴシック", "IPA Pゴシック"}, "IPA Pゴシック"},
        FamilyCase{"only an unknown family", {"@Some Mincho", "Some Mincho"}, "Some Mincho"},
        FamilyCase{"only vertical families", {"@Some Mincho"}, std::nullopt},
        FamilyCase{"no Japanese family at all", {}, std::nullopt}),
    [](const ::testing::TestParamInfo<FamilyCase>& param) {
        // Cases are named by index because the descriptions hold spaces and Japanese text, which
        // test names cannot carry.
        return "Case" + std::to_string(param.index);
    });

// Only these substrings are checked, so the rest of the wording can change freely.
TEST(NoJapaneseFontMessage, SpeaksBothLanguagesAndNamesTheFontsToAdd) {
    const std::string text(kNoJapaneseFontMessage);
    EXPECT_NE(text.find("日本語のフォントが見つかりません"), std::string::npos);
    EXPECT_NE(text.find("日本語の追加フォント"), std::string::npos);
    EXPECT_NE(text.find("No Japanese font was found"), std::string::npos);
    EXPECT_NE(text.find("Japanese Supplemental Fonts"), std::string::npos);
}

}  // namespace
}  // namespace janken
