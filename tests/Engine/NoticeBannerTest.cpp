// The full-screen notice that says why the game cannot start: a message of any size is cut to
// what the screen holds, its headline and the file and field of the broken record first, in both
// languages.
#include <gtest/gtest.h>

#include <string>

#include "Assets/Script/Settings/GameSettings.h"
#include "Assets/Script/Settings/TextTable.h"
#include "Engine/Backend/Sdl/OffscreenRenderer.h"
#include "Engine/NoticeBanner.h"
#include "Tools/TestKit/LayoutCheck.h"
#include "Tools/TestKit/TestGame.h"

namespace {

using Engine::NoticeBanner;

// The headline ends in a blank line and kRecord stops just before the expected value, so each case
// appends its own ending to kRecord.
const std::string kHeadline = "游戏数据损坏，无法开始。\n\n";
const std::string kRecord = "Assets/Resources/BuffData/buff_1.json: field \"sprite\": expected ";

// Each line takes about 80 bytes, so Lines(300) gives over 24,000 bytes with the first record's
// problem at the front.
std::string Lines(int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += kRecord + "a text, found " + std::to_string(i) + "\n";
  return out;
}

TEST(NoticeBanner, AMessageTooLongForTheScreenIsCutToItsFirstLinesAndFitsInBothLanguages) {
  struct Case {
    const char* what;
    std::string reason;
    bool cut;
  } cases[] = {
      {"one record's problem", kRecord + "a text, found 12", false},
      {"a text of 900 KB", kRecord + "a text, found \"" + std::string(900 << 10, 'x') + "\"", true},
      {"a long Chinese text", kRecord + std::string(), true},
      {"a problem in each of 300 records", Lines(300), true},
  };
  // The character takes three bytes in UTF-8, so this adds 9000 bytes without a single space or
  // line break.
  for (int i = 0; i < 3000; ++i) cases[2].reason += "错";
  for (bool english : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (english ? " (English)" : ""));
      TestGame t;
      if (english) {
        auto table = Script::Settings::GameSettings::Of(t.game).EnglishTexts();
        // The lambda keeps its own copy of table, because the local variable ends with this block
        // while the game still calls the translator.
        t.game.SetTextTranslator([table](const std::string& text) -> const std::string& { return table->Show(text); });
      }
      NoticeBanner* banner = NoticeBanner::OpenFullScreen(t.game, kHeadline + c.reason);
      t.runner.Step();
      const std::string& shown = banner->Shown();
      // Searching backwards from position 0 can match only there, which makes this a prefix test.
      // The Chinese headline is expected in English too: Shown() gives the text before
      // translation.
      EXPECT_EQ(shown.rfind(kHeadline + kRecord, 0), 0u) << shown.substr(0, 200);
      if (c.cut) {
        // The limit counts bytes, not characters.
        EXPECT_LT(shown.size(), 1200u);
        EXPECT_EQ(shown.substr(shown.size() - std::string(NoticeBanner::CutNote).size()), NoticeBanner::CutNote);
      } else {
        EXPECT_EQ(shown, kHeadline + c.reason);
      }
      Engine::OffscreenRenderer renderer(t.assets, 540, 960);
      ASSERT_NE(renderer.Measure(), nullptr);
      EXPECT_EQ(LayoutCheck::TextOverflows(t.game, *renderer.Measure()), std::vector<std::string>{});
      // Only the long Chinese case is skipped; in the other three the headline and the cut note
      // must appear translated.
      if (english && !LayoutCheck::HasChinese(c.reason)) {  // a record's own Chinese stays as it is
        EXPECT_EQ(LayoutCheck::ChineseTexts(t.game), std::vector<std::string>{});
      }
    }
  }
}

}  // namespace
