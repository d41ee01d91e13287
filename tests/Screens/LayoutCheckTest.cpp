// The layout check on a small scene, measured by the SDL text code offscreen: each way a label can
// fail to fit (too wide, wrapped taller than its box, wider than the panel it sits on), a box with
// no picture, and what it must leave alone (text that fits, wrapped text that fits, hidden labels).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Assets/Scenes/SceneKit.h"
#include "Engine/Backend/Sdl/OffscreenRenderer.h"
#include "Tools/TestKit/LayoutCheck.h"
#include "Tools/TestKit/TestGame.h"

namespace {

using Engine::Vec2;

// The object paths a list of problem lines names, in order.
std::vector<std::string> Paths(const std::vector<std::string>& problems) {
  std::vector<std::string> paths;
  for (const std::string& line : problems) paths.push_back(line.substr(0, line.find_first_of(" :")));
  std::sort(paths.begin(), paths.end());
  return paths;
}

TEST(LayoutCheck, FindsTextLargerThanItsLabelOrPanelAndEmptyPictureBoxes) {
  TestGame t;
  t.Load([](Engine::Scene& scene) {
    Engine::SceneObject* canvas = Scenes::AddCanvas(scene);
    Scenes::AddButton(canvas, "Fits", "Art/UI/button.svg", "进入世界", {270, 100, 0}, {300, 88}, 38);
    // Wraps to its width (it has spaces) and so grows taller than its box.
    Scenes::AddButton(canvas, "Wrapped", "Art/UI/button.svg", "Restart the world", {270, 200, 0}, {120, 50}, 30);
    // One word cannot wrap: it runs out of both sides.
    Scenes::AddLabel(canvas, "OneWord", "Extraordinarily", {270, 300, 0}, {100, 40}, 30);
    // Chinese wraps between any two characters and fits two lines in this box.
    Scenes::AddLabel(canvas, "TwoLines", "每次移动获得攻击力10%的金币", {270, 400, 0}, {180, 84}, 20);
    // The label is wide enough; the box it sits on is not.
    Engine::Image* box = Scenes::AddImage(canvas, "Box", "Art/UI/hint_panel.svg", {270, 500, 0}, {100, 40});
    Scenes::AddLabel(&box->Object(), "Caption", "本局世界币", {0, 0, 0}, {300, 40}, 30);
    Scenes::AddLabel(canvas, "Hidden", "Extraordinarily", {270, 600, 0}, {20, 20}, 30)->Object().SetActive(false);
    Scenes::AddImage(canvas, "Solid", "", {270, 700, 0}, {50, 50});
    canvas->CreateChild("Empty")->AddComponent<Engine::Image>();  // a box of no size draws nothing anyway
    Engine::SceneObject* hole = canvas->CreateChild("Hole");
    hole->size = {50, 50};
    hole->AddComponent<Engine::Image>();
  });
  t.runner.Step();
  Engine::OffscreenRenderer renderer(t.assets, 540, 960);
  ASSERT_NE(renderer.Measure(), nullptr);

  std::vector<std::string> overflows = LayoutCheck::TextOverflows(t.game, *renderer.Measure());
  EXPECT_EQ(Paths(overflows), (std::vector<std::string>{"Canvas/Box/Caption", "Canvas/OneWord", "Canvas/Wrapped/Text"}))
      << ::testing::PrintToString(overflows);
  for (const std::string& line : overflows) {
    if (line.starts_with("Canvas/Box/Caption"))
      EXPECT_NE(line.find("overflows its panel Canvas/Box"), std::string::npos);
    else
      EXPECT_NE(line.find("overflows its label"), std::string::npos) << line;
  }
  EXPECT_EQ(Paths(LayoutCheck::MissingPictures(t.game)), (std::vector<std::string>{"Canvas/Hole"}));

  // The measure is the size the label is drawn at: one line of the font's height, as wide as its text.
  Engine::DrawCommand text;
  text.kind = Engine::DrawCommand::Kind::Text;
  text.text = "进入世界";
  text.fontPixels = 38;
  text.rect = {0, 0, 1000, 88};
  Vec2 one = renderer.Measure()->MeasureText(text);
  text.text = "进入世界进入世界";
  Vec2 two = renderer.Measure()->MeasureText(text);
  EXPECT_GT(one.x, 38 * 4 * 0.9f);
  EXPECT_NEAR(two.x, 2 * one.x, 2);
  EXPECT_EQ(two.y, one.y);
  text.rect.w = one.x + 4;  // now the doubled text wraps to two lines of the same width
  Vec2 wrapped = renderer.Measure()->MeasureText(text);
  EXPECT_LE(wrapped.x, text.rect.w);
  EXPECT_GT(wrapped.y, 1.8f * one.y);
}

}  // namespace

namespace {

// What counts as Chinese left on an English screen: ideographs and the full-width punctuation,
// not the marks and numbers both languages show.
TEST(LayoutCheck, TellsChineseTextFromWhatBothLanguagesShow) {
  const std::pair<const char*, bool> cases[] = {
      {"Ring Fight", false}, {"3/8", false},          {"1.2K", false}, {"×", false},
      {"→", false},          {"Loading: 45%", false}, {"世界1", true}, {"Next ›", false},
      {"Quit？", true},      {"「Move」", true},      {"", false},
  };
  for (auto [text, chinese] : cases) EXPECT_EQ(LayoutCheck::HasChinese(text), chinese) << text;
}

}  // namespace
