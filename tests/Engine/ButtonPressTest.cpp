// A button held looks pressed and lets go of the look at its release; the game tells its press
// listeners what took each press.
#include <gtest/gtest.h>

#include <vector>

#include "Engine/Widgets.h"
#include "Tools/TestKit/TestGame.h"

namespace {

struct Pressable {
  TestGame t;
  Engine::Button* button = nullptr;
  Engine::Image* image = nullptr;
  Engine::SceneObject* caption = nullptr;
  Engine::SceneObject* plain = nullptr;  // a picture that takes the pointer but no press

  Pressable() {
    t.Load([this](Engine::Scene& s) {
      auto* canvas = s.CreateObject("Canvas", nullptr, Engine::Space::Canvas);
      auto* o = canvas->CreateChild("Button");
      o->localPosition = {100, 100, 0};
      o->size = {120, 60};
      image = o->AddComponent<Engine::Image>();
      image->color = {1, 0.5f, 1, 1};
      button = o->AddComponent<Engine::Button>();
      caption = o->CreateChild("Text");
      caption->size = {120, 60};
      caption->AddComponent<Engine::TextLabel>()->text = "go";
      plain = canvas->CreateChild("Plain");
      plain->localPosition = {300, 300, 0};
      plain->size = {50, 50};
      plain->AddComponent<Engine::Image>()->blocksPointer = true;
    });
  }
};

TEST(ButtonPress, LooksPressedWhileHeldAndAsBeforeOnceLetGo) {
  Pressable p;
  p.t.runner.Press("Canvas/Button");
  p.t.runner.Step();
  EXPECT_LT(p.image->color.r, 1.0f);
  EXPECT_LT(p.image->color.g, 0.5f);
  EXPECT_EQ(p.image->color.a, 1.0f);
  EXPECT_GT(p.caption->localPosition.y, 0.0f);  // what lies on it sinks a little
  p.t.runner.Release("Canvas/Button");
  p.t.runner.Step();
  EXPECT_EQ(p.image->color, (Engine::Color{1, 0.5f, 1, 1}));
  EXPECT_EQ(p.caption->localPosition.y, 0.0f);

  // Hidden while held: the look goes with the hold.
  p.t.runner.Press("Canvas/Button");
  p.t.runner.Step();
  p.button->Object().SetActive(false);
  EXPECT_EQ(p.image->color, (Engine::Color{1, 0.5f, 1, 1}));
  EXPECT_EQ(p.caption->localPosition.y, 0.0f);
}

TEST(ButtonPress, PressListenersHearOfWhatTookEachPress) {
  Pressable p;
  std::vector<Engine::Component*> taken;
  Engine::SceneObject* owner = p.t.game.ActiveScene().CreateObject("Owner");
  auto* listener = owner->AddComponent<Engine::Image>();
  p.t.game.AddPressListener(listener, [&](Engine::Component& c) { taken.push_back(&c); });
  p.t.runner.Click("Canvas/Button");
  p.t.runner.Click("Canvas/Plain");  // takes the pointer, takes no press
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0], p.button);
  p.t.game.ActiveScene().Destroy(owner);
  p.t.runner.Step();
  p.t.runner.Click("Canvas/Button");
  EXPECT_EQ(taken.size(), 1u);  // a listener goes with its owner
}

}  // namespace
